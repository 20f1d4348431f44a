// The & prefix rule of control texts.
#include "platform/backend.h"

namespace platform {

// Drops the markers and notes where the first marked character lands in the shown text: "Save &&
// E&xit" gives "Save & Exit" with underline 8. Later markers are dropped too, but leave underline
// alone.
MnemonicText SplitMnemonic(const std::string& text) {
    MnemonicText result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result.text += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            break;  // a lone & at the end shows nothing
        }
        ++i;
        if (text[i] != '&' && result.underline < 0) {
            result.underline = static_cast<int>(result.text.size());
        }
        result.text += text[i];
    }
    return result;
}

std::string MnemonicDisplayText(const std::string& text) {
    return SplitMnemonic(text).text;
}

// Other window classes, and statics with SS_NOPREFIX, keep every & as it stands, and underline
// keeps its default.
MnemonicText ShownText(const WindowView& view) {
    bool prefix = view.className == "BUTTON" ||
                  (view.className == "STATIC" && (view.style & SS_NOPREFIX) == 0);
    if (prefix) {
        return SplitMnemonic(view.text);
    }
    MnemonicText plain;
    plain.text = view.text;
    return plain;
}

}  // namespace platform
