#pragma once
#include <string>

namespace Game {

// A first and last bin of the 64-bin spectrum, both inclusive.
struct SpectrumRange {
    int x = 0;
    int y = 0;
    bool operator==(const SpectrumRange&) const = default;
};

// Editor data checks of the scene kit, run when a component wakes: bad values are logged naming
// the component's object and replaced by the nearest usable value.
namespace SceneKitData {

// Bins outside 0..63 are moved to the nearest end; a reversed range is put in order.
SpectrumRange ClampSpectrumRange(const SpectrumRange& range, const std::string& owner);
// A distance must be above 0; otherwise `fallback` is used.
float PositiveDistance(float value, float fallback, const char* field, const std::string& owner);

}  // namespace SceneKitData

}  // namespace Game
