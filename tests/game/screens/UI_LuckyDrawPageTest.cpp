/*
 * Checks the lucky draw in two layers. The first tests call the static spin arithmetic directly,
 * with no page: step counts over a ring of ten and the spread of the start cell. The rest show the
 * shipped page over a draw system the fixture builds from fakes, then follow a draw from the
 * button through the ad, the spin and the payment to the reward overlay. The draw system has to be
 * initialised before the page is opened, and the page is refreshed once it has been handed over.
 * Several tests leave the page midway, because a prize must be paid even when its spin is never
 * seen.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LobbyPictureFixture.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/FakeAdManager.h"
#include "game/FakeLuckyDrawSkins.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_DrawItem.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_LuckyDrawPage.h"
#include "game/services/LuckyDrawSystem.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

using Game::LuckyDrawSystem;
using Game::UI_LuckyDrawPage;
using Prize = LuckyDrawSystem::LuckyDrawPrize;

// Every start cell and prize cell of the ring of ten with the default 30 passes: the last step
// lands on the prize, within 21 to 39 steps.
TEST(LuckyDrawSpin, TheLastStepLandsOnThePrizesCellFromEveryStart) {
    for (int s = 0; s < 10; ++s) {
        for (int t = 0; t < 10; ++t) {
            SCOPED_TRACE(testing::Message() << "start " << s << " prize cell " << t);
            const int steps = UI_LuckyDrawPage::SpinSteps(s, t, 30);
            // The first step lights the start cell itself, so the last one is steps - 1 cells
            // further on. From 7 with 26 steps: 7 + 25 = 32, which is cell 2.
            EXPECT_EQ((s + steps - 1) % 10, t);
            // The bounds are reached at the ends: start 0 to cell 0 gives 0 + 30 + 0 - 9 = 21,
            // start 1 to cell 9 gives 9 + 30 + 9 - 9 = 39.
            EXPECT_GE(steps, 21);
            EXPECT_LE(steps, 39);
        }
    }
}

TEST(LuckyDrawSpin, StepCountsWorkedByHand) {
    // The terms are the target cell, the passes, the steps from the start up to cell 0, and less
    // 9. A start of 0 has no steps to go, so its third term is 0 and not 10.
    struct Case {
        int start, target, steps;
    };
    // 2 + 30 + 3 - 9; 0 + 30 + 0 - 9; 9 + 30 + 9 - 9; 5 + 30 + 5 - 9.
    for (const Case c : {Case{7, 2, 26}, Case{0, 0, 21}, Case{1, 9, 39}, Case{5, 5, 31}}) {
        EXPECT_EQ(UI_LuckyDrawPage::SpinSteps(c.start, c.target, 30), c.steps)
            << c.start << " to " << c.target;
    }
}

TEST(LuckyDrawSpin, TheStartCellIsUniformOverTheRing) {
    // A fixed seed makes the sample the same on each run, so the statistical limit below cannot
    // fail now and then by chance.
    engine::Random::InitState(31);
    std::array<int, 10> counts{};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int s = UI_LuckyDrawPage::PickStartCell();
        // These must be fatal, because the value indexes the array of ten just below.
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 10);
        ++counts[static_cast<size_t>(s)];
    }
    double chi = 0;
    // Each cell is expected 2000 times. A cell that is off by 100 adds 100 * 100 / 2000 = 5 to the
    // sum.
    for (int c : counts) chi += (c - n / 10.0) * (c - n / 10.0) / (n / 10.0);
    // 9 degrees of freedom: 27.88 is passed by chance once in a thousand.
    EXPECT_LT(chi, 27.88);
}

// The shipped "LuckyDraw" page over a lucky draw of the test's own (fake skins, a coin record,
// the fake ad provider answering at once).
class LuckyDrawPageTest : public LobbyPictureTest {
  protected:
    // Order matters: the coin record goes in before the currency system is initialised, and the
    // draw gets its skins, library and currency before its own Init.
    void SetUp() override {
        ScreensTest::SetUp();
        Boot();
        FakeAds();
        library.IsInit = true;
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coins.datas.push_back(coin);
        coins.Init();
        draw->skins = skins;
        draw->songSaveDataManager = &library;
        draw->currencySystem = &coins;
        draw->Init();
        ui.StepFrames(1);
    }
    // Shows the page and hands it the lucky draw.
    UI_LuckyDrawPage* Open() {
        // The page is settled before the lookup and then given the test's draw system. What it
        // showed until then did not come from that system, so both the cells and the controls are
        // refreshed. The checks are non-fatal because a function that returns a value cannot use
        // ASSERT; callers test for null instead.
        Controller()->ShowOverlayViewPage(Game::PageNames::kLuckyDraw);
        Settle(1.0f);
        auto* o = ui.Find(Game::PageNames::kLuckyDraw, "LuckyDraw");
        EXPECT_NE(o, nullptr);
        auto* page = o ? o->GetComponent<UI_LuckyDrawPage>() : nullptr;
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        page->luckyDrawSystem = draw.get();
        page->RefreshAllItems();
        page->RefreshView();
        return page;
    }
    engine::GameObject* Part(const std::string& path) {
        return ui.Find(Game::PageNames::kLuckyDraw, "LuckyDraw", path);
    }
    float GlowAlpha(UI_LuckyDrawPage& page, int cell) {
        return page.drawItems[static_cast<size_t>(cell)]->glow->color().a;
    }
    // The reverse of PrizeOrder: from a prize to its place in the ring, or -1 if the ring does not
    // hold it.
    static int CellOf(Prize prize) {
        for (int i = 0; i < 10; ++i)
            if (LuckyDrawSystem::PrizeOrder[static_cast<size_t>(i)] == prize) return i;
        return -1;
    }
    // Reads through the returned record without a check, relying on the coin record added in
    // SetUp.
    int Coins() { return coins.GetCurrency(Game::Currency::Type::Coin)->amount; }

    // Members are destroyed in reverse order, so the fixture lets go of the draw before the
    // library and currency it points to.
    Game::SongSaveDataManager library;
    Game::CurrencySystem coins;
    std::shared_ptr<FakeLuckyDrawSkins> skins = std::make_shared<FakeLuckyDrawSkins>();
    std::shared_ptr<LuckyDrawSystem> draw = std::make_shared<LuckyDrawSystem>();
};

TEST_F(LuckyDrawPageTest, TheCellsShowTheirPrizesInRingOrder) {
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->drawItems.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        auto* cell = page->drawItems[i].Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->itemType, LuckyDrawSystem::PrizeOrder[i]);
        const bool skin = LuckyDrawSystem::IsSkinPrize(cell->itemType);
        // The two faces exclude each other: a cell shows either its skin or its coin side.
        EXPECT_EQ(cell->overrideSkin->activeSelf(), skin);
        EXPECT_EQ(cell->overrideSoda->activeSelf(), !skin);
        EXPECT_FALSE(cell->drawedCover->activeSelf());
    }
    EXPECT_EQ(page->drawItems[0]->sodaCountText->text(), "x 200");
    EXPECT_EQ(page->drawItems[6]->sodaCountText->text(), "x 1000");
    EXPECT_EQ(page->drawItems[1]->skinIcon->m_sprite,
              "Sprite/" + draw->prizeDictionary.at(Prize::Skin_Head));
    EXPECT_TRUE(page->drawItems[4]->icon_body->activeSelf());
    EXPECT_FALSE(page->drawItems[4]->icon_board->activeSelf());
    EXPECT_TRUE(page->drawItems[7]->icon_board->activeSelf());
    EXPECT_FALSE(page->drawItems[1]->icon_body->activeSelf());
}

TEST_F(LuckyDrawPageTest, WithNoDrawLeftTheButtonIsOffReadsOverAndItsTweenRestsAtScaleOne) {
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    auto* button = Part("BtnDraw");
    ASSERT_NE(button, nullptr);
    auto* tween = button->GetComponent<engine::TweenAnimation>();
    ASSERT_NE(tween, nullptr);
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(ui.LabelText(Game::PageNames::kLuckyDraw, "LuckyDraw", "BtnDraw/Label"),
              "Watch an ad to draw");
    EXPECT_EQ(ui.LabelText(Game::PageNames::kLuckyDraw, "LuckyDraw", "Times/Count"), "3");
    EXPECT_TRUE(Part("Times")->activeSelf());
    EXPECT_TRUE(tween->isPlaying());

    // The page starts with three draws, so three entries here use them up.
    draw->alreadyDrawPrize = {0, 2, 3};
    // Puts the button where a running tween could have left it. If the refresh just stopped the
    // tween, the scale would stay at 1.1.
    button->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
    page->RefreshView();
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(ui.LabelText(Game::PageNames::kLuckyDraw, "LuckyDraw", "BtnDraw/Label"),
              "No draws left today");
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(button->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(Part("Times")->activeSelf());
}

// A draw: the controls go, the spin ends on the prize's cell (its glow lit, no other), the
// prize is paid through the reward overlay, then the page is idle again with the prize covered.
TEST_F(LuckyDrawPageTest, ADrawSpinsOntoThePrizeAndPaysItThroughTheRewardOverlay) {
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Random::InitState(3);
    const int before = Coins();
    ASSERT_TRUE(ui.Tap(Game::PageNames::kLuckyDraw, "LuckyDraw", "BtnDraw"));
    ui.StepSeconds(1.2f);
    ASSERT_TRUE(page->spinning());
    ASSERT_TRUE(page->pendingPrize().has_value());
    // Copied now, because the page empties its pending prize when the grant begins, and the later
    // checks still need it.
    const Prize prize = *page->pendingPrize();
    EXPECT_FALSE(Part("BtnDraw")->activeSelf());
    EXPECT_FALSE(Part("BtnBack")->activeSelf());
    EXPECT_TRUE(Part("DrawingBG")->activeSelf());
    // Step until the last bounce has been given and the grant has not begun.
    int lit = -1;
    // The first frame with exactly one fully lit glow, while the prize is still pending, counts as
    // the landing. At any other frame lit goes back to -1, so a spin that never lands within 400
    // frames fails the comparison below instead of reporting a stale cell.
    for (int f = 0; f < 400 && page->pendingPrize(); ++f) {
        ui.StepFrames(1);
        int count = 0;
        for (int c = 0; c < 10; ++c) {
            if (GlowAlpha(*page, c) > 0.999f) {
                ++count;
                lit = c;
            }
        }
        if (count == 1 && page->pendingPrize()) break;
        lit = -1;
    }
    EXPECT_EQ(lit, CellOf(prize)) << LuckyDrawSystem::PrizeName(prize);
    EXPECT_EQ(Coins(), before) << "nothing is paid before the spin ends";
    Settle(2.0f);
    EXPECT_TRUE(Live(Game::PageNames::kGetReward));
    // The page stays busy behind the reward overlay, so it is closed before the idle state is
    // checked.
    Game::UI_GetReward::Close();
    Settle(2.0f);
    // Which prize comes up depends on the seed, so the test follows both ways of paying: a skin
    // joins the owned set, coins raise the balance.
    if (LuckyDrawSystem::IsSkinPrize(prize))
        EXPECT_TRUE(skins->owned.count(draw->prizeDictionary.at(prize)));
    else
        EXPECT_EQ(Coins() - before, LuckyDrawSystem::CoinAmount(prize));
    EXPECT_FALSE(page->spinning());
    EXPECT_TRUE(Part("BtnDraw")->activeSelf());
    EXPECT_EQ(ui.LabelText(Game::PageNames::kLuckyDraw, "LuckyDraw", "Times/Count"), "2");
    EXPECT_TRUE(page->drawItems[static_cast<size_t>(CellOf(prize))]->drawedCover->activeSelf());
}

TEST_F(LuckyDrawPageTest, LeavingMidSpinStopsEveryBounceAndStillPaysThePrize) {
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Random::InitState(8);
    const int before = Coins();
    page->DoDraw();
    ui.StepSeconds(2.0f);
    ASSERT_TRUE(page->spinning());
    // Must be read before leaving, since leaving empties the pending prize.
    const Prize prize = *page->pendingPrize();
    Controller()->LeaveOverlayViewPage(Game::PageNames::kLuckyDraw);
    ui.StepFrames(1);
    EXPECT_FALSE(page->spinning());
    EXPECT_EQ(page->animRoutine, nullptr);
    // A bounce left running would go on animating the cells of a page that is no longer shown.
    for (auto& cell : page->drawItems) EXPECT_FALSE(cell->sequence.IsActive());
    EXPECT_FALSE(page->pendingPrize().has_value());
    Settle(2.0f);
    if (LuckyDrawSystem::IsSkinPrize(prize))
        EXPECT_TRUE(skins->owned.count(draw->prizeDictionary.at(prize)));
    else
        EXPECT_EQ(Coins() - before, LuckyDrawSystem::CoinAmount(prize));
    EXPECT_TRUE(Live(Game::PageNames::kGetReward)) << "the prize is shown without its spin";
}

TEST_F(LuckyDrawPageTest, APrizeWhoseAdEndsAfterThePageHasGoneIsStillPaid) {
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    const int before = Coins();
    page->DoDraw();
    // No frame runs between the draw and the leave, so the ad's answer finds the page already on
    // its way out.
    Controller()->LeaveOverlayViewPage(Game::PageNames::kLuckyDraw);
    Settle(3.0f);
    ASSERT_EQ(draw->alreadyDrawPrize.size(), 1u);
    // The page never got to spin, so the prize is read from the draw system's own record, which
    // stores prizes as integers.
    const auto prize = static_cast<Prize>(draw->alreadyDrawPrize[0]);
    EXPECT_FALSE(page->spinning());
    if (LuckyDrawSystem::IsSkinPrize(prize))
        EXPECT_TRUE(skins->owned.count(draw->prizeDictionary.at(prize)));
    else
        EXPECT_EQ(Coins() - before, LuckyDrawSystem::CoinAmount(prize));
    EXPECT_TRUE(Live(Game::PageNames::kGetReward));
}

// The page as drawn: the ring's cells over the page, a drawn prize darkened by its cover.
TEST_F(LuckyDrawPageTest, ThePageDrawsTheRingWithADrawnPrizeCovered) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    // Set before the page opens, so the refresh in Open already covers this prize's cell, which is
    // cell 6.
    draw->alreadyDrawPrize = {static_cast<int32_t>(Prize::Coin_Big)};
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    // Glows in motion would tint the probed pixels, so the animations are stopped before the cells
    // are refreshed and drawn.
    page->StopItemsAnim();
    page->RefreshAllItems();
    DrawFrame();
    testing_support::SaveScreen("lucky_draw_page");
    auto* covered = page->drawItems[6].Get();
    auto* open = page->drawItems[5].Get();
    // A probe in each cell's lower left corner, clear of its coin and label.
    const auto rc = ScreenRect(*covered->gameObject());
    const auto ro = ScreenRect(*open->gameObject());
    const engine::Color pc = PixelAt(rc.x + 8, rc.y + 8);
    const engine::Color po = PixelAt(ro.x + 8, ro.y + 8);
    const engine::Color cell = ColourOf(*open->gameObject());
    EXPECT_NEAR(po.r, cell.r, 0.05f);
    EXPECT_NEAR(po.b, cell.b, 0.05f);
    // Compared with an open neighbour in the same frame, not with a fixed colour: the sum of its
    // channels must be under half.
    EXPECT_LT(pc.r + pc.g + pc.b, (po.r + po.g + po.b) * 0.5f) << "the cover darkens the cell";
    // The page's own background outside the ring.
    const auto rp = ScreenRect(*Part("Items"));
    const engine::Color bg = PixelAt(rp.x - 40, rp.y + rp.height / 2);
    EXPECT_NEAR(bg.b, 0.16f, 0.08f);
}

}  // namespace
}  // namespace game_test
