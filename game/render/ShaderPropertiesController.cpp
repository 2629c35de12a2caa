/*
 * Maps enumeration members to shader property ids and sets global shader values through them. Each
 * setter goes through GetID, which asks the engine for an id by name once and then answers from
 * the query map until ResetStatics empties it.
 */
#include "game/render/ShaderPropertiesController.h"

#include <utility>

namespace Game {

std::map<ShaderPropertiesController::ShaderProperty, int> ShaderPropertiesController::query;

const char* ShaderPropertiesController::NameOf(ShaderProperty property) {
    switch (property) {
        case ShaderProperty::_MainTex:
            return "_MainTex";
        case ShaderProperty::_Color:
            return "_Color";
        case ShaderProperty::_Black:
            return "_Black";
        case ShaderProperty::_Invert:
            return "_Invert";
        case ShaderProperty::_ColorIntensity:
            return "_ColorIntensity";
        case ShaderProperty::_MainTexColor:
            return "_MainTexColor";
        case ShaderProperty::_ShadowColor:
            return "_ShadowColor";
    }
    // Reached only by a value cast from outside the enumeration. The switch has no default case,
    // so compilers that warn about unhandled members can point out one added without a name.
    return "";
}

// The first call for _Invert looks up "_Invert" and stores the id; later calls find it in the map
// and skip the string lookup.
int ShaderPropertiesController::GetID(ShaderProperty property) {
    auto it = query.find(property);
    if (it != query.end()) return it->second;
    const int id = engine::Shader::PropertyToID(NameOf(property));
    query.emplace(property, id);
    return id;
}

void ShaderPropertiesController::SetGlobalTexture(ShaderProperty property,
                                                  engine::TextureRef texture) {
    // The texture reference was taken by value, so it is moved on instead of being copied again.
    engine::Shader::SetGlobalTexture(GetID(property), std::move(texture));
}

void ShaderPropertiesController::SetGlobalVector(ShaderProperty property,
                                                 const engine::Vector4& vector) {
    engine::Shader::SetGlobalVector(GetID(property), vector);
}

void ShaderPropertiesController::SetGlobalFloat(ShaderProperty property, float value) {
    engine::Shader::SetGlobalFloat(GetID(property), value);
}

void ShaderPropertiesController::SetGlobalColor(ShaderProperty property,
                                                const engine::Color& color) {
    engine::Shader::SetGlobalColor(GetID(property), color);
}

}  // namespace Game
