// AudioSource.h - the clip mixer's output: one stereo float output stream whose data
// callback is a Mixer. Made empty by its constructor entry point, opened and started by
// Create; a source that was never created (or failed to) mixes nothing.
//
// Threads: every call comes from the application's side; m_mutex guards the source's own
// fields and is never taken by the device thread, which reaches only the Mixer.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "HandleTable.h"
#include "Mixer.h"
#include "Stream.h"

namespace oboevale {

class AudioSource : public Handled {
  public:
    explicit AudioSource(uint64_t handle) : m_handle(handle) {}
    ~AudioSource() override;
    void Release() override;  // closes the stream, then empties the mix

    // Opens and starts the output; *message describes the stream or the failure.
    Result Create(int32_t sampleRate, int32_t performanceMode, int32_t sharingMode,
                  int32_t audioApi, int32_t bufferSize, int32_t rendererLimit,
                  std::string* message);

    void Add(const std::shared_ptr<ClipRenderer>& renderer);
    void Remove(const ClipRenderer& renderer);
    int32_t RendererCount() const;
    double LatencyMillis() const;
    bool EngageLatencyTuner();
    void DisengageLatencyTuner();
    std::shared_ptr<Stream> OutputStream() const;
    // The mixer's output tap (Mixer::LastBurst); 0 for a source that is not open.
    int32_t LastBurst(float* out, int32_t maxFrames);

  private:
    const uint64_t m_handle;
    mutable std::mutex m_mutex;
    std::shared_ptr<Mixer> m_mixer;
    std::shared_ptr<Stream> m_stream;
    bool m_released = false;
};

}  // namespace oboevale
