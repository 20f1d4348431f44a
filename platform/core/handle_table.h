// A table of objects reached through 16-bit handles. A handle packs the object's kind (3 bits),
// the slot's generation (4 bits) and the slot index (9 bits). Every lookup checks all three, so a
// handle of another kind, or of an object that is gone, finds nothing even after its slot was
// given to a new object.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/types.h"

namespace platform::core {

enum class HandleKind : WORD {
    Window = 1,
    Global = 2,
    Dc = 3,
    Icon = 4,
    Cursor = 5,
    Brush = 6,
    Instance = 7,
};

constexpr int kKindShift = 13;
constexpr int kGenerationShift = 9;
constexpr WORD kIndexMask = 0x01FF;
constexpr WORD kGenerationMask = 0x000F;
// Index 511 is never handed out: with kind 7 and generation 15 it would spell 0xFFFF, the
// broadcast handle.
constexpr int kMaxSlots = 511;

constexpr WORD PackHandle(HandleKind kind, int generation, int index) {
    return static_cast<WORD>((static_cast<WORD>(kind) << kKindShift) |
                             ((generation & kGenerationMask) << kGenerationShift) |
                             (index & kIndexMask));
}

template <typename T>
class HandleTable {
  public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}

    // Stores the object and returns its handle value, or 0 when every slot is taken. New slots
    // are used first and freed ones in the order they were freed, so a slot is reused as late as
    // possible.
    WORD Add(std::unique_ptr<T> object) {
        int index;
        if (static_cast<int>(slots_.size()) < kMaxSlots) {
            index = static_cast<int>(slots_.size());
            slots_.push_back(Slot{});
        } else if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else {
            return 0;
        }
        slots_[index].object = std::move(object);
        return PackHandle(kind_, slots_[index].generation, index);
    }

    T* Find(WORD handle) const {
        int index = IndexOf(handle);
        return index < 0 ? nullptr : slots_[index].object.get();
    }

    // Takes the object out; its handle is dead from here on.
    std::unique_ptr<T> Remove(WORD handle) {
        int index = IndexOf(handle);
        if (index < 0) {
            return nullptr;
        }
        Slot& slot = slots_[index];
        std::unique_ptr<T> object = std::move(slot.object);
        slot.generation = static_cast<BYTE>((slot.generation + 1) & kGenerationMask);
        free_.push_back(index);
        return object;
    }

    // Live handles in slot order.
    std::vector<WORD> Handles() const {
        std::vector<WORD> result;
        for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
            if (slots_[i].object) {
                result.push_back(PackHandle(kind_, slots_[i].generation, i));
            }
        }
        return result;
    }

    void Clear() {
        slots_.clear();
        free_.clear();
    }

  private:
    struct Slot {
        std::unique_ptr<T> object;
        BYTE generation = 1;
    };

    int IndexOf(WORD handle) const {
        if ((handle >> kKindShift) != static_cast<WORD>(kind_)) {
            return -1;
        }
        int index = handle & kIndexMask;
        if (index >= static_cast<int>(slots_.size()) || !slots_[index].object) {
            return -1;
        }
        if (((handle >> kGenerationShift) & kGenerationMask) != slots_[index].generation) {
            return -1;
        }
        return index;
    }

    HandleKind kind_;
    std::vector<Slot> slots_;
    std::deque<int> free_;
};

}  // namespace platform::core
