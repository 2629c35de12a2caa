/*
 * Builds trees of game objects from JSON templates. Build checks the root and its nesting depth,
 * creates the root object, and hands it to Fill, which applies the object's own settings, adds
 * components and recurses into children. Component fields are matched by name against the type
 * registry, and Convert turns each JSON value into the std::any the member's setter expects, using
 * the shared converter table for record types. The text entry points check the whole document
 * before building. Faults in a component or field are logged and the rest of the tree is still
 * built.
 */
#include "viewsystem/ElementTemplateReader.h"

#include <algorithm>
#include <map>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewElementAnimationGroup.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewSystemDataReader.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/detail/ViewDataFields.h"

namespace ViewSystem {

using engine::JsonValue;
using Fit = JsonValue::Fit;
using Type = JsonValue::Type;

namespace {

using detail::ViewDataFields;

// The table is created on first use, so it exists even if a converter is registered during static
// initialization. It is shared by the whole program, and nothing here locks it.
std::map<std::type_index, ElementTemplateReader::Converter>& Converters() {
    static std::map<std::type_index, ElementTemplateReader::Converter> converters;
    return converters;
}

// The value for a member, as the registry's setter takes it; false when it does not convert.
bool Convert(const engine::MemberInfo& member, JsonValue& v, std::any& out) {
    // References are written as a resource id or null. Null is a successful conversion to a null
    // pointer, while an id that can't be read or loaded fails the field, so the two cases have
    // different outcomes.
    if (member.isReference) {
        if (v.IsNull()) {
            out = static_cast<engine::Object*>(nullptr);
            return true;
        }
        std::string id;
        if (v.Read(id) != Fit::Ok) return false;
        auto object = engine::Resources::Load(id);
        if (!object) return false;
        out = static_cast<engine::Object*>(object.get());
        return true;
    }
    // std::any gives a value back only as the exact type stored, so each branch must store the
    // type the setter asks for, not merely one that converts to it.
    const std::type_index t = member.valueType;
    // Registered converters come before the built-in branches, so one registered for a type such
    // as Vector3 replaces the handling below. Its failure is final; the built-in branch is not
    // tried.
    if (auto it = Converters().find(t); it != Converters().end()) return it->second(v, out);
    float f[4];
    if (t == typeid(bool)) {
        bool b = false;
        if (v.Read(b) != Fit::Ok) return false;
        out = b;
    } else if (t == typeid(std::string)) {
        std::string s;
        if (v.Read(s) != Fit::Ok) return false;
        out = std::move(s);
    } else if (t == typeid(float)) {
        float x = 0;
        if (v.Read(x) != Fit::Ok) return false;
        // Read as float first, so the value is checked and rounded as a float, then stored as a
        // double.
        out = static_cast<double>(x);
    } else if (t == typeid(double)) {
        double x = 0;
        if (v.Read(x) != Fit::Ok) return false;
        out = x;
    } else if (t == typeid(engine::Vector2)) {
        if (!ViewDataFields::Floats(v, 2, f)) return false;
        out = engine::Vector2{f[0], f[1]};
    } else if (t == typeid(engine::Vector3)) {
        if (!ViewDataFields::Floats(v, 3, f)) return false;
        out = engine::Vector3{f[0], f[1], f[2]};
    } else if (t == typeid(engine::Color)) {
        if (!ViewDataFields::Floats(v, 4, f)) return false;
        out = engine::Color{f[0], f[1], f[2], f[3]};
    } else {
        // Integers and enums (their numbers), which must fit 32 bits.
        int32_t n = 0;
        if (v.Read(n) != Fit::Ok) return false;
        // Types without a branch above also end here, so a record type with no registered
        // converter fails unless its JSON value is a number.
        out = static_cast<int>(n);
    }
    return true;
}

void ApplyTransform(engine::Transform& t, JsonValue& node) {
    float f[3];
    // Each part stands alone: one that is missing or malformed is skipped without a log, and the
    // other parts are still applied.
    if (auto v = node.Find("localPosition"); v && ViewDataFields::Floats(*v, 3, f))
        t.SetLocalPosition({f[0], f[1], f[2]});
    if (auto v = node.Find("localEulerAngles"); v && ViewDataFields::Floats(*v, 3, f))
        t.SetLocalEulerAngles({f[0], f[1], f[2]});
    if (auto v = node.Find("localScale"); v && ViewDataFields::Floats(*v, 3, f))
        t.SetLocalScale({f[0], f[1], f[2]});
}

std::string NameOf(JsonValue& node) {
    // The name used when the node has no "name" field.
    std::string name = "GameObject";
    if (auto v = node.Find("name")) v->Read(name);
    return name;
}

void ApplyActive(engine::GameObject& go, JsonValue& node) {
    bool active = true;
    // Without a readable "active" field the object's state is not touched at all.
    if (auto v = node.Find("active"); v && v->Read(active) == Fit::Ok) go.SetActive(active);
}

// How deep the tree of `node` goes (1: no children), counted no further than `limit` + 1, so
// the walk itself stays shallow however deep the content is.
int TreeDepth(JsonValue& node, int limit) {
    // At limit 0 the children are not looked at. With limit 2, a chain of five objects is followed
    // to the third, which returns 1; its parents make that 2 and 3, and 3 > 2 tells the caller the
    // tree is too deep.
    if (limit <= 0) return 1;
    int deepest = 0;
    if (auto children = node.Find("children")) {
        children->ForEachElement([&](JsonValue& child) {
            // Once one child has reached the cap, its siblings can't change the answer and are not
            // descended into. Children that are not objects don't count, just as Fill skips them.
            if (deepest < limit && child.type() == Type::Object)
                deepest = std::max(deepest, TreeDepth(child, limit - 1));
        });
    }
    return 1 + deepest;
}

void AddComponent(engine::GameObject& go, JsonValue& c, engine::TypeRegistry& registry) {
    std::string typeName;
    // An entry that is not an object keeps an empty type name and goes through the same lookup as
    // an unknown type.
    if (c.type() == Type::Object) {
        if (auto t = c.Find("type")) t->Read(typeName);
    }
    const engine::TypeInfo* type = registry.FindByName(typeName);
    // A registered type without a factory can't be created from content. Only this component is
    // dropped; the object and its other components are still built.
    if (!type || !type->HasFactory()) {
        ViewSystemLog::LogError("Template " + go.GetName() + ": component type \"" + typeName +
                                "\" is not registered; it is left out.");
        return;
    }
    // The factory may make any registered type, so the cast filters out those that don't derive
    // from Component.
    auto made = std::dynamic_pointer_cast<engine::Component>(type->CreateInstance());
    if (!made) {
        ViewSystemLog::LogError("Template " + go.GetName() + ": \"" + typeName +
                                "\" is not a component.");
        return;
    }
    // The component is added before its fields are set, so setters run on a component that already
    // belongs to the object.
    engine::Component* component = go.AddComponentShared(made);
    auto fields = c.Find("fields");
    if (!fields) return;
    fields->ForEachField([&](std::string_view name, JsonValue& value) {
        const engine::MemberInfo* member = type->FindMember(std::string(name));
        std::any converted;
        // The order matters: the member is tested before it is used, and Convert must fill the
        // value before Set receives it. A failure at any step only warns, and the next field is
        // still tried.
        if (!member || !member->canWrite || !Convert(*member, value, converted) ||
            !member->Set(component, converted)) {
            ViewSystemLog::LogWarning("Template " + go.GetName() + ": field \"" +
                                      std::string(name) + "\" of " + typeName +
                                      " cannot be set from the content; it keeps its default.");
        }
    });
}

// Fills one object of the tree; the depth was bounded before the build began.
void Fill(engine::GameObject& go, JsonValue& node, engine::TypeRegistry& registry) {
    // The settings, transform and components of an object are applied before its children are
    // created, so parents are complete before their descendants.
    int32_t layer = 0;
    if (auto v = node.Find("layer"); v && v->Read(layer) == Fit::Ok) go.SetLayer(layer);
    std::string tag;
    if (auto v = node.Find("tag"); v && v->Read(tag) == Fit::Ok) go.SetTag(tag);
    if (auto v = node.Find("transform"); v && v->type() == Type::Object)
        ApplyTransform(*go.transform(), *v);
    if (auto list = node.Find("components"))
        list->ForEachElement([&](JsonValue& c) { AddComponent(go, c, registry); });
    if (auto list = node.Find("children")) {
        list->ForEachElement([&](JsonValue& child) {
            if (child.type() != Type::Object) return;
            auto* made = engine::GameObject::CreateChild(NameOf(child), &go);
            // The active state is set before the child's components are added, the same order
            // Build uses for the root.
            ApplyActive(*made, child);
            Fill(*made, child, registry);
        });
    }
}

// Converters take what they know of a record; a field of the wrong kind fails the whole value.
template <class T>
bool Optional(JsonValue& o, const char* key, T& out) {
    // An absent field counts as success and leaves the output alone, so callers start from a
    // default-constructed record and overwrite only what the content gives.
    auto v = ViewDataFields::Present(o, key);
    if (!v) return true;
    // Enums are read against the bounds in EnumRange for their type, while other types use the
    // plain Read.
    if constexpr (std::is_enum_v<T>)
        return v->ReadEnum(detail::EnumRange<T>::lowest, detail::EnumRange<T>::highest, out) ==
               Fit::Ok;
    else
        return v->Read(out) == Fit::Ok;
}

bool OptionalVector(JsonValue& o, const char* key, engine::Vector3& out) {
    auto v = ViewDataFields::Present(o, key);
    float f[3];
    if (!v) return true;
    // The output is assigned only after all three numbers are read, so a bad array never leaves a
    // half-changed vector.
    if (!ViewDataFields::Floats(*v, 3, f)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadTween(JsonValue& a, UIAnimation& t) {
    // Stops at the first bad field, with earlier ones already written; that is harmless because
    // the converter then discards the whole group.
    return Optional(a, "duration", t.duration) && Optional(a, "delay", t.delay) &&
           Optional(a, "useViewSystemFrom", t.useViewSystemFrom) &&
           Optional(a, "useViewSystemTo", t.useViewSystemTo) &&
           Optional(a, "EaseStyle", t.EaseStyle);
}

// Reads one tween of a group: first the timing fields shared by all tweens, then the fields
// special to this one through the values callback, which runs only if the shared part succeeded.
template <class Tween, class Values>
bool ReadTween(JsonValue& group, const char* key, Tween& tween, Values values) {
    auto v = ViewDataFields::Present(group, key);
    if (!v) return true;
    if (v->type() != Type::Object) return true;  // as if absent, as before
    return ReadTween(*v, tween) && values(*v);
}

// Reads template content, checked whole first so that nothing is built from a broken document;
// false, logged, otherwise.
bool ReadWhole(const std::string& text, engine::JsonCallback<void(JsonValue&)> read) {
    std::string why;
    // The read callback captures the callers' locals by reference, so it must run before this call
    // returns.
    if (engine::JsonReader::ReadChecked(text, read, &why)) return true;
    ViewSystemLog::LogError("Template content cannot be read (" + why + "); nothing is built.");
    return false;
}

}  // namespace

engine::GameObject* ElementTemplateReader::Build(JsonValue& node, engine::TypeRegistry& registry) {
    if (node.type() != Type::Object) {
        ViewSystemLog::LogError("Template content is not a JSON object; nothing is built.");
        return nullptr;
    }
    const std::string name = NameOf(node);
    // Done before the root is created, so a refused template leaves no partial objects behind. A
    // tree of exactly kMaxDepth levels is accepted. This bound is also what limits the recursion
    // in Fill, which has no check of its own.
    if (TreeDepth(node, kMaxDepth) > kMaxDepth) {
        ViewSystemLog::LogError("Template " + name + ": its objects are nested deeper than " +
                                std::to_string(kMaxDepth) + " levels; nothing is built.");
        return nullptr;
    }
    auto* go = engine::Engine::Current().CreateTemplate(name);
    ApplyActive(*go, node);
    Fill(*go, node, registry);
    return go;
}

engine::GameObject* ElementTemplateReader::BuildText(const std::string& text,
                                                     engine::TypeRegistry& registry) {
    engine::GameObject* built = nullptr;
    // The result is null both when the text can't be read and when Build refuses the node; either
    // way the reason has been logged.
    if (!ReadWhole(text, [&](JsonValue& node) { built = Build(node, registry); })) return nullptr;
    return built;
}

int ElementTemplateReader::BuildAll(JsonValue& document, engine::TypeRegistry& registry) {
    int built = 0;
    // A document that isn't an object or has no "templates" counts as holding none, so this
    // returns 0 without logging.
    if (document.type() != Type::Object) return 0;
    auto list = document.Find("templates");
    if (!list) return 0;
    list->ForEachElement([&](JsonValue& entry) {
        std::string id;
        std::optional<JsonValue> idValue, node;
        if (entry.type() == Type::Object) {
            idValue = entry.Find("id");
            // The template is looked up only once the id has been read, so a set node means both
            // parts are present.
            if (idValue && idValue->Read(id) == Fit::Ok) node = entry.Find("template");
        }
        if (!node) {
            ViewSystemLog::LogError(
                "A template entry needs an \"id\" and a \"template\"; it is skipped.");
            return;
        }
        // A template that fails to build is skipped without stopping the others, and the count
        // covers only those registered.
        if (auto* go = Build(*node, registry)) {
            // Registered before the next entry is built, so entries that refer to another
            // template's id should come after it.
            engine::Resources::Register(id, go->SharedFromThis());
            ++built;
        }
    });
    return built;
}

int ElementTemplateReader::BuildAllText(const std::string& text, engine::TypeRegistry& registry) {
    int built = 0;
    if (!ReadWhole(text, [&](JsonValue& doc) { built = BuildAll(doc, registry); })) return 0;
    return built;
}

void ElementTemplateReader::RegisterConverter(std::type_index type, Converter converter) {
    // Registering a type again replaces its converter. Registration must come before building any
    // template that uses the type, since Convert looks the table up at that moment.
    Converters()[type] = std::move(converter);
}

// Teaches the reader the view system's record types. Each converter first demands a JSON object
// and writes to out only on success, so a failed conversion leaves the component's member at its
// default.
void ElementTemplateReader::RegisterViewSystemConverters() {
    RegisterConverter(typeid(SafePadding::PerEdgeValues), [](JsonValue& v, std::any& out) {
        if (v.type() != Type::Object) return false;
        out = ViewSystemDataReader::ReadEdgeValues(v);
        return true;
    });
    RegisterConverter(typeid(ViewMarginFixer::Margin), [](JsonValue& v, std::any& out) {
        if (v.type() != Type::Object) return false;
        // Starts from the defaults: {"modifyTop": true, "top": 20} changes those two fields and
        // leaves the other six as constructed.
        ViewMarginFixer::Margin m;
        const bool ok =
            Optional(v, "modifyTop", m.modifyTop) && Optional(v, "top", m.top) &&
            Optional(v, "modifyBottom", m.modifyBottom) && Optional(v, "bottom", m.bottom) &&
            Optional(v, "modifyRight", m.modifyRight) && Optional(v, "right", m.right) &&
            Optional(v, "modifyLeft", m.modifyLeft) && Optional(v, "left", m.left);
        if (!ok) return false;
        out = m;
        return true;
    });
    RegisterConverter(typeid(ViewElementAnimationGroup), [](JsonValue& v, std::any& out) {
        if (v.type() != Type::Object) return false;
        // The group is filled in place: the callbacks below capture it by reference and run within
        // this expression, while it is still alive. One bad field anywhere, even inside a tween,
        // rejects the whole group.
        ViewElementAnimationGroup g;
        const bool ok =
            Optional(v, "moveToggle", g.moveToggle) &&
            Optional(v, "rotateToggle", g.rotateToggle) &&
            Optional(v, "scaleToggle", g.scaleToggle) && Optional(v, "fadeToggle", g.fadeToggle) &&
            ReadTween(v, "moveAnimation", g.moveAnimation,
                      [&](JsonValue& a) {
                          return OptionalVector(a, "startValue", g.moveAnimation.startValue) &&
                                 OptionalVector(a, "endValue", g.moveAnimation.endValue) &&
                                 Optional(a, "moveMode", g.moveAnimation.moveMode);
                      }) &&
            ReadTween(v, "rotateAnimation", g.rotateAnimation,
                      [&](JsonValue& a) {
                          return OptionalVector(a, "startValue", g.rotateAnimation.startValue) &&
                                 OptionalVector(a, "endValue", g.rotateAnimation.endValue);
                      }) &&
            ReadTween(v, "scaleAnimation", g.scaleAnimation,
                      [&](JsonValue& a) {
                          return OptionalVector(a, "startValue", g.scaleAnimation.startValue) &&
                                 OptionalVector(a, "endValue", g.scaleAnimation.endValue);
                      }) &&
            ReadTween(v, "fadeAnimation", g.fadeAnimation, [&](JsonValue& a) {
                return Optional(a, "startValue", g.fadeAnimation.startValue) &&
                       Optional(a, "endValue", g.fadeAnimation.endValue);
            });
        if (!ok) return false;
        out = g;
        return true;
    });
}

}  // namespace ViewSystem
