/*
 * Holds the engine's parameter slots and moves them towards their targets. A write reaches a slot
 * directly through set or setSmoothed on the render thread, or from another thread through post,
 * whose mailbox words applyPosted drains into setSmoothed at the start of a frame. Each write puts
 * its slot in dirtyList at most once, and each ramped slot enters smoothingList once, which is the
 * only list advance walks. settle brings every slot to rest at once.
 */
#include "engine/ParameterStore.h"

#include <bit>
#include <cmath>
#include <stdexcept>

float ParameterSlot::toPlain(float normalized) const
{
    switch (shape)
    {
        // The proportion is squared, so normalised 0.5 gives min plus a quarter of the range;
        // toNormalized undoes it with a square root.
        case ParameterShape::Squared: return min + (max - min) * normalized * normalized;
        // trunc rounds towards zero: with min 0 and max 4, normalised 0.9 gives 3.6, read as 3,
        // and only normalised 1 reaches 4.
        case ParameterShape::Integer: return std::trunc(min + (max - min) * normalized);
        // Linear leaves the switch for the shared formula below.
        case ParameterShape::Linear: break;
    }
    return min + (max - min) * normalized;
}

float ParameterSlot::toNormalized(float plain) const
{
    // Integer values map back linearly, since truncation cannot be undone.
    const float proportion = (plain - min) / (max - min);
    return shape == ParameterShape::Squared ? std::sqrt(proportion) : proportion;
}

// Every list is sized to the table, so markDirty and setSmoothed index them without growing: each
// slot appears at most once in each.
ParameterStore::ParameterStore(std::span<const ParameterInfo> table)
    : slots(table.size()), dirtyList(table.size()), smoothingList(table.size())
{
    // post addresses a slot by one bit of a 64-bit mask and one of maxParameters mailboxes, so a
    // larger table is refused.
    if (table.size() > maxParameters)
        throw std::invalid_argument("ParameterStore holds at most 64 parameters");

    for (size_t i = 0; i < table.size(); ++i)
    {
        const ParameterInfo& info = table[i];
        ParameterSlot& s = slots[i];
        s.min = info.min;
        s.max = info.max;
        s.shape = info.shape;
        s.name = info.name;
        // Slots start at rest on their defaults, target equal to current, so nothing ramps after
        // construction.
        s.targetNormalized = s.currentNormalized = info.defaultNormalized;
        s.targetPlain = s.currentPlain = s.toPlain(info.defaultNormalized);
    }
}

void ParameterStore::markDirty(int index)
{
    ParameterSlot& s = slots[static_cast<size_t>(index)];
    // The flag keeps an index out of dirtyList a second time, so dirtyCount never exceeds the
    // table size.
    if (s.dirty)
        return;
    s.dirty = true;
    dirtyList[static_cast<size_t>(dirtyCount++)] = index;
}

void ParameterStore::assign(int index, float normalized)
{
    ParameterSlot& s = slots[static_cast<size_t>(index)];
    // Ends any ramp; the slot stays in smoothingList, where advance skips it while smoothing is
    // false.
    s.targetNormalized = s.currentNormalized = normalized;
    s.step = 0.0f;
    s.smoothing = false;
    s.targetPlain = s.currentPlain = s.toPlain(normalized);
}

void ParameterStore::set(int index, float normalized)
{
    if (! std::isfinite(normalized))
        return;
    assign(index, normalized);
    markDirty(index);
}

void ParameterStore::setSmoothed(int index, float normalized, float seconds)
{
    if (! std::isfinite(normalized))
        return;
    ParameterSlot& s = slots[static_cast<size_t>(index)];
    // Integer slots never ramp; a smoothed write to one does not mark it dirty.
    if (s.shape == ParameterShape::Integer)
    {
        assign(index, normalized);
        return;
    }

    // A ramp of no (or endless) length cannot step: it is an immediate set.
    if (! (seconds > 0.0f) || std::isinf(seconds))
    {
        set(index, normalized);
        return;
    }

    // Nothing here clears the flag, so a slot whose ramp has ended is still visited by advance and
    // skipped.
    if (! s.inSmoothingList)
    {
        smoothingList[static_cast<size_t>(smoothingCount++)] = index;
        s.inSmoothingList = true;
    }
    s.smoothingSeconds = seconds;
    s.targetNormalized = normalized;
    // The step is per frame: at the default rate 88200, a ramp from 0 to 1 over 0.1 s steps by
    // 1/8820 and takes 8820 advance calls.
    s.step = (normalized - s.currentNormalized) / (seconds * smoothingRate);
    s.smoothing = true;
    s.targetPlain = s.toPlain(normalized);
    markDirty(index);
}

void ParameterStore::post(int index, float normalized, float seconds)
{
    // Value in the upper 32 bits, ramp time in the lower, so one atomic store carries both and
    // applyPosted never sees one without the other.
    const std::uint64_t word = (std::uint64_t { std::bit_cast<std::uint32_t>(normalized) } << 32)
                               | std::bit_cast<std::uint32_t>(seconds);
    // The word is stored before its bit is set; the release on the mask pairs with the acquire
    // exchange in applyPosted, so a reader that sees the bit also sees this word or a later one.
    mailboxes[static_cast<size_t>(index)].store(word, std::memory_order_relaxed);
    fullMailboxes.fetch_or(std::uint64_t { 1 } << index, std::memory_order_release);
}

void ParameterStore::applyPosted()
{
    // A relaxed check skips the exchange on frames with nothing posted; a bit it misses is taken
    // on the next frame.
    if (fullMailboxes.load(std::memory_order_relaxed) == 0)
        return;

    // The exchange empties the mask in one step, so a post landing afterwards sets its bit again
    // and is applied next frame.
    std::uint64_t full = fullMailboxes.exchange(0, std::memory_order_acquire);
    while (full != 0)
    {
        // This and the next line visit the set bits from the lowest index up: 0b1010 yields 1,
        // then 3.
        const int index = std::countr_zero(full);
        full &= full - 1;
        const std::uint64_t word = mailboxes[static_cast<size_t>(index)].load(std::memory_order_relaxed);
        const float normalized = std::bit_cast<float>(static_cast<std::uint32_t>(word >> 32));
        const float seconds = std::bit_cast<float>(static_cast<std::uint32_t>(word));
        setSmoothed(index, normalized, seconds);
    }
}

void ParameterStore::advance()
{
    for (int i = 0; i < smoothingCount; ++i)
    {
        ParameterSlot& s = slots[static_cast<size_t>(smoothingList[static_cast<size_t>(i)])];
        if (! s.smoothing)
            continue;

        s.currentNormalized += s.step;
        // A ramp ends on the first step that passes its target; a sum landing exactly on it takes
        // one more frame, which then passes and is clamped.
        if ((s.step > 0.0f && s.currentNormalized > s.targetNormalized)
            || (s.step < 0.0f && s.currentNormalized < s.targetNormalized))
        {
            s.currentNormalized = s.targetNormalized;
            s.step = 0.0f;
            s.smoothing = false;
        }
        if (s.shape != ParameterShape::Integer)
            s.currentPlain = s.toPlain(s.currentNormalized);
    }
}

void ParameterStore::settle()
{
    // Each slot is brought to rest whether it was ramping or not; dirty flags are left as they
    // are.
    for (ParameterSlot& s : slots)
    {
        s.currentNormalized = s.targetNormalized;
        s.step = 0.0f;
        s.smoothing = false;
        s.targetPlain = s.toPlain(s.targetNormalized);
        s.currentPlain = s.targetPlain;
    }
}

void ParameterStore::clearDirty()
{
    for (int i = 0; i < dirtyCount; ++i)
        slots[static_cast<size_t>(dirtyList[static_cast<size_t>(i)])].dirty = false;
    dirtyCount = 0;
}
