#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class AudioMixerGroup;
class AudioSource;

struct AudioDeviceSettings {
    // Output frames per second.
    int outputSampleRate = 48000;
    // Frames of one output buffer: the latency a real device would add (the music clock takes
    // half of it off).
    int bufferLength = 1024;
    int numBuffers = 4;
};

// Where rendered output goes besides the device's own buffers: a real output (speakers, a file
// writer) is a sink. Called with each rendered block, on the thread that advances the device.
class IAudioOutputSink {
  public:
    virtual ~IAudioOutputSink() = default;
    virtual void Write(std::span<const float> stereo, int sampleRate) = 0;
};

// The engine's output device. It is virtual: nothing is played out loud; it consumes samples in
// step with the frames. Each frame the engine advances it by the frame's unscaled delta, and it
// renders exactly the frames that time covers at the output rate, carrying no rounding from
// frame to frame (frame n ends at round(total seconds × rate)). So play positions and the music
// clock are sample-exact and the same on every run.
//
// Rendering: every playing source adds into the bus of its mixer group (or the output); each
// group's bus runs its effects, is scaled by the group's volume and goes to its parent; the
// result, scaled by the listener's volume, is the stereo output. Tests read it from the capture
// buffer (when capture is on); the last kHistoryFrames frames are always kept for analysis of
// what the player hears (GetOutputData). Main thread only.
class AudioDevice {
  public:
    static constexpr int kHistoryFrames = 4096;
    // Frames rendered per pass; sources and groups are visited once per block.
    static constexpr int kBlockFrames = 1024;

    explicit AudioDevice(AudioDeviceSettings settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // New settings; the carry of Advance starts afresh. Rates are kept within 8000..192000 Hz,
    // buffer lengths within 16..16384 frames.
    void Configure(const AudioDeviceSettings& settings);
    const AudioDeviceSettings& settings() const { return m_settings; }
    int outputSampleRate() const { return m_settings.outputSampleRate; }
    int bufferLength() const { return m_settings.bufferLength; }

    // Frames rendered since the device was made, and the same in seconds at the output rate.
    int64_t framesRendered() const { return m_framesRendered; }
    double dspTime() const;

    // Consumes `seconds` of output (negative counts as 0).
    void Advance(double seconds);
    // Renders exactly `frames` output frames.
    void Render(int64_t frames);

    // The listener's volume: a linear gain in [0, 1] on the whole output; 1 by default.
    float listenerVolume() const { return m_listenerVolume; }
    void SetListenerVolume(float volume);

    // Capture: while on, every rendered frame is appended to captured() (interleaved
    // left/right). Off by default (it grows without bound).
    void SetCapture(bool on) { m_capture = on; }
    bool capturing() const { return m_capture; }
    const std::vector<float>& captured() const { return m_captured; }
    void ClearCaptured() { m_captured.clear(); }
    // The latest samples.size() frames of one output channel (0 left, 1 right), oldest first,
    // at most kHistoryFrames; frames before the first render read as 0. False for another
    // channel or a request longer than the history.
    bool GetOutputData(std::span<float> samples, int channel) const;

    void SetSink(std::shared_ptr<IAudioOutputSink> sink) { m_sink = std::move(sink); }

    // A source that has something to play asks to be rendered; sources with nothing left
    // (stopped, paused, destroyed) are dropped after the block.
    void Attach(AudioSource& source);
    size_t attachedSourceCount() const { return m_sources.size(); }

  private:
    void RenderBlock(int frames);
    std::vector<float>& BusOf(AudioMixerGroup* group, int frames);

    AudioDeviceSettings m_settings;
    double m_elapsed = 0;  // seconds advanced since Configure
    int64_t m_framesSinceConfigure = 0;
    int64_t m_framesRendered = 0;
    float m_listenerVolume = 1;

    std::vector<Handle<AudioSource>> m_sources;
    std::vector<float> m_out;
    std::vector<float> m_scratch;
    struct Bus {
        std::shared_ptr<AudioMixerGroup> group;  // held for the block
        int depth = 0;
        std::vector<float> samples;
    };
    std::vector<Bus> m_buses;  // in the order they were made within a block

    bool m_capture = false;
    std::vector<float> m_captured;
    std::vector<float> m_history;  // ring of kHistoryFrames stereo frames
    int m_historyPos = 0;
    std::shared_ptr<IAudioOutputSink> m_sink;
};

// The output device of the current engine, as the game's code asks for it.
struct AudioSettings {
    static int outputSampleRate();
    static void GetDSPBufferSize(int& bufferLength, int& numBuffers);
    static double dspTime();
};

}  // namespace engine
