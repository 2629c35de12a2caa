/*
 * Mixes the attached sources into stereo blocks, driven by elapsed time rather than by sound
 * hardware. Advance turns seconds into a frame count, Render cuts it into blocks, and RenderBlock
 * mixes sources into group buses, folds the buses into the output, then hands the result to the
 * history ring, the capture buffer and the sink. Sources enter through Attach and leave after a
 * block once they have no sound. The buses live for one block; the output and scratch vectors are
 * reused between blocks.
 */
#include "engine/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioEffect.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace engine {

namespace {
AudioDeviceSettings Checked(AudioDeviceSettings s) {
    s.outputSampleRate = std::clamp(s.outputSampleRate, 8000, 192000);
    s.bufferLength = std::clamp(s.bufferLength, 16, 16384);
    s.numBuffers = std::clamp(s.numBuffers, 1, 16);
    return s;
}
}  // namespace

AudioDevice::AudioDevice(AudioDeviceSettings settings)
    : m_settings(Checked(settings)), m_history(static_cast<size_t>(kHistoryFrames) * 2, 0.0f) {}

AudioDevice::~AudioDevice() = default;

void AudioDevice::Configure(const AudioDeviceSettings& settings) {
    // Values out of range are clamped rather than refused, so settings() may differ from what was
    // passed: a buffer length of 8 reads back as 16.
    m_settings = Checked(settings);
    // Both counters restart together because they are tied to one rate. After 10 s at 48000 Hz, a
    // switch to 24000 Hz would otherwise put the target at 240000 against 480000 frames done, and
    // nothing would render until time caught up.
    m_elapsed = 0;
    m_framesSinceConfigure = 0;
}

double AudioDevice::dspTime() const {
    return static_cast<double>(m_framesRendered) / m_settings.outputSampleRate;
}

void AudioDevice::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    m_elapsed += seconds;
    // Rounding the running total keeps the error from adding up. At 48000 Hz, steps of 1/144 s
    // give targets 333, 667 and 1000, so 333, 334 and 333 frames are rendered.
    const auto target = static_cast<int64_t>(std::llround(m_elapsed * m_settings.outputSampleRate));
    const int64_t frames = target - m_framesSinceConfigure;
    if (frames <= 0) return;
    m_framesSinceConfigure = target;
    Render(frames);
}

void AudioDevice::Render(int64_t frames) {
    while (frames > 0) {
        // 2500 frames become blocks of 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
        RenderBlock(n);
        frames -= n;
    }
}

void AudioDevice::SetListenerVolume(float volume) {
    // std::clamp would let NaN through, and it would then spread to every output sample.
    if (std::isnan(volume)) return;
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioDevice::GetOutputData(std::span<float> samples, int channel) const {
    if (channel < 0 || channel > 1 || samples.size() > static_cast<size_t>(kHistoryFrames))
        return false;
    const int n = static_cast<int>(samples.size());
    // m_historyPos is the next slot to be written, so the newest frame lies just before it. With
    // it at 10, a request for 100 frames starts at 4006 and wraps to end at 9.
    int pos = (m_historyPos - n + kHistoryFrames) % kHistoryFrames;
    for (int i = 0; i < n; ++i) {
        samples[static_cast<size_t>(i)] =
            m_history[static_cast<size_t>(pos) * 2 + static_cast<size_t>(channel)];
        pos = (pos + 1) % kHistoryFrames;
    }
    return true;
}

void AudioDevice::Attach(AudioSource& source) {
    for (auto& h : m_sources) {
        // A second entry would mix the source twice in each block.
        if (h.Get() == &source) return;
    }
    m_sources.emplace_back(&source);
}

// The returned reference holds until another bus is made, since push_back may move the vector's
// elements.
std::vector<float>& AudioDevice::BusOf(AudioMixerGroup* group, int frames) {
    for (auto& bus : m_buses) {
        if (bus.group.get() == group) return bus.samples;
    }
    Bus bus;
    bus.group = std::static_pointer_cast<AudioMixerGroup>(group->shared_from_this());
    bus.depth = group->depth();
    bus.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
    m_buses.push_back(std::move(bus));
    return m_buses.back().samples;
}

void AudioDevice::RenderBlock(int frames) {
    const int rate = m_settings.outputSampleRate;
    const size_t floats = static_cast<size_t>(frames) * 2;
    m_out.assign(floats, 0.0f);
    m_buses.clear();

    // Iterates over a copy, so an Attach during the loop cannot invalidate it; a source added then
    // is first rendered in the next block.
    const auto sources = m_sources;
    for (auto& handle : sources) {
        AudioSource* source = handle.Get();
        if (!source || !source->HasSound() || !source->isActiveAndEnabled()) continue;
        AudioMixerGroup* group = source->outputAudioMixerGroup().get();
        std::vector<float>& target = group ? BusOf(group, frames) : m_out;
        source->Render(target.data(), frames, rate, m_scratch);
    }

    // Every ancestor of a bus gets a bus, so that the fold below runs each group once.
    for (size_t i = 0; i < m_buses.size(); ++i) {
        // The loop reads the size afresh, so a bus added here is visited in turn and its own
        // parent gets one, up to the root.
        if (auto parent = m_buses[i].group->parent()) BusOf(parent.get(), frames);
    }
    // Deepest groups first; groups of one depth in the order their buses were made, so the sums
    // are formed in the same order on every run.
    std::vector<size_t> order(m_buses.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_buses[a].depth > m_buses[b].depth; });
    for (size_t index : order) {
        Bus& bus = m_buses[index];
        auto mixer = bus.group->audioMixer();
        // Effects run before the gain, so they hear the bus at its level before the group's
        // volume.
        for (auto& effect : bus.group->effects()) effect->Process(bus.samples, rate, mixer.get());
        const float gain = bus.group->gain();
        for (float& s : bus.samples) s *= gain;
        auto parent = bus.group->parent();
        // The parent's bus already exists from the loop above, so BusOf adds nothing and the
        // reference bus stays valid.
        std::vector<float>& target = parent ? BusOf(parent.get(), frames) : m_out;
        for (size_t i = 0; i < floats; ++i) target[i] += bus.samples[i];
    }
    m_buses.clear();

    if (m_listenerVolume != 1.0f) {
        for (float& s : m_out) s *= m_listenerVolume;
    }

    for (int i = 0; i < frames; ++i) {
        // The history is written after the listener's volume, as are the capture and the sink, so
        // they share the same samples.
        m_history[static_cast<size_t>(m_historyPos) * 2] = m_out[static_cast<size_t>(i) * 2];
        m_history[static_cast<size_t>(m_historyPos) * 2 + 1] =
            m_out[static_cast<size_t>(i) * 2 + 1];
        m_historyPos = (m_historyPos + 1) % kHistoryFrames;
    }
    if (m_capture) m_captured.insert(m_captured.end(), m_out.begin(), m_out.end());
    if (m_sink) m_sink->Write(m_out, rate);
    // Counted after the block, so dspTime() read while a source renders gives the time at the
    // block's start.
    m_framesRendered += frames;

    // A disabled source that still has sound stays attached and is heard again once enabled; one
    // dropped here needs a new Attach.
    std::erase_if(m_sources, [](const Handle<AudioSource>& h) {
        AudioSource* s = h.Get();
        return !s || !s->HasSound();
    });
}

int AudioSettings::outputSampleRate() {
    return Engine::Current().Audio().outputSampleRate();
}

void AudioSettings::GetDSPBufferSize(int& bufferLength, int& numBuffers) {
    const auto& s = Engine::Current().Audio().settings();
    bufferLength = s.bufferLength;
    numBuffers = s.numBuffers;
}

double AudioSettings::dspTime() {
    return Engine::Current().Audio().dspTime();
}

}  // namespace engine
