/*
 * Checks the shared audio player: its mute switches, its music and lobby tracks, and its pool of
 * effect sources. The first Instance() call makes the player, which loads the mixer, notes the
 * group volumes and then applies the stored switches, so a test sets up mixer and preferences
 * before that call. With a mixer, muting lowers group volumes; without one, it sets the listener
 * volume. The player, mixer and groups are static, hence the resets on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "utility/UIFixture.h"
#include "utility/components/simpleaudio/SimpleAudio.h"

namespace {

using namespace QuillbeamGames;
using testing_support::UITest;
using Clip = std::shared_ptr<engine::AudioClip>;

// Samples per second of the test clips; a clip of 0.05 s has 400 samples.
constexpr int kRate = 8000;

class SimpleAudioTest : public UITest {
  protected:
    SimpleAudioTest() {
        SimpleAudio::ResetForTests();
        engine::Resources::Clear();
        // An in-memory store, so the switches written by one test reach neither the next test nor
        // the real preferences.
        store = engine::PreferenceStore::OpenInMemory();
        engine::PreferenceStore::SetDefault(store);
    }
    ~SimpleAudioTest() override {
        // The engine goes first, so its objects are torn down while the static state, resources
        // and store are still in place.
        eng.reset();
        SimpleAudio::ResetForTests();
        engine::Resources::Clear();
        engine::PreferenceStore::ResetDefault();
    }
    static Clip Seconds(float s) {
        return engine::AudioClip::Create("clip", static_cast<int>(s * kRate), 1, kRate);
    }
    // Groups in this order, so that "Music" finds the music group before the lobby one.
    void RegisterMixer() {
        mixer = engine::AudioMixer::Create("Mixer");
        music = mixer->AddGroup("Music");
        lobby = mixer->AddGroup("LobbyMusic");
        sfx = mixer->AddGroup("Sfx");
        voice = mixer->AddGroup("Voice");
        const std::pair<const char*, std::shared_ptr<engine::AudioMixerGroup>> exposed[] = {
            {"Music", music}, {"LobbyMusic", lobby}, {"Sfx", sfx}, {"Voice", voice}};
        // Gives the groups -1, -2, -3 and -4 dB in the order listed. With distinct values, a
        // volume restored to the wrong group is noticed.
        float db = -1;
        for (const auto& [name, group] : exposed) {
            group->SetVolumeDb(db);
            db -= 1;
            mixer->ExposeVolume(name, group);
        }
        // Has to run before the first SimpleAudio::Instance(), since the mixer is looked up when
        // the player is made.
        engine::Resources::Register("SimpleAudio/Mixer", mixer);
    }
    float Param(const char* name) const {
        // A start value that no test expects, so a parameter that was never written makes the
        // comparison fail.
        float v = 12345;
        mixer->GetFloat(name, v);
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(1.0f / 60.0f);
    }
    // Counts the sources on the player's object, which are added on demand. Call Instance() first,
    // because _instance is dereferenced.
    int SourceCount() const {
        return static_cast<int>(
            SimpleAudio::_instance->gameObject()->GetComponents<engine::AudioSource>().size());
    }

    std::shared_ptr<engine::PreferenceStore> store;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music, lobby, sfx, voice;
};

TEST_F(SimpleAudioTest, WithoutAMixerBothSwitchesDriveTheListenerVolumeAndTheLastAppliedHolds) {
    auto* audio = SimpleAudio::Instance();
    ASSERT_NE(audio, nullptr);
    // With no mixer registered there are no groups to lower, so both switches act on the one
    // listener volume.
    EXPECT_EQ(SimpleAudio::mixer, nullptr);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    SimpleAudio::SetIsSfxMute(true);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    SimpleAudio::SetIsSfxMute(false);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    SimpleAudio::SetIsMusicMute(true);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    SimpleAudio::ApplySFXState();  // sound effects are not muted: the listener comes back
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SimpleAudioTest, MuteSwitchesArePersistedStraightInThePlatformStore) {
    EXPECT_FALSE(SimpleAudio::IsMusicMute());
    SimpleAudio::SetIsMusicMute(true);
    SimpleAudio::SetIsSfxMute(true);
    // The two keys differ in form: the music key has no prefix, the effects key starts with "PP_".
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(store->GetInt("IsMusicMute", -1), 1);
    EXPECT_EQ(store->GetInt("PP_IsSfxMute", -1), 1);
    SimpleAudio::SetIsSfxMute(false);
    EXPECT_EQ(store->GetInt("PP_IsSfxMute", -1), 0);
    EXPECT_TRUE(SimpleAudio::IsMusicMute());
    EXPECT_FALSE(SimpleAudio::IsSfxMute());
    store->SetInt("PP_IsSfxMute", 7);  // only 1 means muted
    EXPECT_FALSE(SimpleAudio::IsSfxMute());
}

TEST_F(SimpleAudioTest, WithAMixerMutingSetsTheGroupsToMinus80AndUnmutingRestoresTheLoadedVolumes) {
    RegisterMixer();
    SimpleAudio::Instance();
    EXPECT_EQ(SimpleAudio::musicMixerGroup, music);
    EXPECT_EQ(SimpleAudio::lobbyMixerGroup, lobby);
    EXPECT_EQ(SimpleAudio::sfxMixerGroup, sfx);
    EXPECT_EQ(SimpleAudio::voiceMixerGroup, voice);
    EXPECT_FLOAT_EQ(SimpleAudio::oriVolumeMusic, -1);
    EXPECT_FLOAT_EQ(SimpleAudio::oriVolumeVoice, -4);

    // The music switch covers the Music and LobbyMusic groups, and the effects switch covers Sfx
    // and Voice. The Sfx group therefore keeps its -3 here.
    SimpleAudio::SetIsMusicMute(true);
    EXPECT_FLOAT_EQ(Param("Music"), -80);
    EXPECT_FLOAT_EQ(Param("LobbyMusic"), -80);
    EXPECT_FLOAT_EQ(Param("Sfx"), -3);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);  // the listener is not touched
    SimpleAudio::SetIsMusicMute(false);
    EXPECT_FLOAT_EQ(Param("Music"), -1);
    EXPECT_FLOAT_EQ(Param("LobbyMusic"), -2);

    SimpleAudio::SetIsSfxMute(true);
    EXPECT_FLOAT_EQ(Param("Sfx"), -80);
    EXPECT_FLOAT_EQ(Param("Voice"), -80);
    SimpleAudio::SetIsSfxMute(false);
    EXPECT_FLOAT_EQ(Param("Voice"), -4);
}

TEST_F(SimpleAudioTest, ASwitchStoredAsMutedIsAppliedWhenThePlayerIsMade) {
    RegisterMixer();
    store->SetInt("IsMusicMute", 1);
    SimpleAudio::Instance();
    EXPECT_FLOAT_EQ(Param("Music"), -80);
    // In the other order, -80 would be remembered as the loaded volume and unmuting would leave
    // the music silent.
    EXPECT_FLOAT_EQ(SimpleAudio::oriVolumeMusic, -1);  // read before the switch was applied
    SimpleAudio::SetIsMusicMute(false);
    EXPECT_FLOAT_EQ(Param("Music"), -1);
}

TEST_F(SimpleAudioTest, ThePlayerIsSharedAndSurvivesSceneLoads) {
    E().RegisterScene("Other", [](engine::Scene&) {});
    auto* audio = SimpleAudio::Instance();
    EXPECT_EQ(audio->gameObject()->GetName(), "SimpleAudio");
    E().LoadScene("Other");
    EXPECT_EQ(SimpleAudio::Instance(), audio);
    engine::EngineObject::Destroy(audio->gameObject());
    // Destruction takes effect with the frame; after it, Instance() has to make a new player and
    // not return the dead one.
    Frames(1);
    auto* again = SimpleAudio::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, audio);
}

TEST_F(SimpleAudioTest, MusicPreviewStartsTenSecondsInAndStopsTheLobbyTrack) {
    RegisterMixer();
    auto* audio = SimpleAudio::Instance();
    auto lobbyClip = Seconds(30);
    auto song = Seconds(20);
    audio->PlayLobbyMusic(lobbyClip);
    // Fetched once and kept, since the preview below must stop this very source.
    auto* lobbySource = audio->GetLobbyMusicAudioSource();
    EXPECT_TRUE(lobbySource->isPlaying());
    EXPECT_TRUE(lobbySource->loop());
    EXPECT_EQ(lobbySource->outputAudioMixerGroup(), lobby);

    audio->PlayMusicPreview(song);
    EXPECT_FALSE(lobbySource->isPlaying());
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->IsMusicPlaying(song));
    EXPECT_FALSE(audio->IsMusicPlaying(lobbyClip));
    EXPECT_FLOAT_EQ(audio->GetMusicPlayTime(), 10.0f);
    // Progress is play time over clip length, 10 s / 20 s = 0.5.
    EXPECT_FLOAT_EQ(audio->GetMusicProgress(), 0.5f);
    EXPECT_EQ(audio->GetMusicAudioSource()->outputAudioMixerGroup(), music);

    audio->PlayMusic(song);
    // The same clip played as normal music starts again at 0 instead of continuing from the
    // preview's position.
    EXPECT_FLOAT_EQ(audio->GetMusicPlayTime(), 0.0f);
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(SimpleAudioTest, PlayLobbyMusicLeavesTheMusicSourceAlone) {
    auto* audio = SimpleAudio::Instance();
    audio->PlayMusic(Seconds(5));
    audio->PlayLobbyMusic(Seconds(5));
    // Unlike a preview, which stops the lobby track, starting the lobby track leaves the other
    // source running.
    EXPECT_TRUE(audio->IsMusicPlaying());
    audio->StopLobbyMusic();
    EXPECT_FALSE(audio->GetLobbyMusicAudioSource()->isPlaying());
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(SimpleAudioTest, MusicProgressIsZeroWithoutAClip) {
    auto* audio = SimpleAudio::Instance();
    // Without a clip there is no length to divide by, so the progress is 0.
    EXPECT_FLOAT_EQ(audio->GetMusicProgress(), 0.0f);
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(SimpleAudioTest, OverlappingEffectsGrowThePoolAndTheOldestIdleSourceIsReused) {
    RegisterMixer();
    auto* audio = SimpleAudio::Instance();
    Frames(1);
    // Three clips of unequal length start together. No source is idle yet, so each one adds a
    // source to the pool.
    audio->PlaySFX(Seconds(0.05f));
    audio->PlaySFX(Seconds(0.15f));
    audio->PlaySFX(Seconds(0.10f), SimpleAudio::AudioOutput::Voice);
    EXPECT_EQ(SourceCount(), 3);
    auto all = SimpleAudio::_instance->gameObject()->GetComponents<engine::AudioSource>();
    EXPECT_EQ(all[0]->outputAudioMixerGroup(), sfx);
    EXPECT_EQ(all[2]->outputAudioMixerGroup(), voice);
    // 20 frames are about 0.33 s, longer than the longest clip. The sources end after 0.05, 0.10
    // and 0.15 s, so they join the idle list in the order 0, 2, 1.
    Frames(20);
    ASSERT_EQ(audio->idleSources().size(), 3u);
    EXPECT_EQ(audio->idleSources()[0].Get(), all[0]);  // the shortest ended first
    EXPECT_EQ(audio->idleSources()[1].Get(), all[2]);
    // An idle source is switched off and gives up its clip, so the pool does not keep finished
    // clips alive.
    for (auto* s : all) {
        EXPECT_FALSE(s->enabled());
        EXPECT_EQ(s->clip(), nullptr);
    }
    auto next = Seconds(0.05f);
    audio->PlaySFX(next);
    EXPECT_EQ(SourceCount(), 3);
    // The reused source comes from the front of the idle list, the one that ended first, and is
    // switched on again; two stay idle.
    EXPECT_EQ(all[0]->clip(), next);
    EXPECT_TRUE(all[0]->enabled());
    EXPECT_EQ(audio->idleSources().size(), 2u);
}

TEST_F(SimpleAudioTest, AbsentClipsAndEmptyListsPlayNothing) {
    auto* audio = SimpleAudio::Instance();
    audio->PlaySFX(Clip());
    audio->PlaySFX(std::vector<Clip>{});
    // An absent clip and an empty list return before a source is made, so the pool stays empty.
    EXPECT_EQ(SourceCount(), 0);
    // Seeds the random pick to make the run repeatable. Which clip comes out is left open, so the
    // check accepts any of the three.
    engine::Random::InitState(7);
    std::vector<Clip> list{Seconds(1), Seconds(1), Seconds(1)};
    audio->PlaySFX(list);
    ASSERT_EQ(SourceCount(), 1);
    auto played = SimpleAudio::_instance->gameObject()->GetComponent<engine::AudioSource>()->clip();
    EXPECT_TRUE(played == list[0] || played == list[1] || played == list[2]);
}

}  // namespace
