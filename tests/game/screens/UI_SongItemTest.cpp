/*
 * Checks a single row of the song list: what it draws for a song, and what its play, preview and
 * unlock buttons do. The fixture connects songs, pack, purse, library, run data and audio
 * controller by address, swaps the content loaders for stubs and builds the row by hand. A test
 * then changes a song or the coins, hands the song to the row through Hold, and reads the widgets
 * back or invokes a button's click. Changed data reaches the widgets with a refresh, so one has to
 * come between the change and the check. Previews load over several frames, which the tests step
 * through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ColorUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/AudioFixture.h"
#include "game/FakeAdManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_SongItem.h"
#include "game/services/AdFactory.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using Game::Currency;
using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::SongPackType;
using Game::UI_SongItem;
using Answer = engine::OfflineAdProvider::Answer;

// A row built as the template builds it, over a library of one locked pack "P" (groups A and
// C, two songs each), a coin purse, a run data and the audio controller of the fixture.
class SongItemTest : public game_test::AudioControllerTest {
  protected:
    // Builds the data from the bottom up: the purse and the library come first because the songs
    // point at them, then the pack with its songs, and the row last, as it takes the addresses of
    // the others.
    SongItemTest() {
        engine::GameObject::Create("Systems", scene)
            ->AddComponent<QuillbeamGames::RoutineManager>();
        Currency coin;
        coin.type = Currency::Type::Coin;
        currency.datas.push_back(coin);
        currency.Init();
        library.songListStatus = std::make_shared<Game::SongListStatus>();
        library.songListStatus->songSaveDataManager = &library;
        // One pair per difficulty, looked up by the type's number: A is 0 and takes the green
        // pair, C is 2 and takes the red one. The middle pair keeps C at its place although no
        // song here uses it.
        library.songListPackTypeGradientColor = {
            Pair("#00FF00", "#008000"), Pair("#0000FF", "#000080"), Pair("#FF0000", "#800000")};
        // The upper colours are all white, so the lower one is what tells the difficulties apart.
        library.songListPackTypeGradientColorPreviewSong = {
            Pair("#FFFFFF", "#00FF00"), Pair("#FFFFFF", "#0000FF"), Pair("#FFFFFF", "#FF0000")};
        UI_SongItem::UseLibrary(&library);
        pack.id = "P";
        pack.isLicenseValid = true;
        pack.currencySystem = &currency;
        // Type 1 is left out, so C has the number 2 but is the second group in the pack; a lookup
        // that mixed up number and position would show.
        for (auto type : {SongPackType::A, SongPackType::C}) {
            auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
            group->type = type;
            pack.songDatas.push_back(group);
            for (int i = 0; i < 2; ++i) {
                auto song = std::make_shared<RuntimeSongData>();
                // The id joins the type's number and the index: the second song of A is S01, the
                // second of C is S21.
                song->id = "S" + std::to_string(static_cast<int>(type)) + std::to_string(i);
                song->title = "Title " + song->id;
                song->author = "Author";
                song->isLicenseValid = true;
                song->songPath = "Audio/" + song->id + ".ogg";
                song->coverPath = "Covers/" + song->id + ".png";
                song->currencySystem = &currency;
                song->songSaveDataManager = &library;
                song->SetParentPack(&pack, type);
                // The group gets a raw pointer. The shared pointer pushed to the library next
                // keeps the song alive after this pass of the loop.
                pack.AddSongToGroup(type, song.get());
                library.songDatas.push_back(song);
                // The content is no real audio; the loader below makes its clip from the path
                // alone.
                Write(song->songPath, "audio");
            }
        }
        pack.LoadPackComplete();
        // Gives a clip of 48000 * 60 samples at 48000 a second, so one minute, named after the
        // file. The preview start of 12 used below lies inside it.
        Game::SongContent::AudioLoader = [](const std::filesystem::path& path) {
            return Clip(48000 * 60, 48000, path.stem().string().c_str());
        };
        // No cover arrives: the rows keep their placeholders.
        Game::SongContent::TextureLoader = [](const std::filesystem::path&) { return nullptr; };
        row = MakeRow();
        Frames(1);
    }
    // UseLibrary was given the address of a member that dies with this fixture, so the class-wide
    // state is reset before the next test builds its own.
    ~SongItemTest() override { UI_SongItem::ResetStatics(); }

    // Dereferences the parse results unchecked, so both strings must be valid HTML colours.
    static QuillbeamGames::Gradient::ColorPair Pair(const char* top, const char* bottom) {
        return {*Game::SongBadge::ParseHtmlColor(top), *Game::SongBadge::ParseHtmlColor(bottom)};
    }
    // The type must be A or C and the index 0 or 1, as nothing else is in the pack.
    RuntimeSongData* Song(SongPackType type, int i) {
        return pack.GetGroup(type)->songDatas[static_cast<size_t>(i)];
    }
    template <class T>
    T* Child(engine::GameObject* parent, const char* name) {
        auto* go = engine::RectTransform::CreateUIObject(name, parent);
        return go->template AddComponent<T>();
    }
    engine::GameObject* Mark(engine::GameObject* parent, const char* name) {
        return engine::RectTransform::CreateUIObject(name, parent);
    }
    // Fills in by hand the references a row needs, creating a widget for each. The data pointers
    // are set here too, before the constructor lets the first frame run.
    UI_SongItem* MakeRow() {
        auto* go = engine::RectTransform::CreateUIObject("SongItem", nullptr);
        auto* r = go->AddComponent<UI_SongItem>();
        r->currencySystem = &currency;
        r->mainGamePlayData = &run;
        r->audioController = controller;
        auto* rootObject = Mark(go, "Root");
        r->root.Reset(rootObject->transform());
        r->loading.Reset(Mark(rootObject, "Loading"));
        r->cover.Reset(Child<engine::RawImage>(rootObject, "Cover"));
        r->title.Reset(Child<engine::Text>(rootObject, "Title"));
        r->author.Reset(Child<engine::Text>(rootObject, "Author"));
        r->score.Reset(Child<engine::Text>(rootObject, "Score"));
        r->coinBtnText.Reset(Child<engine::Text>(rootObject, "CoinText"));
        r->hardTypeText.Reset(Child<engine::Text>(rootObject, "HardType"));
        r->fullComboImg.Reset(Mark(rootObject, "FullCombo"));
        r->fullScoreImg.Reset(Mark(rootObject, "FullScore"));
        r->isNew.Reset(Mark(rootObject, "New"));
        r->badge.Reset(Mark(rootObject, "Badge"));
        r->playBtn.Reset(Child<engine::Button>(rootObject, "Play"));
        r->previewBtn.Reset(Child<engine::Button>(rootObject, "Preview"));
        r->unlockBtn.Reset(Child<engine::Button>(rootObject, "UnlockAd"));
        r->unlockCoinBtn.Reset(Child<engine::Button>(rootObject, "UnlockCoin"));
        auto* bg = Child<engine::Image>(rootObject, "BG");
        // The gradient sits on the same object as the image it colours.
        r->bgGradient.Reset(bg->gameObject()->AddComponent<QuillbeamGames::Gradient>());
        // The lower colour, 202020, is what Bg() reads once a preview has ended.
        r->bgGradient_Defalt = Pair("#101010", "#202020");
        auto* tip = Child<engine::Image>(rootObject, "Tip");
        r->hardTypeTipGradient.Reset(tip->gameObject()->AddComponent<QuillbeamGames::Gradient>());
        r->hardTypeTextBG.Reset(Child<engine::Image>(rootObject, "TipBG"));
        return r;
    }
    // Stands in for the list giving the row a song. The assignment alone draws nothing new, so the
    // refresh must follow it.
    void Hold(RuntimeSongData* song) {
        row->songData = song;
        row->RefreshView();
    }
    // Changes the purse alone; a price already on the row keeps its colour until the next refresh.
    void SetCoins(int32_t amount) { currency.GetCurrency(Currency::Type::Coin)->amount = amount; }
    static bool Active(const engine::Handle<engine::GameObject>& o) {
        return o.Get()->activeSelf();
    }
    // Reads the lower colour of the background, which differs between the default look and each
    // preview look.
    std::string Bg() const {
        return engine::ColorUtility::ToHex6(row->bgGradient.Get()->Vertex2());
    }
    engine::AudioSource* Music() { return controller->GetMusicAudioSource(); }

    // The row, the pack and the songs hold addresses of these members, so they must not be
    // replaced during a test.
    Game::CurrencySystem currency;
    Game::SongSaveDataManager library;
    Game::MainGamePlayData run;
    RuntimePackData pack;
    UI_SongItem* row = nullptr;
};

TEST_F(SongItemTest, TheBestScoreIsShownRoundedUpAndOnlyAWholeHundredThousandIsAFullScore) {
    struct Case {
        float best;
        const char* shown;
        bool fullScore;
    };
    // The score is rounded up and then capped: 99999.2 becomes 100000, 12.01 becomes 13 and 250000
    // is held at 100000. The mark goes by the rounded value, which is why 99999.2 earns it and
    // 99999.0 does not.
    const Case cases[] = {{99999.2f, "100000", true},  {99999.0f, "99999", false},
                          {0.0f, "0", false},          {12.01f, "13", false},
                          {100000.0f, "100000", true}, {250000.0f, "100000", true}};
    for (const auto& c : cases) {
        Song(SongPackType::A, 0)->score = c.best;
        Hold(Song(SongPackType::A, 0));
        EXPECT_EQ(row->score.Get()->text(), c.shown) << c.best;
        EXPECT_EQ(Active(row->fullScoreImg), c.fullScore) << c.best;
    }
}

TEST_F(SongItemTest, ThePriceTurnsRedWhileTheCoinsAreShortOfIt) {
    auto* hard = Song(SongPackType::C, 0);
    // A song of C costs 300 and one of A 200, so 299 is one coin short, while exactly 300 is
    // enough.
    SetCoins(299);
    Hold(hard);
    EXPECT_EQ(row->coinBtnText.Get()->text(), "<color=#E52400><sprite=0>300</color>");
    SetCoins(300);
    row->RefreshView();
    EXPECT_EQ(row->coinBtnText.Get()->text(), "<sprite=0>300");
    SetCoins(0);
    Hold(Song(SongPackType::A, 0));
    EXPECT_EQ(row->coinBtnText.Get()->text(), "<color=#E52400><sprite=0>200</color>");
}

TEST_F(SongItemTest, TheMarksTitleAndDifficultyColoursFollowTheSong) {
    auto* hard = Song(SongPackType::C, 1);
    hard->isUnlockByDefault = true;
    hard->isFullCombo = true;
    Hold(hard);
    EXPECT_EQ(row->title.Get()->text(), "Title S21");
    EXPECT_TRUE(Active(row->fullComboImg));
    EXPECT_TRUE(Active(row->isNew));
    EXPECT_FALSE(Active(row->badge));
    // The label's font prefix, then the difficulty's name.
    const std::string tag = row->hardTypeText.Get()->text();
    // The prefix has six characters and the ending five, so the font's name in between is left
    // open.
    EXPECT_EQ(tag.substr(0, 6), "<font=");
    EXPECT_EQ(tag.substr(tag.size() - 5), ">Hard");
    EXPECT_EQ(engine::ColorUtility::ToHex6(row->hardTypeTextBG.Get()->color()), "FF0000");
    EXPECT_EQ(engine::ColorUtility::ToHex6(row->hardTypeTipGradient.Get()->Vertex2()), "800000");
    // The preview look is prepared on the row at the refresh, before a preview has been asked for.
    EXPECT_EQ(engine::ColorUtility::ToHex6(row->bgGradient_PreviewSong.Vertext2), "FF0000");
    // Nothing loaded yet: the placeholder shows over an invisible cover.
    EXPECT_TRUE(Active(row->loading));
    EXPECT_EQ(row->cover.Get()->color().a, 0.0f);
}

TEST_F(SongItemTest, PlayStartsASongListRunAndClearsTheNewMark) {
    auto* song = Song(SongPackType::A, 1);
    song->isUnlockByDefault = true;
    Hold(song);
    ASSERT_TRUE(Active(row->isNew));
    row->playBtn.Get()->onClick().Invoke();
    // The run's song is held in a static, so it is read through the class while the battle flag is
    // read from this run.
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, song);
    EXPECT_FALSE(run.IsLastPlayBattle);
    EXPECT_FALSE(song->isNew);
    // The cleared mark must also reach the saved data under the song's id, or the song would be
    // new again after a restart.
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S01.isNew"), "__bool.False");
    // The row shows it without the mark from its next refresh on.
    row->RefreshView();
    EXPECT_FALSE(Active(row->isNew));
}

TEST_F(SongItemTest, APreviewOfAnUnloadedSongLoadsAndPlaysAndASecondPressStopsIt) {
    auto* song = Song(SongPackType::A, 0);
    song->isUnlockByDefault = true;
    song->previewTime = 12;
    Hold(song);
    ASSERT_FALSE(song->HasSong());
    row->previewBtn.Get()->onClick().Invoke();
    // The press only starts the load here, so nothing can be playing yet.
    EXPECT_FALSE(Music()->isPlaying());
    Frames(30);  // the load waits at least 0.25 s
    ASSERT_TRUE(song->HasSong());
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(Music()->clip(), song->song());
    EXPECT_EQ(Bg(), "00FF00") << "the preview look of difficulty A";
    // Listening to a preview clears the new mark just as playing does.
    EXPECT_FALSE(song->isNew);
    row->previewBtn.Get()->onClick().Invoke();
    Frames(1);
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_EQ(controller->lastPreview, nullptr);
    EXPECT_EQ(Bg(), "202020") << "back to the default look";
}

TEST_F(SongItemTest, APreviewWhoseAudioArrivesAfterTheRowGotAnotherSongStartsNothing) {
    auto* first = Song(SongPackType::A, 0);
    auto* second = Song(SongPackType::A, 1);
    first->isUnlockByDefault = second->isUnlockByDefault = true;
    Hold(first);
    row->previewBtn.Get()->onClick().Invoke();
    // The row changes songs while the load for the first is still under way, so the arriving audio
    // no longer belongs to the song it shows.
    Hold(second);  // the list was rebuilt while the audio loaded
    Frames(30);
    ASSERT_TRUE(first->HasSong());
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_EQ(controller->lastPreview, nullptr);
    EXPECT_FALSE(second->HasSong());
    // 000000 is the colour before either look was applied: the preview look of A would read
    // 00FF00, and the default look put back after a preview 202020.
    EXPECT_EQ(Bg(), "000000") << "the row never took the preview look";
}

TEST_F(SongItemTest, ACoinUnlockStartsTheRunAndADeclinedAdStartsNothing) {
    auto* locked = Song(SongPackType::A, 1);
    locked->isLicenseValid = false;
    Hold(locked);
    ASSERT_FALSE(locked->IsSongAvailableOnList());
    game_test::FakeAds().SetAnswer(Answer::Declined);
    row->unlockBtn.Get()->onClick().Invoke();
    // Gives the ad's answer time to arrive, so that the checks below do not pass merely for being
    // early.
    Frames(90);
    EXPECT_FALSE(locked->IsSongAvailableOnList());
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, nullptr);
    // Exactly the price of an A song, so the purchase must bring the purse to 0. No frame is
    // stepped after the press: purchase and run start happen within the click.
    SetCoins(200);
    row->unlockCoinBtn.Get()->onClick().Invoke();
    EXPECT_TRUE(locked->isCoinPurchased);
    EXPECT_EQ(currency.GetCurrency(Currency::Type::Coin)->amount, 0);
    EXPECT_EQ(Game::MainGamePlayData::currentSongData, locked);
}

TEST_F(SongItemTest, ARowWithoutASongSaysSoAndDrawsNothing) {
    row->songData = nullptr;
    // A marker text: if the refresh wrote to the score before noticing the missing song, it would
    // be gone.
    row->score.Get()->SetText("kept");
    row->RefreshView();
    EXPECT_TRUE(log.sink->Contains("No song Data", engine::LogLevel::Error));
    EXPECT_EQ(row->score.Get()->text(), "kept");
}

}  // namespace
