// Mixer.h - the mix of a source: the renderers it holds (at most its renderer limit) summed
// into the stereo float output on the device thread. One-shot renderers that finish leave it
// there and then.
//
// Threads and ownership:
// - Application side (Add, Remove, Count, Clear, LastBurst; the main thread): owns the list
//   of members, under a mutex that the device thread never takes. Every change publishes an
//   immutable copy of the list (a MixList) through an atomic pointer.
// - Device side (OnData; the device thread, or the test's thread that pumps a manual device):
//   at the start of a burst takes the newest published list, if any, and hands the one it
//   mixed before back through a few atomic slots; it mixes the members that are still owned
//   by this source. A one-shot that finishes gives up its owner there (an atomic); the
//   application side then drops it from its members. The device side never locks, allocates
//   or frees: lists, renderers and their clips are freed on the application side, on its next
//   call (or when the mixer is destroyed).
// A change made on the application side is heard from the device's next burst on.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ClipRenderer.h"
#include "Stream.h"

namespace oboevale {

class Mixer : public IStreamCallback {
  public:
    // The longest burst whose output LastBurst keeps.
    static constexpr int32_t kTapFrames = 1024;

    Mixer(uint64_t sourceHandle, int32_t rendererLimit)
        : m_source(sourceHandle), m_limit(rendererLimit) {}
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Adds a renderer that is in no mix; false (nothing changes) when it is in a mix already
    // or the mix is full.
    bool Add(const std::shared_ptr<ClipRenderer>& renderer);
    void Remove(const ClipRenderer& renderer);
    int32_t Count() const;
    // Empties the mix; the renderers are then in no mix.
    void Clear();

    DataCallbackResult OnData(Stream& stream, void* data, int32_t frames, bool* handled) override;

    // For tests of a device thread: the first call starts keeping the output of each burst
    // (at most kTapFrames frames) and answers 0; later calls copy the latest burst's stereo
    // frames into out (at most maxFrames) and answer how many.
    int32_t LastBurst(float* out, int32_t maxFrames);

  private:
    struct MixList {
        std::vector<std::shared_ptr<ClipRenderer>> renderers;
    };
    // Handed-back lists the application side has not freed yet. A list is published at most
    // once per application call, and each call first frees what came back, so at most two
    // wait at any time; with all slots taken the device keeps mixing its current list.
    static constexpr size_t kReturnSlots = 4;

    // Application side, under m_mutex.
    void CollectLocked() const;  // frees the lists the device handed back
    bool PruneLocked() const;    // drops members that left by themselves; true when any did
    void PublishLocked() const;  // hands a copy of the members to the device

    // Device side.
    void TakePublished();
    void RecordTap(const float* out, int32_t frames);

    const uint64_t m_source;
    const int32_t m_limit;

    mutable std::mutex m_mutex;  // application side only
    mutable std::vector<std::shared_ptr<ClipRenderer>> m_members;

    // Owned lists in flight: published (application to device) and handed back (device to
    // application). Each slot has one writer of non-null values and one that empties it.
    mutable std::atomic<MixList*> m_published{nullptr};
    mutable std::array<std::atomic<MixList*>, kReturnSlots> m_returned{};
    // The list the device mixes; device side only (freed by the destructor).
    MixList* m_current = nullptr;

    // Output tap for tests: a sequence count (odd while a burst is written) over atomic
    // samples, so that a reader on another thread sees one whole burst.
    std::atomic<bool> m_tapOn{false};
    std::atomic<uint32_t> m_tapSequence{0};
    std::atomic<int32_t> m_tapFrames{0};
    std::unique_ptr<std::atomic<float>[]> m_tap;
};

}  // namespace oboevale
