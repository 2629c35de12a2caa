/*
 * Steps the application controller one frame at a time and checks which run hooks fire, in what
 * order and in which frame. A scripted run data writes each step to a recorder together with the
 * frame number, while the fixture notes the game state every frame ends in. A test sets up the
 * script first, then boots, then steps; calls such as SuccessGamePlay made inside a play step take
 * effect in the following frame. Counting systems show which update hooks still run during a pause
 * or after an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamesystem/ApplicationController.h"
#include "kestrel/ExecutorExtensions.h"
#include "support/GameSystemFixture.h"

namespace {

using namespace QuillbeamGames::GameSystem;
using engine::Block;
using testing_support::GameSystemTest;
using State = ApplicationController::GameState;

struct Recorder {
    std::vector<std::string> lines;
    // The frame number becomes part of the line: a lobby entry in the first frame is stored as
    // "lobby@1", so comparing lines checks order and timing at once.
    void Add(const std::string& s) {
        lines.push_back(s + "@" + std::to_string(engine::Engine::Current().frameCount()));
    }
    // Needs the whole line with its frame number; a hook that came one frame late is not found.
    bool Has(const std::string& s) const {
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
    // Ignores the frame number and any step index: "play" counts play0@1 and play1@2 alike, and
    // "result" counts "result done" too.
    size_t CountPrefix(const std::string& p) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(p, 0) == 0; });
    }
};

// A run data whose every hook records its frame, with scripted behaviour per phase.
class ScriptedRunData : public AssetGamePlayData {
  public:
    // Must be set before the first hook runs, because the hooks use it without a null check.
    Recorder* rec = nullptr;
    std::function<void()> onEnterLobby;
    std::function<void(int)> onPlayStep;  // called with the play step index
    int resultSteps = 1;                  // advances of the result block that yield before it ends
    bool continueAvailable = false;
    // How many times the prompt yields before it ends; with 0 it ends in its first advance.
    int continueAfterSteps = 0;
    bool continueAnswer = false;
    bool reportNothing = false;

    void Init() override {}
    void OnChangeGamePlayData_Launch() override {}
    void OnChangeGamePlayData_Retire() override {}
    void OnEnterLobby() override {
        rec->Add("lobby");
        if (onEnterLobby) onEnterLobby();
    }
    void OnGameValueReset() override { rec->Add("reset"); }
    // The block bodies are static coroutines that receive the object as a plain pointer, so the
    // run data has to outlive any block that is still running.
    Block OnEnterGame() override { return Enter(this); }
    Block GamePlay() override { return Play(this); }
    void OnLeaveGame() override { rec->Add("leave"); }
    void OnGameSuccess() override { rec->Add("success"); }
    void OnGameLose() override { rec->Add("lose"); }
    Block GameResult() override { return Result(this); }
    void OnGameEnd() override { rec->Add("end"); }
    void OnGameFaild() override { rec->Add("faild"); }
    Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) override {
        return ContinuePrompt(this, result);
    }
    bool IsContinueAvailable() const override { return continueAvailable; }
    void OnContinue() override { rec->Add("continue"); }
    void OnGUI() override {}

  private:
    static Block Enter(ScriptedRunData* self) {
        self->rec->Add("enter");
        // Makes this a coroutine that ends without yielding, which lets the first play step follow
        // in the same frame.
        co_return;
    }
    // Never ends by itself; a run stops through the controller. The step counter lives in the
    // suspended coroutine, so play goes on with play1 after a pause instead of starting again at
    // play0.
    static Block Play(ScriptedRunData* self) {
        for (int step = 0;; ++step) {
            self->rec->Add("play" + std::to_string(step));
            // Runs before the yield, so a call made here falls into the frame whose number the
            // play line above carries.
            if (self->onPlayStep) self->onPlayStep(step);
            co_yield nullptr;
        }
    }
    static Block Result(ScriptedRunData* self) {
        // With resultSteps 2 and a start in frame 2 this writes result0@2, result1@3 and "result
        // done@4"; with 0 the closing line comes at once.
        for (int i = 0; i < self->resultSteps; ++i) {
            self->rec->Add("result" + std::to_string(i));
            co_yield nullptr;
        }
        self->rec->Add("result done");
    }
    // The result is held by value, so the coroutine keeps it alive across its yields.
    static Block ContinuePrompt(ScriptedRunData* self,
                                std::shared_ptr<Dunmere::Kestrel::IReturn<bool>> result) {
        for (int i = 0; i < self->continueAfterSteps; ++i) {
            self->rec->Add("prompt" + std::to_string(i));
            co_yield nullptr;
        }
        if (!self->reportNothing) result->Accept(self->continueAnswer);
    }
};

class CountingSystem : public AssetLifeCycle {
  public:
    int updates = 0, gamePlay = 0, unpaused = 0, lobbies = 0;
    bool throwOnUpdate = false;
    void Init() override {}
    void OnEnterLobby() override { ++lobbies; }
    void OnApplicationUpdate() override {
        // Counted before the throw, so an update that fails still shows in the counter.
        ++updates;
        if (throwOnUpdate) throw std::runtime_error("update broke");
    }
    void OnGamePlayUpdate() override { ++gamePlay; }
    void OnUnPauseGamePlayUpdate() override { ++unpaused; }
};
// Separate types let a test list both systems and look each one up by its type.
class ThrowingSystem : public CountingSystem {};
class OtherSystem : public CountingSystem {};

class RunLoop : public GameSystemTest {
  protected:
    RunLoop() {
        auto& r = engine::TypeRegistry::Global();
        r.Class<ScriptedRunData>("Tests.ScriptedRunData").Base<AssetGamePlayData>();
        r.Class<CountingSystem>("Tests.CountingSystem").Base<AssetLifeCycle>();
        // The controller works on a copy of a listed system, so the flag is registered as a field;
        // a test sets it on the original and relies on the copy having it.
        r.Class<ThrowingSystem>("Tests.ThrowingSystem")
            .Base<CountingSystem>()
            .Field("throwOnUpdate", &ThrowingSystem::throwOnUpdate);
        r.Class<OtherSystem>("Tests.OtherSystem").Base<CountingSystem>();
        data = std::make_shared<ScriptedRunData>();
        data->rec = &rec;
    }
    void Start(std::vector<std::shared_ptr<AssetLifeCycle>> systems = {}) {
        // Callbacks that go through app depend on this assignment; the first lobby entry happens
        // in the first Frame, after Boot has returned.
        app = Boot({data}, systems);
    }
    GamePlayController& Run() { return *app->GetGamePlayController(); }
    // Steps one frame and records the game state it ends in.
    void Frame() {
        E().Step(1.0f / 60.0f);
        states.push_back(app->CurrentGameState());
    }
    void StartRunFromLobby() {
        data->onEnterLobby = [this] {
            // The lobby is entered again after a run ends. Without this guard a second run would
            // start there and the tests that expect to finish outside a run would fail.
            if (!startedOnce) {
                startedOnce = true;
                app->StartGame();
            }
        };
    }

    Recorder rec;
    std::shared_ptr<ScriptedRunData> data;
    ApplicationController* app = nullptr;
    std::vector<State> states;
    bool startedOnce = false;
};

TEST_F(RunLoop, AStartFromTheLobbyHookStartsTheRunInTheSameFrame) {
    StartRunFromLobby();
    Start();
    Frame();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"lobby@1", "reset@1", "enter@1", "play0@1"}));
    EXPECT_EQ(app->CurrentGameState(), State::Playing);
    EXPECT_EQ(app->CurrentApplicationState(), ApplicationController::ApplicationState::Gaming);
}

TEST_F(RunLoop, ASuccessOnTheFirstPlayStepRunsTheResultThenEndThenLobbyAFrameApartEach) {
    StartRunFromLobby();
    data->onPlayStep = [this](int step) {
        if (step == 0) Run().SuccessGamePlay();
    };
    data->resultSteps = 0;  // the result block ends in its first advance
    Start();
    for (int i = 0; i < 4; ++i) Frame();
    // The success is reported in frame 1 during play0. Leaving, success and the whole result
    // follow in frame 2, the end in frame 3 and the lobby in frame 4.
    EXPECT_EQ(rec.lines,
              (std::vector<std::string>{"lobby@1", "reset@1", "enter@1", "play0@1", "leave@2",
                                        "success@2", "result done@2", "end@3", "lobby@4"}));
    // The result opens and closes within frame 2, so no frame ends in the Result state.
    EXPECT_EQ(states, (std::vector<State>{State::Playing, State::Playing, State::Playing,
                                          State::OutsideGamePlay}));
}

TEST_F(RunLoop, TheResultStateShowsWhileTheResultBlockRuns) {
    StartRunFromLobby();
    data->onPlayStep = [this](int) { Run().SuccessGamePlay(); };
    data->resultSteps = 2;
    Start();
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_TRUE(rec.Has("result0@2"));
    EXPECT_TRUE(rec.Has("result1@3"));
    EXPECT_TRUE(rec.Has("result done@4"));
    EXPECT_TRUE(rec.Has("end@5"));
    EXPECT_TRUE(rec.Has("lobby@6"));
    // Frame 4, where the result block finishes, and frame 5, where the run ends, both close as
    // Playing; the state changes to OutsideGamePlay with the lobby entry in frame 6.
    EXPECT_EQ(states, (std::vector<State>{State::Playing, State::Result, State::Result,
                                          State::Playing, State::Playing, State::OutsideGamePlay}));
}

TEST_F(RunLoop, AQuitEndsTheRunWithoutAResult) {
    StartRunFromLobby();
    data->onPlayStep = [this](int step) {
        // Step 1 plays in frame 2, so leaving and ending both appear in frame 3, with no frame
        // spent on a result between them.
        if (step == 1) Run().QuitGamePlay();
    };
    Start();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(rec.Has("leave@3"));
    EXPECT_TRUE(rec.Has("end@3"));
    EXPECT_TRUE(rec.Has("lobby@4"));
    // The default resultSteps of 1 would leave a "result0" line if the result block had been
    // advanced at all.
    EXPECT_EQ(rec.CountPrefix("success") + rec.CountPrefix("lose") + rec.CountPrefix("result"), 0u);
    EXPECT_EQ(std::count(states.begin(), states.end(), State::Result), 0);
}

TEST_F(RunLoop, AFailureWithNoContinueEndsTheRunAsLostInTheNextFrame) {
    StartRunFromLobby();
    data->onPlayStep = [this](int step) {
        if (step == 0) Run().FailedGamePlay();
    };
    data->resultSteps = 0;
    Start();
    Frame();
    Frame();
    // With no continue on offer, the failure hook, the leaving, the loss and the result all share
    // frame 2.
    EXPECT_EQ(rec.lines,
              (std::vector<std::string>{"lobby@1", "reset@1", "enter@1", "play0@1", "faild@2",
                                        "leave@2", "lose@2", "result done@2"}));
    EXPECT_FALSE(Run().IsPause());
}

TEST_F(RunLoop, ARefusedContinueEndsTheRunAsLost) {
    StartRunFromLobby();
    data->continueAvailable = true;
    // The prompt opens in frame 2, yields once and answers in frame 3, where the loss follows at
    // once.
    data->continueAfterSteps = 1;
    data->continueAnswer = false;
    data->onPlayStep = [this](int step) {
        if (step == 0) Run().FailedGamePlay();
    };
    Start();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(rec.Has("faild@2"));
    EXPECT_TRUE(rec.Has("prompt0@2"));
    EXPECT_TRUE(rec.Has("lose@3"));
    EXPECT_FALSE(rec.Has("continue@3"));
}

TEST_F(RunLoop, APromptThatReportsNothingCountsAsARefusal) {
    StartRunFromLobby();
    data->continueAvailable = true;
    // The prompt ends in its first advance without calling Accept, and the missing answer has to
    // lead to a loss in that same frame 2.
    data->reportNothing = true;
    data->onPlayStep = [this](int step) {
        if (step == 0) Run().FailedGamePlay();
    };
    Start();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(rec.Has("lose@2"));
}

TEST_F(RunLoop, AnAcceptedContinueShowsPauseMeanwhileAndResumesPlay) {
    StartRunFromLobby();
    data->continueAvailable = true;
    data->continueAfterSteps = 3;
    data->continueAnswer = true;
    data->onPlayStep = [this](int step) {
        if (step == 0) Run().FailedGamePlay();
    };
    Start();
    for (int i = 0; i < 6; ++i) Frame();
    // The three prompt steps fill frames 2 to 4. The answer arrives in frame 5, and play1 follows
    // in that frame, so accepting costs no extra frame.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"lobby@1", "reset@1", "enter@1", "play0@1",
                                                   "faild@2", "prompt0@2", "prompt1@3", "prompt2@4",
                                                   "continue@5", "play1@5", "play2@6"}));
    EXPECT_EQ(states, (std::vector<State>{State::Playing, State::Pause, State::Pause, State::Pause,
                                          State::Playing, State::Playing}));
    EXPECT_FALSE(Run().IsFailed());
}

TEST_F(RunLoop, ASecondFailureWhileAFlowIsPendingOrRunningAddsNoSecondFlow) {
    StartRunFromLobby();
    data->continueAvailable = true;
    data->continueAfterSteps = 2;
    data->continueAnswer = true;
    // The first flow opens in frame 2 and is accepted in frame 4, which also plays step 1. Step 2
    // in frame 5 fails again, so the second flow opens in frame 6 and is accepted in frame 8,
    // within the ten frames stepped.
    data->onPlayStep = [this](int step) {
        if (step == 0) {
            Run().FailedGamePlay();
            Run().FailedGamePlay();  // pending
        }
        if (step == 2) Run().FailedGamePlay();  // after an accepted continue: a new flow
    };
    Start();
    Frame();
    Frame();
    Run().FailedGamePlay();  // running
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(rec.CountPrefix("faild"), 2u);
    EXPECT_EQ(rec.CountPrefix("continue"), 2u);
}

TEST_F(RunLoop, PauseStopsTheGamePlayExecutorAndRunBlocksButNotTheUnpauseExecutor) {
    auto system = std::make_shared<CountingSystem>();
    StartRunFromLobby();
    Start({system});
    // The counters have to be read from the controller's copy, since the listed object is not the
    // one being updated.
    auto* copy = app->GetAssetLifeCycle<CountingSystem>();
    Frame();
    int gameTask = 0, unpausedTask = 0;
    // The counter is passed as a parameter instead of being captured: the lambda object dies at
    // the end of this statement, while parameters are kept in the coroutine's own frame.
    Dunmere::Kestrel::ExecutorExtensions::Add(*Run().gamePlayUpdateExecuter, [](int* n) -> Block {
        for (;;) {
            ++*n;
            co_yield nullptr;
        }
    }(&gameTask));
    Dunmere::Kestrel::ExecutorExtensions::Add(*Run().gamePlayUnpauseUpdateExecuter,
                                              [](int* n) -> Block {
                                                  for (;;) {
                                                      ++*n;
                                                      co_yield nullptr;
                                                  }
                                              }(&unpausedTask));
    Frame();
    Run().EnterPause();
    // Baselines are taken after the pause begins, so anything added in the next two frames must
    // have run while paused.
    size_t playSteps = rec.CountPrefix("play");
    int gamePlay = copy->gamePlay;
    int unpaused = copy->unpaused;
    Frame();
    Frame();
    EXPECT_EQ(app->CurrentGameState(), State::Pause);
    EXPECT_EQ(rec.CountPrefix("play"), playSteps);
    EXPECT_EQ(copy->gamePlay, gamePlay);
    // One advance in the frame before the pause and none in the two paused frames; the unpaused
    // task below gets all three.
    EXPECT_EQ(gameTask, 1);
    EXPECT_EQ(copy->unpaused, unpaused + 2);
    EXPECT_EQ(unpausedTask, 3);
    Run().ResumePause();
    Frame();
    EXPECT_EQ(rec.CountPrefix("play"), playSteps + 1);
    EXPECT_EQ(gameTask, 2);
}

TEST_F(RunLoop, AThrowingApplicationUpdateIsLoggedEveryFrameAndOthersStillRun) {
    auto bad = std::make_shared<ThrowingSystem>();
    bad->throwOnUpdate = true;
    auto good = std::make_shared<OtherSystem>();
    Start({bad, good});
    for (int i = 0; i < 3; ++i) Frame();
    // One error per frame shows that a system is called again after it has thrown and is not
    // dropped.
    EXPECT_EQ(
        log.sink->Count("Exception in Tests.ThrowingSystem , msg:std::runtime_error: update broke",
                        engine::LogLevel::Error),
        3u);
    EXPECT_EQ(app->GetAssetLifeCycle<OtherSystem>()->updates, 3);
    // One entry for three frames: no run is started here, and staying in the lobby does not enter
    // it again.
    EXPECT_EQ(app->GetAssetLifeCycle<OtherSystem>()->lobbies, 1);
}

TEST_F(RunLoop, AStartMadeBeforeALobbyEntryIsClearedByIt) {
    // The run succeeds in frame 1 and its result is over in frame 2. The extra start is made
    // before frame 3, which ends the run, and frame 4 enters the lobby.
    data->onPlayStep = [this](int) { Run().SuccessGamePlay(); };
    data->resultSteps = 0;
    StartRunFromLobby();
    Start();
    Frame();
    Frame();
    app->StartGame();  // during the result: the lobby entry clears it
    Frame();
    Frame();
    EXPECT_EQ(rec.CountPrefix("lobby"), 2u);
    // A second reset would mean that the early start had survived the lobby entry and begun
    // another run.
    EXPECT_EQ(rec.CountPrefix("reset"), 1u);
    EXPECT_EQ(app->CurrentGameState(), State::OutsideGamePlay);
}

}  // namespace
