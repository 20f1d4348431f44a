/*
 * Carries out scenario input on a window tree. RunInputLine sends key and close lines straight to
 * core; for the other kinds CheckControl first finds the control by id and checks that its kind
 * suits the line and that it can take input. Faults come back as text, with "" for success.
 * ActiveTopLevel finds a window to work on and uses the same TakesInput test as the controls.
 */
#include "headless/scripted_input.h"

#include "headless/window_events.h"

namespace platform::headless {
namespace {

// A window is reachable when it and its whole chain of parents are visible and enabled, since each
// view holds just the window's own flags. A null handle gives true, so callers check for null
// first.
bool TakesInput(HWND hwnd) {
    for (HWND h = hwnd; h; h = DescribeWindow(h).parent) {
        WindowView view = DescribeWindow(h);
        if (!view.visible || !view.enabled) {
            return false;
        }
    }
    return true;
}

bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
           kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

std::string Describe(const WindowView& control) {
    // A window of no known control kind is named by its class instead.
    return "control " + std::to_string(control.id) + " (" +
           (control.kind ? ControlKindName(*control.kind) : control.className) + ")";
}

WPARAM VirtualKey(const ScenarioLine& line) {
    switch (line.key) {
        case KeyName::Enter:
            return VK_RETURN;
        case KeyName::Escape:
            return VK_ESCAPE;
        case KeyName::Tab:
            return VK_TAB;
        case KeyName::Backspace:
            return VK_BACK;
        case KeyName::Character: {
            const char c = line.text.empty() ? '0' : line.text[0];
            return c == '-' ? VK_OEM_MINUS : c == '=' ? VK_OEM_PLUS : static_cast<WPARAM>(c);
        }
    }
    return VK_RETURN;
}

// The control a line names, checked for what the line does with it; "" or the fault.
std::string CheckControl(const ScenarioLine& line, HWND topLevel, HWND* control) {
    *control = FindControl(topLevel, line.id);
    if (!*control) {
        return "no control " + std::to_string(line.id) + " in the active window \"" +
               WindowName(topLevel) + "\"";
    }
    WindowView view = DescribeWindow(*control);
    bool fits = false;
    const char* wanted = "";
    switch (line.kind) {
        case LineKind::Click:
            fits = view.kind && IsButtonKind(*view.kind);
            wanted = "a button";
            break;
        case LineKind::Check:
            // An empty kind compares unequal to each of these, so a window without a kind does not
            // fit.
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
            // Other line kinds leave fits false and so end in a fault.
            break;
    }
    if (!fits) {
        return Describe(view) + " of \"" + WindowName(topLevel) + "\" is not " + wanted;
    }
    // Tested after the kind, so a hidden control of the wrong kind is reported as the wrong kind.
    if (!TakesInput(*control)) {
        return Describe(view) + " of \"" + WindowName(topLevel) +
               "\" cannot take input (hidden or disabled)";
    }
    // Clicking a radio button that is on leaves it on, so the line could not do what it says. One
    // that is already off passes, as SetCheck clicks just when the state differs.
    if (line.kind == LineKind::Check && !line.on && view.kind == ControlKind::RadioButton &&
        view.checked != 0) {
        return "a click does not clear radio button " + std::to_string(line.id) +
               "; check another one of its group";
    }
    return "";
}

// Goes depth first: if A holds A1 and B follows A, the order is A, A1, B. FindControl takes the
// first match in this order, which decides between duplicate ids.
void AddDescendants(HWND parent, std::vector<HWND>* all) {
    for (HWND child : ChildWindows(parent)) {
        all->push_back(child);
        AddDescendants(child, all);
    }
}

}  // namespace

HWND ActiveTopLevel(const std::function<bool(HWND)>& ignored) {
    std::vector<HWND> windows = TopLevelWindows();
    // The list is in creation order, so walking it backwards meets the newest window first. An
    // owner disabled by its modal box fails TakesInput. An empty ignored must not be called, hence
    // the test before it.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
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
        // Requiring a kind passes over child windows that share the id but are not controls.
        if (view.id == id && view.kind) {
            return hwnd;
        }
    }
    return nullptr;
}

std::string RunInputLine(const ScenarioLine& line, HWND topLevel) {
    // Must come first, as the lines below use topLevel and name it in their messages.
    if (!topLevel) {
        return "no window takes input";
    }
    if (line.kind == LineKind::Key) {
        return input::Key(VirtualKey(line)) ? "" : "no window that takes input has the focus";
    }
    if (line.kind == LineKind::Close) {
        return input::Close(topLevel)
                   ? ""
                   : "the active window \"" + WindowName(topLevel) + "\" cannot be closed";
    }
    HWND control;
    // Sets control before anything else; it may be used only when the fault is empty.
    std::string fault = CheckControl(line, topLevel, &control);
    if (!fault.empty()) {
        return fault;
    }
    bool given = false;
    switch (line.kind) {
        case LineKind::Click:
            given = input::Click(control);
            break;
        case LineKind::Check:
            given = input::SetCheck(control, line.on);
            break;
        case LineKind::Select:
            given = input::SelectPrefix(control, line.text);
            // Select has its own message because the control has already been checked, and the
            // text looked for is what helps the reader.
            if (!given) {
                return "control " + std::to_string(line.id) + " has no item starting with \"" +
                       line.text + "\"";
            }
            break;
        case LineKind::Type:
            given = input::Type(control, line.text);
            break;
        default:
            break;
    }
    return given ? "" : "control " + std::to_string(line.id) + " refused the input";
}

}  // namespace platform::headless
