/*
 * Joins each block of the engine's output with the effects rendered for the same frames, and
 * passes the result to a WAV file, to memory, or to both. The manual device mode comes first, then
 * the effects source is named, and from then on Write pulls the effects block by block. Failed
 * file writes do not stop the capture: Write notes them and CloseWav reports them. Opening another
 * file and destroying the object also go through CloseWav.
 */
#include "game/audio/HeardSoundCapture.h"

#include <sndfile.h>

#include <algorithm>

#include "audio_binding/NativeLibrary.h"
#include "engine/Log.h"

namespace Game {

namespace {
// Null both when the library is not loaded and when it has no hooks, so callers need a single
// check.
const Oboe::OboevaleTestHooks* Hooks() {
    auto& library = Oboe::NativeLibrary::Shared();
    return library.IsLoaded() ? library.TestHooks() : nullptr;
}
}  // namespace

int32_t HeardSoundCapture::s_previousMode = -1;

HeardSoundCapture::HeardSoundCapture() = default;

HeardSoundCapture::~HeardSoundCapture() {
    CloseWav();
}

bool HeardSoundCapture::UseManualEffectsDevice(std::string& why) {
    auto& library = Oboe::NativeLibrary::Shared();
    if (!library.IsLoaded()) {
        why = "the native audio library is not available: " + library.Error();
        return false;
    }
    const auto* hooks = library.TestHooks();
    if (!hooks) {
        why = "the native audio library " + library.Path() + " has no manual device";
        return false;
    }
    // The call answers with the mode in force before it, or a negative number on refusal. A
    // repeated call would get the manual mode back, which is why only the first answer is stored
    // below.
    const int32_t previous = hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_MANUAL);
    if (previous < 0) {
        why = "the native audio library refused its manual device";
        return false;
    }
    // The first switch remembers the mode to go back to (the environment's choice, say).
    if (s_previousMode < 0) s_previousMode = previous;
    return true;
}

void HeardSoundCapture::UseDefaultEffectsDevice() {
    const auto* hooks = Hooks();
    if (hooks && s_previousMode >= 0) hooks->oboevale_test_set_device_mode(s_previousMode);
    // Cleared even when no hooks were found, so the next switch to manual records a fresh mode.
    s_previousMode = -1;
}

bool HeardSoundCapture::OpenWav(const std::string& path, int sampleRate, std::string& why) {
    // A failure to finish the earlier file is only logged here and does not stop the new one from
    // opening.
    CloseWav();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    m_wav = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!m_wav) {
        why = "cannot write the WAV file '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    // Float samples beyond full scale are clipped, not wrapped round.
    sf_command(m_wav, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The path and the counters change only after a successful open; after a failed one wavFrames
    // still gives the count of the earlier file.
    m_wavPath = path;
    m_wavFailed = false;
    m_wavFrames = 0;
    return true;
}

bool HeardSoundCapture::CloseWav() {
    if (!m_wav) return true;
    // The handle is dropped whatever sf_close answers, so a second call finds no file and returns
    // true.
    const bool closed = sf_close(m_wav) == 0;
    m_wav = nullptr;
    if (!closed || m_wavFailed) {
        engine::Log::Error("HeardSoundCapture: the WAV file '" + m_wavPath +
                           "' was not written completely");
        return false;
    }
    return true;
}

void HeardSoundCapture::SetEffectsSource(void* nativeSource, int sampleRate) {
    m_source = nativeSource;
    m_sourceRate = sampleRate;
    // A new source may have the wrong rate too, so its warning is armed again.
    m_saidRateMismatch = false;
}

void HeardSoundCapture::Write(std::span<const float> stereo, int sampleRate) {
    const auto frames = static_cast<int32_t>(stereo.size() / 2);
    if (frames <= 0) return;
    // Starts as silence, so a block that is not pumped still adds as many effect samples as music
    // samples.
    m_block.assign(stereo.size(), 0.0f);
    const auto* hooks = m_source ? Hooks() : nullptr;
    if (hooks && m_sourceRate == sampleRate) {
        // Renders the effects of exactly these frames on the manual device; a negative answer
        // (no manual device, a closed source) leaves them silent.
        hooks->oboevale_test_pump_output(m_source, m_block.data(), frames);
    } else if (hooks && !m_saidRateMismatch) {
        m_saidRateMismatch = true;
        engine::Log::Warning("HeardSoundCapture: the sound effects run at " +
                             std::to_string(m_sourceRate) + " Hz and the output at " +
                             std::to_string(sampleRate) + " Hz: they are not captured");
    }
    // Both vectors grow by the same length, so one index means the same moment in each.
    if (m_keep) {
        m_music.insert(m_music.end(), stereo.begin(), stereo.end());
        m_effects.insert(m_effects.end(), m_block.begin(), m_block.end());
    }
    if (m_wav) {
        m_mixed.resize(stereo.size());
        // A plain sum without scaling: 0.8 and 0.5 give 1.3, which the file's clipping setting
        // limits to full scale.
        for (size_t i = 0; i < stereo.size(); ++i) m_mixed[i] = stereo[i] + m_block[i];
        const sf_count_t written = sf_writef_float(m_wav, m_mixed.data(), frames);
        if (written != frames) m_wavFailed = true;
        m_wavFrames += written;
    }
}

}  // namespace Game
