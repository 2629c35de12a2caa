/*
 * Turns a text script into a list of events in time order and replays it into Input as time
 * advances. Load reads the file and hands its text to Parse, which gives a complete script or
 * throws at the first bad line. Play moves a cursor forward through the list, so an event is
 * reported once and never rewound.
 */
#include "engine/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/ui/Screen.h"

namespace engine {

InputScript InputScript::Parse(const std::string& text) {
    return Parse(text, "input script");
}

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Lies below every accepted time, so the first event always passes the order check.
    double last = -1e300;
    while (std::getline(in, line)) {
        ++number;
        // Counting '\r' as blank lets files with Windows line ends parse the same way.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        Event e{};
        std::string kind;
        auto fail = [&](const std::string& why) {
            throw std::invalid_argument(name + " line " + std::to_string(number) + ": " + why);
        };
        if (!(words >> e.time) || !std::isfinite(e.time) || e.time < 0)
            fail("expected a time in seconds");
        if (!(words >> kind)) fail("expected down, move, up or key");
        if (kind == "key") {
            std::string keyName, extra;
            if (!(words >> keyName)) fail("expected a key name");
            auto key = Input::KeyFromName(keyName);
            if (!key) fail("unknown key '" + keyName + "'");
            if (words >> extra) fail("unexpected '" + extra + "'");
            // Only a smaller time is refused: two events at 1.0 are both kept and play in file
            // order.
            if (e.time < last) fail("events are not in time order");
            last = e.time;
            e.kind = Kind::Key;
            e.key = *key;
            script.m_events.push_back(e);
            continue;
        }
        if (kind == "down") {
            e.kind = Kind::Down;
        } else if (kind == "move") {
            e.kind = Kind::Move;
        } else if (kind == "up") {
            e.kind = Kind::Up;
        } else {
            fail("unknown event '" + kind + "'");
        }
        if (!(words >> e.finger) || e.finger < 0 || e.finger > 9)
            fail("expected a finger from 0 to 9");
        // An up carries no position, so "2.0 up 0 0.5 0.5" is refused below for its extra words.
        if (e.kind != Kind::Up) {
            if (!(words >> e.viewport.x >> e.viewport.y) || !std::isfinite(e.viewport.x) ||
                !std::isfinite(e.viewport.y)) {
                fail("expected x and y in viewport units");
            }
        }
        std::string extra;
        if (words >> extra) fail("unexpected '" + extra + "'");
        if (e.time < last) fail("events are not in time order");
        last = e.time;
        script.m_events.push_back(e);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::error_code ec;
    // Some platforms let a folder be opened as a stream, so it is ruled out first. An error here
    // goes to ec and reads as false, which leaves the report to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error("input script '" + path + "' is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read input script '" + path +
                                 "': " + std::strerror(errno));
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Tests the file stream, not the buffer: an empty file sets a failure on the buffer only and
    // parses to a script without events.
    if (in.bad()) throw std::runtime_error("cannot read input script '" + path + "'");
    return Parse(buffer.str(), "input script '" + path + "'");
}

size_t InputScript::Play(double now) {
    size_t played = 0;
    // The margin absorbs rounding in summed frame times: ten steps of 0.1 reach
    // 0.9999999999999999, and an event at 1.0 still plays then.
    while (m_next < m_events.size() && m_events[m_next].time <= now + 1e-9) {
        const Event& e = m_events[m_next++];
        // The size is read at play time, so one script fits any resolution: x 0.5 is pixel 540 on
        // a screen 1080 wide.
        Vector2 px{e.viewport.x * static_cast<float>(Screen::width()),
                   e.viewport.y * static_cast<float>(Screen::height())};
        switch (e.kind) {
            case Kind::Down:
                Input::TouchDown(e.finger, px);
                break;
            case Kind::Move:
                Input::TouchMove(e.finger, px);
                break;
            case Kind::Up:
                Input::TouchUp(e.finger);
                break;
            case Kind::Key:
                Input::PressKey(e.key);
                break;
        }
        ++played;
    }
    return played;
}

}  // namespace engine
