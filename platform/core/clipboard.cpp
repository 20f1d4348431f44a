// The clipboard. The program puts a block in (the clipboard owns it from then on); closing the
// clipboard hands the text to the backend, which carries it to the desktop.
#include <cstring>

#include "core.h"

namespace platform {
namespace core {
namespace {

void ReleaseBlock(HGLOBAL block) {
    if (GlobalBlock* found = FindBlock(block)) {
        found->ownedByClipboard = false;
        FreeBlockInternal(block);
    }
}

}  // namespace
}  // namespace core

BOOL OpenClipboard(HWND owner) {
    using namespace core;
    if (ShouldFail("clipboard")) {
        return FALSE;
    }
    Clipboard& clipboard = State().clipboard;
    if (clipboard.open || (owner && !IsWindow(owner))) {
        return FALSE;
    }
    clipboard.open = true;
    clipboard.owner = owner;
    clipboard.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    using namespace core;
    Clipboard& clipboard = State().clipboard;
    if (!clipboard.open) {
        return FALSE;
    }
    for (const auto& [format, block] : clipboard.blocks) {
        ReleaseBlock(block);
    }
    clipboard.blocks.clear();
    clipboard.changed = true;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
    using namespace core;
    if (ShouldFail("setclipboarddata")) {
        return nullptr;
    }
    Clipboard& clipboard = State().clipboard;
    GlobalBlock* found = FindBlock(block);
    if (!clipboard.open || found == nullptr) {
        return nullptr;
    }
    auto previous = clipboard.blocks.find(format);
    if (previous != clipboard.blocks.end() && previous->second != block) {
        ReleaseBlock(previous->second);
    }
    found->ownedByClipboard = true;
    clipboard.blocks[format] = block;
    clipboard.changed = true;
    return block;
}

BOOL CloseClipboard() {
    using namespace core;
    Clipboard& clipboard = State().clipboard;
    if (!clipboard.open) {
        return FALSE;
    }
    clipboard.open = false;
    if (!clipboard.changed) {
        return TRUE;
    }
    clipboard.changed = false;
    auto text = clipboard.blocks.find(CF_TEXT);
    if (text != clipboard.blocks.end()) {
        if (GlobalBlock* found = FindBlock(text->second)) {
            const char* bytes = reinterpret_cast<const char*>(found->bytes.get());
            // The block always has a zero after its requested size.
            std::string data(bytes, strnlen(bytes, found->size));
            TheBackend().ClipboardSet(CF_TEXT, data, found->size);
        }
    }
    return TRUE;
}

}  // namespace platform
