#pragma once
#include <map>

#include "engine/Vector.h"
#include "engine/render/Shader.h"

namespace Game {

// Shader property ids of the properties the game sets from code, looked up once by the name of
// the enumeration member ("_Invert" and so on) and kept. Main thread only.
class ShaderPropertiesController {
  public:
    ShaderPropertiesController() = delete;

    // The members are named exactly like the shader properties they stand for.
    enum class ShaderProperty {
        _MainTex = 0,
        _Color = 1,
        _Black = 2,
        _Invert = 3,
        _ColorIntensity = 4,
        _MainTexColor = 5,
        _ShadowColor = 6,
    };

    // The ids asked for so far.
    static std::map<ShaderProperty, int> query;

    // The member's name; empty for a value outside the enumeration.
    static const char* NameOf(ShaderProperty property);
    // The id of the shader property named like the member, computed on first use.
    static int GetID(ShaderProperty property);

    // The global shader values under the member's id.
    static void SetGlobalTexture(ShaderProperty property, engine::TextureRef texture);
    static void SetGlobalVector(ShaderProperty property, const engine::Vector4& vector);
    static void SetGlobalFloat(ShaderProperty property, float value);
    static void SetGlobalColor(ShaderProperty property, const engine::Color& color);

    // Forgets the cached ids (the ids themselves live as long as the process).
    static void ResetStatics() { query.clear(); }
};

}  // namespace Game
