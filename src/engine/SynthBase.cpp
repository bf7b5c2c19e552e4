/*
 * Runs a polyphonic channel: a fixed pool of voices moves between a free list and an active list
 * kept newest first, noteMap points each key at its voice, and finished voices may ring out in
 * tailVoices. MIDI from any thread becomes events queued under eventLock; beginBlock reports dirty
 * parameters, then sorts the queued events by frame, and renderFrame or renderBlock deliver each
 * when its frame comes. Rendering sums tails and active voices, retires voices that finish and
 * hands the sum to the effects.
 */
#include "engine/SynthBase.h"

#include <algorithm>

namespace SynthBase
{
namespace
{
// Single-precision constants of the MIDI scaling: 1/127 and 2/16383.
constexpr float controllerScale = 0.007874016f;
// Maps the 14-bit bend 0..16383 onto 0..2, so after subtracting one the centre value 8192 lands
// just above 0.
constexpr float bendScale = 0.00012207776f;
// Reserved once so the first pushes onto tailVoices do not allocate on the render thread.
constexpr size_t initialTailCapacity = 128;
} // namespace

bool Voice::isSustainHeld() const
{
    // A voice whose key goes up while this holds is not released by releaseNote.
    return owner->getSustain() >= 0.5f;
}

Channel::Channel(std::span<const ParameterInfo> table, EventLock lock, const VoiceFactory& makeVoice)
    : parameterTable(table),
      pendingEvents(eventCapacity),
      blockEvents(eventCapacity),
      store(table),
      eventLock(lock)
{
    tailVoices.reserve(initialTailCapacity);
    // Each voice gets the channel as owner and starts free; pushing to the front leaves the last
    // created voice at the head.
    for (auto& slot : allVoices)
    {
        slot = makeVoice();
        Voice* voice = slot.get();
        voice->owner = this;
        voice->setSampleRate(sampleRate);
        voice->isFree = true;
        pushFront(freeVoices, voice);
    }
}

Channel::~Channel() = default;

// Double links let unlink take a voice from the middle of a list in constant time; head is passed
// by reference because it changes.
void Channel::pushFront(Voice*& head, Voice* voice)
{
    voice->prev = nullptr;
    voice->next = head;
    if (head != nullptr)
        head->prev = voice;
    head = voice;
}

// The caller must pass the list the voice is on: a voice with no prev is taken as that list's
// head.
void Channel::unlink(Voice*& head, Voice* voice)
{
    if (voice->prev != nullptr)
        voice->prev->next = voice->next;
    else
        head = voice->next;
    if (voice->next != nullptr)
        voice->next->prev = voice->prev;
    voice->next = voice->prev = nullptr;
}

// Walks the whole list, at most numVoices voices.
Voice* Channel::lastOf(Voice* head)
{
    if (head == nullptr)
        return nullptr;
    while (head->next != nullptr)
        head = head->next;
    return head;
}

void Channel::removeFromTails(Voice* voice)
{
    // erase removes every copy of the pointer; a voice not in the list leaves it unchanged.
    std::erase(tailVoices, voice);
}

Voice* Channel::stealVoice() const
{
    // The oldest released voice goes first; with every voice gated, the oldest one.
    Voice* oldest = lastOf(activeVoices);
    // Walking back through prev from the tail visits the active voices oldest first.
    for (Voice* v = oldest; v != nullptr; v = v->prev)
        if (! v->isGateOn())
            return v;
    return oldest;
}

Voice* Channel::allocateVoice(int note)
{
    // In legato with a gated newest voice, that voice takes the new key, and its old key is
    // unmapped so a later note-off for it finds nothing.
    if (isLegato() && activeVoices != nullptr && activeVoices->isGateOn())
    {
        Voice* voice = activeVoices;
        noteMap[static_cast<size_t>(voice->note)] = nullptr;
        voice->note = note;
        noteMap[static_cast<size_t>(note)] = voice;
        return voice;
    }

    // A key already mapped reuses its voice, so a repeated note-on takes no second voice.
    if (Voice* mapped = noteMap[static_cast<size_t>(note)])
        return mapped;

    const bool stolen = freeVoices == nullptr;
    if (stolen)
    {
        // The victim passes through the free list so the code below treats it like any free voice;
        // zeroing tailFramesLeft drops any tail it had.
        Voice* victim = stealVoice();
        victim->tailFramesLeft = 0;
        unlink(activeVoices, victim);
        victim->isFree = true;
        pushFront(freeVoices, victim);
    }

    // After a steal the free head is the victim itself.
    Voice* voice = freeVoices;
    unlink(freeVoices, voice);
    voice->isFree = false;
    pushFront(activeVoices, voice);
    // A reused voice may still be ringing out as a tail; removing it keeps it from being rendered
    // twice.
    removeFromTails(voice);
    noteMap[static_cast<size_t>(note)] = voice;

    // A stolen voice still gated for another key: the voice mapped to that key is released if
    // gated, under sustain the stolen voice too, and the old key is unmapped.
    if (stolen && voice->isGateOn() && voice->note != note)
    {
        if (Voice* holder = noteMap[static_cast<size_t>(voice->note)]; holder != nullptr && holder->isGateOn())
            holder->release();
        if (voice->isSustainHeld())
            voice->release();
        noteMap[static_cast<size_t>(voice->note)] = nullptr;
    }

    voice->note = note;
    return voice;
}

Voice* Channel::releaseNote(int note)
{
    // The key is unmapped even when sustain keeps the voice sounding; on pedal up setSustain finds
    // the empty entry and releases the voice.
    Voice* voice = noteMap[static_cast<size_t>(note)];
    noteMap[static_cast<size_t>(note)] = nullptr;
    if (voice == nullptr || voice->isSustainHeld())
        return nullptr;
    return voice;
}

void Channel::releaseAllKeys()
{
    for (int note = 0; note < numNotes; ++note)
        if (Voice* voice = releaseNote(note))
            voice->release();
}

Voice* Channel::getPlayingVoice(int n) const
{
    // Counts gated voices only, newest first, so n = 0 is the most recent note still held.
    for (Voice* v = activeVoices; v != nullptr; v = v->next)
        if (v->isGateOn() && n-- == 0)
            return v;
    return nullptr;
}

void Channel::setSustain(float value)
{
    sustain = value;
    // Above 0.5 the pedal counts as down and nothing else changes.
    if (value > 0.5f)
        return;

    // Pedal up: voices whose keys went up while it was down are released; a key
    // that is down again keeps only its newest voice (the active list runs newest first).
    for (Voice* v = activeVoices; v != nullptr; v = v->next)
    {
        if (! v->isGateOn())
            continue;
        if (noteMap[static_cast<size_t>(v->note)] == nullptr)
        {
            v->release();
            continue;
        }
        for (Voice* other = activeVoices; other != nullptr; other = other->next)
            if (other != v && other->note == v->note)
                other->release();
    }
}

void Channel::midiMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, int frameTime, bool onRenderThread)
{
    // The low nibble of the status byte is the MIDI channel, the high nibble the message type.
    const int midiChannel = status & 0x0f;
    switch (status >> 4)
    {
        case 0x8:
            noteOff(midiChannel, data1, frameTime, onRenderThread, static_cast<float>(data2) * controllerScale);
            break;
        // A note-on with velocity 0 is treated as a note-off with release velocity 1.
        case 0x9:
            if (data2 > 0)
                noteOn(midiChannel, data1, frameTime, onRenderThread, static_cast<float>(data2) * controllerScale);
            else
                noteOff(midiChannel, data1, frameTime, onRenderThread, 1.0f);
            break;
        case 0xb:
            controller(midiChannel, data1, frameTime, onRenderThread, static_cast<float>(data2) * controllerScale);
            break;
        case 0xe:
            // data2 holds the upper seven bits and data1 the lower: 0x40 and 0x00 give 8192.
            pitchBend(midiChannel, frameTime, onRenderThread,
                      static_cast<float>(data2 * 128 + data1) * bendScale - 1.0f);
            break;
        default:
            break;
    }
}

void Channel::queueEvent(bool onRenderThread, const SynthEvent& event)
{
    // The render thread writes without the lock; other threads take it around the write.
    if (! onRenderThread)
        eventLock(true);

    // When the queue holds eventCapacity events, a further event is dropped.
    if (pendingCount < eventCapacity)
        pendingEvents[static_cast<size_t>(pendingCount++)] = event;

    if (! onRenderThread)
        eventLock(false);
}

void Channel::beginBlock(std::int64_t startFrame, int numFrames)
{
    // Parameter changes are reported before the block's events are taken.
    store.takeDirty([this](int index, float currentPlain) { parameterChanged(index, currentPlain); });
    blockStart = startFrame;

    // The count is read under the lock too: producers on other threads write it under it.
    eventLock(true);
    blockCount = pendingCount;
    pendingCount = 0;
    // Insertion sort: allocation-free, linear on the already ordered MIDI of a
    // block, and stable, so events at one frame keep their arrival order.
    for (int i = 0; i < blockCount; ++i)
    {
        const SynthEvent event = pendingEvents[static_cast<size_t>(i)];
        int j = i;
        // Events move right only while their frame is later, so equal frames keep their order:
        // times 5, 2, 5 become 2, 5, 5 with the first 5 still ahead.
        for (; j > 0 && blockEvents[static_cast<size_t>(j - 1)].frameTime > event.frameTime; --j)
            blockEvents[static_cast<size_t>(j)] = blockEvents[static_cast<size_t>(j - 1)];
        blockEvents[static_cast<size_t>(j)] = event;
    }
    eventLock(false);

    // Delivery restarts at the first sorted event of the block.
    nextBlockEvent = 0;
}

void Channel::deliverEvents(std::int64_t offset)
{
    // "Due", not "equal": an event whose time has passed is delivered now rather than
    // holding back every later event of the block.
    while (nextBlockEvent < blockCount && blockEvents[static_cast<size_t>(nextBlockEvent)].frameTime <= offset)
        handleEvent(blockEvents[static_cast<size_t>(nextBlockEvent++)]);
}

void Channel::retire(Voice* voice)
{
    // A finished voice must not stay reachable through its key: a repeated
    // note-on would otherwise restart it while it sits in the free list.
    if (noteMap[static_cast<size_t>(voice->note)] == voice)
        noteMap[static_cast<size_t>(voice->note)] = nullptr;
    unlink(activeVoices, voice);
    voice->isFree = true;
    pushFront(freeVoices, voice);
}

void Channel::renderFrame(std::int64_t frame, float* out)
{
    // Posted writes land before the ramps advance, so a posted ramp moves from this frame; events
    // follow and see this frame's values.
    store.applyPosted();
    store.advance();
    deliverEvents(frame - blockStart);

    // Walking backwards keeps indices valid across erase. The post-decrement counts this frame: a
    // tail set to n frames is dropped when it reads 1, so it sounds for n - 1 frames.
    for (size_t i = tailVoices.size(); i-- > 0;)
    {
        Voice* voice = tailVoices[i];
        if (voice->tailFramesLeft-- < 2)
            tailVoices.erase(tailVoices.begin() + static_cast<std::ptrdiff_t>(i));
    }

    float tmp[numOutputs];
    for (Voice* voice : tailVoices)
    {
        tmp[0] = tmp[1] = 0.0f;
        voice->renderTail(numOutputs, tmp);
        out[0] += tmp[0];
        out[1] += tmp[1];
    }

    // The successor is read first because retire moves a finished voice onto the free list,
    // changing its next.
    for (Voice* voice = activeVoices; voice != nullptr;)
    {
        Voice* const successor = voice->next;
        tmp[0] = tmp[1] = 0.0f;
        const bool finished = voice->renderFrame(numOutputs, tmp);
        out[0] += tmp[0];
        out[1] += tmp[1];
        if (finished)
        {
            // A finished voice retires at once but, with a positive tail length, renders its tail
            // from the next frame on.
            voice->tailFramesLeft = getTailFrames();
            if (voice->tailFramesLeft > 0)
                tailVoices.push_back(voice);
            retire(voice);
        }
        voice = successor;
    }

    processEffects(out);
}

void Channel::renderBlock(std::int64_t startFrame, int numFrames, float* left, float* right)
{
    if (! rendersInRuns())
    {
        for (int i = 0; i < numFrames; ++i)
        {
            float frame[numOutputs] = {};
            renderFrame(startFrame + i, frame);
            left[i] = frame[0];
            right[i] = frame[1];
        }
        return;
    }

    // Event times are frame offsets from the block start set in beginBlock.
    const std::int64_t firstOffset = startFrame - blockStart;
    for (int i = 0; i < numFrames;)
    {
        const std::int64_t offset = firstOffset + i;
        store.beginRun();
        deliverEvents(offset);
        // A run ends where the next event is due, so every event still meets its frame.
        std::int64_t length = std::min(numFrames - i, ParameterStore::maxRunFrames);
        // deliverEvents has taken every event due by offset, so the next one lies ahead: one due
        // 10 frames on cuts the run to 10 frames and is delivered at the start of the next.
        if (nextBlockEvent < blockCount)
            length = std::min(length, blockEvents[static_cast<size_t>(nextBlockEvent)].frameTime - offset);
        const int frames = static_cast<int>(length);
        store.continueRun(frames);
        renderRun(frames, left + i, right + i);
        // Dirty flags are cleared once per run, after the run has rendered.
        store.clearDirty();
        i += frames;
    }
}

bool Channel::renderTailRun(Voice* voice, int from, int frames, float* mono)
{
    float tmp[numOutputs];
    for (int i = from; i < frames; ++i)
    {
        // Returns false once the tail is spent, so the caller drops the voice; frames already
        // added to mono stay.
        if (voice->tailFramesLeft-- < 2)
            return false;
        tmp[0] = tmp[1] = 0.0f;
        voice->renderTail(numOutputs, tmp);
        mono[i] += tmp[0];
    }
    return true;
}

void Channel::renderRun(int frames, float* left, float* right)
{
    float* mono = runMono.data();
    std::fill_n(mono, frames, 0.0f);

    // The voices sound the same on both sides, so a run sums them once.
    std::erase_if(tailVoices, [&](Voice* voice) { return ! renderTailRun(voice, 0, frames, mono); });

    // The active list is copied so renderVoicesRun can take it as a span; retire changes the list
    // only afterwards.
    std::array<Voice*, numVoices> active {};
    int count = 0;
    for (Voice* voice = activeVoices; voice != nullptr; voice = voice->next)
        active[static_cast<size_t>(count++)] = voice;
    std::array<int, numVoices> finishFrames {};
    renderVoicesRun({ active.data(), static_cast<size_t>(count) }, frames, mono, finishFrames.data());

    // Finished voices leave as renderFrame lets them: frame by frame, newest first within a frame.
    std::array<int, numVoices> finished {};
    int finishedCount = 0;
    for (int v = 0; v < count; ++v)
    {
        const int frame = finishFrames[static_cast<size_t>(v)];
        // A negative frame marks a voice that did not finish in this run.
        if (frame < 0)
            continue;
        int i = finishedCount++;
        // A stable insertion by finish frame, so voices finishing on one frame keep active-list
        // order, newest first.
        for (; i > 0 && finishFrames[static_cast<size_t>(finished[static_cast<size_t>(i - 1)])] > frame; --i)
            finished[static_cast<size_t>(i)] = finished[static_cast<size_t>(i - 1)];
        finished[static_cast<size_t>(i)] = v;
    }
    for (int i = 0; i < finishedCount; ++i)
    {
        const int v = finished[static_cast<size_t>(i)];
        Voice* voice = active[static_cast<size_t>(v)];
        voice->tailFramesLeft = getTailFrames();
        // The tail starts on the frame after the finish; a tail that runs out within the run is
        // not kept.
        if (voice->tailFramesLeft > 0 && renderTailRun(voice, finishFrames[static_cast<size_t>(v)] + 1, frames, mono))
            tailVoices.push_back(voice);
        retire(voice);
    }

    processEffectsRun(frames, mono, left, right);
}

void Channel::processEffectsRun(int frames, const float* mono, float* left, float* right)
{
    // With no effects both sides get the mono sum.
    std::copy_n(mono, frames, left);
    std::copy_n(mono, frames, right);
}

void Channel::reset()
{
    tailVoices.clear();
    activeVoices = nullptr;
    freeVoices = nullptr;
    // Rebuilt in creation order, as the constructor lays out the free list.
    for (auto& slot : allVoices)
    {
        Voice* voice = slot.get();
        voice->reset();
        voice->tailFramesLeft = 0;
        voice->isFree = true;
        pushFront(freeVoices, voice);
    }
    // Every key is unmapped and the pedal lifted; settle ends all ramps so the channel starts at
    // its targets.
    noteMap.fill(nullptr);
    sustain = 0.0f;
    store.settle();
}

void Channel::setSampleRate(float rate)
{
    // An unchanged rate keeps running ramps; a new one becomes the smoothing rate, so ramp times
    // stay in seconds, and settle ends every ramp, whose step was counted in frames of the old
    // rate.
    if (rate == sampleRate)
        return;
    sampleRate = rate;
    store.setSmoothingRate(rate);
    store.settle();
}
} // namespace SynthBase
