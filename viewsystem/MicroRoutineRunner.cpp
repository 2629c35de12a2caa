#include "viewsystem/MicroRoutineRunner.h"

#include <algorithm>

namespace ViewSystem {

MicroRoutineRunner::MicroRoutineRunner(ExceptionCallback callback)
    : unhandledExceptionCallback(std::move(callback)) {}

MicroRoutineHandle MicroRoutineRunner::AddRoutine(engine::Block routine) {
    if (!routine) return nullptr;
    // Kept alive by this local while its first step runs, whatever the step does.
    auto handle = std::make_shared<MicroRoutine>(std::move(routine));
    if (!handle->ie.Advance()) return nullptr;
    routines.push_back(handle);
    return handle;
}

void MicroRoutineRunner::RemoveRoutine(const MicroRoutineHandle& routine) {
    if (!routine) return;
    if (running) {
        removeQueue.push_back(routine);
        return;
    }
    auto it = std::find(routines.begin(), routines.end(), routine);
    if (it != routines.end()) routines.erase(it);
}

void MicroRoutineRunner::Step() {
    running = true;
    // The length is read again before every index: routines added by a step are reached in
    // this same pass.
    for (size_t i = 0; i < routines.size(); ++i) {
        MicroRoutineHandle slot = routines[i];
        if (!slot || slot->ie.Empty()) continue;
        try {
            if (!slot->ie.Advance()) routines[i] = nullptr;
        } catch (...) {
            routines[i] = nullptr;
            if (unhandledExceptionCallback) {
                try {
                    unhandledExceptionCallback(std::current_exception());
                } catch (...) {
                    // A failing callback must not stop the pass.
                }
            }
        }
    }
    running = false;
    while (!removeQueue.empty()) {
        auto handle = removeQueue.front();
        removeQueue.pop_front();
        auto it = std::find(routines.begin(), routines.end(), handle);
        if (it != routines.end()) routines.erase(it);
    }
    routines.erase(std::remove(routines.begin(), routines.end(), nullptr), routines.end());
}

}  // namespace ViewSystem
