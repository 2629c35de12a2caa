#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/CustomYieldInstruction.h"
#include "engine/Routine.h"

namespace QuillbeamGames {

// Waits on an engine wait object (seconds, end of frame, fixed step, another routine) that runs
// as a routine of a host component, by default the global routine host. The routine starts in
// the constructor and its first step runs at once, so the wait is pending when the constructor
// returns; it stops being pending in the frame in which the engine has finished waiting, or when
// its routine is stopped (the host destroyed or deactivated).
// Yield it as a nested block: co_yield
// engine::Block::From(std::make_shared<WaitForStandardInstruction>(w));
class WaitForStandardInstruction : public engine::CustomYieldInstruction {
  public:
    // Runs on RoutineManager::Instance(). Throws std::logic_error when there is no host.
    explicit WaitForStandardInstruction(std::shared_ptr<engine::Yieldable> waitInstruction);
    // Throws std::logic_error when `host` is null.
    WaitForStandardInstruction(engine::Behaviour* host,
                               std::shared_ptr<engine::Yieldable> waitInstruction);

    bool keepWaiting() const override { return m_state->isRunning; }

    // The engine routine started by the constructor (nullptr when the host's object was inactive
    // and the engine refused to start it; the wait is then not pending).
    const std::shared_ptr<engine::Routine>& Routine() const { return m_routine; }
    engine::Behaviour* host() const { return m_host; }
    const std::shared_ptr<engine::Yieldable>& waitInstruction() const { return m_waitInstruction; }

  private:
    // Shared with the routine, which may outlive this object.
    struct State {
        bool isRunning = false;
    };
    static engine::Block IEWaitForInstruction(std::shared_ptr<State> state,
                                              std::shared_ptr<engine::Yieldable> wait);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    engine::Behaviour* m_host;
    std::shared_ptr<engine::Routine> m_routine;
    std::shared_ptr<engine::Yieldable> m_waitInstruction;
};

}  // namespace QuillbeamGames
