#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "UiScript.h"
#include "viewsystem/PageChangeReporter.h"
#include "viewsystem/UIPlayerInput.h"

namespace engine {
class Engine;
}

namespace rider {

// Runs a `rider ui` script on a game booted into the lobby: taps and keys go through the
// player's input (ViewSystem::UIPlayerInput), frames are stepped at 60 per second, and the page
// changes they bring are printed as they happen ("[page] ...", "[overlay] ..."). The first line
// that names no live element, or taps what a player could not press, stops the script with an
// error naming it (FILE:LINE) on stderr; nothing is saved after it. Each prize of a reward
// overlay is printed as it shows ("[reward] NAME (KIND)", NAME's first line without markup).
class UiRunner {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `quiet`: the page changes are not printed.
    UiRunner(engine::Engine& engine, UiScript script, bool quiet = false);
    ~UiRunner();
    // The exit code: kOk, kUsage for a line that cannot be done, kCannotRun for a shot that could
    // not be taken or written.
    int Run();

  private:
    // One line; false (said) when it cannot be done, with the exit code in `code`.
    bool RunLine(const UiScript::Line& line, int& code);
    bool Tap(const UiScript::Line& line);
    // Taps the reward overlay's "tap to continue"; false (said) when it waits for no tap.
    bool Continue(const UiScript::Line& line);
    bool Text(const UiScript::Line& line);
    bool Shot(const UiScript::Line& line);
    // Presses, moves and lifts a finger of its own, one step a frame, then steps a frame more.
    void Drag(const UiScript::Line& line);
    void Step();
    void SayPageChanges();
    void StepWhileBusy();
    bool Fail(const UiScript::Line& line, const std::string& why) const;

    engine::Engine& m_engine;
    UiScript m_script;
    ViewSystem::UIPlayerInput m_hands;
    ViewSystem::PageChangeReporter m_pages{{"MessageBox"}};
    bool m_quiet;
    bool m_usedGraphics = false;
    // The drag's finger: apart from the taps' and from the autoplay's and touch scripts' lower
    // ids.
    static constexpr int kDragFinger = ViewSystem::UIPlayerInput::kFinger + 1;
    // What the drag's finger does in the coming frames, played by an input driver of the engine
    // (added at the first drag; it shares the queue, so it outlives this runner harmlessly).
    std::shared_ptr<std::deque<std::function<void()>>> m_dragSteps =
        std::make_shared<std::deque<std::function<void()>>>();
    bool m_fingerDriver = false;
    // The reward overlay's listener that prints each prize as it shows.
    uint64_t m_prizeToken = 0;
};

}  // namespace rider
