/*
 * Checks the group tree of an AudioMixer and the named parameters through which its values are
 * read and changed at run time. The fixture builds a small tree, Master with Music and Sfx below
 * it and Lobby below Music, and groups are compared by their paths. An exposed name leads either
 * to a group's volume in decibels, which is kept within a range, or to a free value. Failed calls
 * return false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/DataAsset.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class AudioMixers : public EngineTest {
  protected:
    // Music has to exist before Lobby, which takes it as its parent. Groups added without a parent
    // go under the master.
    AudioMixers() {
        mixer = AudioMixer::Create("Mixer");
        music = mixer->AddGroup("Music");
        lobby = mixer->AddGroup("Lobby", music);
        sfx = mixer->AddGroup("Sfx");
    }
    // The Resources table is reached through static calls and is not part of the fixture, so a
    // mixer registered by one test would otherwise still be there for the next.
    ~AudioMixers() override { Resources::Clear(); }
    // Turns groups into their paths so that a mismatch prints readable text instead of pointers.
    static std::vector<std::string> Paths(
        const std::vector<std::shared_ptr<AudioMixerGroup>>& groups) {
        std::vector<std::string> out;
        for (auto& g : groups) out.push_back(g->path());
        return out;
    }
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> music, lobby, sfx;
};

TEST_F(AudioMixers, GroupsFormATreeUnderTheMasterGroup) {
    EXPECT_EQ(mixer->master()->GetName(), "Master");
    EXPECT_EQ(
        Paths(mixer->groups()),
        (std::vector<std::string>{"Master", "Master/Music", "Master/Music/Lobby", "Master/Sfx"}));
    EXPECT_EQ(lobby->parent(), music);
    // The master counts as depth 0, Music as 1 and Lobby as 2.
    EXPECT_EQ(lobby->depth(), 2);
    EXPECT_EQ(lobby->audioMixer(), mixer);
    // A parent from another mixer is not taken: the group goes under this master.
    auto other = AudioMixer::Create("Other");
    auto stray = other->AddGroup("Stray", music);
    EXPECT_EQ(stray->path(), "Master/Stray");
}

TEST_F(AudioMixers, FindMatchingGroupsLooksForTheTextInEachPath) {
    struct Case {
        std::string subPath;
        std::vector<std::string> paths;
    };
    // "Music" also finds Lobby, because the parent's name is part of the child's path. The search
    // minds upper and lower case, so "sfx" finds nothing.
    const Case cases[] = {
        {"Music", {"Master/Music", "Master/Music/Lobby"}},
        {"Lobby", {"Master/Music/Lobby"}},
        {"Master/Sfx", {"Master/Sfx"}},
        {"sfx", {}},
        {"Voice", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths(mixer->FindMatchingGroups(c.subPath)), c.paths) << c.subPath;
}

TEST_F(AudioMixers, AnExposedVolumeIsReadAndWrittenInDecibels) {
    // This volume is set before the name is exposed, and it is the value that ClearFloat brings
    // back at the end.
    music->SetVolumeDb(-3.0f);
    ASSERT_TRUE(mixer->ExposeVolume("Music", music));
    float value = 99;
    ASSERT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, -3.0f);
    ASSERT_TRUE(mixer->SetFloat("Music", -80.0f));
    EXPECT_FLOAT_EQ(music->volumeDb(), -80.0f);
    // -80 dB is full silence, a gain of exactly 0 and not the 0.0001 that the decibel formula
    // gives.
    EXPECT_FLOAT_EQ(music->gain(), 0.0f);
    // Values out of range are accepted and cut to the nearest limit: -120 becomes -80, and 40
    // becomes 20 below.
    ASSERT_TRUE(mixer->SetFloat("Music", -120.0f));
    mixer->GetFloat("Music", value);
    EXPECT_FLOAT_EQ(value, -80.0f);
    ASSERT_TRUE(mixer->SetFloat("Music", 40.0f));
    mixer->GetFloat("Music", value);
    EXPECT_FLOAT_EQ(value, 20.0f);
    ASSERT_TRUE(mixer->ClearFloat("Music"));
    mixer->GetFloat("Music", value);
    EXPECT_FLOAT_EQ(value, -3.0f);
}

TEST_F(AudioMixers, GainFollowsTheDecibelScale) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 gives 2; -80 is taken as 0.
    for (Case c :
         {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2}, Case{-80, 0}}) {
        sfx->SetVolumeDb(c.db);
        EXPECT_NEAR(sfx->gain(), c.gain, 1e-5) << c.db;
    }
}

TEST_F(AudioMixers, AFreeParameterKeepsAnyValue) {
    ASSERT_TRUE(mixer->ExposeParameter("LowPass", 22000.0f));
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("LowPass", value));
    EXPECT_FLOAT_EQ(value, 22000.0f);
    // Cut to the decibel range this would become 20, so the value read back shows that free
    // parameters have no such limits.
    ASSERT_TRUE(mixer->SetFloat("LowPass", 3200.0f));
    mixer->GetFloat("LowPass", value);
    EXPECT_FLOAT_EQ(value, 3200.0f);
    EXPECT_EQ(mixer->ExposedParameterNames(), std::vector<std::string>{"LowPass"});
}

TEST_F(AudioMixers, UnknownOrTakenNamesAreRefused) {
    ASSERT_TRUE(mixer->ExposeVolume("Sfx", sfx));
    // Volumes and free parameters share one set of names, so "Sfx" is taken for both. A volume
    // also needs a group, and one that belongs to this very mixer.
    EXPECT_FALSE(mixer->ExposeVolume("Sfx", music));
    EXPECT_FALSE(mixer->ExposeParameter("Sfx", 1.0f));
    auto other = AudioMixer::Create("Other");
    EXPECT_FALSE(mixer->ExposeVolume("Foreign", other->master()));
    EXPECT_FALSE(mixer->ExposeVolume("None", nullptr));
    // The start value shows that a failed GetFloat leaves the caller's variable alone.
    float value = 7;
    EXPECT_FALSE(mixer->GetFloat("Voice", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("Voice", 0.0f));
    EXPECT_FALSE(mixer->ClearFloat("Voice"));
}

TEST_F(AudioMixers, AMixerLoadsFromTheResourcesTable) {
    Resources::Register("SimpleAudio/Mixer", mixer);
    // The pointers are compared, so Load must give back the registered mixer itself and not a
    // copy.
    EXPECT_EQ(Resources::Load<AudioMixer>("SimpleAudio/Mixer"), mixer);
    EXPECT_EQ(Resources::Load<AudioMixer>("Missing/Mixer"), nullptr);
}

}  // namespace
