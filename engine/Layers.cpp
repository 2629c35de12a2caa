/*
 * Keeps one process-wide table of layer names, filled with the built-in names on first use and
 * guarded by one mutex. The public methods that touch the table take the lock themselves, so
 * Names() is reached only with it held.
 */
#include "engine/Layers.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::array<std::string, Layers::kCount> DefaultNames() {
    std::array<std::string, Layers::kCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = DefaultNames();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    std::lock_guard lock(g_mutex);
    // Unnamed slots hold an empty string, so without this test an empty name would match the first
    // of them, index 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (Names()[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    std::lock_guard lock(g_mutex);
    if (layer < 0 || layer >= kCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

bool Layers::Define(int layer, const std::string& name) {
    std::lock_guard lock(g_mutex);
    if (layer < 0 || layer >= kCount) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

// Takes no lock here, since NameToLayer locks the non-recursive mutex for each name. "Water" and
// "UI" give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void Layers::Reset() {
    std::lock_guard lock(g_mutex);
    Names() = DefaultNames();
}

}  // namespace engine
