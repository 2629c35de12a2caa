/*
 * Drives the skin page through simulated taps and frames and checks what the player sees against
 * the stored skin state. A typical test sets skin flags or coins, opens the page, taps an item, a
 * tab or the draw button, lets frames run, and then compares separate records: the item's toggle
 * and hints, the skin on the preview, and the worn set in playerStatus. These are kept apart
 * because a locked skin can be tried on without being worn. Flags and coins are picked up when the
 * page opens, so tests that vary them leave the page and open it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinPageFixture.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "game/FakeAdManager.h"
#include "game/screens/SkinPageTerms.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_TabControl.h"

namespace game_test {
namespace {

using Game::SkinKind;
using Answer = engine::OfflineAdProvider::Answer;

// The head and the board are put on before the page opens, while the body is left alone, so the
// default BodyPaint_00 must come up marked as well. Body and board are checked without showing
// their tabs, since the opening has to mark all three kinds.
TEST_F(SkinPageTest, OpeningThePageTogglesAndMarksTheWornSkinOfEachKind) {
    Skin(SkinKind::Head, "Head_02")->isUnlock = true;
    Skin(SkinKind::BoardPaint, "BoardPaint_01")->isUnlock = true;
    skins->SetHead("Head_02");
    skins->SetBoard("BoardPaint_01");
    OpenPage();
    struct Case {
        SkinKind kind;
        std::string worn;
        std::vector<std::string> others;
    };
    for (const auto& c :
         {Case{SkinKind::Head, "Head_02", {"Head_00", "Head_01", "Head_03", "Head_VIP"}},
          Case{SkinKind::BodyPaint, "BodyPaint_00", {"BodyPaint_01", "BodyPaint_02"}},
          Case{SkinKind::BoardPaint,
               "BoardPaint_01",
               {"BoardPaint_00", "BoardPaint_02", "BoardPaint_TV"}}}) {
        SCOPED_TRACE(c.worn);
        auto* worn = Item(c.worn);
        ASSERT_NE(worn, nullptr);
        EXPECT_TRUE(IsOn(c.worn));
        EXPECT_TRUE(worn->selectHint.Get()->activeSelf());
        EXPECT_TRUE(worn->selectHintEquip.Get()->activeSelf());
        EXPECT_FALSE(worn->selectHintPreview.Get()->activeSelf());
        for (const auto& id : c.others) {
            EXPECT_FALSE(IsOn(id)) << id;
            EXPECT_FALSE(Item(id)->selectHint.Get()->activeSelf()) << id;
        }
    }
    // Opening puts nothing on: the worn set is as it was.
    EXPECT_EQ(skins->playerStatus->CurrentHead(), "Head_02");
    EXPECT_EQ(skins->playerStatus->CurrentBoard(), "BoardPaint_01");
}

TEST_F(SkinPageTest, TheHeadListShowsOnlyHeadsAndEachTabShowsItsOwnKind) {
    OpenPage();
    struct Case {
        int tab;
        const char* shown;
        std::vector<const char*> hidden;
    };
    // The head tab comes last because the page opens on it: reached from the board tab, its list
    // has to be switched on again instead of just being found active.
    for (const auto& c :
         {Case{1, "Bodies", {"Heads", "Boards"}}, Case{2, "Boards", {"Heads", "Bodies"}},
          Case{0, "Heads", {"Bodies", "Boards"}}}) {
        SCOPED_TRACE(c.shown);
        const std::string tab = std::string("Panel/Tabs/") + (c.tab == 0   ? "Head"
                                                              : c.tab == 1 ? "Body"
                                                                           : "Board");
        ASSERT_TRUE(ui.Tap("Skin", "Skin", tab));
        ui.StepFrames(2);
        EXPECT_EQ(static_cast<int>(list->currentListStatus), c.tab);
        // activeInHierarchy takes the parents into account, so a list that is active itself but
        // sits under a switched-off object would not pass as shown.
        EXPECT_TRUE(ui.Find("Skin", "Skin", std::string("Panel/Scroll/Viewport/") + c.shown)
                        ->activeInHierarchy());
        for (const char* other : c.hidden)
            EXPECT_FALSE(ui.Find("Skin", "Skin", std::string("Panel/Scroll/Viewport/") + other)
                             ->activeInHierarchy());
    }
}

TEST_F(SkinPageTest, ATappedLockedHeadIsTriedOnWithItsHintsAndTheWatchAdButton) {
    OpenPage();
    // The first visit's lesson is up and lets the tap through to the list.
    ASSERT_TRUE(Live("Tutorial_Skin"));
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_03")));
    ui.StepFrames(2);
    auto* item = Item("Head_03");
    EXPECT_TRUE(IsOn("Head_03"));
    EXPECT_FALSE(IsOn("Head_00"));
    // Trying on moves the toggle and the preview to Head_03 but leaves playerStatus alone. That
    // split is what gives the page a worn head to go back to later.
    EXPECT_EQ(preview->currentShownHead, "Head_03");
    // Only tried on: the worn set keeps the default.
    EXPECT_EQ(skins->playerStatus->CurrentHead(), "Head_00");
    EXPECT_TRUE(Active(item->selectHint));
    EXPECT_TRUE(Active(item->selectHintPreview));
    EXPECT_FALSE(Active(item->selectHintEquip));
    EXPECT_TRUE(Active(item->watchAdBtn));
    EXPECT_TRUE(Active(item->lockedView));
    // The label counts the ads watched out of those needed.
    auto* label = item->watchAdBtn.Get()->Find("Label")->GetComponent<engine::Text>();
    // Searches for the count instead of comparing the whole label, so the test does not depend on
    // the text around it.
    EXPECT_NE(label->text().find("0/3"), std::string::npos) << label->text();
}

TEST_F(SkinPageTest, OnlySuccessfulAdsCountOnTheItemAndTheButtonStaysOnceOneWasWatched) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_03")));
    ui.StepFrames(2);
    auto* item = Item("Head_03");
    auto* skin = Skin(SkinKind::Head, "Head_03");
    // Reads the text anew at each call, because the label changes once an ad has counted.
    const auto label = [&] {
        return item->watchAdBtn.Get()->Find("Label")->GetComponent<engine::Text>()->text();
    };
    struct Case {
        Answer answer;
        int watched;
    };
    // The cases share one skin, so the count runs on: the declined and the failed ad leave it at
    // 0, the success makes it 1, and the last refusal must leave that 1 standing instead of
    // clearing it.
    for (const auto& c : {Case{Answer::Declined, 0}, Case{Answer::Faild, 0},
                          Case{Answer::Success, 1}, Case{Answer::Declined, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The answer has to be in place before the tap that asks for the ad.
        FakeAds().SetAnswer(c.answer);
        ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_03") + "/WatchAd"));
        Settle();
        EXPECT_EQ(skin->watchAdTimes, c.watched);
        EXPECT_NE(label().find(std::to_string(c.watched) + "/3"), std::string::npos) << label();
        // The slider holds the share of the needed ads, so one of three gives about 0.3333; the
        // tolerance absorbs float rounding.
        EXPECT_NEAR(item->adSlider.Get()->value(), c.watched / 3.0f, 1e-4f);
        EXPECT_FALSE(skin->IsUnlock());
    }
    // Selecting another head keeps the button of a skin with an ad watched, not of one without.
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_01")));
    ui.StepFrames(2);
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_00")));
    ui.StepFrames(2);
    EXPECT_TRUE(Active(item->watchAdBtn));
    EXPECT_FALSE(Active(Item("Head_01")->watchAdBtn));
}

TEST_F(SkinPageTest, TheThirdAdOwnsTheSkinWhichIsWornWhenItsOverlayCloses) {
    auto* skin = Skin(SkinKind::Head, "Head_02");
    // Two of the three ads are already counted, so a single success completes the skin. As the
    // count is set before the page opens, the button also shows without the item being selected,
    // which is checked before the tap.
    skin->watchAdTimes = 2;
    OpenPage();
    auto* item = Item("Head_02");
    EXPECT_TRUE(Active(item->watchAdBtn));
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_02")));
    ui.StepFrames(2);
    FakeAds().SetAnswer(Answer::Success);
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_02") + "/WatchAd"));
    engine::GameObject* tapTarget = nullptr;
    // Steps frame by frame until the reward overlay waits for its closing tap. The loop gives up
    // after about 160 frames (8 / 0.05), so an overlay that does not get there fails the ASSERT
    // below instead of hanging the test.
    for (float t = 0; t < 8 && !tapTarget; t += 0.05f) {
        ui.StepFrames(1);
        tapTarget = Game::UI_GetReward::WaitingTapTarget();
    }
    ASSERT_NE(tapTarget, nullptr);
    // Ownership arrives with the ad's answer and is checked while the overlay is still up; the
    // worn set is read after the closing tap.
    EXPECT_TRUE(skin->IsUnlock());
    // Refreshed at the answer: the lock and the button are gone, the worn band shows.
    EXPECT_FALSE(Active(item->lockedView));
    EXPECT_FALSE(Active(item->watchAdBtn));
    EXPECT_TRUE(Active(item->selectHintEquip));
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*tapTarget));
    Settle();
    EXPECT_EQ(skins->playerStatus->CurrentHead(), "Head_02");
}

TEST_F(SkinPageTest, ChangingTabPutsTheWornHeadBackOnThePreview) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_01")));
    ui.StepFrames(2);
    // Guards the final check: Head_00 is the default, so without proof that the preview had moved
    // to Head_01 the test could pass with no change at all.
    ASSERT_EQ(preview->currentShownHead, "Head_01");
    ASSERT_TRUE(ui.Tap("Skin", "Skin", "Panel/Tabs/Body"));
    ui.StepFrames(2);
    EXPECT_EQ(preview->currentShownHead, "Head_00");
}

TEST_F(SkinPageTest, LeavingThePagePutsTheWornHeadBackOnThePreview) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_01")));
    ui.StepFrames(2);
    ASSERT_EQ(preview->currentShownHead, "Head_01");
    // Leaving by navigation has to undo the try-on just as a change of tab does.
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    EXPECT_EQ(preview->currentShownHead, "Head_00");
    EXPECT_EQ(skins->playerStatus->CurrentHead(), "Head_00");
}

TEST_F(SkinPageTest, OpeningThePageAgainSelectsTheWornSkinsNotTheOneTriedOnBefore) {
    auto* drawn = Skin(SkinKind::Head, "Head_02");
    drawn->isUnlock = true;
    OpenPage();
    // Leaves the selection on Head_03, the stale state that the second opening must replace.
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_03")));
    ui.StepFrames(2);
    ASSERT_TRUE(nav->GoToPage("SongList_Full"));
    Settle();
    // Worn elsewhere meanwhile (as the draw's offer does), still new.
    skins->SetHead("Head_02");
    // Wearing a skin through SetHead leaves the new mark alone. Were the mark already gone here,
    // the later check of isNew would say nothing about the opening.
    ASSERT_TRUE(drawn->isNew);
    OpenPage();
    EXPECT_TRUE(IsOn("Head_02"));
    EXPECT_FALSE(IsOn("Head_03"));
    EXPECT_FALSE(IsOn("Head_00"));
    EXPECT_TRUE(Active(Item("Head_02")->selectHintEquip));
    EXPECT_FALSE(Active(Item("Head_03")->selectHint));
    EXPECT_FALSE(Active(Item("Head_03")->watchAdBtn));
    // Nothing was put on by the opening: the new mark stays until the player picks the skin.
    EXPECT_TRUE(drawn->isNew);
    EXPECT_EQ(preview->currentShownHead, "Head_02");
    // The item still answers a tap afterwards.
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::Head, "Head_01")));
    ui.StepFrames(2);
    EXPECT_EQ(preview->currentShownHead, "Head_01");
}

TEST_F(SkinPageTest, ATappedOwnedSkinIsWornAndLosesItsNewMark) {
    auto* skin = Skin(SkinKind::BodyPaint, "BodyPaint_02");
    skin->isUnlock = true;
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", "Panel/Tabs/Body"));
    ui.StepFrames(2);
    auto* item = Item("BodyPaint_02");
    // The mark must be showing before the tap, or its absence afterwards would prove nothing.
    ASSERT_TRUE(Active(item->isNew));
    ASSERT_TRUE(ui.Tap("Skin", "Skin", ItemPath(SkinKind::BodyPaint, "BodyPaint_02")));
    ui.StepFrames(2);
    // Unlike a tap on a locked skin, this one writes the worn set. The new mark goes from the data
    // and from the item, which are checked separately because the item has its own object for it.
    EXPECT_EQ(skins->playerStatus->CurrentBody(), "BodyPaint_02");
    EXPECT_FALSE(skin->isNew);
    EXPECT_FALSE(Active(item->isNew));
    EXPECT_TRUE(Active(item->selectHintEquip));
    EXPECT_FALSE(Active(item->watchAdBtn));
}

TEST_F(SkinPageTest, WithEveryCountedSkinUnlockedTheDrawButtonIsSoldOutAndCannotBePressed) {
    // These three heads are all it takes to sell out the kind: Head_00 is the default and Head_VIP
    // is left untouched, yet neither keeps the button open.
    for (const char* id : {"Head_01", "Head_02", "Head_03"})
        Skin(SkinKind::Head, id)->isUnlock = true;
    OpenPage();
    auto* button = GachaButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable());
    // The first comparison ties the label to its term, the second to the English text, which the
    // first alone would not pin down.
    EXPECT_EQ(GachaLabel(), engine::LocalizationManager::GetTranslation("Purchase/SoldOut"));
    EXPECT_EQ(GachaLabel(), "Sold out");
    EXPECT_FALSE(NotifyShown());
    // Another kind with skins left to draw can be pressed again.
    ASSERT_TRUE(ui.Tap("Skin", "Skin", "Panel/Tabs/Board"));
    ui.StepFrames(2);
    // The tabs share this one button, so the disabled state set for the sold-out heads has to be
    // lifted when the kind changes.
    EXPECT_TRUE(button->interactable());
}

TEST_F(SkinPageTest, ASkinOwnedOnlyThroughAdsLeavesTheKindDrawable) {
    Skin(SkinKind::Head, "Head_01")->isUnlock = true;
    Skin(SkinKind::Head, "Head_02")->isUnlock = true;
    auto* byAds = Skin(SkinKind::Head, "Head_03");
    // Reaching requireAdTimes makes IsUnlock() true without this test setting the isUnlock flag.
    // Head_01 and Head_02 have the flag and Head_03 does not, so the kind still has something to
    // draw although the player already owns it.
    byAds->watchAdTimes = byAds->requireAdTimes;
    ASSERT_TRUE(byAds->IsUnlock());
    OpenPage();
    EXPECT_TRUE(GachaButton()->interactable());
    EXPECT_NE(GachaLabel(), "Sold out");
}

TEST_F(SkinPageTest, TheDrawButtonShowsTheFreeDrawWithItsMarkAndThenThePrice) {
    struct Case {
        std::vector<std::string> owned;
        int32_t coins;
        std::string label;
        bool notify;
    };
    const std::string draw = "Draw ";
    // The price follows the number of heads unlocked by flag: none makes the draw free, one makes
    // it 100 and two make it 200. The price turns red when the coins are below it, so 100 coins
    // against 100 stay plain, 99 turn red and 150 fall short of 200. The free draw stays plain
    // even with 0 coins, and the mark goes with the free draw.
    for (const auto& c : {
             Case{{}, 500, draw + "<sprite=0>Free!", true},
             Case{{}, 0, draw + "<sprite=0>Free!", true},
             Case{{"Head_01"}, 500, draw + "<sprite=0>100", false},
             Case{{"Head_01"}, 100, draw + "<sprite=0>100", false},
             Case{{"Head_01"}, 99, draw + "<color=#E52400><sprite=0>100</color>", false},
             Case{
                 {"Head_01", "Head_02"}, 150, draw + "<color=#E52400><sprite=0>200</color>", false},
         }) {
        SCOPED_TRACE(c.label + " with " + std::to_string(c.coins));
        // The skins are shared by the cases, so the flags of the case before are cleared before
        // this one sets its own.
        for (const char* id : {"Head_01", "Head_02", "Head_03"})
            Skin(SkinKind::Head, id)->isUnlock = false;
        for (const auto& id : c.owned) Skin(SkinKind::Head, id)->isUnlock = true;
        SetCoins(c.coins);
        // From the second case on the page is still up, and it has to be left so that OpenPage
        // opens it afresh with the new flags and coins.
        if (CurrentPage() == "Skin") {
            ASSERT_TRUE(nav->GoToPage("SongList_Full"));
            Settle();
        }
        OpenPage();
        EXPECT_EQ(GachaLabel(), c.label);
        EXPECT_EQ(NotifyShown(), c.notify);
        // Short of coins the button still takes the press (the draw shows the bubble).
        EXPECT_TRUE(GachaButton()->interactable());
    }
}

TEST_F(SkinPageTest, AShortDrawPressShowsTheBubbleAndTakesNothing) {
    Skin(SkinKind::Head, "Head_01")->isUnlock = true;
    // One head unlocked puts the price at 100, so 40 coins are too few.
    SetCoins(40);
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "BtnGacha"));
    ui.StepFrames(2);
    // Coins and flags are both checked, as a refused draw must neither charge nor unlock.
    EXPECT_EQ(Coins(), 40);
    for (const char* id : {"Head_02", "Head_03"}) EXPECT_FALSE(Skin(SkinKind::Head, id)->isUnlock);
}

TEST_F(SkinPageTest, AfterADrawAndConfirmTheDrawnSkinIsToggledOnAndWorn) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "Skin", "Panel/Tabs/Board"));
    ui.StepFrames(2);
    ASSERT_TRUE(ui.Tap("Skin", "BtnGacha"));
    ui.StepFrames(2);
    std::string drawn;
    // The test does not presume which paint comes out; the flag that got set tells it.
    for (const char* id : {"BoardPaint_01", "BoardPaint_02"})
        if (Skin(SkinKind::BoardPaint, id)->isUnlock) drawn = id;
    ASSERT_FALSE(drawn.empty());
    // The reward overlay first; the offer to wear it comes when it closes.
    ASSERT_TRUE(Live("GetReward"));
    engine::GameObject* tapTarget = nullptr;
    // The same bounded wait as for the ad reward: the closing tap can be sent once a target is
    // there.
    for (float t = 0; t < 8 && !tapTarget; t += 0.05f) {
        ui.StepFrames(1);
        tapTarget = Game::UI_GetReward::WaitingTapTarget();
    }
    ASSERT_NE(tapTarget, nullptr);
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*tapTarget));
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    // The lists were refreshed when the overlay closed: the drawn paint reads as owned.
    EXPECT_FALSE(Active(Item(drawn)->lockedView));
    // Owned is not yet worn: the toggle moves to the drawn paint after the offer is accepted.
    EXPECT_FALSE(IsOn(drawn));
    // Button1 accepts the offer, and the toggle, the worn set and the preview must then agree on
    // the drawn paint.
    ASSERT_TRUE(ui.Tap("MessageBox", "MessageBox", "Panel/HorizonButtons/Button1"));
    Settle();
    EXPECT_TRUE(IsOn(drawn));
    EXPECT_FALSE(IsOn("BoardPaint_00"));
    EXPECT_EQ(skins->playerStatus->CurrentBoard(), drawn);
    EXPECT_EQ(preview->currentShownBoardPaint, drawn);
    // The next draw of the kind costs 100 now.
    EXPECT_EQ(GachaLabel(), "Draw <sprite=0>100");
}

TEST_F(SkinPageTest, TheListsOrderSpecialSkinsThenOwnedThenLockedOnes) {
    // Owned are now Head_00, the default, and Head_02; locked are Head_01 and Head_03. Reversing
    // each group gives 02, 00 and then 03, 01, with the VIP head in front.
    Skin(SkinKind::Head, "Head_02")->isUnlock = true;
    OpenPage();
    auto* root = list->roots[0].Get()->transform();
    std::vector<std::string> order;
    for (int i = 0; i < root->childCount(); ++i)
        order.push_back(root->GetChild(i)->gameObject()->GetName());
    // Top to bottom: VIP, owned (reverse catalogue order), locked (reverse catalogue order).
    EXPECT_EQ(order,
              (std::vector<std::string>{"Head_VIP", "Head_02", "Head_00", "Head_03", "Head_01"}));
    // The grid places them in that order: four to a row, left to right.
    const auto at = [&](const char* id) {
        return engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(Item(id)->gameObject()));
    };
    EXPECT_LT(at("Head_VIP").x, at("Head_02").x);
    EXPECT_LT(at("Head_02").x, at("Head_00").x);
    EXPECT_LT(at("Head_00").x, at("Head_03").x);
    EXPECT_NEAR(at("Head_VIP").y, at("Head_03").y, 0.5f);
    // Five heads overflow a row of four, so Head_01 wraps to the second row. Screen y grows
    // upwards here, which gives the lower row the smaller value.
    EXPECT_LT(at("Head_01").y, at("Head_VIP").y);
}

TEST_F(SkinPageTest, ADrawnSkinMovesUpAmongTheOwnedOnesWhenTheOverlayCloses) {
    OpenPage();
    ASSERT_TRUE(ui.Tap("Skin", "BtnGacha"));
    std::string drawn;
    // The flag is read right after the tap, without stepping more frames: the draw is decided at
    // the press, and the overlay just presents it.
    for (const char* id : {"Head_01", "Head_02", "Head_03"})
        if (Skin(SkinKind::Head, id)->isUnlock) drawn = id;
    ASSERT_FALSE(drawn.empty());
    engine::GameObject* tapTarget = nullptr;
    for (float t = 0; t < 8 && !tapTarget; t += 0.05f) {
        ui.StepFrames(1);
        tapTarget = Game::UI_GetReward::WaitingTapTarget();
    }
    ASSERT_NE(tapTarget, nullptr);
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*tapTarget));
    Settle();
    auto* root = list->roots[0].Get()->transform();
    // Stops on a wrong count, since the GetChild calls below need these children to exist.
    ASSERT_EQ(root->childCount(), 5);
    // Below the VIP head, the two owned heads (the drawn one is later in the catalogue).
    EXPECT_EQ(root->GetChild(1)->gameObject()->GetName(), drawn);
    EXPECT_EQ(root->GetChild(2)->gameObject()->GetName(), "Head_00");
    const auto rect = [&](int i) {
        return engine::UILayout::ScreenRectOf(
            *engine::RectTransform::Of(root->GetChild(i)->gameObject()));
    };
    EXPECT_LT(rect(1).x, rect(2).x);
}

TEST_F(SkinPageTest, TheDrawButtonDrawsTheKindOfTheShownTab) {
    struct Case {
        const char* tab;
        SkinKind kind;
        std::vector<const char*> drawable;
    };
    // Body comes before Head so that the first draw is already made away from the tab the page
    // opens on. Each draw is the first of its kind and so free, which keeps coins out of the test.
    for (const auto& c : {Case{"Body", SkinKind::BodyPaint, {"BodyPaint_01", "BodyPaint_02"}},
                          Case{"Head", SkinKind::Head, {"Head_01", "Head_02", "Head_03"}}}) {
        SCOPED_TRACE(c.tab);
        if (CurrentPage() == "Skin") {
            ASSERT_TRUE(nav->GoToPage("SongList_Full"));
            Settle();
        }
        OpenPage();
        ASSERT_TRUE(ui.Tap("Skin", "Skin", std::string("Panel/Tabs/") + c.tab));
        ui.StepFrames(2);
        ASSERT_TRUE(ui.Tap("Skin", "BtnGacha"));
        ui.StepFrames(2);
        int drawn = 0;
        // Exactly one flag set among the kind's own ids shows that the draw went to this kind and
        // took place once.
        for (const char* id : c.drawable) drawn += Skin(c.kind, id)->isUnlock ? 1 : 0;
        EXPECT_EQ(drawn, 1);
        // Clears what the draw put over the page, so that the next case can leave the page and
        // open it again.
        Controller()->TryLeaveAllOverlayPage();
        Settle();
    }
}

TEST_F(SkinPageTest, TheCoordinatorsDrawDoesNothingForATabPastTheThird) {
    OpenPage();
    // The tabs run from 0 to 2, so the index is written directly and the handler is called without
    // a tap on the button.
    list->tabControl.Get()->currentSelectedToggleIndex = 3;
    manager->OnGachaSkinClick(GachaButton());
    ui.StepFrames(2);
    // Unchanged coins alone would not prove that nothing was drawn, because the first head draw is
    // free. The overlay and the flags settle it.
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Live("GetReward"));
    for (const char* id : {"Head_01", "Head_02", "Head_03"})
        EXPECT_FALSE(Skin(SkinKind::Head, id)->isUnlock);
}

TEST_F(SkinPageTest, EveryTermThePageCodeNamesHasAnEnglishText) {
    // Goes through kAll, so a term added to that list is covered without a change here, and a
    // failure prints the term.
    for (const char* term : Game::SkinPageTerms::kAll)
        EXPECT_TRUE(engine::LocalizationManager::HasTerm(term)) << term;
}

}  // namespace
}  // namespace game_test
