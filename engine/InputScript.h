#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

// A recorded touch script: one event per line, "TIME down|move|up FINGER [X Y]", with TIME in
// seconds of the loop's unscaled time and X, Y in viewport units (0 to 1 across and up the
// screen), or "TIME key NAME" for a key tapped (Input::PressKey; names of Input::KeyFromName,
// "escape" for the back key). Blank lines and lines starting with '#' are ignored. Events must be
// in time order.
class InputScript {
  public:
    enum class Kind { Down, Move, Up, Key };
    struct Event {
        double time;
        Kind kind;
        int finger;
        Vector2 viewport;
        KeyCode key = KeyCode::None;  // for Key
    };

    // Parses a script; throws std::invalid_argument naming the line of the first error.
    static InputScript Parse(const std::string& text);
    // Reads and parses a file; throws std::runtime_error when it cannot be read (or is a folder)
    // and std::invalid_argument naming the file and the line of the first error.
    static InputScript Load(const std::string& path);

    const std::vector<Event>& events() const { return m_events; }
    // Reports every event due at `now` (not reported yet) to Input, converting viewport units to
    // screen pixels. Returns the number of events reported.
    size_t Play(double now);
    bool Finished() const { return m_next >= m_events.size(); }

  private:
    static InputScript Parse(const std::string& text, const std::string& name);

    std::vector<Event> m_events;
    size_t m_next = 0;
};

}  // namespace engine
