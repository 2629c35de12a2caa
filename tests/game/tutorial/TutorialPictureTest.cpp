/*
 * Plays a song that shows the tutorial and checks by pixel counts that its two labels draw text
 * during the lesson and none before or after it. A per-frame callback walks through three stages,
 * asks for a screen capture when a stage's moment has come, and measures both label rectangles in
 * its next call. The gathered shares are compared once the play has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Texture2D.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/GameSceneFixture.h"
#include "game/tutorial/TutorialManager.h"
#include "support/RenderFixture.h"

using testing_support::SaveScreen;

namespace {

using engine::Color;

// The share of the rectangle's pixels that are nearly white (the labels' text colour).
float WhiteShare(const engine::Rect& r) {
    // Edges are cut to whole pixels and the far ends are left out, so x from 10.6 to 14.2 covers
    // columns 10 to 13. A rectangle without pixels gives 0 instead of a division by zero.
    int white = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const Color c = engine::ScreenPixels::GetPixel(x, y);
            ++all;
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++white;
        }
    }
    return all ? static_cast<float>(white) / static_cast<float>(all) : 0.0f;
}

class TutorialPicture : public game_test::GameSceneTest {
  protected:
    TutorialPicture() { testing_support::ResetRendering(); }
    ~TutorialPicture() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }
};

TEST_F(TutorialPicture, TheDescriptionAndTheGoalAreDrawnInTheirLabelsOnlyWhileTheyAreShown) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    engine::Screen::SetResolution(540, 960);
    // Shots: before the welcome (labels empty), with the lesson's text and goal settled after
    // their pop, and after the block (cleared again).
    enum Stage { Before, Lesson, After, Done };
    Stage stage = Before;
    bool requested = false;
    // WhiteShare gives 0 to 1, so a shot that was never measured keeps its -1 and fails the zero
    // checks as well as the greater-than checks.
    float lessonShown = -1, t = 0;
    float desBefore = -1, goalBefore = -1, desLesson = -1, goalLesson = -1, desAfter = -1,
          goalAfter = -1;
    onFrame = [&] {
        if (!app->IsInGame() || !run->tutorialManager) return;
        t += 1.0f / 60.0f;
        Game::TutorialManager* tutorial = run->tutorialManager;
        auto* des = engine::RectTransform::Of(tutorial->tutorialTextDes->gameObject());
        auto* goal = engine::RectTransform::Of(tutorial->tutorialTextMission->gameObject());
        // The pixels are read one call after the request, so that a frame can be rendered and
        // captured in between. The return below keeps this call from also making a new request.
        if (requested) {
            requested = false;
            const float d = WhiteShare(engine::UILayout::ScreenRectOf(*des));
            const float g = WhiteShare(engine::UILayout::ScreenRectOf(*goal));
            if (stage == Before) {
                desBefore = d, goalBefore = g, stage = Lesson;
                SaveScreen("tutorial-before");
            } else if (stage == Lesson) {
                desLesson = d, goalLesson = g, stage = After;
                SaveScreen("tutorial-lesson");
            } else if (stage == After) {
                desAfter = d, goalAfter = g, stage = Done;
                SaveScreen("tutorial-after");
            }
            return;
        }
        const bool inLesson = tutorial->missionText() == "0 / 3";
        if (inLesson && lessonShown < 0) lessonShown = t;
        // The clock t grows by 1/60 a call, so the lesson shot comes about 60 calls after the goal
        // first reads 0 / 3.
        const bool due = (stage == Before && Game::Player::isTutorialClosed() &&
                          tutorial->isInTutorial() && tutorial->descriptionText().empty()) ||
                         (stage == Lesson && inLesson && t - lessonShown > 1.0f) ||
                         (stage == After && run->gameTimeCounter > -2.0f);
        if (due) {
            engine::RenderPipeline::RequestScreen();
            requested = true;
        }
    };
    ASSERT_TRUE(Play("EDM_A_01", true));
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(desBefore, 0.0f);
    EXPECT_EQ(goalBefore, 0.0f);
    // In a label of 100 by 100 pixels this asks for more than 30 white ones, which thin text can
    // reach.
    EXPECT_GT(desLesson, 0.003f);
    EXPECT_GT(goalLesson, 0.003f);
    EXPECT_EQ(desAfter, 0.0f);
    EXPECT_EQ(goalAfter, 0.0f);
}

}  // namespace
