/*
 * Opens one native output stream through Wrapper and forwards the operations on its mix. The
 * constructor settles whether the stream works; after that m_functional is the gate, so a source
 * that failed, was disposed or runs off Android passes nothing on and answers zero, false or an
 * error code. One-shot players sit in a list shared by every source, and PlayOneShot prunes that
 * list before adding to it.
 */
#include "audio_binding/clip/OboeAudioSource.h"

#include <vector>

#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"
#include "audio_binding/clip/Wrapper.h"
#include "engine/Platform.h"

namespace Oboe::Clip {

namespace {
// The buffer's text up to its first NUL (the whole buffer when the native side wrote none).
std::string ReadMessage(const std::vector<char>& buffer) {
    size_t n = 0;
    while (n < buffer.size() && buffer[n] != '\0') ++n;
    return std::string(buffer.data(), n);
}
}  // namespace

OboeAudioSource::OboeAudioSource(int sampleRate, PerformanceMode performanceMode,
                                 SharingMode sharingMode, AudioApi audioApi, int bufferSize,
                                 int rendererLimit) {
    // Returns before any Wrapper call, so the native library is not even looked up off Android.
    if (!engine::Platform::IsAndroid()) {
        m_malfunctionCode = MalfunctionCode::PlatformIsNotAndroid;
        return;
    }
    m_frequency = static_cast<float>(sampleRate);
    m_instance = Wrapper::OboeAudioSource_Ctor();
    if (!m_instance) {
        m_message = "The native audio library is not available: " + Wrapper::LoadError();
        m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
        return;
    }
    // Zero-filled, so a native side that writes nothing still leaves a NUL at the front and
    // Message becomes an empty text.
    std::vector<char> message(kMessageBytes, '\0');
    const int32_t result = Wrapper::OboeAudioSource_Create(
        m_instance, sampleRate, static_cast<int32_t>(performanceMode),
        static_cast<int32_t>(sharingMode), static_cast<int32_t>(audioApi), message.data(),
        bufferSize, rendererLimit);
    // Kept on success as well as on failure, so a working source also carries the native text.
    m_message = ReadMessage(message);
    if (result == 0) {
        m_functional = true;
        return;
    }
    m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
    // The native object exists although its stream could not be made. It has to go here, because
    // Dispose does nothing on a source that never became functional.
    Wrapper::OboeAudioSource_Dtor(m_instance);
    m_instance = nullptr;
}

std::vector<std::shared_ptr<OboeAudioClipPlayer>>& OboeAudioSource::oneShotPlayers() {
    static std::vector<std::shared_ptr<OboeAudioClipPlayer>> players;
    return players;
}

const std::vector<std::shared_ptr<OboeAudioClipPlayer>>& OboeAudioSource::OneShotPlayers() {
    return oneShotPlayers();
}

void OboeAudioSource::ResetOneShotPlayers() {
    oneShotPlayers().clear();
}

int OboeAudioSource::PlayerCount() const {
    return m_functional ? Wrapper::OboeAudioSource_GetRendererCount(m_instance) : 0;
}

MalfunctionCode OboeAudioSource::AddAudioPlayer(const OboeAudioClipPlayer& player) {
    if (!m_functional) return MalfunctionCode::ErrorOnCreating;
    // An exact comparison: a 44100 Hz player on a 48000 Hz source is refused. A player without a
    // clip (rate 0) also ends here, before its own code is looked at.
    if (player.Frequency() != m_frequency) return MalfunctionCode::FrequencyNotMatch;
    // A player without a renderer would be "added" as nothing; say why instead.
    if (!player.Functional()) return player.MalfunctionCode();
    Wrapper::OboeAudioSource_AddRenderer(m_instance, player.Instance());
    return MalfunctionCode::Functional;
}

void OboeAudioSource::RemoveAudioPlayer(const OboeAudioClipPlayer& player) {
    if (m_functional) Wrapper::OboeAudioSource_RemoveRenderer(m_instance, player.Instance());
}

void OboeAudioSource::PlayOneShot(const std::shared_ptr<OboeAudioClip>& clip) {
    if (!m_functional) return;
    auto& players = oneShotPlayers();
    std::vector<std::shared_ptr<OboeAudioClipPlayer>> kept;
    kept.reserve(players.size() + 1);
    // Players still rendering are kept in their order, finished ones are disposed, and those that
    // no longer work are dropped without another Dispose.
    for (auto& p : players) {
        if (!p || !p->Functional()) continue;
        if (Wrapper::OboeAudioClipRenderer_GetRendering(p->Instance()) != 0) {
            kept.push_back(p);
        } else {
            p->Dispose();
        }
    }
    auto player = std::make_shared<OboeAudioClipPlayer>(clip, true, false, true);
    AddAudioPlayer(*player);
    // The list's reference keeps the player alive after this method returns, since the mix does
    // not own it.
    kept.push_back(std::move(player));
    players = std::move(kept);
}

double OboeAudioSource::CalculateLatencyMillis() const {
    return m_functional ? Wrapper::OboeAudioSource_CalculateLatencyMillis(m_instance) : 0.0;
}

bool OboeAudioSource::EngageLatencyTuner() {
    return m_functional && Wrapper::OboeAudioSource_EngageLatencyTuner(m_instance) != 0;
}

void OboeAudioSource::DisengageLatencyTuner() {
    if (m_functional) Wrapper::OboeAudioSource_DisengageLatencyTuner(m_instance);
}

void OboeAudioSource::Dispose() {
    if (!m_functional) return;
    Wrapper::OboeAudioSource_Dtor(m_instance);
    m_malfunctionCode = MalfunctionCode::Disposed;
    // With the flag down, a second Dispose and every later operation stop before they reach the
    // destroyed native object.
    m_functional = false;
}

}  // namespace Oboe::Clip
