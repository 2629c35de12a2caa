#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// The engine's named layers (0 to 31). The built-in names are there from the start; a project
// adds its own with Define.
class Layers {
public:
    static constexpr int kCount = 32;
    // The index of a layer name, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of a layer index, or "" when it has none or is out of range.
    static std::string LayerToName(int layer);
    // Names a layer; false when the index is out of range.
    static bool Define(int layer, const std::string& name);
    // A mask with the bits of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string> names);
    static void Reset();
};

}  // namespace engine
