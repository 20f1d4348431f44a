// What a backend reads of the window tree.
#include "core.h"

namespace platform {

// Copies one window record into a view field by field, so what the caller holds doesn't follow
// later changes to the window. A handle without a record gives back the view just as it was
// constructed, its hwnd not filled in.
WindowView DescribeWindow(HWND hwnd, bool withItems) {
    using namespace core;
    WindowView view;
    Window* window = FindWindowRecord(hwnd);
    if (window == nullptr) {
        return view;
    }
    view.hwnd = hwnd;
    view.parent = window->parent;
    view.owner = window->owner;
    view.className = window->className;
    view.id = window->id;
    view.kind = window->kind;
    view.text = window->text;
    view.style = window->style;
    view.visible = (window->style & WS_VISIBLE) != 0;
    view.enabled = (window->style & WS_DISABLED) == 0;
    view.checked = window->button.checked;
    // Only the item texts are optional. The selection and revision below are filled either way, so
    // a caller can compare revisions before asking for the whole list.
    if (withItems) {
        view.items = window->list.items;
    }
    view.selection = window->list.selection;
    view.itemsRevision = window->list.revision;
    view.lastItemsChange = window->list.lastChange;
    if (window->kind == ControlKind::Edit) {
        view.limit = static_cast<int>(window->edit.limit);
        view.selectionStart = window->edit.selectionStart;
        view.selectionEnd = window->edit.selectionEnd;
    }
    view.rect = window->rect;
    if (window->dialog) {
        view.templateName = window->dialog->templateName;
        view.dialogTemplate = window->dialog->dialogTemplate;
        view.modal = window->dialog->modal;
    }
    view.messageBox = window->messageBox;
    view.icon = window->icon;
    view.focused = State().focus == hwnd;
    return view;
}

// Indexes count from 0: with three items, 0 to 2 are valid, while -1 and 3 give an empty string,
// just as an item with empty text does.
std::string ListItemText(HWND hwnd, int index) {
    const core::Window* window = core::FindWindowRecord(hwnd);
    if (window == nullptr || index < 0 || index >= static_cast<int>(window->list.items.size())) {
        return {};
    }
    return window->list.items[static_cast<std::size_t>(index)];
}

std::vector<HWND> TopLevelWindows() {
    return core::State().topLevel;
}

// Returns a copy, so the caller can loop over it while children come and go, but must look each
// handle up again.
std::vector<HWND> ChildWindows(HWND parent) {
    core::Window* window = core::FindWindowRecord(parent);
    return window == nullptr ? std::vector<HWND>{} : window->children;
}

}  // namespace platform
