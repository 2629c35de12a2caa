/*
 * Boots the game scene from three assets plus an audio object and a BPM object, then reads
 * everything back through the returned controller. References are checked straight after the boot,
 * while the song library fills over later frames and is stepped until it reports itself
 * initialised. Then come the counts of shipped packs and songs and the references held by one
 * song.
 */
#include <gtest/gtest.h>

#include "game/AudioFixture.h"
#include "game/currency/CurrencySystem.h"
#include "gamesystem/ApplicationController.h"
#include "support/IdleRunData.h"

namespace {

using namespace QuillbeamGames::GameSystem;

using IdleRun = testing_support::IdleRunData;

using SongStartUp = game_test::SongTest;

}  // namespace

TEST_F(SongStartUp, TheGameSceneLoadsTheShippedLibraryAndInjectsItsRecordsAndTheAudioSystems) {
    Game::SongContent::Reset();  // the shipped content
    engine::TypeRegistry::Global().Class<IdleRun>("Test.IdleRun").Base<AssetGamePlayData>();
    auto coins = std::make_shared<Game::CurrencySystem>();
    auto songs = std::make_shared<Game::SongSaveDataManager>();
    songs->packs = {"Pack_01_EDM", "Pack_02_Chill", "Pack_03_Rock"};
    // These two components are what the GetComponentLifeCycle lookups below find.
    auto* controller = Boot({std::make_shared<IdleRun>()}, {coins, songs}, [](engine::Scene& s) {
        auto* go = engine::GameObject::Create("Audio", &s);
        go->AddComponent<Game::AudioController>()->mixer = engine::AudioMixer::Create("Mixer");
        go->AddComponent<Game::BPMController>();
    });
    ASSERT_NE(controller, nullptr);
    auto* library = controller->GetAssetLifeCycle<Game::SongSaveDataManager>();
    auto* audio = controller->GetComponentLifeCycle<Game::AudioController>();
    ASSERT_NE(library, nullptr);
    ASSERT_NE(audio, nullptr);
    // The controller's library is another object than the one passed to Boot, so later checks must
    // go through `library`.
    EXPECT_NE(library, songs.get());
    EXPECT_EQ(library->audioController, audio);
    EXPECT_EQ(controller->GetComponentLifeCycle<Game::BPMController>()->audioController, audio);
    ASSERT_NE(library->songListStatus, nullptr);
    EXPECT_EQ(library->songListStatus->songSaveDataManager, library);
    // At most 200 frames, about 3.3 s, so a stalled load fails the next assertion instead of
    // hanging.
    for (int frame = 0; frame < 200 && !library->IsInit; ++frame) E().Step(1.0f / 60.0f);
    ASSERT_TRUE(library->IsInit);
    EXPECT_EQ(library->GetPackDatas().size(), 3u);
    ASSERT_EQ(library->GetSongDatas().size(), 18u);
    auto* first = library->GetSongData("EDM_A_01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->songSaveDataManager, library);
    EXPECT_EQ(first->currencySystem, controller->GetAssetLifeCycle<Game::CurrencySystem>());
    EXPECT_EQ(library->GetBattleSong(), first);
}
