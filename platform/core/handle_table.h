// Tables of live objects addressed by 32-bit handles.
//
// A handle packs a kind tag (bits 28-31), a generation (bits 20-27) and a
// slot index (bits 0-19). Freeing a slot bumps its generation, so a stale
// handle, or a handle of another kind, is recognised and refused instead of
// being dereferenced. Handles are never below 0x10000000, so they never
// collide with the small reserved values such as HWND_DESKTOP.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace os2 {

enum class HandleKind : uint32_t {
    Window = 1,
    AnchorBlock = 2,
    Queue = 3,
    PresentationSpace = 4,
    Region = 5,
    Bitmap = 6,
    Pointer = 7,
    Profile = 8,
    Application = 9,
    String = 10,
    File = 11,
    Search = 12,
    DeviceContext = 13,
    DragInfo = 14,
    Enumeration = 15,
};

template <typename T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}

    uint32_t add(std::unique_ptr<T> object) {
        uint32_t index;
        if (!freeSlots_.empty()) {
            index = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            if (slots_.size() >= kIndexMask) return 0;
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot &slot = slots_[index];
        slot.object = std::move(object);
        return encode(index, slot.generation);
    }

    T *get(uint32_t handle) const {
        const Slot *slot = find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    bool contains(uint32_t handle) const { return find(handle) != nullptr; }

    // Removes the object and hands it back, so the caller decides when it dies.
    std::unique_ptr<T> remove(uint32_t handle) {
        Slot *slot = const_cast<Slot *>(find(handle));
        if (!slot) return nullptr;
        std::unique_ptr<T> object = std::move(slot->object);
        retire(*slot);
        freeSlots_.push_back(static_cast<uint32_t>(slot - slots_.data()));
        return object;
    }

    template <typename F>
    void forEach(F &&visit) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) visit(encode(static_cast<uint32_t>(i), slots_[i].generation), *slots_[i].object);
    }

    size_t size() const { return slots_.size() - freeSlots_.size(); }

    // Drops every object. The slots keep their generations, so a handle
    // from before stays refused when its slot is used again.
    void clear() {
        std::vector<std::unique_ptr<T>> doomed;
        freeSlots_.clear();
        for (size_t i = slots_.size(); i-- > 0;) {
            Slot &slot = slots_[i];
            if (slot.object) {
                doomed.push_back(std::move(slot.object));
                retire(slot);
            }
            freeSlots_.push_back(static_cast<uint32_t>(i));  // the lowest slot is taken first
        }
    }

private:
    static constexpr uint32_t kIndexMask = 0xFFFFF;
    static constexpr uint32_t kGenerationLimit = 0xFF;

    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 1;
    };

    static void retire(Slot &slot) { slot.generation = (slot.generation % kGenerationLimit) + 1; }

    uint32_t encode(uint32_t index, uint32_t generation) const {
        return (static_cast<uint32_t>(kind_) << 28) | (generation << 20) | index;
    }

    const Slot *find(uint32_t handle) const {
        if ((handle >> 28) != static_cast<uint32_t>(kind_)) return nullptr;
        uint32_t index = handle & kIndexMask;
        if (index >= slots_.size()) return nullptr;
        const Slot &slot = slots_[index];
        if (!slot.object || slot.generation != ((handle >> 20) & kGenerationLimit)) return nullptr;
        return &slot;
    }

    HandleKind kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace os2
