#pragma once
#include <memory>
#include <string>
#include <variant>

#include "engine/Object.h"
#include "engine/Vector.h"

namespace engine {

class Texture2D;
class RenderTexture;

// A texture a material or a global property can hold: a plain texture or a render texture.
using TextureRef =
    std::variant<std::monostate, std::shared_ptr<Texture2D>, std::shared_ptr<RenderTexture>>;

// A GLSL program found by name: content/Shaders/<name>.glsl, one file holding both stages (the
// vertex stage compiled with VERTEX defined, the fragment stage with FRAGMENT). The program is
// compiled when first drawn with; a shader that is missing or does not compile or link is
// logged once with its name and the compiler's message, and draws with the engine's plain
// shader (unlit: _Color x vertex colour x _MainTex).
//
// Uniforms the engine sets on every draw: mat4 u_ObjectToWorld, u_MatrixV, u_MatrixP,
// u_MatrixVP; vec4 _ScreenParams (target width, height, 1 + 1/width, 1 + 1/height). Vertex
// attributes: 0 position (vec3), 1 normal (vec3), 2 uv (vec2), 3 colour (vec4). Material and
// global properties reach uniforms of the same name: float, vec4 (colours and vectors) and
// sampler2D (textures; bound in the order the program declares them). A material's own value
// wins over a global one of the same name.
class Shader : public Object {
  public:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    // The shader of that name; the same object on every call. Never null: a shader whose file
    // is missing exists too, and draws with the plain shader.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // The engine's plain shader.
    static std::shared_ptr<Shader> Plain();

    // Property ids: the same id for the same name, for the life of the process.
    static int PropertyToID(const std::string& name);
    static const std::string& IdToName(int id);

    // Global values, seen by every shader that declares a uniform of the name.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalTexture(int id, TextureRef texture);
    static float GetGlobalFloat(int id);
    static Vector4 GetGlobalVector(int id);
    static Color GetGlobalColor(int id);
    static TextureRef GetGlobalTexture(int id);
    // Every global value and every found shader dropped (ids are kept). Test fixtures call it.
    static void ResetGlobals();

    // Where the sources are read from: the content root's Shaders folder by default.
    static std::string SourcePath(const std::string& name);

  private:
    std::string m_name;
};

}  // namespace engine
