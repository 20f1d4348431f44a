/*
 * Keeps the items, the selection and the change record in step. Adding picks a position and hands
 * over to InsertItem, so both ways in share one set of checks. Insertion and deletion each raise
 * the revision, record the last change and shift the selection so that it stays on the same item.
 * The prefix search changes nothing.
 */
#include "list_items.h"

#include <algorithm>

namespace platform::core {
int AddItem(ListState& list, const std::string& item, bool sorted) {
    int index = static_cast<int>(list.items.size());
    if (sorted) {
        // After the items that sort equal, so equal items keep the order they came in.
        auto at = std::upper_bound(
            list.items.begin(), list.items.end(), item,
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
        index = static_cast<int>(at - list.items.begin());
    }
    return InsertItem(list, index, item);
}

int InsertItem(ListState& list, int index, const std::string& item) {
    int count = static_cast<int>(list.items.size());
    if (count >= 0x7FFF) {
        return -2;  // LB_ERRSPACE: the 16-bit indexes are used up
    }
    if (index == -1) {
        index = count;
    }
    if (index < 0 || index > count) {
        return -1;
    }
    list.items.insert(list.items.begin() + index, item);
    ++list.revision;
    list.lastChange = {ItemsChange::Kind::Inserted, index};
    // With selection 2, an insert at 0, 1 or 2 makes it 3; no selection (-1) is below any accepted
    // index and stays.
    if (list.selection >= index) {
        ++list.selection;
    }
    return index;
}

int DeleteItem(ListState& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.items.size())) {
        return -1;
    }
    list.items.erase(list.items.begin() + index);
    ++list.revision;
    list.lastChange = {ItemsChange::Kind::Deleted, index};
    if (list.selection == index) {
        list.selection = -1;
    } else if (list.selection > index) {
        --list.selection;
    }
    return static_cast<int>(list.items.size());
}

int FindPrefix(const ListState& list, int start, const std::string& prefix) {
    int count = static_cast<int>(list.items.size());
    if (start < -1 || start >= count) {
        start = -1;
    }
    // With three items, start 1 tries 2, 0, 1, and start -1 tries 0, 1, 2. An empty list skips the
    // loop, so the modulo never sees zero.
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        if (StartsWithNoCase(list.items[index], prefix)) {
            return index;
        }
    }
    return -1;
}

}  // namespace platform::core
