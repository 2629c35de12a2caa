/*
 * Builds a persistent audio object on first use and plays music, lobby music and sound effects
 * through sources it adds to that object as they are needed. The mixer, its groups and the volumes
 * read at load are static, so the mute functions work from them and the stored switches without an
 * instance. Music and lobby music each keep one source, while each sound effect runs as a
 * coroutine that borrows a source from the idle queue and returns it when the clip ends. Initiate
 * has to read the original volumes before any mute is applied, since both use the same mixer
 * parameters.
 */
#include "utility/components/simpleaudio/SimpleAudio.h"

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"

namespace QuillbeamGames {

namespace {

// Gives null when no group matches; the sources are then handed a null group.
std::shared_ptr<engine::AudioMixerGroup> FirstGroup(const engine::AudioMixer& m, const char* name) {
    auto found = m.FindMatchingGroups(name);
    return found.empty() ? nullptr : found.front();
}

bool ReadSwitch(const char* key) {
    return engine::PreferenceStore::Default()->GetInt(key, 0) == 1;
}
void WriteSwitch(const char* key, bool value) {
    engine::PreferenceStore::Default()->SetInt(key, value ? 1 : 0);
}

}  // namespace

SimpleAudio* SimpleAudio::Instance() {
    if (auto* live = _instance.Get()) return live;
    return Initiate();
}

SimpleAudio* SimpleAudio::Initiate() {
    auto* go = engine::GameObject::Create("SimpleAudio");
    auto* audio = go->AddComponent<SimpleAudio>();
    engine::Engine::Current().DontDestroyOnLoad(go);
    // Stored before the mixer is loaded, so a call to Instance() from here on finds this object
    // instead of making a second one.
    _instance.Reset(audio);

    mixer = engine::Resources::Load<engine::AudioMixer>(kMixerPath);
    if (mixer) {
        sfxMixerGroup = FirstGroup(*mixer, "Sfx");
        voiceMixerGroup = FirstGroup(*mixer, "Voice");
        musicMixerGroup = FirstGroup(*mixer, "Music");
        lobbyMixerGroup = FirstGroup(*mixer, "LobbyMusic");
        // These reads must come before the two Apply calls below. Read after a mute, they would
        // pick up -80 dB, and unmuting would then restore silence.
        mixer->GetFloat("Sfx", oriVolumeSFX);
        mixer->GetFloat("Voice", oriVolumeVoice);
        mixer->GetFloat("Music", oriVolumeMusic);
        mixer->GetFloat("LobbyMusic", oriVolumeLobby);
    }
    ApplyMusicState();
    ApplySFXState();
    return audio;
}

// Drops the references and zeroes the saved volumes but does not destroy the game object. The next
// Instance() call builds a new one.
void SimpleAudio::ResetForTests() {
    _instance.Reset();
    mixer.reset();
    musicMixerGroup.reset();
    lobbyMixerGroup.reset();
    sfxMixerGroup.reset();
    voiceMixerGroup.reset();
    oriVolumeSFX = oriVolumeVoice = oriVolumeMusic = oriVolumeLobby = 0;
}

bool SimpleAudio::IsMusicMute() {
    return ReadSwitch(PP_IsMusicMute);
}

void SimpleAudio::SetIsMusicMute(bool value) {
    // The store is written first because ApplyMusicState takes no argument and reads the switch
    // back from it.
    WriteSwitch(PP_IsMusicMute, value);
    ApplyMusicState();
}

bool SimpleAudio::IsSfxMute() {
    return ReadSwitch(PP_IsSfxMute);
}

void SimpleAudio::SetIsSfxMute(bool value) {
    WriteSwitch(PP_IsSfxMute, value);
    ApplySFXState();
}

void SimpleAudio::ApplyMusicState() {
    bool muted = IsMusicMute();
    if (!mixer) {
        engine::AudioListener::SetVolume(muted ? 0.0f : 1.0f);
        return;
    }
    // With a saved music volume of -5 dB, muting writes -80 and unmuting writes -5 again; the
    // saved value itself stays untouched, so repeated calls do not drift.
    mixer->SetFloat("Music", muted ? kMutedDb : oriVolumeMusic);
    mixer->SetFloat("LobbyMusic", muted ? kMutedDb : oriVolumeLobby);
}

void SimpleAudio::ApplySFXState() {
    bool muted = IsSfxMute();
    if (!mixer) {
        engine::AudioListener::SetVolume(muted ? 0.0f : 1.0f);
        return;
    }
    mixer->SetFloat("Sfx", muted ? kMutedDb : oriVolumeSFX);
    mixer->SetFloat("Voice", muted ? kMutedDb : oriVolumeVoice);
}

void SimpleAudio::Start() {
    // Repeats what Initiate did. The values come from the stored switches and saved volumes, not
    // from the mixer's present state, so a second application gives the same result.
    ApplyMusicState();
    ApplySFXState();
}

engine::AudioSource* SimpleAudio::NewSource() {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    // With play on awake off, a source stays silent until Play is called on it.
    source->SetPlayOnAwake(false);
    return source;
}

engine::AudioSource* SimpleAudio::GetMusicAudioSource() {
    // Made on first use. The const queries read the handle directly instead of calling this, so
    // asking whether music plays does not create a source.
    if (!_musicAudioSource) {
        auto* source = NewSource();
        source->SetOutputAudioMixerGroup(musicMixerGroup);
        _musicAudioSource.Reset(source);
    }
    return _musicAudioSource.Get();
}

engine::AudioSource* SimpleAudio::GetLobbyMusicAudioSource() {
    if (!_lobbyMusicAudioSource) {
        auto* source = NewSource();
        source->SetOutputAudioMixerGroup(lobbyMixerGroup);
        source->SetLoop(true);
        _lobbyMusicAudioSource.Reset(source);
    }
    return _lobbyMusicAudioSource.Get();
}

void SimpleAudio::PlayMusic(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = GetMusicAudioSource();
    source->SetClip(std::move(clip));
    source->SetTime(0.0f);
    source->Play();
    // Goes through the handle, not the getter, so no lobby source is created merely to be stopped.
    if (auto* lobby = _lobbyMusicAudioSource.Get(); lobby && lobby->isPlaying()) lobby->Stop();
}

void SimpleAudio::PlayMusicPreview(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = GetMusicAudioSource();
    source->SetClip(std::move(clip));
    // The position is set after the clip, since it refers to the clip the source holds.
    source->SetTime(10.0f);
    source->Play();
    if (auto* lobby = _lobbyMusicAudioSource.Get(); lobby && lobby->isPlaying()) lobby->Stop();
}

void SimpleAudio::StopMusic() {
    GetMusicAudioSource()->Stop();
}

void SimpleAudio::PlayLobbyMusic(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = GetLobbyMusicAudioSource();
    source->SetClip(std::move(clip));
    source->Play();
}

void SimpleAudio::StopLobbyMusic() {
    auto* lobby = GetLobbyMusicAudioSource();
    if (lobby->isPlaying()) lobby->Stop();
}

bool SimpleAudio::IsMusicPlaying() const {
    auto* source = _musicAudioSource.Get();
    return source && source->isPlaying();
}

bool SimpleAudio::IsMusicPlaying(const std::shared_ptr<engine::AudioClip>& clip) const {
    auto* source = _musicAudioSource.Get();
    // Compares clip pointers, so a different clip object with the same sound does not match.
    return source && source->isPlaying() && source->clip() == clip;
}

float SimpleAudio::GetMusicProgress() const {
    auto* source = _musicAudioSource.Get();
    if (!source || !source->clip()) return 0.0f;
    float length = source->clip()->length();
    // The length test prevents a division by zero. At 30 seconds of a 120-second clip the result
    // is 0.25.
    return length > 0.0f ? source->time() / length : 0.0f;
}

float SimpleAudio::GetMusicPlayTime() const {
    auto* source = _musicAudioSource.Get();
    return source ? source->time() : 0.0f;
}

// Taking a source removes it from the queue, so two effects cannot share one. The pool has no
// upper limit: it grows when more effects overlap than there are idle sources.
engine::AudioSource* SimpleAudio::GetAvailableSource() {
    while (!sources.empty()) {
        auto* idle = sources.front().Get();
        sources.pop_front();
        if (idle) return idle;  // a source destroyed from outside is dropped
    }
    return NewSource();
}

void SimpleAudio::PlaySFX(std::shared_ptr<engine::AudioClip> clip, AudioOutput output) {
    if (!clip) return;
    StartCoroutine(SFXManager(std::move(clip), output));
}

void SimpleAudio::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                          AudioOutput output) {
    if (clips.empty()) return;
    // The upper bound is exclusive: three clips give an index from 0 to 2. If the picked entry is
    // null, the single-clip overload plays nothing.
    int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
    PlaySFX(clips[static_cast<size_t>(pick)], output);
}

engine::Block SimpleAudio::SFXManager(std::shared_ptr<engine::AudioClip> clip, AudioOutput output) {
    // The body is static and gets a handle in place of this, so it can tell after a pause whether
    // the player still exists. The clip is passed by value and stays alive in the coroutine.
    return SfxBody(engine::Handle<SimpleAudio>(this), std::move(clip), output);
}

engine::Block SimpleAudio::SfxBody(engine::Handle<SimpleAudio> self,
                                   std::shared_ptr<engine::AudioClip> clip, AudioOutput output) {
    if (!self) co_return;
    engine::Handle<engine::AudioSource> source(self->GetAvailableSource());
    // Needed because a reused source was disabled when it went back to the pool.
    source->SetEnabled(true);
    source->SetClip(clip);
    source->SetOutputAudioMixerGroup(output == AudioOutput::Voice ? voiceMixerGroup
                                                                  : sfxMixerGroup);
    source->Play();
    while (source && source->isPlaying()) co_yield nullptr;
    // Either object may have been destroyed while the coroutine was suspended, and both are used
    // below.
    if (!self || !source) co_return;
    // Clearing the clip keeps an idle source from holding on to it. Pushing to the back while
    // GetAvailableSource takes from the front keeps the queue oldest first.
    source->SetClip(nullptr);
    source->SetEnabled(false);
    self->sources.push_back(source);
}

}  // namespace QuillbeamGames
