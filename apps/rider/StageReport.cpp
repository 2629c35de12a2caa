/*
 * Builds the short status texts about a run's backdrop and camera type, and checks or stores a
 * camera type by name, with one table of names behind the option's list, its check and the start
 * line.
 */
#include "StageReport.h"

#include "engine/PreferenceStore.h"
#include "game/camera/CameraController.h"
#include "game/run/MainGamePlayData.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentSet.h"

namespace rider::StageReport {

namespace {
// Null both without a controller and with a controller that has no current set, so callers test
// one pointer.
const Game::EnvironmentSet* Shown(const Game::MainGamePlayData& run) {
    return run.environmentController ? run.environmentController->currentSet.Get() : nullptr;
}
}  // namespace

std::string CameraTypeList() {
    std::string list;
    const size_t n = std::size(kCameraTypes);
    for (size_t i = 0; i < n; ++i) {
        if (i) list += i + 1 == n ? " or " : ", ";
        list += kCameraTypes[i];
    }
    return list;
}

bool IsCameraType(std::string_view text) {
    for (const char* type : kCameraTypes) {
        if (text == type) return true;
    }
    return false;
}

bool StoreCameraType(const std::string& type) {
    auto store = engine::PreferenceStore::Default();
    if (!store) return false;
    store->SetString(Game::CameraController::PP_CameraType, type);
    return true;
}

std::string StartLine(const Game::MainGamePlayData& run) {
    const auto* set = Shown(run);
    const auto type = static_cast<size_t>(Game::CameraController::GetCameraType());
    // The names are indexed by the camera type's numeric value, so their order matters. A negative
    // value becomes huge as size_t, so this one comparison catches both ends, and anything outside
    // reads "Fixed".
    const char* camera = type < std::size(kCameraTypes) ? kCameraTypes[type] : "Fixed";
    return std::string("rider: stage ") + (set ? set->id : std::string("none")) + ", camera " +
           camera;
}

std::string ProgressSuffix(const Game::MainGamePlayData& run) {
    const auto* set = Shown(run);
    return set ? "  stage " + std::to_string(set->lastIndex()) : std::string();
}

}  // namespace rider::StageReport
