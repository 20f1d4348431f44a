// Message boxes: a dialog the layer builds itself (template "#messagebox": the text and the
// buttons of the box's type), run modally like any other.
#include <algorithm>

#include "controls.h"
#include "dialog.h"

namespace platform {
namespace core {
namespace {

constexpr int kTextId = -1;  // the static text, as a control without an id

struct ButtonSpec {
    int id;
    const char* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case 0x0002:  // abort, retry, ignore
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default:
            return {{IDOK, "OK"}};
    }
}

int DefaultButtonIndex(UINT type, int count) {
    int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < count ? index : 0;
}

// Lays the box out in dialog units: the text's longest line and its line count give the
// size, the buttons sit in a row below it, and the box is centred on the screen.
std::unique_ptr<DialogTemplate> BuildTemplate(const MessageBoxInfo& info, POINT base) {
    auto t = std::make_unique<DialogTemplate>();
    t->name = "#messagebox";
    t->caption = info.caption;
    t->fontName = "MS Sans Serif";
    t->pointSize = 8;
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    if (info.type & MB_SYSTEMMODAL) {
        t->style |= DS_SYSMODAL;
    }

    int lines = 1;
    int longest = 0;
    int current = 0;
    for (char c : info.text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if (c != '\r') {
            ++current;
        }
    }
    longest = std::max(longest, current);

    std::vector<ButtonSpec> buttons = ButtonsOf(info.type);
    int count = static_cast<int>(buttons.size());
    constexpr int kButtonWidth = 40, kButtonHeight = 14, kGap = 8, kMargin = 10;
    int iconWidth = (info.type & MB_ICONMASK) != 0 ? 28 : 0;
    int textWidth = std::min(std::max(longest * 4, 40), 300);
    int rowWidth = count * kButtonWidth + (count - 1) * kGap;
    int width = std::max(iconWidth + textWidth, rowWidth) + 2 * kMargin;
    int textHeight = lines * 8;
    int height = kMargin + textHeight + kGap + kButtonHeight + kMargin;
    POINT screen = TheBackend().ScreenSize();
    int screenWidthDu = base.x > 0 ? screen.x * 4 / base.x : 0;
    int screenHeightDu = base.y > 0 ? screen.y * 8 / base.y : 0;
    t->cx = width;
    t->cy = height;
    t->x = std::max((screenWidthDu - width) / 2, 0);
    t->y = std::max((screenHeightDu - height) / 2, 0);

    ControlTemplate text;
    text.id = kTextId;
    text.kind = ControlKind::Static;
    text.text = info.text;
    text.x = kMargin + iconWidth;
    text.y = kMargin;
    text.cx = textWidth;
    text.cy = textHeight;
    text.style = SS_LEFT | SS_NOPREFIX;
    t->controls.push_back(text);

    int defaultIndex = DefaultButtonIndex(info.type, count);
    int x = (width - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        ControlTemplate button;
        button.id = buttons[i].id;
        button.kind = i == defaultIndex ? ControlKind::DefPushButton : ControlKind::PushButton;
        button.text = buttons[i].text;
        button.x = x + i * (kButtonWidth + kGap);
        button.y = kMargin + textHeight + kGap;
        button.cx = kButtonWidth;
        button.cy = kButtonHeight;
        button.style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        t->controls.push_back(button);
    }
    return t;
}

bool HasButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    Window* window = FindWindowRecord(button);
    return window != nullptr && window->className == kButtonClass;
}

// A click on a button answers with its id. IDCANCEL also comes from Escape and Close: it
// answers IDCANCEL where the box has Cancel, IDOK for a box with OK alone, and is ignored
// otherwise (a Yes/No box must be answered).
BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    Window* window = FindWindowRecord(box);
    if (window == nullptr || !window->messageBox) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG: {
            std::vector<ButtonSpec> buttons = ButtonsOf(window->messageBox->type);
            int index =
                DefaultButtonIndex(window->messageBox->type, static_cast<int>(buttons.size()));
            SetFocus(GetDlgItem(box, buttons[index].id));
            return FALSE;
        }
        case WM_COMMAND: {
            int id = static_cast<int>(wParam);
            if (HasButton(box, id)) {
                EndDialog(box, id);
            } else if (id == IDCANCEL && (window->messageBox->type & MB_TYPEMASK) == MB_OK) {
                EndDialog(box, IDOK);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace
}  // namespace core

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace core;
    MessageBoxInfo info;
    info.owner = IsWindow(owner) ? owner : HWND{};
    info.text = text ? text : "";
    info.caption = caption ? caption : "Error";
    info.type = type;

    POINT base = TheBackend().DialogBaseUnits("MS Sans Serif", 8);
    std::unique_ptr<DialogTemplate> boxTemplate = BuildTemplate(info, base);
    const DialogTemplate& templateRef = *boxTemplate;
    DialogExtras extras;
    extras.messageBox = info;
    extras.ownTemplate = std::move(boxTemplate);

    ModalHooks hooks;
    hooks.shown = [&info](HWND box) { TheBackend().MessageBoxOpened(box, info); };
    hooks.ending = [&info](HWND box, int answer) {
        TheBackend().MessageBoxClosed(box, info, answer);
    };
    // Without an answer (the input ended) the box gives 0, as when it cannot be shown.
    int answer = RunModal(templateRef, info.owner, MessageBoxProc, 0, std::move(extras), hooks);
    return answer < 0 ? 0 : answer;
}

}  // namespace platform
