/*
 * Drives touch and key input frame by frame and checks what game code would read after each step.
 * Input drivers run within a step and raise events, either directly or from a parsed script that
 * plays what has come due. The touch in index 0 is also seen as mouse button 0. Input and screen
 * size are static, so the fixture sets them up and puts them back. The remaining cases cover the
 * script format, its error messages and the key names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class InputFrames : public testing_support::EngineTest {
  protected:
    InputFrames() {
        Input::Reset();
        // Scripts give positions as fractions of the screen, so the size must be known: 0.6 of
        // 1000 is x = 600, and 0.5 of 2000 is y = 1000.
        Screen::SetResolution(1000, 2000);
    }
    ~InputFrames() override {
        Input::Reset();
        Screen::Reset();
    }
};

TEST_F(InputFrames, TouchesGoThroughTheirPhasesFrameByFrame) {
    int step = 0;
    E().AddInputDriver([&] {
        switch (step++) {
            case 0:
                Input::TouchDown(0, {100, 200});
                break;
            case 2:
                Input::TouchMove(0, {150, 200});
                break;
            case 4:
                Input::TouchUp(0);
                break;
            default:
                break;
        }
    });
    std::vector<TouchPhase> phases;
    std::vector<bool> mouse;
    for (int i = 0; i < 6; ++i) {
        E().Step(1.0f / 60);
        // Canceled marks a frame without any touch here; the driver never cancels one.
        phases.push_back(Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled);
        mouse.push_back(Input::GetMouseButton(0));
        if (i == 0) {
            EXPECT_TRUE(Input::AnyTouchBegan() && Input::GetMouseButtonDown(0));
        }
        if (i == 1) {
            EXPECT_FALSE(Input::AnyTouchBegan() || Input::GetMouseButtonDown(0));
        }
        if (i == 2) {
            EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 50);
        }
        if (i == 4) {
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
        }
    }
    // Events come at steps 0, 2 and 4. The steps between them read Stationary, the lifted touch is
    // still listed for one frame as Ended, and at step 5 it is gone.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended, TouchPhase::Canceled}));
    // The button already reads as up in the Ended frame, although the touch is still listed.
    EXPECT_EQ(mouse, (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(InputFrames, ATapWithinOneFrameIsSeenBeganThenEnded) {
    int step = 0;
    E().AddInputDriver([&] {
        if (step++ == 0) {
            // Both events fall in one frame. The end is put off to the next frame, so code that
            // polls once a frame cannot miss the tap.
            Input::TouchDown(3, {1, 1});
            Input::TouchUp(3);
        }
    });
    E().Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    // The argument is a position in the list of touches, not the finger number, which is 3.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    E().Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    E().Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, ScriptsPlayTheirEventsWhenTheyAreDue) {
    auto script =
        InputScript::Parse("# a drag\n0.05 down 0 0.5 0.5\n\n0.10 move 0 0.6 0.5\n0.20 up 0\n");
    // The comment line and the blank line yield no events.
    ASSERT_EQ(script.events().size(), 3u);
    E().AddInputDriver([&] { script.Play(E().unscaledTime()); });
    E().StepFrames(4, 0.025f);  // t = 0.1
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 600);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 1000);
    // Brings the time to 0.2, when the last event, the up, is due.
    E().StepFrames(4, 0.025f);
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputFrames, ATappedKeyIsDownInItsFrameAndUpInTheNext) {
    auto script = InputScript::Parse("0.05 key escape\n");
    E().AddInputDriver([&] { script.Play(E().unscaledTime()); });
    std::vector<std::string> seen;
    // Added after the script's driver and run after it, so it sees the key in the very frame the
    // script presses it.
    E().AddInputDriver([&] {
        seen.push_back(std::string(Input::GetKeyDown(KeyCode::Escape) ? "down" : "") +
                       (Input::GetKeyUp(KeyCode::Escape) ? "up" : "") +
                       (Input::GetKey(KeyCode::Escape) ? " held" : ""));
    });
    E().StepFrames(3, 0.025f);  // the key at 0.05: the second frame
    // The script has no release event: a key line presses for one frame and the release follows by
    // itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "down held", "up"}));
    EXPECT_EQ(Input::KeyFromName("back"), KeyCode::Escape);
    EXPECT_EQ(Input::KeyFromName("Escape"), std::nullopt);
}

TEST(InputScriptParsing, BadLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is matched as a part of the full text, so a case can pin the line number, the
    // reason or both. Equal or rising times are the rule the two "2 then 1" cases break, one with
    // touches and one with keys.
    for (const Case& c :
         {Case{"x down 0 0 0", "line 1: expected a time"},
          Case{"1 tap 0 0 0", "unknown event 'tap'"}, Case{"1 down 0 0.5", "expected x and y"},
          Case{"1 up 0 5", "unexpected '5'"},
          Case{"2 down 0 0 0\n1 up 0", "line 2: events are not in time order"},
          Case{"1 down 12 0 0", "finger"}, Case{"1 key", "line 1: expected a key name"},
          Case{"1 key home", "unknown key 'home'"}, Case{"1 key escape 2", "unexpected '2'"},
          Case{"2 key escape\n1 key escape", "line 2: events are not in time order"}}) {
        SCOPED_TRACE(c.text);
        try {
            InputScript::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A file that cannot be opened gives a runtime_error, unlike bad text, which gives an
    // invalid_argument.
    EXPECT_THROW(InputScript::Load("/nonexistent/input.txt"), std::runtime_error);
}

TEST(InputScriptParsing, AFileThatIsAFolderOrBadIsRefusedByName) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("rider_input_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "touches.txt";
    std::ofstream(file) << "0 down 0 0.5 0.5\n1 tap 0\n";
    struct Case {
        std::filesystem::path path;
        const char* message;
    };
    for (const Case& c :
         {Case{folder, "is a folder"}, Case{file, "touches.txt' line 2: unknown event 'tap'"},
          Case{folder / "missing.txt", "No such file"}}) {
        try {
            InputScript::Load(c.path.string());
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Reached even when a check above fails, since those checks record a failure without leaving
    // the test.
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(InputKeyNames, TheReportHotkeysKeysHaveNames) {
    const std::pair<const char*, engine::KeyCode> cases[] = {
        {"leftshift", engine::KeyCode::LeftShift},
        {"leftalt", engine::KeyCode::LeftAlt},
        {"b", engine::KeyCode::B}};
    for (const auto& [name, key] : cases) EXPECT_EQ(engine::Input::KeyFromName(name), key) << name;
    // Names are matched by exact case, and a modifier needs its side: "leftshift" is known,
    // "shift" is not.
    EXPECT_EQ(engine::Input::KeyFromName("B"), std::nullopt);
    EXPECT_EQ(engine::Input::KeyFromName("shift"), std::nullopt);
}

}  // namespace
