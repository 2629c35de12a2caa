#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_ContinuePage.h"
#include "game/screens/UI_ContinuePage_Tut.h"
#include "game/services/VIPManager.h"

namespace game_test {
namespace {

using Game::AdFactory;
using Game::MainGamePlayData;
using Game::UI_ContinuePage;
using Game::VIPManager;

// The shipped "Continue" overlay on the screens, with a run data of the test's own (for the
// first-death flag) and a reward step that records each request and answers as told: at once,
// or later when `held` is set.
class ContinuePageTest : public ScreensTest {
  protected:
    struct Request {
        std::string placement, tag;
    };

    ContinuePageTest() {
        MainGamePlayData::ResetStatics();
        VIPManager::InstallRewardRequest([this](VIPManager::RewardCallback done,
                                                const std::string& placement,
                                                const std::string& tag) {
            requests.push_back({placement, tag});
            if (held) {
                pending = std::move(done);
            } else {
                done(rewardResult);
            }
        });
    }
    ~ContinuePageTest() override {
        VIPManager::InstallRewardRequest(nullptr);
        MainGamePlayData::ResetStatics();
    }

    // Starts the overlay's show and steps its first frame: the countdown runs from then on.
    void StartShow() {
        QuillbeamGames::RoutineManager::Instance()->StartCoroutine(
            Screens().ShowOverlayPage(UI_ContinuePage::kPage, false));
        ui.StepFrames(1);
        page = Page();
        ASSERT_NE(page, nullptr);
        page->mainGamePlayData = run.get();
    }
    UI_ContinuePage* Page() const {
        auto* o = ui.Find(UI_ContinuePage::kPage, UI_ContinuePage::kPage);
        return o ? o->GetComponent<UI_ContinuePage>() : nullptr;
    }
    std::string Digit() const {
        return ui.LabelText(UI_ContinuePage::kPage, UI_ContinuePage::kPage, "CountDown");
    }
    bool TapAccept() { return ui.Tap(UI_ContinuePage::kPage, UI_ContinuePage::kPage, "AdBtn"); }
    bool TapDecline() { return ui.Tap(UI_ContinuePage::kPage, UI_ContinuePage::kPage, "NoBtn"); }
    static std::optional<bool> Answer() { return MainGamePlayData::isContinueResult; }

    std::shared_ptr<MainGamePlayData> run = std::make_shared<MainGamePlayData>();
    UI_ContinuePage* page = nullptr;
    std::vector<Request> requests;
    bool held = false;
    AdFactory::RewardResult rewardResult = AdFactory::RewardResult::Success;
    VIPManager::RewardCallback pending;
};

TEST_F(ContinuePageTest, LeftAloneItCountsNineToZeroAndZeroAgainThenDeclinesJustAfterTenSeconds) {
    Boot();
    StartShow();
    // Each tick shows a digit; the frames from the first tick's to the answer's.
    std::vector<std::string> shown = {Digit()};
    ASSERT_EQ(page->tickCount, 1);
    int frames = 0;
    while (!Answer() && frames < 400) {
        const int ticks = page->tickCount;
        ui.StepFrames(1);
        ++frames;
        if (page->tickCount != ticks) {
            ASSERT_EQ(page->tickCount, ticks + 1) << "one tick a frame at most";
            shown.push_back(Digit());
        }
    }
    const std::vector<std::string> digits = {"<sprite=9>", "<sprite=8>", "<sprite=7>", "<sprite=6>",
                                             "<sprite=5>", "<sprite=4>", "<sprite=3>", "<sprite=2>",
                                             "<sprite=1>", "<sprite=0>", "<sprite=0>"};
    EXPECT_EQ(shown, digits);
    EXPECT_EQ(page->tickCount, 11);
    ASSERT_TRUE(Answer().has_value());
    EXPECT_FALSE(*Answer());
    // 200 frame deltas of 0.05 s took the count from 10 s to just below zero (the first one with
    // the show's start), and the answer came on the frame after.
    EXPECT_LT(page->counter, 0.0f);
    EXPECT_GT(page->counter, -0.001f);
    EXPECT_EQ(frames, 199);
}

TEST_F(ContinuePageTest, AcceptOnTheFirstDeathIsFreeAndLaterAcceptsGoThroughTheRewardStep) {
    Boot();
    StartShow();
    ASSERT_TRUE(run->IsFirstDie());
    EXPECT_EQ(ui.LabelText(UI_ContinuePage::kPage, UI_ContinuePage::kPage, "AdBtn/Text"),
              "Continue for free");
    ASSERT_TRUE(TapAccept());
    ASSERT_TRUE(Answer().has_value());
    EXPECT_TRUE(*Answer());
    EXPECT_TRUE(requests.empty());
    // The count stays paused on a free continue.
    const float left = page->counter;
    ui.StepSeconds(2);
    EXPECT_FLOAT_EQ(page->counter, left);

    // A later death (the flag is stored by the run at the first answer).
    run->SetIsFirstDie(false);
    ASSERT_TRUE(RunBlock(Screens().LeaveOverlayPage(UI_ContinuePage::kPage, 0.4f)));
    MainGamePlayData::isContinueResult.reset();
    StartShow();
    EXPECT_EQ(page->tickCount, 1) << "a fresh countdown";
    ASSERT_TRUE(TapAccept());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].placement, "");
    EXPECT_EQ(requests[0].tag, "Reward_Revive");
    ASSERT_TRUE(Answer().has_value());
    EXPECT_TRUE(*Answer());
}

TEST_F(ContinuePageTest, TheCountStandsStillWhileTheRewardStepRunsAndAFailedRewardDeclines) {
    const AdFactory::RewardResult failures[] = {AdFactory::RewardResult::Declined,
                                                AdFactory::RewardResult::Faild,
                                                AdFactory::RewardResult::Error};
    Boot();
    run->SetIsFirstDie(false);
    for (auto failure : failures) {
        SCOPED_TRACE(static_cast<int>(failure));
        MainGamePlayData::isContinueResult.reset();
        StartShow();
        held = true;
        ASSERT_TRUE(TapAccept());
        const float left = page->counter;
        const int ticks = page->tickCount;
        ui.StepSeconds(12);
        EXPECT_FLOAT_EQ(page->counter, left);
        EXPECT_EQ(page->tickCount, ticks);
        EXPECT_FALSE(Answer().has_value());
        // A second press while the step runs asks for nothing more.
        ASSERT_TRUE(TapAccept());
        ASSERT_TRUE(pending);
        pending(failure);
        pending = nullptr;
        ASSERT_TRUE(Answer().has_value());
        EXPECT_FALSE(*Answer());
        ASSERT_TRUE(RunBlock(Screens().LeaveOverlayPage(UI_ContinuePage::kPage, 0.4f)));
    }
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(ContinuePageTest, TheFirstAnswerStandsWhateverComesAfterIt) {
    Boot();
    run->SetIsFirstDie(false);
    struct Case {
        const char* name;
        bool acceptFirst;  // else let the countdown run out
        bool expected;
    };
    const Case cases[] = {{"accepted, then 11 s of waiting and both buttons", true, true},
                          {"timed out, then both buttons and more waiting", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainGamePlayData::isContinueResult.reset();
        requests.clear();
        StartShow();
        if (c.acceptFirst) {
            ASSERT_TRUE(TapAccept());
        } else {
            ui.StepSeconds(10.2f);
        }
        ASSERT_TRUE(Answer().has_value());
        EXPECT_EQ(*Answer(), c.expected);
        const size_t asked = requests.size();
        // The countdown goes on after an accepted reward and runs out; presses come late.
        ui.StepSeconds(11);
        ASSERT_TRUE(TapAccept());
        ASSERT_TRUE(TapDecline());
        ASSERT_TRUE(TapAccept());
        ui.StepSeconds(1);
        EXPECT_EQ(*Answer(), c.expected);
        EXPECT_EQ(requests.size(), asked) << "no reward is asked for after the answer";
        ASSERT_TRUE(RunBlock(Screens().LeaveOverlayPage(UI_ContinuePage::kPage, 0.4f)));
    }
}

TEST_F(ContinuePageTest, DeclineAnswersFalseAtOnceAndALaterAcceptChangesNothing) {
    Boot();
    run->SetIsFirstDie(false);
    StartShow();
    ASSERT_TRUE(TapDecline());
    ASSERT_TRUE(Answer().has_value());
    EXPECT_FALSE(*Answer());
    ASSERT_TRUE(TapAccept());
    EXPECT_FALSE(*Answer());
    EXPECT_TRUE(requests.empty());
}

TEST(UI_ContinuePage_Tut, ItsOneButtonContinuesOncePerShow) {
    MainGamePlayData::ResetStatics();
    engine::Engine engine;
    auto* scene = engine.CreateScene("Tut");
    auto* root = engine::GameObject::Create("ContinueTut", scene);
    auto* button =
        engine::GameObject::CreateChild("ContinueBtn", root)->AddComponent<engine::Button>();
    auto* page = root->AddComponent<Game::UI_ContinuePage_Tut>();
    engine.Step(1.0f / 60);
    ASSERT_EQ(page->continueButtn.Get(), button);
    ASSERT_TRUE(button->Press());
    ASSERT_TRUE(MainGamePlayData::isContinueResult.has_value());
    EXPECT_TRUE(*MainGamePlayData::isContinueResult);
    // The run reads the answer and clears it for the next prompt; until the page shows again a
    // press writes nothing.
    MainGamePlayData::isContinueResult.reset();
    button->Press();
    EXPECT_FALSE(MainGamePlayData::isContinueResult.has_value());
    page->OnStartShow();
    button->Press();
    EXPECT_TRUE(MainGamePlayData::isContinueResult.value_or(false));
    MainGamePlayData::ResetStatics();
}

}  // namespace
}  // namespace game_test
