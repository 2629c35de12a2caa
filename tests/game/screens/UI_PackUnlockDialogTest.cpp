/*
 * Opens the unlock dialog over the home page and checks its look, its cover flow with audio
 * previews, and what its confirm and close buttons lead to. The fixture prepares the pack rock
 * with covers and audio; tests that need a certain lock state set its licence, method and price
 * before calling Open. A cover click goes through the flow's context and scroller and ends as
 * audio->lastPreview. A confirm shows its outcome in library->songListStatus, in events and in the
 * pages that are still live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackFixture.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_CoverFlowItem.h"
#include "game/screens/UI_CoverFlowScrollView.h"
#include "game/screens/UI_MessageBubble.h"

namespace game_test {
namespace {

using Game::UI_CoverFlowItem;
using Game::UI_PackUnlockDialog;

// The dialog over the home page for a pack of four songs (two in A, two in C), each with its
// audio loaded.
class PackUnlockTest : public PackScreensTest {
  protected:
    // The base set-up runs first because the packs go into what it prepares. Pack_01_EDM is added
    // first and is the selection that the failed unlocks are later checked against.
    void SetUp() override {
        PackScreensTest::SetUp();
        AddPack("Pack_01_EDM", {Type::A, Type::B});
        rock = AddPack("Rock", {Type::A, Type::C});
        GiveCover(*rock, {0.2f, 0.8f, 0.3f, 1});
        for (auto* song : Songs()) {
            // Clips are stored in the order of Songs(), so clips[1] is the audio of the song at
            // flow index 1.
            clips.push_back(GiveAudio(*song));
            GiveCover(*song, {0.9f, 0.2f, 0.2f, 1});
        }
    }
    // The pack's songs in the flow's order: A's, then C's.
    std::vector<Game::RuntimeSongData*> Songs() const {
        // auto makes a copy of A's songs, so appending C's leaves the pack's own group untouched.
        auto songs = rock->GetGroup(Type::A)->songDatas;
        for (auto* s : rock->GetGroup(Type::C)->songDatas) songs.push_back(s);
        return songs;
    }
    // An ASSERT needs a function that returns void, and a failing one leaves only this helper: the
    // calling test carries on.
    void Open(Game::RuntimePackData* pack) {
        UI_PackUnlockDialog::Show(pack, 0);
        Settle();
        ASSERT_TRUE(Live(UI_PackUnlockDialog::kPage));
    }
    Game::UI_CoverFlowScrollView* Flow() const { return Dialog()->scrollView.Get(); }
    // Looks for a Text on the component's own object. A null component or an object without a Text
    // gives "(no label)", so a failed comparison prints something readable.
    static std::string LabelOf(engine::Component* c) {
        auto* t = c ? c->gameObject()->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "(no label)";
    }
    // Null when the flow has no cell for the index or the cell is of another type, so callers
    // check it before use.
    UI_CoverFlowItem* CellOf(int index) const {
        return dynamic_cast<UI_CoverFlowItem*>(Flow()->CellForIndex(index));
    }

    Game::RuntimePackData* rock = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

// Nine ads of the ten needed give the label (9/10) and a slider value of 9 / 10 = 0.9. A locked
// pack of method Coin offers both ways in, so both buttons show.
TEST_F(PackUnlockTest, NineWatchedAdsReadNineOfTenWithTheSliderAtNineTenths) {
    rock->isLicenseValid = false;  // locked
    rock->unlockMethod = Game::SongPackUnlockMethod::Coin;
    rock->unlockPrice = 300;
    rock->watchAdCount = 9;
    Open(rock);
    auto* dialog = Dialog();
    EXPECT_NE(LabelOf(dialog->ad.Get()).find("(9/10)"), std::string::npos)
        << LabelOf(dialog->ad.Get());
    ASSERT_NE(dialog->adSlider.Get(), nullptr);
    EXPECT_FLOAT_EQ(dialog->adSlider->value(), 0.9f);
    EXPECT_TRUE(dialog->adBtn->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->confirmBtn->gameObject()->activeSelf());
    EXPECT_EQ(LabelOf(dialog->title.Get()), "Unlock the pack");
    EXPECT_EQ(LabelOf(dialog->describe.Get()), "SongPack/Rock")
        << "the name term, which the table lacks";
}

// Three openings in a row, each after a change to the same pack, so whatever one look hides or
// renames must be put right by the next.
TEST_F(PackUnlockTest, APackOfAnotherMethodHidesTheAdButtonAndAnUnlockedOneTakesTheListeningLook) {
    rock->isLicenseValid = false;
    rock->unlockMethod = Game::SongPackUnlockMethod::SongId;
    Open(rock);
    EXPECT_FALSE(Dialog()->adBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Dialog()->confirmBtn->gameObject()->activeSelf());
    // The dialog has to be gone before the next Open, since a Show while it is live changes
    // nothing.
    UI_PackUnlockDialog::Close();
    Settle();
    rock->isLicenseValid = true;
    Open(rock);
    EXPECT_EQ(LabelOf(Dialog()->title.Get()), "Listen to the pack");
    EXPECT_FALSE(Dialog()->confirmBtn->gameObject()->activeSelf());
    UI_PackUnlockDialog::Close();
    Settle();
    // Locked again and of method Coin: the recorded look brings both buttons back.
    rock->isLicenseValid = false;
    rock->unlockMethod = Game::SongPackUnlockMethod::Coin;
    Open(rock);
    EXPECT_TRUE(Dialog()->confirmBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Dialog()->adBtn->gameObject()->activeSelf());
}

TEST_F(PackUnlockTest, TheFlowHoldsEverySongOfThePackInGroupOrderAndPreviewsTheFirstOnceShown) {
    Open(rock);
    ASSERT_NE(Flow(), nullptr);
    // Compares the song pointers in order: two of A, then two of C.
    EXPECT_EQ(Flow()->items(), Songs());
    EXPECT_EQ(Flow()->context().SelectedIndex, 0);
    // Nobody has clicked yet, so this preview comes from the opening itself.
    EXPECT_EQ(audio->lastPreview, clips[0]);
}

TEST_F(PackUnlockTest, TheSelectedCoverPreviewsAtOnceAnotherScrollsForAThirdOfASecondFirst) {
    Open(rock);
    // Opening has already previewed song 0. Without this stop the check after the click would pass
    // on that old preview.
    audio->StopPreviewMusic();
    ASSERT_EQ(audio->lastPreview, nullptr);
    // The selected cover: at once.
    Flow()->context().OnCellClicked(0);
    ui.StepFrames(1);
    EXPECT_EQ(audio->lastPreview, clips[0]);
    // Another one: selected at once, previewed when the scroll of 0.35 s arrives.
    Flow()->context().OnCellClicked(1);
    EXPECT_EQ(Flow()->context().SelectedIndex, 1);
    // At 0.25 s the scroll is still under way: the position lies between the two covers and the
    // old preview is still the last one.
    ui.StepSeconds(0.25f);
    EXPECT_EQ(audio->lastPreview, clips[0]);
    EXPECT_GT(Flow()->scroller()->position(), 0.0f);
    EXPECT_LT(Flow()->scroller()->position(), 1.0f);
    // This makes 0.45 s in all, past the scroll's 0.35 s, so the position is exactly 1 and song 1
    // is previewed.
    ui.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Flow()->scroller()->position(), 1.0f);
    EXPECT_EQ(audio->lastPreview, clips[1]);
}

TEST_F(PackUnlockTest, CellsDrawOverTheirNeighboursTheNearerTheyAreToTheCentre) {
    Open(rock);
    auto* cell = CellOf(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->canvas.Get(), nullptr);
    // The expected orders fit 9990 plus ten times the distance to the nearer end, rounded down.
    // 0.72 is 0.28 from the end, which gives 2.8 and so 9992; the centre at 0.5 gives the highest,
    // 9995, and both ends give 9990.
    const std::vector<std::pair<float, int>> cases = {{0.95f, 9990}, {0.45f, 9994}, {0.5f, 9995},
                                                      {0.0f, 9990},  {1.0f, 9990},  {0.72f, 9992}};
    for (const auto& [position, order] : cases) {
        SCOPED_TRACE(position);
        // Positions are set straight on the cell, so the scroller plays no part in the result.
        cell->UpdatePosition(position);
        EXPECT_EQ(cell->canvas->sortingOrder(), order);
        EXPECT_FLOAT_EQ(cell->currentPosition, position);
    }
}

TEST_F(PackUnlockTest, TheListShowingBGivesTapeBWithCAndABehind) {
    // Set before Open, because the dialog takes its tapes from the list's difficulty. The two
    // behind follow in the cycle B, C, A, and B is in front even though this pack has no B.
    List()->packListCurrentSongPackType = Type::B;
    Open(rock);
    EXPECT_EQ(Dialog()->tapeView->m_sprite, "UI/Difficulty/tape_cover_B");
    EXPECT_EQ(Dialog()->tapeViewBehind->m_sprite, "UI/Difficulty/tape_cover_C");
    EXPECT_EQ(Dialog()->tapeViewBehind2->m_sprite, "UI/Difficulty/tape_cover_A");
}

TEST_F(PackUnlockTest, ASecondOpenWhileTheDialogIsLiveChangesNothing) {
    Open(rock);
    auto* edm = library->GetPackData("Pack_01_EDM");
    // Another pack and another number are passed, so a second Show that took effect would be
    // visible in the pack, the label, the songs or the index.
    UI_PackUnlockDialog::Show(edm, 1);
    Settle();
    EXPECT_EQ(Dialog()->packData, rock);
    EXPECT_EQ(LabelOf(Dialog()->describe.Get()), "SongPack/Rock")
        << "the name term, which the table lacks";
    EXPECT_EQ(Flow()->items(), Songs());
    EXPECT_EQ(Flow()->context().SelectedIndex, 0);
}

TEST_F(PackUnlockTest, PreviewingWithoutACellForTheIndexLogsAndPlaysNothing) {
    Open(rock);
    audio->StopPreviewMusic();
    log.sink->Clear();
    // An index outside the songs, either side.
    for (int index : {4, 7, -1}) {
        SCOPED_TRACE(index);
        Flow()->TryPreview(index);
        ui.StepFrames(1);
        EXPECT_EQ(audio->lastPreview, nullptr);
    }
    // One warning for each of the three indexes; the log was cleared after the opening, so nothing
    // else is counted.
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Warning).size(), 3u);
    // No songs, so no cells in view: still nothing plays.
    log.sink->Clear();
    Flow()->UpdateData({});
    // Index 0 was valid until the songs were taken away, so the missing cell alone is what stops
    // the preview.
    Flow()->TryPreview(0);
    ui.StepFrames(1);
    EXPECT_EQ(audio->lastPreview, nullptr);
    // The count is asserted because the next line reads the first message, which has to exist.
    ASSERT_EQ(log.sink->Messages(engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.sink->Messages(engine::LogLevel::Warning)[0].find("nothing is previewed"),
              std::string::npos);
}

// A song whose audio file is not there: the preview asks for it once and plays nothing; a cell
// handed another song before its load ends previews nothing either.
TEST_F(PackUnlockTest, APreviewWhoseAudioDoesNotComeOrComesForAnotherSongPlaysNothing) {
    Open(rock);
    audio->StopPreviewMusic();
    auto* song = Songs()[0];
    // Drops the audio given in the set-up and points the path at no file, so the preview has to
    // try a load and see it fail.
    song->song(nullptr);
    song->songPath = "audio/none.ogg";
    log.sink->Clear();
    auto* cell = CellOf(0);
    ASSERT_NE(cell, nullptr);
    cell->PreviewSong();
    Settle(2.0f);
    EXPECT_EQ(audio->lastPreview, nullptr);
    int said = 0;
    for (const auto& m : log.sink->Messages(engine::LogLevel::Error))
        if (m.find("none.ogg") != std::string::npos) ++said;
    // Exactly one message shows that the load was tried and was not repeated after it failed.
    EXPECT_EQ(said, 1);
    // Given song 1 while song 0 loads: when the load ends, song 0's audio is there but the cell
    // shows song 1.
    cell->PreviewSong();
    // The audio arrives by hand during the load, so once the load ends only the change of song can
    // keep it from playing.
    clips[0] = GiveAudio(*song);
    cell->UpdateContent(Songs()[1]);
    Settle(2.0f);
    // Neither clip plays: song 0's no longer belongs to the cell, and song 1's was not asked for.
    EXPECT_EQ(audio->lastPreview, nullptr);
}

TEST_F(PackUnlockTest, AShortCoinUnlockKeepsTheDialogAndTheCloseButtonLeavesIt) {
    rock->isLicenseValid = false;
    rock->unlockMethod = Game::SongPackUnlockMethod::Coin;
    rock->unlockPrice = 300;
    Open(rock);
    // This test gives the pack no coins, so the price of 300 is not taken: the dialog stays and
    // the selection does not move.
    Dialog()->confirmBtn->onClick().Invoke();
    Settle();
    EXPECT_TRUE(Live(UI_PackUnlockDialog::kPage));
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_01_EDM");
    Dialog()->closeBtn->onClick().Invoke();
    Settle();
    EXPECT_FALSE(Live(UI_PackUnlockDialog::kPage));
    EXPECT_EQ(audio->lastPreview, nullptr) << "closing stops the preview";
}

// A coin unlock that takes its price: the dialog and the list leave, the pack is selected in the
// list's difficulty and the unlock is logged. (Coin packs read as unlocked once their licence is
// valid; the confirm calls the unlock whatever the pack reads.)
TEST_F(PackUnlockTest, ACoinUnlockThatTakesItsPriceSelectsThePackAndClosesDialogAndList) {
    Game::CurrencySystem coins;
    Game::Currency coin;
    coin.type = Game::Currency::Type::Coin;
    coins.datas.push_back(coin);
    coins.Init();
    // The amount is set once Init has run and GetCurrency can find the coin: 500 less the price of
    // 300 leaves the 200 expected below.
    coins.GetCurrency(Game::Currency::Type::Coin)->amount = 500;
    rock->currencySystem = &coins;
    rock->unlockMethod = Game::SongPackUnlockMethod::Coin;
    rock->unlockPrice = 300;
    // The difficulty is set against the pack selected so far, which has C here.
    Select("Rock", Type::A);
    OpenList();
    List()->SwitchPackListSongPackType(Type::C);
    Open(rock);
    // Cleared just before the click, so an UnlockPack found afterwards comes from this confirm.
    events.clear();
    Dialog()->confirmBtn->onClick().Invoke();
    // Payment, selection and log are checked before Settle because the click does them at once;
    // only the pages need time to leave.
    EXPECT_EQ(coins.GetCurrency(Game::Currency::Type::Coin)->amount, 200);
    EXPECT_EQ(library->songListStatus->currentPackId, "Rock");
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::C);
    bool logged = false;
    for (const auto& [name, parameters] : events) {
        if (name != "UnlockPack") continue;
        logged = true;
        ASSERT_EQ(parameters.size(), 2u);
        EXPECT_EQ(parameters[0].first, "PackID");
        // any_cast throws unless the stored type is exactly std::string, so the parameter's type
        // is tested along with its value.
        EXPECT_EQ(std::any_cast<std::string>(parameters[0].second), "Rock");
        EXPECT_EQ(std::any_cast<std::string>(parameters[1].second), "Coin");
    }
    EXPECT_TRUE(logged);
    Settle();
    EXPECT_FALSE(Live(UI_PackUnlockDialog::kPage));
    EXPECT_FALSE(Live(Game::PageNames::kPackList));
    // The pack points at the local coins, so the pointer is cleared before they are destroyed.
    rock->currencySystem = nullptr;
}

// A pack of method SongId is not unlocked by the confirm: a message bubble comes up over the
// dialog, and neither the selection nor the log records an unlock.
TEST_F(PackUnlockTest, APackUnlockedByASongPointsAtTheDialogAndKeepsIt) {
    rock->isLicenseValid = false;
    rock->unlockMethod = Game::SongPackUnlockMethod::SongId;
    Open(rock);
    Dialog()->confirmBtn->onClick().Invoke();
    Settle(0.5f);
    EXPECT_TRUE(Live(Game::PageNames::kMessageBubble));
    EXPECT_TRUE(Live(UI_PackUnlockDialog::kPage));
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_01_EDM");
    // The test for empty comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(events.empty() || events.back().first != "UnlockPack");
}

}  // namespace
}  // namespace game_test
