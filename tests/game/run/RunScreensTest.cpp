#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameSceneFixture.h"
#include "game/run/RunScreens.h"

namespace {

using testing::Contains;

// Screens whose every change is a lazy block: it notes when it is asked for, when it first runs
// and when it has ended, one frame later.
class LazyScreens : public Game::IRunScreens {
  public:
    explicit LazyScreens(std::vector<std::string>* log) : m_log(log) {}

    engine::Block ShowFullPage(const std::string& page) override { return Ask("full " + page); }
    engine::Block ShowOverlayPage(const std::string& page, bool) override {
        return Ask("show " + page);
    }
    engine::Block LeaveOverlayPage(const std::string& page, float) override {
        return Ask("leave " + page);
    }
    bool IsOverlayPageLive(const std::string&) override { return false; }
    engine::Block PlayTransition(float) override { return Ask("transition"); }
    engine::Block ShowFirstDeathBox(const std::string&) override { return Ask("first death box"); }
    void GoToNavigationPage(const std::string&) override {}
    void SetComboText(const std::string&) override {}
    void SetAndPlayParticleTier(int) override {}
    void StopComboParticles() override {}
    void TryResultDouble() override {}

  private:
    static engine::Block Change(std::vector<std::string>* log, std::string what) {
        log->push_back("ran " + what);
        co_yield nullptr;
        log->push_back("ended " + what);
    }
    engine::Block Ask(const std::string& what) {
        m_log->push_back("asked " + what);
        return Change(m_log, what);
    }
    std::vector<std::string>* m_log;
};

class RunScreens : public game_test::GameSceneTest {
  protected:
    RunScreens() {
        // The run's page requests go to the test's own stand-in, which logs them: the scene's
        // pages would install their screens over it.
        withScreens = false;
        Game::IRunScreens::Install(std::make_shared<LazyScreens>(&log));
    }
    ~RunScreens() override { Game::IRunScreens::Install(nullptr); }

    // The changes asked for, and those that ran to their end, in the order they were asked.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& entry : log) {
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size()));
        }
        return out;
    }

    std::vector<std::string> log;
};

TEST_F(RunScreens, EveryPageChangeTheRunAsksForIsRunToItsEnd) {
    // The first run pauses while no finger is down; the pause shows the touch hint and the resume
    // takes it away, neither waited for by anything.
    int inGameFrames = 0;
    onFrame = [&] {
        if (!run || !app->IsInGame()) return;
        ++inGameFrames;
        if (inGameFrames == 120) run->PauseGame();
        if (inGameFrames == 130) run->ResumeGame();
    };
    Play("EDM_A_01", /*firstLaunch=*/true, 60 * 5);
    ASSERT_GE(inGameFrames, 140);

    const auto asked = With("asked ");
    EXPECT_THAT(asked, Contains("full Play"));
    EXPECT_THAT(asked, Contains("show Tutorial_ForceTouch"));
    EXPECT_THAT(asked, Contains("leave Tutorial_ForceTouch"));
    EXPECT_EQ(With("ended "), asked);
}

}  // namespace
