#pragma once
#include <string>

namespace engine {

// Named layers (0..31). Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the project may name the others.
class LayerMask {
  public:
    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    static void Reset();
};

}  // namespace engine
