#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>

namespace engine {
class GameObject;
class JsonValue;
class TypeRegistry;
}  // namespace engine

namespace ViewSystem {

// Builds element templates from JSON object trees:
//   { "name": "Row", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": { "localPosition": [0,0,0], "localEulerAngles": [0,0,0], "localScale": [1,1,1]
//     }, "components": [ { "type": "ViewSystem.ViewElement", "fields": { "transition": 2 } } ],
//     "children": [ ... ] }
// Components are made by their registered full name and their fields set through the type
// registry, in the order the content gives them: numbers (integers must fit 32 bits, floats
// float range), booleans, texts, [x, y] and [x, y, z] vectors, [r, g, b, a] colours, resource
// ids for object references, and records through registered converters. Only registered names
// are created; anything else is logged with the framework's prefix and left out. A tree nested
// deeper than kMaxDepth objects is refused whole (logged; nothing of it is built). The result
// is an engine template (inactive to the world, outside every scene).
class ElementTemplateReader {
  public:
    using Converter = std::function<bool(engine::JsonValue& value, std::any& out)>;

    // The deepest template tree built: the root and 63 levels of children.
    static constexpr int kMaxDepth = 64;

    static engine::GameObject* Build(engine::JsonValue& node, engine::TypeRegistry& registry);
    // The same from a text (logged, nullptr, when it is not JSON).
    static engine::GameObject* BuildText(const std::string& text, engine::TypeRegistry& registry);
    // Builds every template of {"templates": [{"id": "...", "template": {...}}]} and registers
    // each under its id in the resources table. Returns how many were built.
    static int BuildAll(engine::JsonValue& document, engine::TypeRegistry& registry);
    // The same from a text, checked whole first: a text that is not JSON builds nothing.
    static int BuildAllText(const std::string& text, engine::TypeRegistry& registry);

    // A converter for fields of a record type (the page framework registers its own records).
    static void RegisterConverter(std::type_index type, Converter converter);
    static void RegisterViewSystemConverters();
};

}  // namespace ViewSystem
