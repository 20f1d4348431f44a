// The item list shared by list boxes and combo boxes: sorted or not, prefix search, selection.
#pragma once

#include <string>

#include "core.h"
#include "platform/text.h"

namespace platform::core {

// Each returns the index it worked on, or -1 (LB_ERR / CB_ERR).
int AddItem(ListState& list, const std::string& item, bool sorted);
int InsertItem(ListState& list, int index, const std::string& item);  // -1: at the end
int DeleteItem(ListState& list, int index);                           // returns the count left
// The first item from the one after `start` on (wrapping round; -1: from the top) that begins
// with `prefix`.
int FindPrefix(const ListState& list, int start, const std::string& prefix);

// A 16-bit word parameter read as the signed index the programs pass.
inline int IndexParam(WPARAM wParam) {
    return static_cast<std::int16_t>(wParam);
}

}  // namespace platform::core
