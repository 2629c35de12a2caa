/*
 * Carries out a checked script one line at a time against a running engine. Each line either
 * answers from the current state or starts an input and steps frames until it has played out, so
 * the next line meets the settled result. All stepping goes through one function that also
 * collects page changes, which keeps the printed changes in order with the answers. The first line
 * that fails ends the run with its exit code, before the final save. Drags use a separate queue of
 * finger steps, played by a driver registered with the engine.
 */
#include "UiRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "CommandLine.h"
#include "GiftsReport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_GetReward.h"

namespace rider {

namespace {

// The first line of a label's text without its rich-text tags.
std::string PlainFirstLine(const std::string& text) {
    std::string out;
    bool inTag = false;
    // Without a line break, find returns npos and substr keeps the whole text. "<b>Gold</b>" gives
    // "Gold"; a '<' that is never closed drops the rest of the line.
    for (char c : text.substr(0, text.find('\n'))) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

}  // namespace

UiRunner::UiRunner(engine::Engine& engine, UiScript script, bool quiet)
    : m_engine(engine), m_script(std::move(script)), m_hands(engine), m_quiet(quiet) {
    // Follow the pages from here on: the boot has already said which are live.
    m_pages.Take();
    // The listener captures nothing of this runner. Its token is kept so that the destructor can
    // remove it.
    if (!m_quiet) {
        m_prizeToken =
            Game::UI_GetReward::OnPrizeShow().Add([](const Game::UI_GetReward::PrizeData& prize) {
                std::printf("[reward] %s (%s)\n", PlainFirstLine(prize.DisplayText).c_str(),
                            Game::UI_GetReward::RewardTypeName(prize.rewardType).c_str());
            });
    }
}

UiRunner::~UiRunner() {
    Game::UI_GetReward::OnPrizeShow().Remove(m_prizeToken);
    // Graphics are shut down only if a shot brought them up here, so a script without shots leaves
    // the device alone.
    if (m_usedGraphics) engine::GraphicsDevice::Shutdown();
}

void UiRunner::SayPageChanges() {
    // The changes are taken even when quiet, so they do not pile up unread in the reporter.
    for (const auto& line : m_pages.Take()) {
        if (!m_quiet) std::printf("%s\n", line.c_str());
    }
}

void UiRunner::Step() {
    m_engine.Step(kFrame);
    SayPageChanges();
}

void UiRunner::StepWhileBusy() {
    while (m_hands.Busy()) Step();
}

// The result is always false, so a caller can report and give up in one return statement. The
// message goes to stderr, apart from the answers on stdout.
bool UiRunner::Fail(const UiScript::Line& line, const std::string& why) const {
    std::fprintf(stderr, "rider ui: %s: %s: %s\n", m_script.Where(line).c_str(),
                 line.written.c_str(), why.c_str());
    return false;
}

int UiRunner::Run() {
    SayPageChanges();  // what is live as the script starts
    for (const auto& line : m_script.lines()) {
        // The code starts at kUsage for every line, and only a failed shot replaces it.
        int code = CommandLine::kUsage;
        if (!RunLine(line, code)) return code;
    }
    // Reached only when every line has succeeded, since a failing line returns from inside the
    // loop.
    EntityToPrefs::PrefsProvider::Save();
    return CommandLine::kOk;
}

bool UiRunner::RunLine(const UiScript::Line& line, int& code) {
    using Kind = UiScript::Kind;
    switch (line.kind) {
        case Kind::Tap:
            return Tap(line);
        case Kind::Text:
            return Text(line);
        case Kind::Escape:
            m_hands.PressEscape();
            StepWhileBusy();
            return true;
        case Kind::Wait: {
            // Part frames round up: 0.02 s is 1.2 frames and steps 2, while 0.5 s steps 30. The
            // small subtraction keeps a rounding error just above a whole number from adding a
            // frame, and 0 steps none.
            const int frames = static_cast<int>(std::ceil(line.seconds / kFrame - 1e-6));
            for (int i = 0; i < frames; ++i) Step();
            return true;
        }
        case Kind::Pages:
            // Answers the script asks for are printed even when quiet, which silences only page
            // changes and prizes.
            for (const auto& text : m_pages.Live()) std::printf("%s\n", text.c_str());
            return true;
        case Kind::Drag:
            Drag(line);
            return true;
        case Kind::Continue:
            return Continue(line);
        case Kind::Gifts:
            for (const auto& text : GiftsReport::Lines()) std::printf("%s\n", text.c_str());
            return true;
        case Kind::LuckyDraw:
            Game::ScreenLinks::OpenLuckyDraw();
            StepWhileBusy();
            return true;
        case Kind::Shot:
            if (Shot(line)) return true;
            code = CommandLine::kCannotRun;
            return false;
    }
    return Fail(line, "cannot be run");
}

bool UiRunner::Tap(const UiScript::Line& line) {
    // The element is looked up when the line runs, not when the script is loaded, because earlier
    // lines may have changed the page. The null test has to precede the pressability check, which
    // dereferences the target.
    engine::GameObject* target = ViewSystem::UIPlayerInput::Find(line.page, line.item, line.path);
    if (!target) return Fail(line, "no live element there");
    if (const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*target); !why.empty())
        return Fail(line, "a player could not press it: " + why);
    m_hands.TapAt(*target);
    // Frames are stepped until the hands are idle, so the tap is over before the next line looks
    // for its element.
    StepWhileBusy();
    return true;
}

bool UiRunner::Continue(const UiScript::Line& line) {
    engine::GameObject* target = Game::UI_GetReward::WaitingTapTarget();
    if (!target) return Fail(line, "no reward overlay waits for a tap");
    if (const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*target); !why.empty())
        return Fail(line, "a player could not press it: " + why);
    m_hands.TapAt(*target);
    StepWhileBusy();
    return true;
}

void UiRunner::Drag(const UiScript::Line& line) {
    // The driver is added once and serves all later drags; a second one would take two steps from
    // the queue in a frame. It captures the shared queue instead of this runner, so it stays valid
    // after the runner is gone and then finds nothing to do.
    if (!m_fingerDriver) {
        m_fingerDriver = true;
        auto steps = m_dragSteps;
        m_engine.AddInputDriver([steps] {
            if (steps->empty()) return;
            // The step is moved out and removed from the queue before it is called, so the queue
            // can change while the step runs.
            auto step = std::move(steps->front());
            steps->pop_front();
            if (step) step();
        });
    }
    // Script coordinates are fractions of the screen, scaled here by its current size: x 0.8 on a
    // 1000-wide screen is 800.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 from{static_cast<float>(line.x1) * w, static_cast<float>(line.y1) * h};
    const engine::Vector2 to{static_cast<float>(line.x2) * w, static_cast<float>(line.y2) * h};
    // The input module follows one finger: a finger still held (a run's) is lifted first, as
    // for a tap, and put back after.
    m_hands.LiftOtherFingers();
    StepWhileBusy();
    // The press, one move a frame until the end point, then the lift.
    const int moves = std::max(1, static_cast<int>(std::ceil(line.seconds / kFrame - 1e-6)));
    m_dragSteps->push_back([from] { engine::Input::TouchDown(kDragFinger, from); });
    for (int i = 1; i <= moves; ++i) {
        // Each point is computed from the start, not from the previous point, so rounding errors
        // do not add up. The last has i equal to moves, a fraction of exactly 1.
        const engine::Vector2 p = from + (to - from) * (static_cast<float>(i) / moves);
        m_dragSteps->push_back([p] { engine::Input::TouchMove(kDragFinger, p); });
    }
    m_dragSteps->push_back([] { engine::Input::TouchUp(kDragFinger); });
    while (!m_dragSteps->empty()) Step();
    Step();
    // The fingers come back only after the drag's finger is up and one more frame has passed, so
    // they do not overlap with the drag.
    m_hands.PutBackLiftedFingers();
    StepWhileBusy();
}

bool UiRunner::Text(const UiScript::Line& line) {
    engine::GameObject* target = ViewSystem::UIPlayerInput::Find(line.page, line.item, line.path);
    if (!target) return Fail(line, "no live element there");
    auto* label = target->GetComponent<engine::Text>();
    if (!label) return Fail(line, "the element there has no label");
    std::printf("%s\n", label->text().c_str());
    return true;
}

bool UiRunner::Shot(const UiScript::Line& line) {
    using engine::ScreenPixels;
    if (auto ready = engine::GraphicsDevice::Ensure(); !ready)
        return Fail(line, "a shot needs OpenGL, and there is none: " + ready.why());
    // Set as soon as the device is there, so the destructor shuts it down even if a later part of
    // the shot fails.
    m_usedGraphics = true;
    // The count is read before the step, so an unchanged value afterwards shows that the requested
    // frame was not drawn. A shot therefore advances the game by one frame.
    const int drawnBefore = engine::RenderPipeline::framesDrawn();
    engine::RenderPipeline::RequestScreen();
    Step();
    if (engine::RenderPipeline::framesDrawn() == drawnBefore)
        return Fail(line, "the frame was not drawn");
    const std::vector<uint8_t> png = ScreenPixels::EncodeToPNG();
    if (png.empty()) return Fail(line, "the screen's picture cannot be encoded");
    std::ofstream file(line.file, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes and marks the stream as failed if that goes wrong. The
    // test after it thus covers opening, writing and flushing together.
    if (file) file.close();
    if (!file)
        return Fail(line, std::string("the file cannot be written: ") + std::strerror(errno));
    std::printf("rider: wrote shot %s (%dx%d)\n", line.file.c_str(), ScreenPixels::width(),
                ScreenPixels::height());
    return true;
}

}  // namespace rider
