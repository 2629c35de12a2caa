#pragma once
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/BlockStack.h"
#include "engine/Object.h"

namespace engine {

class Behaviour;

// The engine's waits, yielded by routines: co_yield std::make_shared<WaitForSeconds>(0.5f);
class YieldInstruction : public Yieldable {};

// Scaled seconds: counts the frames' scaled deltas after the frame of the yield.
class WaitForSeconds : public YieldInstruction {
  public:
    explicit WaitForSeconds(float seconds) : m_seconds(seconds) {}
    float seconds() const { return m_seconds; }

  private:
    float m_seconds;
};

// Real seconds: counts the frames' unscaled deltas (the loop's own time, so headless runs stay
// deterministic).
class WaitForSecondsRealtime : public YieldInstruction {
  public:
    explicit WaitForSecondsRealtime(float seconds) : m_seconds(seconds) {}
    float seconds() const { return m_seconds; }

  private:
    float m_seconds;
};

// Resumes after the frame's GUI pass would be drawn: in the end-of-frame phase.
class WaitForEndOfFrame : public YieldInstruction {};
// Resumes right after the next fixed step.
class WaitForFixedUpdate : public YieldInstruction {};

// A routine hosted by a component (or the engine itself). Yielding a routine from another routine
// waits until it has ended. An exception in a step is logged with its full text and ends this
// routine only.
class Routine : public Yieldable {
  public:
    enum class Wait { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, OtherRoutine, None };

    bool IsDone() const { return m_done; }
    void Stop();

  private:
    friend class Engine;
    friend class Behaviour;
    // Advances until the routine waits or ends.
    void Step();
    void Finish();

    BlockStack m_blocks;
    Wait m_wait = Wait::None;
    float m_remaining = 0;
    std::weak_ptr<Routine> m_waitFor;
    std::weak_ptr<Object> m_hostOwner;
    Behaviour* m_host = nullptr;
    bool m_hasHost = false;
    bool m_done = false;
    bool m_inStep = false;
    int m_lastStepFrame = -1;
};

}  // namespace engine
