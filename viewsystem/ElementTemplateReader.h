#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace ViewSystem {

// Builds element templates from JSON object trees:
//   { "name": "Row", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": { "localPosition": [0,0,0], "localEulerAngles": [0,0,0], "localScale": [1,1,1] },
//     "components": [ { "type": "ViewSystem.ViewElement", "fields": { "transition": 2 } } ],
//     "children": [ ... ] }
// Components are made by their registered full name and their fields set through the type
// registry: numbers, booleans, texts, [x, y] and [x, y, z] vectors, [r, g, b, a] colours,
// resource ids for object references, and records through registered converters. Only
// registered names are created; anything else is logged with the framework's prefix and left
// out. The result is an engine template (inactive to the world, outside every scene).
class ElementTemplateReader {
public:
    using Converter = std::function<bool(const nlohmann::json& value, std::any& out)>;

    static engine::GameObject* Build(const nlohmann::json& node, engine::TypeRegistry& registry);
    // Builds every template of {"templates": [{"id": "...", "template": {...}}]} and registers
    // each under its id in the resources table. Returns how many were built.
    static int BuildAll(const nlohmann::json& document, engine::TypeRegistry& registry);

    // A converter for fields of a record type (the page framework registers its own records).
    static void RegisterConverter(std::type_index type, Converter converter);
    static void RegisterViewSystemConverters();
};

}  // namespace ViewSystem
