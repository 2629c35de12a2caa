#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"

namespace engine {

class Animator;

// One animation clip: a name and a length in seconds.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
};

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
};

// Code that runs when an animator enters or leaves a state that carries it. One behaviour object
// serves every animator of its controller, so it keeps nothing of one animator: it finds what it
// needs through the animator it is called with. A state left for itself (Play of the current
// state) is left and entered again.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*stateName*/,
                              int /*layerIndex*/) {}
    // Before the animator enters its next state; the animator still reports the state left.
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*stateName*/,
                             int /*layerIndex*/) {}
};

// Moves to `destination` when `trigger` is set, from any state.
struct AnimatorTriggerTransition {
    std::string trigger;
    std::string destination;
};

// The state machine an animator runs. Only layer 0 is modelled: its states by name, the
// behaviours on each state, transitions taken on triggers, the parameters and the clips.
class AnimatorController : public DataAsset {
  public:
    AnimatorController() = default;

    std::vector<std::string> states;
    std::string defaultState;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimationClip> animationClips;
    std::vector<AnimatorTriggerTransition> triggerTransitions;
    std::map<std::string, std::vector<std::shared_ptr<StateMachineBehaviour>>> stateBehaviours;

    bool HasState(const std::string& name) const;
};

// Plays the states of its controller. Play switches states at once; a transition in progress
// is a flag that the model's user sets (the engine's blending is not modelled). The current
// state has a normalised time (0 at its start, 1 at the end of its clip: the clip of the
// state's name); Update moves it on by the scaled frame time x speed / the clip's length, so
// at speed 0 (or without a clip of positive length) the pose stays where Play put it. What a
// pose looks like is content.
class Animator : public Behaviour {
  public:
    Animator() = default;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return m_controller;
    }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Leaves the current state (its behaviours' OnStateExit), then enters the new one at once
    // and runs its behaviours' OnStateEnter. An unknown state is logged as a warning and nothing
    // changes.
    void Play(const std::string& stateName, int layer = 0);
    // Puts the state at `normalizedTime`: another state is entered there (as above); the
    // current one only moves its time, leaving and entering nothing. Layer -1 is layer 0. An
    // unknown state or a time that is not a number is logged as a warning and nothing changes.
    void Play(const std::string& stateName, int layer, float normalizedTime);
    // The current state's normalised time (not wrapped: a looping pose reads past 1).
    float normalizedTime(int layer = 0) const { return layer == 0 ? m_normalizedTime : 0; }
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool HasState(int layer, const std::string& stateName) const;
    // The state layer 0 is in ("" before any state was entered).
    const std::string& currentStateName(int layer = 0) const;
    // The number of times each state was entered, for inspection.
    int EnterCount(const std::string& stateName) const;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    bool IsInTransition(int layer) const { return layer == 0 && m_inTransition; }
    void SetInTransition(bool value) { m_inTransition = value; }

    std::vector<AnimatorControllerParameter> parameters() const;

    void OnEnable() override;
    void Update() override;

    std::shared_ptr<AnimatorController> m_controller;

  private:
    void Enter(const std::string& stateName);
    std::string m_state;
    std::map<std::string, bool> m_bools;
    std::map<std::string, bool> m_triggers;
    std::map<std::string, int> m_enterCounts;
    bool m_inTransition = false;
    float m_normalizedTime = 0;
    float m_speed = 1;
};

}  // namespace engine
