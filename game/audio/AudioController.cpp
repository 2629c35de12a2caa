/*
 * Runs the game's music, lobby music, timed song previews and sound effects. Init has to come
 * first: it finds the mixer groups and reads the original levels that Start and later setting
 * changes restore. Music and previews share one audio source, lobby music has its own, and
 * starting either of the former stops the lobby. Effects take one of two ways: pooled audio
 * sources routed through the mixer, or low-latency Oboe players, which carry their own volume.
 */
#include "game/audio/AudioController.h"

#include <algorithm>

#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/simpleaudio/SimpleSFXPlayer.h"
#include "utility/utilitys/EaseStyle.h"
#include "utility/utilitys/EaseUtilityTo.h"

namespace Game {

std::shared_ptr<engine::AudioMixerGroup> AudioController::sfxMixerGroup;
std::shared_ptr<engine::AudioMixerGroup> AudioController::voiceMixerGroup;
std::shared_ptr<engine::AudioMixerGroup> AudioController::musicMixerGroup;
std::shared_ptr<engine::AudioMixerGroup> AudioController::lobbyMixerGroup;
int AudioController::bufferSize = 0;
bool AudioController::s_saidEffectsOff = false;

namespace {

// The first four names serve twice in Init, to find a mixer group and to read a mixer parameter,
// so the mixer must use the same name for both. LowPass is used only as a parameter.
constexpr const char* kSfx = "Sfx";
constexpr const char* kVoice = "Voice";
constexpr const char* kMusic = "Music";
constexpr const char* kLobby = "Lobby";
constexpr const char* kLowPass = "LowPass";

}  // namespace

AudioController::AudioController() = default;
AudioController::~AudioController() = default;

// The statics outlive any one controller, so they are cleared separately; clearing the flag lets
// the warning about missing effects be logged once more.
void AudioController::ResetStatics() {
    sfxMixerGroup.reset();
    voiceMixerGroup.reset();
    musicMixerGroup.reset();
    lobbyMixerGroup.reset();
    bufferSize = 0;
    s_saidEffectsOff = false;
}

void AudioController::SetMixer(const char* name, float value) {
    if (mixer) mixer->SetFloat(name, value);
}

// Gives 0 when there is no mixer, so callers need no check of their own.
float AudioController::ReadMixer(const char* name) const {
    float value = 0;
    if (mixer) mixer->GetFloat(name, value);
    return value;
}

void AudioController::Init() {
    // Takes the first match; without a mixer or a match the group stays null.
    auto first = [this](const char* name) -> std::shared_ptr<engine::AudioMixerGroup> {
        if (!mixer) return nullptr;
        auto found = mixer->FindMatchingGroups(name);
        return found.empty() ? nullptr : found.front();
    };
    sfxMixerGroup = first(kSfx);
    voiceMixerGroup = first(kVoice);
    musicMixerGroup = first(kMusic);
    lobbyMixerGroup = first(kLobby);
    // These levels must be read before Start, which may write kSilentDb over them; read
    // afterwards, the silent level would be taken for the original and switching sound on would
    // restore silence.
    oriVolumeSFX = ReadMixer(kSfx);
    oriVolumeVoice = ReadMixer(kVoice);
    oriVolumeMusic = ReadMixer(kMusic);
    oriVolumeLobby = ReadMixer(kLobby);
    int numBuffers = 0;
    // Kept for PlayMusic, which turns it into the delay that GetMusicPlayTime corrects for.
    engine::AudioSettings::GetDSPBufferSize(bufferSize, numBuffers);
    // Every UI sound component of the utility package plays through this controller.
    QuillbeamGames::SimpleSFXPlayer::OnPlaySfx =
        [this](const std::shared_ptr<engine::AudioClip>& clip) { PlaySFX(clip, AudioOutput::Sfx); };
    engine::Log::Info("AudioController init");
    oboeSource = std::make_unique<Oboe::Clip::OboeAudioSource>(
        kOboeSampleRate, Oboe::Clip::PerformanceMode::LowLatency, Oboe::Clip::SharingMode::Shared,
        Oboe::Clip::AudioApi::Unspecified, kOboeBufferSize, kOboeRendererLimit);
    if (oboeSource->MalfunctionCode() == Oboe::Clip::MalfunctionCode::ErrorOnCreating &&
        !s_saidEffectsOff) {
        // Said once per process: a reload of the game scene makes a new source that fails alike.
        s_saidEffectsOff = true;
        engine::Log::Warning("AudioController: sound effects are off (hit sounds are not heard): " +
                             oboeSource->Message().value_or("the low-latency mixer did not open"));
    }
}

void AudioController::Start() {
    // Applies the stored settings directly, because the listener added below hears only later
    // changes.
    ApplyMusicState(SettingController::GetSetting(SettingController::BoolSetting::Music));
    ApplySFXState(SettingController::GetSetting(SettingController::BoolSetting::SFX));
    // Removed again when the controller goes, so a settings change after a scene reload never
    // reaches a destroyed controller.
    m_settingListener = SettingController::OnSettingChange.Add(
        [this](SettingController::BoolSetting setting, bool isOn) {
            OnSettingChange(setting, isOn);
        });
}

void AudioController::OnDestroy() {
    // Zero stands for no listener, so a controller that never started, or a second call, removes
    // nothing.
    if (m_settingListener) SettingController::OnSettingChange.Remove(m_settingListener);
    m_settingListener = 0;
    QuillbeamGames::SimpleSFXPlayer::OnPlaySfx = nullptr;  // it called into this controller
}

void AudioController::OnSettingChange(SettingController::BoolSetting setting, bool isOn) {
    if (setting == SettingController::BoolSetting::Music)
        ApplyMusicState(isOn);
    else if (setting == SettingController::BoolSetting::SFX)
        ApplySFXState(isOn);
}

// Only mixer levels change: music that is playing runs on silently and is at its current position
// when switched on again. The one setting governs both music and lobby.
void AudioController::ApplyMusicState(bool on) {
    SetMixer(kMusic, on ? oriVolumeMusic : kSilentDb);
    SetMixer(kLobby, on ? oriVolumeLobby : kSilentDb);
}

void AudioController::ApplySFXState(bool on) {
    // Oboe players get this factor when they are created, since the mixer levels below do not
    // govern them. A change therefore counts from the next effect.
    oboeVolume = on ? 1.0f : 0.0f;
    SetMixer(kSfx, on ? oriVolumeSFX : kSilentDb);
    SetMixer(kVoice, on ? oriVolumeVoice : kSilentDb);
}

// Creates the source on first use, which even a query such as IsMusicPlaying can trigger. The
// mixer group is assigned only then, so a call before Init would leave the source without its
// group.
engine::AudioSource* AudioController::GetMusicAudioSource() {
    if (!m_musicSource) {
        m_musicSource = gameObject()->AddComponent<engine::AudioSource>();
        m_musicSource->SetPlayOnAwake(false);
        m_musicSource->SetOutputAudioMixerGroup(musicMixerGroup);
    }
    return m_musicSource;
}

engine::AudioSource* AudioController::GetLobbyMusicAudioSource() {
    if (!m_lobbySource) {
        m_lobbySource = gameObject()->AddComponent<engine::AudioSource>();
        m_lobbySource->SetPlayOnAwake(false);
        m_lobbySource->SetOutputAudioMixerGroup(lobbyMixerGroup);
        m_lobbySource->SetLoop(true);
    }
    return m_lobbySource;
}

void AudioController::PlayMusic(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = GetMusicAudioSource();
    source->SetClip(std::move(clip));
    // The source is shared with previews, which start part-way into a clip, so the position is set
    // back explicitly.
    source->SetTimeSamples(0);
    source->Play();
    // Samples divided by samples per second give seconds: a buffer of 1024 at 48000 Hz is about
    // 0.0213 s.
    musicBufferDelay = static_cast<float>(bufferSize) /
                       static_cast<float>(engine::AudioSettings::outputSampleRate());
    if (GetLobbyMusicAudioSource()->isPlaying()) StopLobbyMusic();
}

void AudioController::StopMusic() {
    GetMusicAudioSource()->Stop();
}
void AudioController::PauseMusic() {
    GetMusicAudioSource()->Pause();
}
void AudioController::ResumeMusic() {
    GetMusicAudioSource()->UnPause();
}
bool AudioController::IsMusicPlaying() {
    return GetMusicAudioSource()->isPlaying();
}
void AudioController::SetMusicProgress(float time) {
    GetMusicAudioSource()->SetTime(time);
}

// Counts the position in samples of the clip, then takes off half the buffer delay. With a delay
// of 0.0213 s, sample 44100 of a 44100 Hz clip gives 1 - 0.0107, about 0.989 s. Just after the
// start the result is slightly negative, so callers must accept values below zero. Without a
// usable clip it is 0.
float AudioController::GetMusicPlayTime() {
    auto* source = GetMusicAudioSource();
    const auto& clip = source->clip();
    if (!clip || clip->frequency() <= 0) return 0.0f;
    const double seconds =
        static_cast<double>(source->timeSamples()) / static_cast<double>(clip->frequency());
    return static_cast<float>(seconds - 0.5 * static_cast<double>(musicBufferDelay));
}

void AudioController::PlayLobbyMusic(bool isFadeIn) {
    auto* lobby = GetLobbyMusicAudioSource();
    // Lobby music already playing is left alone, so repeated calls do not make it jump to another
    // position.
    if (lobby->isPlaying()) return;
    lobby->SetClip(defaultClip);
    // Starts at a random point in the first 80 percent, so at least a fifth of the clip remains
    // before it loops: a 100 s clip starts between 0 and 80 s.
    if (defaultClip) lobby->SetTime(engine::Random::Range(0.0f, 0.8f * defaultClip->length()));
    lobby->Play();
    if (isFadeIn) {
        // An earlier fade is stopped first, otherwise two coroutines would write volume and pitch
        // in turn.
        if (m_lobbyFade) StopCoroutine(m_lobbyFade);
        m_lobbyFade = StartCoroutine(QuillbeamGames::EaseUtility::To(
            0.0f, 1.0f, kTweenSeconds, QuillbeamGames::EaseStyle::SineEaseOut, [lobby](float v) {
                lobby->SetVolume(v);
                lobby->SetPitch(v);
            }));
    }
}

void AudioController::StopLobbyMusic() {
    GetLobbyMusicAudioSource()->Stop();
}

void AudioController::PreviewMusic(std::shared_ptr<engine::AudioClip> clip, float startTime,
                                   std::function<void()> OnPreviewStart,
                                   std::function<void()> OnPreviewEnd) {
    // A stored routine means a preview is still running. Asking for the same clip again then ends
    // it and returns, while another clip goes on to start a new preview. lastPreview is compared
    // only in this branch, so a value left from a finished routine does no harm.
    if (previewMusicRoutine) {
        StopCoroutine(previewMusicRoutine);
        previewMusicRoutine = nullptr;
        if (lastPreview == clip) {
            if (OnPreviewEnd) OnPreviewEnd();
            StopPreviewMusic();
            return;
        }
    }
    previewMusicRoutine = StartCoroutine(PreviewMusicRunner(
        this, std::move(clip), startTime, std::move(OnPreviewStart), std::move(OnPreviewEnd)));
}

// The clip and callbacks are taken by value because the coroutine goes on after PreviewMusic has
// returned; references to its arguments would dangle. The raw self pointer requires that the
// controller outlive the routine.
engine::Block AudioController::PreviewMusicRunner(AudioController* self,
                                                  std::shared_ptr<engine::AudioClip> clip,
                                                  float startTime,
                                                  std::function<void()> OnPreviewStart,
                                                  std::function<void()> OnPreviewEnd) {
    if (self->lastPreviewEnd) self->lastPreviewEnd();
    self->lastPreviewEnd = OnPreviewEnd;
    self->lastPreview = clip;
    self->PlayMusicPreview(clip, startTime);
    if (OnPreviewStart) OnPreviewStart();
    float elapsed = 0.0f;
    while (true) {
        co_yield nullptr;
        // Adds up timer steps, not real time: fifty frames of 0.02 s count as one second.
        elapsed += QuillbeamGames::GlobalTimer::deltaTime();
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        // Tested before the time limit, so that a run starting in the very frame the preview
        // expires still wins. Going on to StopPreviewMusic would stop the run's music and bring
        // the lobby music back.
        if (app && app->IsInGame()) {
            // The run takes the music source over.
            self->previewMusicRoutine = nullptr;
            co_return;
        }
        if (elapsed >= kPreviewSeconds) break;
    }
    if (OnPreviewEnd) OnPreviewEnd();
    self->StopPreviewMusic();
    self->previewMusicRoutine = nullptr;
}

// Unlike PlayMusic it starts at startTime, in seconds, and leaves musicBufferDelay as it was.
void AudioController::PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip, float startTime) {
    auto* source = GetMusicAudioSource();
    source->SetClip(std::move(clip));
    source->SetTime(startTime);
    source->Play();
    if (GetLobbyMusicAudioSource()->isPlaying()) StopLobbyMusic();
}

void AudioController::StopPreviewMusic() {
    GetMusicAudioSource()->Stop();
    // The preview had stopped the lobby music, so this starts it anew at a random position,
    // without a fade.
    PlayLobbyMusic(false);
    lastPreview = nullptr;
    if (lastPreviewEnd) lastPreviewEnd();
}

void AudioController::PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output) {
    if (!clip) return;
    StartCoroutine(SFXManager(this, std::move(clip), output));
}

void AudioController::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                              AudioOutput output) {
    // An empty list plays nothing rather than drawing from nothing.
    if (clips.empty()) return;
    // The range must exclude its upper end: for three clips the call is Range(0, 3), and index 3
    // would be past the last clip.
    PlaySFX(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))],
            output);
}

// Plays one clip on a pooled source and waits, frame by frame, until it ends. A source in use is
// out of the pool, so overlapping sounds never share one, and the pool grows to the largest number
// heard at once: two overlapping effects create two sources, and a later one reuses the first
// returned.
engine::Block AudioController::SFXManager(AudioController* self,
                                          std::shared_ptr<engine::AudioClip> clip,
                                          AudioOutput output) {
    engine::AudioSource* source = nullptr;
    if (!self->sources.empty()) {
        source = self->sources.front();
        self->sources.pop_front();
    } else {
        source = self->gameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    source->SetEnabled(true);
    source->SetClip(clip);
    // Set on every use, because a pooled source may have played through the other group last time.
    source->SetOutputAudioMixerGroup(output == AudioOutput::Voice ? voiceMixerGroup
                                                                  : sfxMixerGroup);
    source->Play();
    while (source->isPlaying()) co_yield nullptr;
    // Letting go of the clip keeps an idle source from holding it in memory; the source joins the
    // pool only after it is cleared and disabled.
    source->SetClip(nullptr);
    source->SetEnabled(false);
    self->sources.push_back(source);
}

void AudioController::TryPlaySFX_WithAboe(std::shared_ptr<engine::AudioClip> clip, AudioOutput) {
    if (!clip || !oboeSource) return;
    const int key = clip->GetInstanceID();
    // Native clips are cached by the engine clip's instance ID, so a repeated hit sound skips the
    // conversion. A null or disposed entry is built again.
    auto it = oboeAudioClips.find(key);
    if (it == oboeAudioClips.end() || !it->second ||
        it->second->MalfunctionCode() == Oboe::Clip::MalfunctionCode::Disposed) {
        auto native = std::make_shared<Oboe::Clip::OboeAudioClip>(clip, true);
        // Needed because emplace would keep an existing entry; it also invalidates the iterator,
        // which the next line sets anew.
        oboeAudioClips.erase(key);
        it = oboeAudioClips.emplace(key, std::move(native)).first;
    }
    oboeAudioClipPlayer =
        std::make_shared<Oboe::Clip::OboeAudioClipPlayer>(it->second, true, false, true);
    oboeAudioClipPlayer->SetVolume(oboeVolume);
    // Refusals (no working mixer, another sample rate) are silent by design.
    oboeSource->AddAudioPlayer(*oboeAudioClipPlayer);
}

void AudioController::TweenLowpass(bool isLowPass, bool) {
    if (!isLowPass) {
        // The tween is stopped before the off value is written, or its next step would overwrite
        // it.
        if (m_lowpassTween) {
            StopCoroutine(m_lowpassTween);
            m_lowpassTween = nullptr;
        }
        SetMixer(kLowPass, lowpass_off);
        return;
    }
    // Starting from the present value means that a repeated call during a tween continues from the
    // level reached, without a jump. If the filter is already fully on, nothing is started.
    const float current = ReadMixer(kLowPass);
    if (current == lowpass_on) return;
    if (m_lowpassTween) StopCoroutine(m_lowpassTween);
    m_lowpassTween = StartCoroutine(QuillbeamGames::EaseUtility::To(
        current, lowpass_on, kTweenSeconds, QuillbeamGames::EaseStyle::SineEaseOut,
        [this](float v) { SetMixer(kLowPass, v); }, [this] { m_lowpassTween = nullptr; }));
}

}  // namespace Game
