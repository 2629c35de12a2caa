#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

// A look that renderers draw with: a shader and the values of its properties (floats, colours,
// vectors, textures), by property id. Shared by every renderer that uses it.
class Material : public Object {
  public:
    // Where a material is drawn: opaque ones first (depth written), then transparent ones
    // (alpha-blended, back to front, depth tested but not written).
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}
    // A material of `shader`, named after it.
    explicit Material(std::shared_ptr<Shader> shader);

    std::string name;
    // nullptr draws with the plain shader.
    std::shared_ptr<Shader> shader;
    int renderQueue = kOpaqueQueue;

    // "_Color"; white when never set.
    Color color() const;
    void SetColor(const Color& c);

    void SetFloat(int id, float value) { m_floats[id] = value; }
    void SetFloat(const std::string& name, float value);
    void SetColor(int id, const Color& value) {
        m_vectors[id] = {value.r, value.g, value.b, value.a};
    }
    void SetColor(const std::string& name, const Color& value);
    void SetVector(int id, const Vector4& value) { m_vectors[id] = value; }
    void SetVector(const std::string& name, const Vector4& value);
    void SetTexture(int id, TextureRef texture) { m_textures[id] = std::move(texture); }
    void SetTexture(const std::string& name, TextureRef texture);

    // The material's value, or 0 / transparent black / nothing when it has none.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    TextureRef GetTexture(int id) const;
    bool HasProperty(int id) const;

    const std::map<int, float>& floats() const { return m_floats; }
    const std::map<int, Vector4>& vectors() const { return m_vectors; }
    const std::map<int, TextureRef>& textures() const { return m_textures; }

  private:
    std::map<int, float> m_floats;
    std::map<int, Vector4> m_vectors;
    std::map<int, TextureRef> m_textures;
};

}  // namespace engine
