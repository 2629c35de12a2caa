#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
namespace ViewSystem {
class UIPlayerInput;
}

namespace rider {

// What `rider play` does at the continue page, as a player would: once the page has been up for
// a moment it takes every other finger off the screen and taps the accept button (or, when
// giving up, the decline button) at its drawn place, so the event system's raycast decides what
// is pressed. It reports the page's answer once, whoever gave it (the tap, or the page's own
// countdown). Main thread, once per frame after the step.
class ContinueAnswerer {
  public:
    // Frames the page stays up before it is pressed (half a second at 60 frames a second).
    static constexpr int kReadingFrames = 30;

    ContinueAnswerer(engine::Engine& engine, bool accept);
    ~ContinueAnswerer();

    // The line to report when the page has answered in this frame.
    std::optional<std::string> Answer();

  private:
    std::unique_ptr<ViewSystem::UIPlayerInput> m_hands;
    bool m_accept;
    int m_frames = 0;
    bool m_tapped = false;
    bool m_reported = false;
};

}  // namespace rider
