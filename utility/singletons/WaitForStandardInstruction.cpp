#include "utility/singletons/WaitForStandardInstruction.h"

#include <stdexcept>

#include "utility/singletons/RoutineManager.h"

namespace QuillbeamGames {

WaitForStandardInstruction::WaitForStandardInstruction(
    std::shared_ptr<engine::Yieldable> waitInstruction)
    : WaitForStandardInstruction(RoutineManager::Instance(), std::move(waitInstruction)) {}

WaitForStandardInstruction::WaitForStandardInstruction(
    engine::Behaviour* host, std::shared_ptr<engine::Yieldable> waitInstruction)
    : m_host(host), m_waitInstruction(std::move(waitInstruction)) {
    if (!m_host)
        throw std::logic_error("WaitForStandardInstruction needs a host component to run its wait");
    m_routine = m_host->StartCoroutine(IEWaitForInstruction(m_state, m_waitInstruction));
}

engine::Block WaitForStandardInstruction::IEWaitForInstruction(
    std::shared_ptr<State> state, std::shared_ptr<engine::Yieldable> wait) {
    // Also when the routine is stopped early (its host destroyed or deactivated): the frame's
    // locals are destroyed then, and a waiter must not stay pending forever.
    struct EndOnExit {
        std::shared_ptr<State> state;
        ~EndOnExit() { state->isRunning = false; }
    } endOnExit{state};
    state->isRunning = true;
    co_yield wait;
}

}  // namespace QuillbeamGames
