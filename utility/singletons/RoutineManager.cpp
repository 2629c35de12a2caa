/*
 * Gives routines a global host. Instance() first tests the quitting flag, then the live handle,
 * and only then searches or creates under the lock. OnDestroy sets the flag, which ends that path
 * until ResetForTests clears it.
 */
#include "utility/singletons/RoutineManager.h"

#include "engine/Log.h"
#include "utility/singletons/SingletonSupport.h"
#include "utility/utilitys/EaseUtilityTo.h"

namespace QuillbeamGames {

RoutineManager* RoutineManager::Instance() {
    if (s_applicationIsQuitting) {
        engine::Log::Warning("[Singleton] Instance " +
                             detail::SingletonTypeFullName(typeid(RoutineManager)) +
                             " have destroyed (Maybe application quit)");
        return nullptr;
    }
    if (auto* live = s_instance.Get()) return live;
    std::lock_guard lock(s_lock);
    // Another thread may have published the host while this one waited for the lock.
    if (auto* live = s_instance.Get()) return live;
    // The callback publishes the host before a newly made component wakes, so its start-up code
    // can already call Instance().
    detail::FindOrCreateSingleton<RoutineManager>(
        [](RoutineManager* found) { s_instance.Reset(found); });
    return s_instance.Get();
}

std::shared_ptr<engine::Routine> RoutineManager::ProgressionTask(
    float duration, std::function<void(float)> progressAction, int easeType) {
    return StartCoroutine(EaseUtility::To(0.0f, 1.0f, duration, static_cast<EaseStyle>(easeType),
                                          std::move(progressAction)));
}

void RoutineManager::ResetForTests() {
    std::lock_guard lock(s_lock);
    s_instance.Reset();
    s_applicationIsQuitting = false;
}

void RoutineManager::OnDestroy() {
    s_applicationIsQuitting = true;
}

}  // namespace QuillbeamGames
