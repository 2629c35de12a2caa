/*
 * Maps layer indices to names through one static table, filled with the defaults on first use and
 * again by Reset.
 */
#include "engine/ui/LayerMask.h"

#include <array>

namespace engine {

namespace {
constexpr int kLayerCount = 32;
std::array<std::string, kLayerCount> Defaults() {
    std::array<std::string, kLayerCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = Defaults();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 by default.
    if (name.empty()) return -1;
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i) {
        if (Names()[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = name;
}

void LayerMask::Reset() {
    Names() = Defaults();
}

}  // namespace engine
