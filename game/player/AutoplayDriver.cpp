#include "game/player/AutoplayDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"

namespace Game {

namespace {
engine::Vector2 ToScreen(const engine::Vector3& viewport) {
    return engine::Vector2(viewport.x * static_cast<float>(engine::Screen::width()),
                           viewport.y * static_cast<float>(engine::Screen::height()));
}
}  // namespace

AutoplayDriver::AutoplayDriver(MainGamePlayData& run) : m_run(&run) {}

std::shared_ptr<AutoplayDriver> AutoplayDriver::Install(engine::Engine& engine, MainGamePlayData& run) {
    auto driver = std::make_shared<AutoplayDriver>(run);
    engine.AddInputDriver([driver] { driver->Drive(); });
    return driver;
}

void AutoplayDriver::Stop() {
    if (m_dragDown) engine::Input::TouchUp(kDragFinger);
    for (int f : m_tapFingersDown) engine::Input::TouchUp(f);
    m_tapFingersDown.clear();
    m_dragDown = false;
    m_stopped = true;
}

engine::Vector3 AutoplayDriver::Target() {
    const float clock = m_run->gameTimeCounter;
    const NoteBehaviourBase* best = nullptr;
    for (const auto& handle : NoteAgent::AllNoteBehaviourBase) {
        const NoteBehaviourBase* note = handle.Get();
        if (!note || !note->gameObject()->activeInHierarchy() || note->isProcessed) continue;
        if (dynamic_cast<const NoteBehaviour_Tap*>(note)) continue;
        if (clock - note->beatTime > NoteBehaviourBase::missTimeOut) continue;
        if (!best || note->beatTime < best->beatTime) best = note;
    }
    if (best) {
        if (dynamic_cast<const NoteBehaviour_Path*>(best)) {
            engine::Vector2 d = engine::Vector2(best->destinationPos.x, best->destinationPos.y).Normalized();
            m_target = engine::Vector3(d.x * kPathReach, d.y * kPathReach, 0.0f);
        } else {
            m_target = engine::Vector3(best->destinationPos.x, best->destinationPos.y, 0.0f);
        }
    }
    return m_target;
}

engine::Vector3 AutoplayDriver::FingerFor(const engine::Vector3& target) const {
    Player* player = m_run->player;
    engine::Vector3 anchor = player ? player->mouseAnchor : engine::Vector3(0.5f, 0.5f, 0.0f);
    float ratio = player ? player->screenRatio() : 1.0f;
    float sensitivity = player ? player->moveSensitivity() : 10.0f;
    if (ratio == 0 || sensitivity == 0) return anchor;
    return engine::Vector3(anchor.x + target.x / (ratio * sensitivity), anchor.y + target.y / sensitivity, 0.0f);
}

void AutoplayDriver::Drive() {
    if (m_stopped) return;
    for (int f : m_tapFingersDown) engine::Input::TouchUp(f);
    m_tapFingersDown.clear();
    if (!m_dragDown) {
        engine::Input::TouchDown(kDragFinger, ToScreen(engine::Vector3(0.5f, 0.5f, 0.0f)));
        m_dragDown = true;
        return;
    }
    // The anchor is only meaningful once the rider has taken the run's first touch.
    if (Player::isTutorialClosed()) engine::Input::TouchMove(kDragFinger, ToScreen(FingerFor(Target())));

    const float clock = m_run->gameTimeCounter;
    for (const auto& handle : NoteBehaviour_Tap::allTapBehaviours) {
        const NoteBehaviour_Tap* note = handle.Get();
        if (!note || note->isProcessed || clock < note->beatTime - kTapLead) continue;
        if (clock - note->beatTime > note->hit_time_range) continue;
        std::pair<const NoteBehaviourBase*, float> key{note, note->beatTime};
        if (std::find(m_tapped.begin(), m_tapped.end(), key) != m_tapped.end()) continue;
        m_tapped.push_back(key);
        int finger = kTapFinger + m_nextTapFinger;
        m_nextTapFinger = (m_nextTapFinger + 1) % kTapFingerCount;
        engine::Input::TouchDown(finger, ToScreen(engine::Vector3(0.5f, 0.2f, 0.0f)));
        m_tapFingersDown.push_back(finger);
        ++m_taps;
        break;
    }
}

}  // namespace Game
