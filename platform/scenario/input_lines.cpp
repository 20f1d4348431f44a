/*
 * Picks the window and control for a scenario's input line and words the fault when the line
 * cannot be carried out. ActiveTopLevel chooses the window, and CheckControl then looks up the
 * control in it with FindControl and tests it step by step, returning the first fault met. The
 * window state is read afresh from core on each call; nothing is stored here and no window is
 * changed. The input itself is left to the caller.
 */
#include "scenario/input_lines.h"

#include "platform/text.h"
#include "scenario/window_events.h"

namespace platform::scenario {
namespace {

bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
           kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

std::string Describe(const WindowView& control) {
    return "control " + std::to_string(control.id) + " (" +
           (control.kind ? ControlKindName(*control.kind) : control.className) + ")";
}

// Depth first: a child is followed by all it contains before its next sibling. If A holds A1 and B
// comes after A, the order is A, A1, B, and FindControl takes the first match in that order.
void AddDescendants(HWND parent, std::vector<HWND>* all) {
    for (HWND child : ChildWindows(parent)) {
        all->push_back(child);
        AddDescendants(child, all);
    }
}

}  // namespace

bool TakesInput(HWND hwnd) {
    // The walk starts at the window itself and goes up through its parents, so one hidden or
    // disabled ancestor is enough to refuse. A null `hwnd` skips the loop and gives true, so check
    // for null first.
    for (HWND h = hwnd; h; h = DescribeWindow(h).parent) {
        WindowView view = DescribeWindow(h);
        if (!view.visible || !view.enabled) {
            return false;
        }
    }
    return true;
}

HWND ActiveTopLevel(const std::function<bool(HWND)>& ignored) {
    std::vector<HWND> windows = TopLevelWindows();
    // Goes from the end of the list so that the topmost window is tried first. A window disabled
    // beneath a modal box fails TakesInput and is passed over.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // `ignored` may be empty, and calling an empty std::function throws, hence the test before
        // the call.
        if ((!ignored || !ignored(*it)) && TakesInput(*it)) {
            return *it;
        }
    }
    return nullptr;
}

HWND FindControl(HWND topLevel, int id) {
    std::vector<HWND> all;
    AddDescendants(topLevel, &all);
    for (HWND hwnd : all) {
        WindowView view = DescribeWindow(hwnd);
        // A window with the right id but no control kind is passed over, and the search goes on.
        if (view.id == id && view.kind) {
            return hwnd;
        }
    }
    return nullptr;
}

std::string CheckControl(const ScenarioLine& line, HWND topLevel, HWND* control) {
    *control = FindControl(topLevel, line.id);
    if (!*control) {
        return "no control " + std::to_string(line.id) + " in the active window \"" +
               WindowName(topLevel) + "\"";
    }
    // The tests run from general to particular: the kind, then whether it takes input, then what
    // the line asks for. The order decides which fault reaches the transcript when several apply.
    WindowView view = DescribeWindow(*control);
    bool fits = false;
    const char* wanted = "";
    switch (line.kind) {
        case LineKind::Click:
            fits = view.kind && IsButtonKind(*view.kind);
            wanted = "a button";
            break;
        case LineKind::Check:
            // Comparing the optional kind directly is fine when it is empty, as an empty optional
            // equals no kind.
            fits = view.kind == ControlKind::CheckBox || view.kind == ControlKind::RadioButton;
            wanted = "a check box or radio button";
            break;
        case LineKind::Select:
            fits = view.kind == ControlKind::ComboBox || view.kind == ControlKind::ListBox;
            wanted = "a combo box or list box";
            break;
        case LineKind::Type:
            fits = view.kind == ControlKind::Edit;
            wanted = "an edit";
            break;
        default:
            break;
    }
    if (!fits) {
        return Describe(view) + " of \"" + WindowName(topLevel) + "\" is not " + wanted;
    }
    if (!TakesInput(*control)) {
        return Describe(view) + " of \"" + WindowName(topLevel) +
               "\" cannot take input (hidden or disabled)";
    }
    // Only a radio button that is checked now is refused. Clearing one that is already clear
    // passes, as there is nothing to undo.
    if (line.kind == LineKind::Check && !line.on && view.kind == ControlKind::RadioButton &&
        view.checked != 0) {
        return "a click does not clear radio button " + std::to_string(line.id) +
               "; check another one of its group";
    }
    // Uses the same search as FirstItemStarting's other callers would, so an item index of 0 is a
    // match and only -1 is a fault.
    if (line.kind == LineKind::Select && FirstItemStarting(view.items, line.text) < 0) {
        return "control " + std::to_string(line.id) + " has no item starting with \"" + line.text +
               "\"";
    }
    return "";
}

int FirstItemStarting(const std::vector<std::string>& items, const std::string& prefix) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (StartsWithNoCase(items[i], prefix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string NoFocusFault() {
    return "no window that takes input has the focus";
}

std::string CannotCloseFault(HWND topLevel) {
    return "the active window \"" + WindowName(topLevel) + "\" cannot be closed";
}

std::string RefusedFault(const ScenarioLine& line) {
    return "control " + std::to_string(line.id) + " refused the input";
}

}  // namespace platform::scenario
