/*
 * Keeps the process-wide tables behind shaders: property names and their ids, global property
 * values, and the shader objects found by name. Nothing is compiled here; a Shader is only a name,
 * and SourcePath tells where its text would lie. The ids live apart from the globals, so
 * ResetGlobals can drop the values while ids held elsewhere stay valid.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/ApplicationPaths.h"

namespace engine {

namespace {

// An id is the index of its name in names, and byName is the reverse; entries are only added, so
// ids never change.
struct Ids {
    std::unordered_map<std::string, int> byName;
    std::vector<std::string> names;
};

Ids& TheIds() {
    static Ids ids;
    return ids;
}

// Colours have no table of their own: they are stored in vectors as (r, g, b, a).
struct Globals {
    std::map<int, float> floats;
    std::map<int, Vector4> vectors;
    std::map<int, TextureRef> textures;
    std::map<std::string, std::shared_ptr<Shader>> shaders;
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

}  // namespace

// Creates the object on first request without looking for its file.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& shaders = TheGlobals().shaders;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(name);
    shaders.emplace(name, shader);
    return shader;
}

// Held outside the globals, so ResetGlobals leaves it alone; its name is empty.
std::shared_ptr<Shader> Shader::Plain() {
    static const auto plain = std::make_shared<Shader>("");
    return plain;
}

int Shader::PropertyToID(const std::string& name) {
    auto& ids = TheIds();
    auto it = ids.byName.find(name);
    if (it != ids.byName.end()) return it->second;
    const int id = static_cast<int>(ids.names.size());
    ids.names.push_back(name);
    ids.byName.emplace(name, id);
    return id;
}

const std::string& Shader::IdToName(int id) {
    static const std::string none;
    const auto& names = TheIds().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) {
    TheGlobals().floats[id] = value;
}
void Shader::SetGlobalVector(int id, const Vector4& value) {
    TheGlobals().vectors[id] = value;
}
void Shader::SetGlobalColor(int id, const Color& c) {
    TheGlobals().vectors[id] = {c.r, c.g, c.b, c.a};
}
void Shader::SetGlobalTexture(int id, TextureRef texture) {
    auto& textures = TheGlobals().textures;
    // Setting an empty reference removes the entry.
    if (std::holds_alternative<std::monostate>(texture)) {
        textures.erase(id);
    } else {
        textures[id] = std::move(texture);
    }
}

// An unset global reads as zero, or as an empty reference for textures.
float Shader::GetGlobalFloat(int id) {
    const auto& f = TheGlobals().floats;
    auto it = f.find(id);
    return it != f.end() ? it->second : 0.0f;
}
Vector4 Shader::GetGlobalVector(int id) {
    const auto& v = TheGlobals().vectors;
    auto it = v.find(id);
    return it != v.end() ? it->second : Vector4::Zero();
}
Color Shader::GetGlobalColor(int id) {
    Vector4 v = GetGlobalVector(id);
    return {v.x, v.y, v.z, v.w};
}
TextureRef Shader::GetGlobalTexture(int id) {
    const auto& t = TheGlobals().textures;
    auto it = t.find(id);
    return it != t.end() ? it->second : TextureRef{};
}

void Shader::ResetGlobals() {
    TheGlobals() = Globals{};
}

std::string Shader::SourcePath(const std::string& name) {
    return (ApplicationPaths::contentRoot().path / "Shaders" / (name + ".glsl")).string();
}

}  // namespace engine
