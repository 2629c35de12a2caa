#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "kestrel/IMonad.h"
#include "kestrel/Tasklet.h"

namespace kestrel_test {

inline std::exception_ptr MakeError(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// The message of an error, or "" for none.
inline std::string MessageOf(std::exception_ptr error) {
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

// How a run of a block on a Tasklet went: the resumes it took (1: it ended in the step that
// started it) and the message of an error that left a resume, if one did.
struct RunOutcome {
    int steps = 0;
    bool finished = false;
    std::string thrown;
};

inline RunOutcome RunToEnd(engine::Block block, int limit = 100, float delta = 0.0f) {
    RunOutcome outcome;
    Dunmere::Kestrel::Tasklet tasklet(std::move(block));
    while (!tasklet.Finished() && outcome.steps < limit) {
        ++outcome.steps;
        try {
            tasklet.Resume(delta);
        } catch (const std::exception& e) {
            outcome.thrown = e.what();
            return outcome;
        }
    }
    outcome.finished = tasklet.Finished();
    return outcome;
}

}  // namespace kestrel_test
