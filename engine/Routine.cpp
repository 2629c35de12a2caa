/*
 * Drives a routine step by step. Step advances the block stack until it yields something to wait
 * for, and leaves that wait in m_wait and its companion fields. Ending, stopping, an exception and
 * a lost host all lead to Finish, which disposes the blocks.
 */
#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void Routine::Stop() {
    if (m_done) return;
    if (m_inStep) {
        // Stopped from inside its own step: finish once the step returns.
        m_wait = Wait::None;
        // Only the flag is set here, because the blocks are still running; Step calls Finish after
        // they return.
        m_done = true;
        return;
    }
    Finish();
}

void Routine::Finish() {
    m_done = true;
    m_wait = Wait::None;
    m_blocks.DisposeAll();
}

void Routine::Step() {
    if (m_done) return;
    if (m_hasHost) {
        // The weak owner is checked before m_host, a raw pointer that would dangle once the host
        // is freed.
        auto owner = m_hostOwner.lock();
        if (!owner || m_host->IsDestroyed()) {
            Finish();
            return;
        }
    }
    m_inStep = true;
    m_wait = Wait::NextFrame;
    if (auto* e = Engine::TryCurrent()) m_lastStepFrame = e->frameCount();
    try {
        while (!m_done) {
            const Yielded* stop = m_blocks.Advance([this] { return m_done; });
            if (!stop) {
                // Ended, or stopped from inside its own step (finished below).
                m_done = true;
                break;
            }
            const Yielded& y = *stop;
            if (y.IsNone()) {
                m_wait = Wait::NextFrame;
                break;
            }
            if (y.IsObject()) {
                auto obj = y.AsObject();
                if (auto w = std::dynamic_pointer_cast<WaitForSeconds>(obj)) {
                    m_wait = Wait::Seconds;
                    m_remaining = w->seconds();
                } else if (auto r = std::dynamic_pointer_cast<WaitForSecondsRealtime>(obj)) {
                    m_wait = Wait::RealSeconds;
                    m_remaining = r->seconds();
                } else if (std::dynamic_pointer_cast<WaitForEndOfFrame>(obj)) {
                    m_wait = Wait::EndOfFrame;
                } else if (std::dynamic_pointer_cast<WaitForFixedUpdate>(obj)) {
                    m_wait = Wait::FixedStep;
                } else if (auto other = std::dynamic_pointer_cast<Routine>(obj)) {
                    // A routine that has already ended costs no frame: the loop goes straight on
                    // to the next yield.
                    if (other->IsDone()) continue;
                    m_wait = Wait::OtherRoutine;
                    // Held weakly, so waiting does not keep the other routine alive.
                    m_waitFor = other;
                } else {
                    m_wait = Wait::NextFrame;
                }
                break;
            }
            // Any other value waits one frame.
            m_wait = Wait::NextFrame;
            break;
        }
    } catch (...) {
        // The exception stops here and does not reach the caller of Step.
        m_inStep = false;
        std::string host = m_hasHost ? " (routine of " + m_host->GetTypeName() + ")" : "";
        Log::Error(DescribeException(std::current_exception()) + host);
        Finish();
        return;
    }
    m_inStep = false;
    // Finish also resets m_wait, which may still hold the default set at the start of the step.
    if (m_done) Finish();
}

}  // namespace engine
