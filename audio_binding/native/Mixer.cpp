// Mixer.cpp - adding, removing and summing renderers, and the hand-over of the member list
// between the application side and the device thread.
#include "Mixer.h"

#include <algorithm>
#include <cstring>

namespace oboevale {

Mixer::~Mixer() {
    // The device is done with the mixer: its stream holds the mixer until it is destroyed.
    delete m_published.exchange(nullptr);
    for (auto& slot : m_returned) delete slot.exchange(nullptr);
    delete m_current;
}

// ---- application side ----

void Mixer::CollectLocked() const {
    for (auto& slot : m_returned) {
        if (slot.load(std::memory_order_relaxed)) delete slot.exchange(nullptr);
    }
}

bool Mixer::PruneLocked() const {
    return std::erase_if(m_members, [this](const std::shared_ptr<ClipRenderer>& r) {
               return r->Owner() != m_source;
           }) > 0;
}

void Mixer::PublishLocked() const {
    auto* list = new MixList{m_members};
    // A list the device never took is freed here; the device cannot take it any more.
    delete m_published.exchange(list);
}

bool Mixer::Add(const std::shared_ptr<ClipRenderer>& renderer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    bool pruned = PruneLocked();
    bool added = false;
    if (static_cast<int32_t>(m_members.size()) < m_limit && renderer->ClaimOwner(m_source)) {
        // A one-shot may finish on the device between the prune and the claim, and it then
        // joins again: it is a member once.
        if (std::find(m_members.begin(), m_members.end(), renderer) == m_members.end())
            m_members.push_back(renderer);
        added = true;
    }
    if (added || pruned) PublishLocked();
    return added;
}

void Mixer::Remove(const ClipRenderer& renderer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    bool changed = PruneLocked();
    auto it = std::find_if(m_members.begin(), m_members.end(),
                           [&](const auto& r) { return r.get() == &renderer; });
    if (it != m_members.end()) {
        (*it)->ReleaseOwner(m_source);
        m_members.erase(it);
        changed = true;
    }
    if (changed) PublishLocked();
}

int32_t Mixer::Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    if (PruneLocked()) PublishLocked();
    return static_cast<int32_t>(m_members.size());
}

void Mixer::Clear() {
    std::vector<std::shared_ptr<ClipRenderer>> old;
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    old.swap(m_members);
    for (auto& r : old) r->ReleaseOwner(m_source);
    PublishLocked();
}

int32_t Mixer::LastBurst(float* out, int32_t maxFrames) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_tap) {
            m_tap = std::make_unique<std::atomic<float>[]>(static_cast<size_t>(kTapFrames) * 2);
            m_tapOn.store(true);
            return 0;
        }
    }
    for (;;) {
        uint32_t before = m_tapSequence.load(std::memory_order_acquire);
        if (before & 1u) continue;  // a burst is being written
        int32_t frames =
            std::min(m_tapFrames.load(std::memory_order_acquire), std::max(maxFrames, 0));
        // Acquire: a sample of a later burst makes the second count read differ.
        for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
            out[i] = m_tap[i].load(std::memory_order_acquire);
        if (m_tapSequence.load(std::memory_order_relaxed) == before) return frames;
    }
}

// ---- device side ----

void Mixer::TakePublished() {
    if (!m_published.load(std::memory_order_relaxed)) return;
    for (auto& slot : m_returned) {
        if (slot.load() != nullptr) continue;
        // Only this thread fills a slot, so the empty slot stays empty until the store.
        MixList* next = m_published.exchange(nullptr);
        if (!next) return;
        slot.store(m_current);
        m_current = next;
        return;
    }
    // Every slot is waiting for the application side: mix the current list once more.
}

void Mixer::RecordTap(const float* out, int32_t frames) {
    if (!m_tapOn.load(std::memory_order_acquire)) return;
    const int32_t n = std::min(frames, kTapFrames);
    uint32_t sequence = m_tapSequence.load(std::memory_order_relaxed);
    m_tapSequence.store(sequence + 1, std::memory_order_relaxed);
    // Release: whoever sees one of these samples sees the odd count before it.
    for (size_t i = 0; i < static_cast<size_t>(n) * 2; ++i)
        m_tap[i].store(out[i], std::memory_order_release);
    m_tapFrames.store(n, std::memory_order_release);
    m_tapSequence.store(sequence + 2, std::memory_order_release);
}

DataCallbackResult Mixer::OnData(Stream&, void* data, int32_t frames, bool* handled) {
    auto* out = static_cast<float*>(data);
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
    TakePublished();
    if (m_current) {
        for (const auto& renderer : m_current->renderers) {
            // Members removed (or finished) since the list was made are no longer ours.
            if (renderer->Owner() != m_source) continue;
            if (renderer->MixInto(out, frames)) renderer->ReleaseOwner(m_source);
        }
    }
    RecordTap(out, frames);
    *handled = true;
    return DataCallbackResult::Continue;
}

}  // namespace oboevale
