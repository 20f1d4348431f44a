/*
 * Turns windows into JSON fields for transcript events. The functions work from a view that
 * DescribeWindow gives at the time of the call, and IsControl decides whether a window is named by
 * its parent and id or by its own name. DumpFields sends the top-level windows through AddWindow,
 * which nests controls inside their window's entry but gives dialogs entries of their own in the
 * same flat array.
 */
#include "scenario/window_events.h"

namespace platform::scenario {
namespace {

// Either sign is enough: a dialog may have a template but no template name.
bool IsDialog(const WindowView& view) {
    return view.dialogTemplate != nullptr || !view.templateName.empty();
}

// Controls: children that are no dialogs of their own.
bool IsControl(const WindowView& view) {
    return view.parent && !IsDialog(view);
}

// The first five fields are the same for all controls; the ones after them depend on the kind. A
// child window without a kind is reported as "window" and gets no extra fields.
JsonValue ControlFields(const WindowView& view) {
    JsonValue::Object fields;
    fields.emplace_back("id", view.id);
    fields.emplace_back("kind", view.kind ? ControlKindName(*view.kind) : std::string("window"));
    fields.emplace_back("text", view.text);
    fields.emplace_back("visible", view.visible);
    fields.emplace_back("enabled", view.enabled);
    if (view.kind) {
        switch (*view.kind) {
            case ControlKind::PushButton:
            case ControlKind::DefPushButton:
            case ControlKind::RadioButton:
            case ControlKind::CheckBox:
                fields.emplace_back("checked", view.checked);
                break;
            // The whole list is written out, with the selection beside it as the view gives it.
            case ControlKind::ComboBox:
            case ControlKind::ListBox: {
                JsonValue::Array items;
                for (const std::string& item : view.items) {
                    items.emplace_back(item);
                }
                fields.emplace_back("items", std::move(items));
                fields.emplace_back("selection", view.selection);
                break;
            }
            case ControlKind::Edit:
                fields.emplace_back("limit", view.limit);
                break;
            default:
                break;
        }
    }
    return JsonValue(std::move(fields));
}

// Appends the window's entry, then those of its child dialogs, depth first. A hidden window
// returns before its children are looked at, which drops everything inside it; an empty `hidden`
// hides nothing.
void AddWindow(HWND hwnd, const std::function<bool(HWND)>& hidden, JsonValue::Array* windows) {
    if (hidden && hidden(hwnd)) {
        return;
    }
    WindowView view = DescribeWindow(hwnd);
    JsonValue::Array controls;
    std::vector<HWND> dialogs;
    for (HWND child : ChildWindows(hwnd)) {
        WindowView childView = DescribeWindow(child);
        if (IsControl(childView)) {
            controls.push_back(ControlFields(childView));
        } else {
            // Kept until this window's own entry is in the array, so a parent comes before its
            // dialogs: window A with dialogs B and C gives A, B, whatever is inside B, then C.
            dialogs.push_back(child);
        }
    }
    JsonValue::Object fields;
    // Null marks a window that is no dialog; a dialog whose template has no name gives "" instead.
    fields.emplace_back("template",
                        IsDialog(view) ? JsonValue(view.templateName) : JsonValue(nullptr));
    fields.emplace_back("class", view.className);
    fields.emplace_back("title", view.text);
    fields.emplace_back("visible", view.visible);
    fields.emplace_back("enabled", view.enabled);
    fields.emplace_back("controls", std::move(controls));
    windows->emplace_back(std::move(fields));
    for (HWND dialog : dialogs) {
        AddWindow(dialog, hidden, windows);
    }
}

}  // namespace

std::string WindowName(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    return view.templateName.empty() ? view.className : view.templateName;
}

// The IsWindow check comes before WindowName, so a handle to a window already destroyed gives null
// and is never described.
JsonValue WindowNameOrNull(HWND hwnd) {
    return hwnd && IsWindow(hwnd) ? JsonValue(WindowName(hwnd)) : JsonValue(nullptr);
}

// Looks at the window and its direct parent only, which is enough for a control placed straight on
// the message box.
bool IsPartOfMessageBox(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    return view.messageBox.has_value() || (view.parent && DescribeWindow(view.parent).messageBox);
}

// Several kinds share a name: a default push button is also "button", a group box "frame" and an
// icon "static".
std::string ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            return "button";
        case ControlKind::RadioButton:
            return "radio";
        case ControlKind::CheckBox:
            return "checkbox";
        case ControlKind::GroupBox:
        case ControlKind::Frame:
            return "frame";
        case ControlKind::Static:
        case ControlKind::Icon:
            return "static";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::ComboBox:
            return "combobox";
        case ControlKind::ListBox:
            return "listbox";
    }
    // Reached only by a value outside the cases above; the switch has no default, so compilers can
    // warn when a new kind is not handled.
    return "window";
}

namespace {

// Both keys are present in either case, so readers of the transcript can tell a control from a
// window by whether id is null.
JsonValue::Object NamedFields(const WindowView& view) {
    JsonValue::Object fields;
    if (IsControl(view)) {
        fields.emplace_back("window", WindowName(view.parent));
        fields.emplace_back("id", view.id);
    } else {
        fields.emplace_back("window", WindowName(view.hwnd));
        fields.emplace_back("id", nullptr);
    }
    return fields;
}

}  // namespace

// The text is read at the time of the call, so the event shows what the window holds then.
JsonValue::Object TextEventFields(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    JsonValue::Object fields = NamedFields(view);
    fields.emplace_back("text", view.text);
    return fields;
}

JsonValue::Object ShowEventFields(HWND hwnd) {
    WindowView view = DescribeWindow(hwnd);
    JsonValue::Object fields = NamedFields(view);
    fields.emplace_back("visible", view.visible);
    return fields;
}

// An empty desktop still gives a "windows" key, with an empty array.
JsonValue::Object DumpFields(const std::function<bool(HWND)>& hidden) {
    JsonValue::Array windows;
    for (HWND hwnd : TopLevelWindows()) {
        AddWindow(hwnd, hidden, &windows);
    }
    return {{"windows", JsonValue(std::move(windows))}};
}

}  // namespace platform::scenario
