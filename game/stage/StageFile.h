#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Vector.h"
#include "game/scenekit/SceneKitData.h"

namespace Game {

// What one backdrop file of the content root (Stages/<id>.json) describes: its colours, steps,
// timings and the settings of its beat visuals and lane hints. The shapes are made from it by
// StageBuilder.
struct StageDescription {
    struct Step {
        engine::Color layer;   // the background layer of the step
        engine::Color accent;  // the step's objects
    };

    std::string id;
    engine::Color bloomColor{1, 1, 1, 1};
    std::vector<Step> steps;
    // By EnvironmentController::kMaterialNames.
    std::array<engine::Color, 9> noteColors{};
    engine::Color gridHintColorNear{1, 1, 1, 1};
    engine::Color gridHintColorFar{1, 1, 1, 0};
    float hintFarDistance = 2.0f;  // world units
    engine::Color fadeShadowOpenColor{0, 0, 0, 0.6f};
    engine::Color fadeShadowCloseColor{1, 1, 1, 0.3f};
    float fadeShadowMax = 6.0f;
    float fadeOpenTime = 0.6f;   // seconds
    float fadeCloseTime = 0.4f;  // seconds
    engine::Color capLightColor{1, 1, 1, 0.5f};
    // The pulse of the sun over one beat: (time, scale) keys.
    std::vector<std::pair<float, float>> beatScale{{0.0f, 1.15f}, {0.3f, 1.0f}, {1.0f, 1.0f}};
    // One spectrum bar per band of bins, on both sides of the lanes.
    std::vector<SpectrumRange> spectrumBars;
    float spectrumSmooth = 0.5f;   // 0.01 to 1
    float spectrumAmplify = 8.0f;  // scale per unit of the band's mean
    engine::Vector3 spectrumLineScale{30.0f, 6.0f, 1.0f};
};

// Reading backdrop files. Every problem is logged naming the file: a file that is missing or not
// a backdrop (broken JSON, a field of the wrong type, a colour that does not read, no id, more
// than nine note colours or an unknown one) is refused whole; values out of their range are put
// at the nearest usable value.
namespace StageFile {

// The folder of the backdrop files under the content root.
constexpr const char* kFolder = "Stages";

// `text` as the backdrop file `file` (its name is only used in messages).
std::optional<StageDescription> Parse(std::string_view text, const std::string& file);
// Stages/<name>.json from the built-in content root.
std::optional<StageDescription> Load(const std::string& name);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseColor(std::string_view text);

}  // namespace StageFile

}  // namespace Game
