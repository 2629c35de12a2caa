#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "NavFixture.h"
#include "engine/EngineObject.h"
#include "engine/Input.h"
#include "game/screens/UI_NavSlide.h"
#include "game/screens/UI_NavSlideDetecter.h"
#include "game/screens/UI_NavSlideHint.h"

namespace game_test {
namespace {

using Game::UI_NavSlide;

// The swipe on the shipped pages at 1080 x 1920: its start gap is 0.05 x 0.5625 x 1920 = 54 px
// and its change gap 0.2 x 0.5625 x 1920 = 216 px. One finger, moved by hand frame by frame.
class NavSwipeTest : public NavBarTest {
  protected:
    static constexpr int kFinger = 1;
    static constexpr float kPi = 3.14159265f;

    void SetUp() override {
        NavBarTest::SetUp();
        slide = UI_NavSlide::Instance.Get();
        ASSERT_NE(slide, nullptr);
        hint = Game::UI_NavSlideHint::ExistingInstance();
        ASSERT_NE(hint, nullptr);
        auto steps = this->steps;
        E().AddInputDriver([steps] {
            if (steps->empty()) return;
            auto step = std::move(steps->front());
            steps->pop_front();
            if (step) step();
        });
    }
    // Presses at `from` and moves to `from` + `by` over four frames, keeping the finger down.
    void Hold(engine::Vector2 from, engine::Vector2 by) {
        steps->push_back([from] { engine::Input::TouchDown(kFinger, from); });
        for (int i = 1; i <= 4; ++i) {
            const engine::Vector2 p = from + by * (static_cast<float>(i) / 4.0f);
            steps->push_back([p] { engine::Input::TouchMove(kFinger, p); });
        }
        ui.StepFrames(5);
    }
    void Release() {
        steps->push_back([] { engine::Input::TouchUp(kFinger); });
        ui.StepFrames(1);
    }
    // A drag from the screen's middle, released where it ends, then the page change's time.
    void Swipe(engine::Vector2 by) {
        Hold(kMiddle, by);
        Release();
        Settle();
    }
    static engine::Vector2 AtAngle(float length, float degrees) {
        const float a = degrees * kPi / 180.0f;
        return {-length * std::cos(a), length * std::sin(a)};
    }

    static constexpr engine::Vector2 kMiddle{540, 1000};
    std::shared_ptr<std::deque<std::function<void()>>> steps =
        std::make_shared<std::deque<std::function<void()>>>();
    UI_NavSlide* slide = nullptr;
    Game::UI_NavSlideHint* hint = nullptr;
};

TEST_F(NavSwipeTest, TheGapsAreFractionsOfTheScreensNineBySixteenWidth) {
    EXPECT_NEAR(slide->startTransitionGap(), 54.0f, 1e-3f);
    EXPECT_NEAR(slide->transitionGap(), 216.0f, 1e-3f);
}

TEST_F(NavSwipeTest, OnlyAReleasePastTheChangeGapChangesThePage) {
    struct Case {
        float dx;
        const char* page;
    };
    // Left: the next index (Battle); right: the previous one (Skin).
    for (const Case c : {Case{-216, "SongList_Full"}, Case{-217, "Battle"},
                         Case{216, "SongList_Full"}, Case{217, "Skin"}}) {
        SCOPED_TRACE(c.dx);
        ASSERT_TRUE(nav->GoToPage("SongList_Full") || CurrentPage() == "SongList_Full");
        Settle();
        Swipe({c.dx, 0});
        EXPECT_EQ(CurrentPage(), c.page);
        EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::None);
        EXPECT_FALSE(slide->isDraging);
    }
}

TEST_F(NavSwipeTest, TheLockIsTakenOncePastTheStartGapByTheDragsAngle) {
    // 30 degrees from the horizontal: vertical, no preview, no page change however far.
    Hold(kMiddle, AtAngle(60, 30));
    EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::Y);
    EXPECT_TRUE(ui.InputOn());
    steps->push_back([] { engine::Input::TouchMove(kFinger, kMiddle + engine::Vector2{-400, 0}); });
    ui.StepFrames(1);
    EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::Y);
    EXPECT_EQ(nav->previewAmount, 0.0f);
    Release();
    Settle();
    EXPECT_EQ(CurrentPage(), "SongList_Full");

    // 10 degrees: horizontal; the UI takes no input while it is held and the highlight leans
    // the drag's way (a drag to the left moves it right).
    Hold(kMiddle, AtAngle(300, 10));
    EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::X);
    EXPECT_FALSE(ui.InputOn());
    EXPECT_NEAR(nav->previewAmount, 20.0f, 1e-3f);
    Release();
    EXPECT_TRUE(ui.InputOn());
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
}

TEST_F(NavSwipeTest, WithinTheStartGapTheLockWaits) {
    Hold(kMiddle, {-54, 0});
    EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::None);
    EXPECT_EQ(slide->clampedDelta(), 0.0f);
    EXPECT_TRUE(slide->isDraging);
    Release();
}

TEST_F(NavSwipeTest, APressInsideADetectorNeverStartsADrag) {
    auto* page = ui.Find("SongList_Full", "SongList_Full");
    ASSERT_NE(page, nullptr);
    auto* region = engine::RectTransform::CreateUIObject("Row", page);
    auto* rect = engine::RectTransform::Of(region);
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({1, 0.5f});
    rect->SetSizeDelta({0, 200});
    auto* detector = region->AddComponent<Game::UI_NavSlideDetecter>();
    ui.StepFrames(1);
    ASSERT_EQ(slide->detecters.size(), 1u);
    // The screen's middle (960) lies in the row; the finger leaves it while it moves.
    Hold({540, 960}, {-400, 300});
    EXPECT_FALSE(slide->isDraging);
    EXPECT_EQ(nav->previewAmount, 0.0f);
    Release();
    Settle();
    EXPECT_EQ(CurrentPage(), "SongList_Full");
    // Outside the row (860 to 1060) a drag goes.
    Hold({540, 1400}, {-300, 0});
    Release();
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
    engine::EngineObject::Destroy(detector);
    ui.StepFrames(1);
    EXPECT_TRUE(slide->detecters.empty());
}

TEST_F(NavSwipeTest, NoSwipeAndNoPreviewUnderAnOverlayOrOffTheNavigationPages) {
    for (const char* overlay : {"SettingWindow", "Loading"}) {
        SCOPED_TRACE(overlay);
        Controller()->ShowOverlayViewPage(overlay);
        Settle();
        ASSERT_TRUE(Live(overlay));
        Hold(kMiddle, {-300, 0});
        EXPECT_FALSE(slide->isDraging);
        EXPECT_EQ(nav->previewAmount, 0.0f);
        Release();
        Settle();
        EXPECT_EQ(CurrentPage(), "SongList_Full");
        Controller()->LeaveOverlayViewPage(overlay, 0.4f);
        Settle();
    }
    Controller()->ChangePage("Result");
    Settle();
    ASSERT_EQ(CurrentPage(), "Result");
    Hold(kMiddle, {-300, 0});
    EXPECT_FALSE(slide->isDraging);
    EXPECT_EQ(nav->previewAmount, 0.0f);
    Release();
    Settle();
    EXPECT_EQ(CurrentPage(), "Result");
}

TEST_F(NavSwipeTest, AnOverlayOpenedDuringAHorizontalDragGetsTheInputBack) {
    Hold(kMiddle, {-150, 0});
    ASSERT_EQ(slide->lockType, UI_NavSlide::LockType::X);
    ASSERT_FALSE(ui.InputOn());
    Controller()->ShowOverlayViewPage("SettingWindow");
    ui.StepFrames(2);
    EXPECT_EQ(slide->lockType, UI_NavSlide::LockType::None);
    EXPECT_FALSE(slide->isDraging);
    EXPECT_EQ(nav->previewAmount, 0.0f);
    EXPECT_TRUE(ui.InputOn());
    // The hint the drag showed springs back under the overlay rather than staying up.
    ui.StepSeconds(0.3f);
    EXPECT_FALSE(hint->canvas->activeSelf());
    Release();
    Settle();
    EXPECT_TRUE(ui.InputOn());
    EXPECT_EQ(CurrentPage(), "SongList_Full");
}

TEST_F(NavSwipeTest, AShortReleaseSpringsTheHintBackAStillPressDoesNot) {
    const int before = hint->tweenBackCount();
    Hold(kMiddle, {0, 0});
    ASSERT_TRUE(hint->canvas->activeSelf());
    Release();
    EXPECT_EQ(hint->tweenBackCount(), before);
    // Nor does it leave the hint up.
    EXPECT_FALSE(hint->canvas->activeSelf());
    // A drag of 135 px shows the hint half-way in ratio ((135 - 54) / 162 = 0.5), then springs
    // back.
    Hold(kMiddle, {-135, 0});
    ASSERT_TRUE(hint->canvas->activeSelf());
    // OutCirc(0.5) = sqrt(0.75); the panel leans left by 20 of that.
    EXPECT_NEAR(hint->rectTransform->anchoredPosition().x, -20.0f * std::sqrt(0.75f), 0.01f);
    EXPECT_NEAR(hint->bob_Right->localScale().x, std::sqrt(0.75f), 0.01f);
    EXPECT_NEAR(hint->bob_Left->localScale().x, 0.0f, 1e-6f);
    Release();
    EXPECT_EQ(hint->tweenBackCount(), before + 1);
    ui.StepSeconds(0.3f);
    EXPECT_NEAR(hint->rectTransform->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(hint->canvas->activeSelf());
    EXPECT_EQ(CurrentPage(), "SongList_Full");
}

TEST_F(NavSwipeTest, FromWorkshopALeftSwipeSpringsBack) {
    ASSERT_TRUE(nav->GoToPage("Workshop"));
    Settle();
    const int before = hint->tweenBackCount();
    Hold(kMiddle, {-300, 0});
    // Nothing lies past the last page: the bulges dim.
    EXPECT_EQ(hint->slideState, Game::UI_NavSlideHint::SlideState::NotAvaliable);
    Release();
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_EQ(hint->tweenBackCount(), before + 1);
    // The other way goes.
    Swipe({300, 0});
    EXPECT_EQ(CurrentPage(), "Battle");
}

}  // namespace
}  // namespace game_test
