// Global memory blocks behind handles. Blocks are always zero-filled and never move, so a
// pointer from GlobalLock stays good until the block is freed.
#include <cstring>
#include <new>

#include "core.h"

namespace platform {
namespace core {
namespace {

// The 16-bit platform could not hand out more than this in one block.
constexpr DWORD kMaxBlockBytes = 16u * 1024u * 1024u;

}  // namespace

HGLOBAL AllocateBlock(UINT flags, DWORD bytes) {
    if (bytes > kMaxBlockBytes) {
        return nullptr;
    }
    auto block = std::make_unique<GlobalBlock>();
    // One byte more than asked, so even an empty block has an address and a final zero.
    block->bytes.reset(new (std::nothrow) unsigned char[bytes + 1]());
    if (!block->bytes) {
        return nullptr;
    }
    block->size = bytes;
    block->flags = flags;
    return HGLOBAL{State().globals.Add(std::move(block))};
}

GlobalBlock* FindBlock(HGLOBAL block) {
    return State().globals.Find(block.value);
}

void FreeBlockInternal(HGLOBAL block) {
    State().globals.Remove(block.value);
}

}  // namespace core

HGLOBAL CreatePeerBlock(const std::string& bytes) {
    if (bytes.size() > core::kMaxBlockBytes) {
        return nullptr;
    }
    const HGLOBAL block =
        core::AllocateBlock(GMEM_FIXED | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    if (core::GlobalBlock* found = core::FindBlock(block)) {
        std::memcpy(found->bytes.get(), bytes.data(), bytes.size());
    }
    return block;
}

std::optional<std::string> PeerBlockBytes(HGLOBAL block) {
    const core::GlobalBlock* found = core::FindBlock(block);
    if (found == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(found->bytes.get()), found->size);
}

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (ShouldFail("globalalloc")) {
        return nullptr;
    }
    return core::AllocateBlock(flags, bytes);
}

void* GlobalLock(HGLOBAL block) {
    if (ShouldFail("globallock")) {
        return nullptr;
    }
    core::GlobalBlock* found = core::FindBlock(block);
    if (found == nullptr) {
        return nullptr;
    }
    ++found->lockCount;
    return found->bytes.get();
}

// TRUE while the block is still locked, FALSE once it is not (or the handle is bad).
BOOL GlobalUnlock(HGLOBAL block) {
    core::GlobalBlock* found = core::FindBlock(block);
    if (found == nullptr || found->lockCount == 0) {
        return FALSE;
    }
    --found->lockCount;
    return found->lockCount > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL block) {
    core::GlobalBlock* found = core::FindBlock(block);
    return found == nullptr ? 0 : found->size;
}

// A locked block, a block the clipboard owns, and anything that is not a live block are
// refused: the handle comes back.
HGLOBAL GlobalFree(HGLOBAL block) {
    core::GlobalBlock* found = core::FindBlock(block);
    if (found == nullptr || found->lockCount > 0 || found->ownedByClipboard) {
        return block;
    }
    core::FreeBlockInternal(block);
    return nullptr;
}

}  // namespace platform
