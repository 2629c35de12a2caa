/*
 * Drives the audio controller through frames stepped by hand and checks what reaches the audio
 * sources and the mixer. Frames lets tweens, pooled sources and previews progress, while Render
 * advances only the audio output by an exact number of samples. The mixer groups and buffer size
 * are static, whereas original volumes, the source pool, the native clips and the preview state
 * belong to one controller and are read directly. A settings change reaches the mixer only after
 * the controller's first frame, so the tests that depend on it run a frame first.
 */
#include <gtest/gtest.h>

#include "game/AudioFixture.h"
#include "game/SettingController.h"

using Game::AudioController;

namespace {

// Adds nothing of its own: the controller, mixer, log and the helpers that make clips or step
// frames all come from the shared fixture.
class AudioControllerBehaviour : public game_test::AudioControllerTest {};

}  // namespace

TEST_F(AudioControllerBehaviour, InitFindsTheGroupsReadsTheOnVolumesAndTheBufferLength) {
    ASSERT_NE(AudioController::sfxMixerGroup, nullptr);
    EXPECT_EQ(AudioController::sfxMixerGroup->GetName(), "Sfx");
    EXPECT_EQ(AudioController::lobbyMixerGroup->GetName(), "Lobby");
    // The four volumes differ, so a value read from the wrong mixer parameter cannot pass.
    EXPECT_EQ(controller->oriVolumeSFX, -2.0f);
    EXPECT_EQ(controller->oriVolumeVoice, -3.0f);
    EXPECT_EQ(controller->oriVolumeMusic, -4.0f);
    EXPECT_EQ(controller->oriVolumeLobby, -5.0f);
    EXPECT_EQ(AudioController::bufferSize, 1024);
    ASSERT_NE(controller->oboeSource, nullptr);
    EXPECT_TRUE(log.sink->Contains("AudioController init"));
}

TEST_F(AudioControllerBehaviour, MusicClockIsPlayPositionLessHalfAnOutputBuffer) {
    auto song = Clip(96000);
    controller->PlayMusic(song);
    EXPECT_TRUE(controller->IsMusicPlaying());
    EXPECT_NEAR(controller->musicBufferDelay, 1024.0f / 48000.0f, 1e-7f);
    // Half of 1024 / 48000 s is 0.0106667 s, so at play position 0 the clock is still negative.
    // Callers must accept a music time below zero.
    EXPECT_NEAR(controller->GetMusicPlayTime(), -0.0106667f, 1e-6f);
    E().Audio().Render(48000);
    EXPECT_EQ(controller->GetMusicAudioSource()->timeSamples(), 48000);
    EXPECT_NEAR(controller->GetMusicPlayTime(), 1.0f - 0.0106667f, 1e-6f);
    // The argument is in seconds, not a share of the song: on this two-second clip a share of 0.5
    // would land at 1 s.
    controller->SetMusicProgress(0.5f);
    EXPECT_NEAR(controller->GetMusicPlayTime(), 0.5f - 0.0106667f, 1e-6f);
    controller->PauseMusic();
    EXPECT_FALSE(controller->IsMusicPlaying());
    controller->ResumeMusic();
    EXPECT_TRUE(controller->IsMusicPlaying());
    // Without a clip the result is exactly 0, with no buffer delay taken off.
    controller->GetMusicAudioSource()->SetClip(nullptr);
    EXPECT_EQ(controller->GetMusicPlayTime(), 0.0f);
}

TEST_F(AudioControllerBehaviour, MusicRoutesToItsGroupAndStopsTheLobbyMusic) {
    controller->PlayLobbyMusic(false);
    auto* lobby = controller->GetLobbyMusicAudioSource();
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_TRUE(lobby->loop());
    EXPECT_EQ(lobby->outputAudioMixerGroup(), AudioController::lobbyMixerGroup);
    controller->PlayMusic(Clip(4800));
    EXPECT_EQ(controller->GetMusicAudioSource()->outputAudioMixerGroup(),
              AudioController::musicMixerGroup);
    EXPECT_FALSE(lobby->isPlaying());
}

TEST_F(AudioControllerBehaviour, LobbyMusicStartsOnceAtARandomPointAndFadesInVolumeAndPitch) {
    controller->PlayLobbyMusic(true);
    auto* lobby = controller->GetLobbyMusicAudioSource();
    const int position = lobby->timeSamples();
    // The start is random, so only its upper bound of 0.8 * 48000 * 4 = 153600 samples can be
    // checked.
    EXPECT_LE(position, static_cast<int>(0.8f * 48000 * 4));
    EXPECT_EQ(lobby->volume(), 0.0f);
    // The fade starts from silence. Stepping a few frames first moves the position on, so a
    // restart or a fresh random start by the second call would show as a changed position.
    Frames(3);
    const int later = lobby->timeSamples();
    controller->PlayLobbyMusic(true);  // already playing: nothing
    EXPECT_EQ(lobby->timeSamples(), later);
    Frames(40);
    EXPECT_FLOAT_EQ(lobby->volume(), 1.0f);
    EXPECT_FLOAT_EQ(lobby->pitch(), 1.0f);
}

TEST_F(AudioControllerBehaviour, SoundSettingsMapToTheMixerVolumesAndTheLowLatencyVolume) {
    Frames(1);  // Start applies the settings and subscribes
    // One switch governs three outputs: the Sfx and Voice groups and the low-latency volume, which
    // is a plain 0 or 1 rather than decibels. Music must stay untouched.
    Game::SettingController::SetSetting(Game::SettingController::BoolSetting::SFX, false);
    EXPECT_EQ(Mixer("Sfx"), -80.0f);
    EXPECT_EQ(Mixer("Voice"), -80.0f);
    EXPECT_EQ(controller->oboeVolume, 0.0f);
    EXPECT_EQ(Mixer("Music"), -4.0f);
    // Switching back on restores the volumes read at init, not 0 dB, which is why the controller
    // has to keep them.
    Game::SettingController::SetSetting(Game::SettingController::BoolSetting::SFX, true);
    EXPECT_EQ(Mixer("Sfx"), -2.0f);
    EXPECT_EQ(Mixer("Voice"), -3.0f);
    EXPECT_EQ(controller->oboeVolume, 1.0f);
    // The Music switch covers the lobby group as well.
    Game::SettingController::SetSetting(Game::SettingController::BoolSetting::Music, false);
    EXPECT_EQ(Mixer("Music"), -80.0f);
    EXPECT_EQ(Mixer("Lobby"), -80.0f);
    Game::SettingController::SetSetting(Game::SettingController::BoolSetting::Music, true);
    EXPECT_EQ(Mixer("Lobby"), -5.0f);
}

TEST_F(AudioControllerBehaviour, LowPassTweensDownAndOffStopsARunningTween) {
    controller->TweenLowpass(true, true);
    Frames(10);
    // Caught between the open value of 22000 and the target of 3200, which proves that the tween
    // is still running when it is switched off.
    const float halfway = Mixer("LowPass");
    EXPECT_LT(halfway, 22000.0f);
    EXPECT_GT(halfway, 3200.0f);
    // Off takes effect within the call; no frame passes before the check.
    controller->TweenLowpass(false, true);
    EXPECT_EQ(Mixer("LowPass"), 22000.0f);
    // Forty frames are enough for a whole tween, as the next part shows, so one left running would
    // have pulled the value down by now.
    Frames(40);
    EXPECT_EQ(Mixer("LowPass"), 22000.0f);  // the stopped tween writes no more

    controller->TweenLowpass(true, false);
    Frames(40);
    EXPECT_EQ(Mixer("LowPass"), 3200.0f);
    mixer->SetFloat("LowPass", 3200.0f);
    controller->TweenLowpass(true, false);  // already there: no tween
    // 5000 serves as a marker: a tween started by the call above would overwrite it during the
    // next frames.
    mixer->SetFloat("LowPass", 5000.0f);
    Frames(5);
    EXPECT_EQ(Mixer("LowPass"), 5000.0f);
}

TEST_F(AudioControllerBehaviour, SoundEffectsUsePooledSourcesThatComeBackAfterPlaying) {
    // The controller already owns sources for music and lobby, so the pool is measured against
    // this count.
    const size_t before = AudioSourceCount();
    controller->PlaySFX(nullptr, AudioController::AudioOutput::Sfx);
    controller->PlaySFX(std::vector<std::shared_ptr<engine::AudioClip>>{},
                        AudioController::AudioOutput::Sfx);
    EXPECT_EQ(AudioSourceCount(), before);

    auto shortClip = Clip(800);  // 1/60 s
    // Both sounds start in the same frame, so the second cannot reuse the first one's source and
    // two components are added, after the existing ones.
    controller->PlaySFX(shortClip, AudioController::AudioOutput::Sfx);
    controller->PlaySFX(shortClip, AudioController::AudioOutput::Voice);
    auto sources = controller->gameObject()->GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), before + 2);
    EXPECT_EQ(sources[before]->outputAudioMixerGroup(), AudioController::sfxMixerGroup);
    EXPECT_EQ(sources[before + 1]->outputAudioMixerGroup(), AudioController::voiceMixerGroup);
    // Four frames outlast the 1/60 s clip. A returned source is disabled and has its clip cleared,
    // so the pool does not hold on to the sound.
    Frames(4);
    EXPECT_EQ(controller->sources.size(), 2u);
    EXPECT_FALSE(controller->sources.front()->enabled());
    EXPECT_EQ(controller->sources.front()->clip(), nullptr);

    // A list plays a single one of its clips: one source leaves the pool of two and no component
    // is added.
    controller->PlaySFX({shortClip, shortClip}, AudioController::AudioOutput::Sfx);
    EXPECT_EQ(AudioSourceCount(), before + 2);  // reused
    EXPECT_EQ(controller->sources.size(), 1u);
}

TEST_F(AudioControllerBehaviour, PreviewOfTheSameSongTogglesOffAndAnotherReplacesIt) {
    std::vector<std::string> calls;
    auto songA = Clip(48000 * 20), songB = Clip(48000 * 20);
    controller->PreviewMusic(
        songA, 2.0f, [&] { calls.push_back("startA"); }, [&] { calls.push_back("endA"); });
    EXPECT_EQ(controller->GetMusicAudioSource()->clip(), songA);
    // The start offset is in seconds: 2.0 * 48000 = 96000 samples.
    EXPECT_EQ(controller->GetMusicAudioSource()->timeSamples(), 96000);
    EXPECT_FALSE(controller->GetLobbyMusicAudioSource()->isPlaying());
    Frames(2);
    controller->PreviewMusic(
        songB, 0.0f, [&] { calls.push_back("startB"); }, [&] { calls.push_back("endB"); });
    EXPECT_EQ(controller->lastPreview, songB);
    Frames(2);
    // Previewing the song already in preview stops it and lets the lobby music return.
    controller->PreviewMusic(songB, 0.0f, nullptr, [&] { calls.push_back("endB2"); });
    EXPECT_EQ(controller->previewMusicRoutine, nullptr);
    EXPECT_EQ(controller->lastPreview, nullptr);
    EXPECT_FALSE(controller->IsMusicPlaying());
    EXPECT_TRUE(controller->GetLobbyMusicAudioSource()->isPlaying());
    // A replaced preview ends before the new one starts. On the toggle, the end callback passed
    // with the stopping call runs before that of the preview being stopped.
    EXPECT_EQ(calls, (std::vector<std::string>{"startA", "endA", "startB", "endB2", "endB"}));
}

TEST_F(AudioControllerBehaviour, APreviewEndsByItselfAfterTenSeconds) {
    int ends = 0;
    // The clip lasts 20 s, so the stop after 10 s comes from the preview's own limit and not from
    // the end of the song.
    controller->PreviewMusic(Clip(48000 * 20), 0.0f, nullptr, [&] { ++ends; });
    Frames(9 * 60);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(controller->IsMusicPlaying());
    // Brings the total to 10.5 s, just past the limit.
    Frames(90);
    EXPECT_EQ(ends, 2);  // the routine's end call and the stop's own call
    EXPECT_FALSE(controller->IsMusicPlaying());
    EXPECT_EQ(controller->previewMusicRoutine, nullptr);
    EXPECT_TRUE(controller->GetLobbyMusicAudioSource()->isPlaying());
}

TEST_F(AudioControllerBehaviour, HitSoundsKeepOneNativeClipPerEngineClipAndAreSilentOffAndroid) {
    auto hit = Clip(4800);
    controller->TryPlaySFX_WithAboe(nullptr, AudioController::AudioOutput::Sfx);
    EXPECT_TRUE(controller->oboeAudioClips.empty());
    controller->TryPlaySFX_WithAboe(hit, AudioController::AudioOutput::Sfx);
    ASSERT_EQ(controller->oboeAudioClips.size(), 1u);
    // Native clips are keyed by the engine clip's instance ID; the second play must find this same
    // entry, while the player is a new one for each play.
    auto native = controller->oboeAudioClips.at(hit->GetInstanceID());
    auto firstPlayer = controller->oboeAudioClipPlayer;
    ASSERT_NE(firstPlayer, nullptr);
    controller->TryPlaySFX_WithAboe(hit, AudioController::AudioOutput::Sfx);
    EXPECT_EQ(controller->oboeAudioClips.at(hit->GetInstanceID()), native);
    EXPECT_NE(controller->oboeAudioClipPlayer, firstPlayer);
    // The native clip and player are created even though the source is not functional here.
    EXPECT_NE(controller->oboeSource->MalfunctionCode(), Oboe::Clip::MalfunctionCode::Functional);
}

TEST_F(AudioControllerBehaviour, ADestroyedControllerNoLongerFollowsTheSettings) {
    Frames(1);
    // Taken after the frame in which the controller subscribes; a count taken earlier would miss
    // its listener.
    const size_t listeners = Game::SettingController::OnSettingChange.Count();
    engine::EngineObject::Destroy(controller->gameObject());
    Frames(1);
    EXPECT_EQ(Game::SettingController::OnSettingChange.Count(), listeners - 1);
    Game::SettingController::SetSetting(Game::SettingController::BoolSetting::SFX, false);
    // The event is static and outlives the controller, so the unchanged volume shows that the
    // subscription went with it.
    EXPECT_EQ(Mixer("Sfx"), -2.0f);
}
