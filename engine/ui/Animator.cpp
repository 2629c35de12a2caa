/*
 * Runs a state machine by name: Play, OnEnable and SetTrigger choose a state and pass it to Enter,
 * which makes every move into a state, so exit behaviours, the count and enter behaviours keep one
 * order. Update then only advances the normalised time of the state reached. Bools are stored for
 * callers and pick no state here.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

bool AnimatorController::HasState(const std::string& name) const {
    return std::find(states.begin(), states.end(), name) != states.end();
}

// Drops the state without running OnStateExit. The new controller's default is entered at the next
// OnEnable, unless a Play or trigger enters a state first.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_state.clear();
}

void Animator::OnEnable() {
    if (m_state.empty() && m_controller && !m_controller->defaultState.empty())
        Enter(m_controller->defaultState);
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    return layer == 0 && m_controller && m_controller->HasState(stateName);
}

void Animator::Play(const std::string& stateName, int layer) {
    if (!HasState(layer, stateName)) {
        Log::Warning("Animator.GotoState: State could not be found: " + stateName);
        return;
    }
    Enter(stateName);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // HasState accepts layer 0 alone, so -1 is mapped before the check.
    if (layer == -1) layer = 0;
    if (!HasState(layer, stateName)) {
        Log::Warning("Animator.GotoState: State could not be found: " + stateName);
        return;
    }
    if (!std::isfinite(normalizedTime)) {
        Log::Warning("Animator.Play: the normalized time of state " + stateName +
                     " is not a number; nothing changes");
        return;
    }
    // Enter resets the time to 0, so the requested time is written after it.
    if (m_state != stateName) Enter(stateName);
    m_normalizedTime = normalizedTime;
}

void Animator::Update() {
    if (m_state.empty() || m_speed == 0 || !m_controller) return;
    for (const auto& clip : m_controller->animationClips) {
        if (clip.name != m_state) continue;
        // At speed 2, a 0.1 s frame of a 0.5 s clip adds 0.4. A negative speed runs the time
        // backwards.
        if (clip.length > 0) m_normalizedTime += Time::deltaTime() * m_speed / clip.length;
        return;
    }
}

void Animator::Enter(const std::string& stateName) {
    // Copies: a behaviour may change the controller's lists while it runs.
    auto behavioursOf = [&](const std::string& state) {
        std::vector<std::shared_ptr<StateMachineBehaviour>> out;
        if (!m_controller) return out;
        auto it = m_controller->stateBehaviours.find(state);
        if (it != m_controller->stateBehaviours.end()) out = it->second;
        return out;
    };
    if (!m_state.empty()) {
        // A copy, since a behaviour that switches state would change m_state during the loop.
        const std::string left = m_state;
        for (auto& b : behavioursOf(left)) {
            if (b) b->OnStateExit(*this, left, 0);
        }
    }
    // State, time and count are set before OnStateEnter runs, so behaviours see the new state.
    m_state = stateName;
    m_normalizedTime = 0;
    ++m_enterCounts[stateName];
    for (auto& b : behavioursOf(stateName)) {
        if (b) b->OnStateEnter(*this, stateName, 0);
    }
}

const std::string& Animator::currentStateName(int) const {
    return m_state;
}

int Animator::EnterCount(const std::string& stateName) const {
    auto it = m_enterCounts.find(stateName);
    return it == m_enterCounts.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    m_bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (m_controller) {
        for (auto& t : m_controller->triggerTransitions) {
            // The first entry in list order with a known destination wins; the current state plays
            // no part.
            if (t.trigger == name && m_controller->HasState(t.destination)) {
                // The transition consumes the trigger.
                m_triggers[name] = false;
                Enter(t.destination);
                return;
            }
        }
    }
    // No transition took it, so it stays set until reset or consumed by a later SetTrigger; Update
    // does not look at it.
    m_triggers[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    m_triggers[name] = false;
}

bool Animator::GetTrigger(const std::string& name) const {
    auto it = m_triggers.find(name);
    return it != m_triggers.end() && it->second;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    return m_controller ? m_controller->parameters : std::vector<AnimatorControllerParameter>{};
}

}  // namespace engine
