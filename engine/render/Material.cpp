/*
 * Keeps property values in three maps keyed by id: floats, vectors and textures. The setters that
 * take a name turn it into an id and pass on to the setters that take an id. Colours live in the
 * vector map, so a colour and a vector with the same id overwrite each other.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
int ColorId() {
    // Looked up once and kept for later calls.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
}  // namespace

// `name` is declared before `shader`, so it is read from the pointer before the move empties it.
Material::Material(std::shared_ptr<Shader> shader_)
    : name(shader_ ? shader_->name() : std::string()), shader(std::move(shader_)) {}

Color Material::color() const {
    // Tested first, because GetColor alone would give transparent black for an unset id.
    return HasProperty(ColorId()) ? GetColor(ColorId()) : Color::White();
}
void Material::SetColor(const Color& c) {
    SetColor(ColorId(), c);
}

void Material::SetFloat(const std::string& n, float value) {
    SetFloat(Shader::PropertyToID(n), value);
}
void Material::SetColor(const std::string& n, const Color& value) {
    SetColor(Shader::PropertyToID(n), value);
}
void Material::SetVector(const std::string& n, const Vector4& value) {
    SetVector(Shader::PropertyToID(n), value);
}
void Material::SetTexture(const std::string& n, TextureRef texture) {
    SetTexture(Shader::PropertyToID(n), std::move(texture));
}

float Material::GetFloat(int id) const {
    auto it = m_floats.find(id);
    return it != m_floats.end() ? it->second : 0.0f;
}
Color Material::GetColor(int id) const {
    Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
Vector4 Material::GetVector(int id) const {
    auto it = m_vectors.find(id);
    return it != m_vectors.end() ? it->second : Vector4::Zero();
}
TextureRef Material::GetTexture(int id) const {
    auto it = m_textures.find(id);
    return it != m_textures.end() ? it->second : TextureRef{};
}
bool Material::HasProperty(int id) const {
    return m_floats.count(id) || m_vectors.count(id) || m_textures.count(id);
}

}  // namespace engine
