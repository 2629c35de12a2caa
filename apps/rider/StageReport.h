#pragma once
#include <string>
#include <string_view>

namespace Game {
class MainGamePlayData;
}

namespace rider {

// What `rider play` says about the stage and the camera, and its --camera choice.
namespace StageReport {

// The five camera types, as --camera takes them and "Camera_Type" stores them.
constexpr const char* kCameraTypes[] = {"SmallMotion", "Fixed", "HugeMotion", "SmallRotation",
                                        "HugeRotation"};
// "SmallMotion, Fixed, HugeMotion, SmallRotation or HugeRotation".
std::string CameraTypeList();
bool IsCameraType(std::string_view text);
// Writes the type under "Camera_Type" in the platform's store, as the remote configuration
// does; false when there is no store.
bool StoreCameraType(const std::string& type);
// "rider: stage Purple, camera Fixed": the backdrop shown ("none" without one) and the camera
// type the run uses.
std::string StartLine(const Game::MainGamePlayData& run);
// "  stage 2": the backdrop's current step (empty without a backdrop).
std::string ProgressSuffix(const Game::MainGamePlayData& run);

}  // namespace StageReport

}  // namespace rider
