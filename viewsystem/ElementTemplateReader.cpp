#include "viewsystem/ElementTemplateReader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewElementAnimationGroup.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewSystemDataReader.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

using nlohmann::json;

namespace {

std::map<std::type_index, ElementTemplateReader::Converter>& Converters() {
    static std::map<std::type_index, ElementTemplateReader::Converter> converters;
    return converters;
}

bool Floats(const json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// The value for a member, as the registry's setter takes it; false when it does not convert.
bool Convert(const engine::MemberInfo& member, const json& v, std::any& out) {
    if (member.isReference) {
        if (v.is_null()) {
            out = static_cast<engine::Object*>(nullptr);
            return true;
        }
        if (!v.is_string()) return false;
        auto object = engine::Resources::Load(v.get<std::string>());
        if (!object) return false;
        out = static_cast<engine::Object*>(object.get());
        return true;
    }
    const std::type_index t = member.valueType;
    if (auto it = Converters().find(t); it != Converters().end()) return it->second(v, out);
    float f[4];
    if (t == typeid(bool)) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
    } else if (t == typeid(std::string)) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
    } else if (t == typeid(float) || t == typeid(double)) {
        if (!v.is_number()) return false;
        out = v.get<double>();
    } else if (t == typeid(engine::Vector2)) {
        if (!Floats(v, 2, f)) return false;
        out = engine::Vector2{f[0], f[1]};
    } else if (t == typeid(engine::Vector3)) {
        if (!Floats(v, 3, f)) return false;
        out = engine::Vector3{f[0], f[1], f[2]};
    } else if (t == typeid(engine::Color)) {
        if (!Floats(v, 4, f)) return false;
        out = engine::Color{f[0], f[1], f[2], f[3]};
    } else if (v.is_number_integer()) {
        // Integers and enums (their numbers).
        out = v.get<int>();
    } else {
        return false;
    }
    return true;
}

void ApplyTransform(engine::Transform& t, const json& node) {
    float f[3];
    if (auto it = node.find("localPosition"); it != node.end() && Floats(*it, 3, f)) t.SetLocalPosition({f[0], f[1], f[2]});
    if (auto it = node.find("localEulerAngles"); it != node.end() && Floats(*it, 3, f)) t.SetLocalEulerAngles({f[0], f[1], f[2]});
    if (auto it = node.find("localScale"); it != node.end() && Floats(*it, 3, f)) t.SetLocalScale({f[0], f[1], f[2]});
}

void Fill(engine::GameObject& go, const json& node, engine::TypeRegistry& registry) {
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go.SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go.SetTag(it->get<std::string>());
    if (auto it = node.find("transform"); it != node.end() && it->is_object()) ApplyTransform(*go.transform(), *it);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (auto& c : *it) {
            const std::string typeName = c.is_object() && c.contains("type") && c["type"].is_string()
                                             ? c["type"].get<std::string>() : std::string();
            const engine::TypeInfo* type = registry.FindByName(typeName);
            if (!type || !type->HasFactory()) {
                ViewSystemLog::LogError("Template " + go.GetName() + ": component type \"" + typeName +
                                        "\" is not registered; it is left out.");
                continue;
            }
            auto made = std::dynamic_pointer_cast<engine::Component>(type->CreateInstance());
            if (!made) {
                ViewSystemLog::LogError("Template " + go.GetName() + ": \"" + typeName + "\" is not a component.");
                continue;
            }
            engine::Component* component = go.AddComponentShared(made);
            auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            for (auto& [name, value] : fields->items()) {
                const engine::MemberInfo* member = type->FindMember(name);
                std::any converted;
                if (!member || !member->canWrite || !Convert(*member, value, converted) ||
                    !member->Set(component, converted)) {
                    ViewSystemLog::LogWarning("Template " + go.GetName() + ": field \"" + name + "\" of " + typeName +
                                              " cannot be set from the content; it keeps its default.");
                }
            }
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (auto& child : *it) {
            if (!child.is_object()) continue;
            auto* made = engine::GameObject::CreateChild(child.value("name", std::string("GameObject")), &go);
            if (auto a = child.find("active"); a != child.end() && a->is_boolean()) made->SetActive(a->get<bool>());
            Fill(*made, child, registry);
        }
    }
}

}  // namespace

engine::GameObject* ElementTemplateReader::Build(const json& node, engine::TypeRegistry& registry) {
    if (!node.is_object()) {
        ViewSystemLog::LogError("Template content is not a JSON object; nothing is built.");
        return nullptr;
    }
    auto* go = engine::Engine::Current().CreateTemplate(node.value("name", std::string("GameObject")));
    if (auto a = node.find("active"); a != node.end() && a->is_boolean()) go->SetActive(a->get<bool>());
    Fill(*go, node, registry);
    return go;
}

int ElementTemplateReader::BuildAll(const json& document, engine::TypeRegistry& registry) {
    int built = 0;
    auto list = document.find("templates");
    if (list == document.end() || !list->is_array()) return 0;
    for (auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("template")) {
            ViewSystemLog::LogError("A template entry needs an \"id\" and a \"template\"; it is skipped.");
            continue;
        }
        if (auto* go = Build(entry["template"], registry)) {
            engine::Resources::Register(entry["id"].get<std::string>(), go->SharedFromThis());
            ++built;
        }
    }
    return built;
}

void ElementTemplateReader::RegisterConverter(std::type_index type, Converter converter) {
    Converters()[type] = std::move(converter);
}

void ElementTemplateReader::RegisterViewSystemConverters() {
    RegisterConverter(typeid(SafePadding::PerEdgeValues), [](const json& v, std::any& out) {
        if (!v.is_object()) return false;
        out = ViewSystemDataReader::ReadEdgeValues(v);
        return true;
    });
    RegisterConverter(typeid(ViewMarginFixer::Margin), [](const json& v, std::any& out) {
        if (!v.is_object()) return false;
        ViewMarginFixer::Margin m;
        m.modifyTop = v.value("modifyTop", m.modifyTop);
        m.top = v.value("top", m.top);
        m.modifyBottom = v.value("modifyBottom", m.modifyBottom);
        m.bottom = v.value("bottom", m.bottom);
        m.modifyRight = v.value("modifyRight", m.modifyRight);
        m.right = v.value("right", m.right);
        m.modifyLeft = v.value("modifyLeft", m.modifyLeft);
        m.left = v.value("left", m.left);
        out = m;
        return true;
    });
    RegisterConverter(typeid(ViewElementAnimationGroup), [](const json& v, std::any& out) {
        if (!v.is_object()) return false;
        ViewElementAnimationGroup g;
        auto base = [](const json& a, UIAnimation& t) {
            t.duration = a.value("duration", t.duration);
            t.delay = a.value("delay", t.delay);
            t.useViewSystemFrom = a.value("useViewSystemFrom", t.useViewSystemFrom);
            t.useViewSystemTo = a.value("useViewSystemTo", t.useViewSystemTo);
            t.EaseStyle = static_cast<EaseStyle>(a.value("EaseStyle", static_cast<int>(t.EaseStyle)));
        };
        auto vec = [](const json& a, const char* key, engine::Vector3& out3) {
            float f[3];
            if (auto it = a.find(key); it != a.end() && Floats(*it, 3, f)) out3 = {f[0], f[1], f[2]};
        };
        g.moveToggle = v.value("moveToggle", false);
        g.rotateToggle = v.value("rotateToggle", false);
        g.scaleToggle = v.value("scaleToggle", false);
        g.fadeToggle = v.value("fadeToggle", false);
        if (auto it = v.find("moveAnimation"); it != v.end() && it->is_object()) {
            base(*it, g.moveAnimation);
            vec(*it, "startValue", g.moveAnimation.startValue);
            vec(*it, "endValue", g.moveAnimation.endValue);
            g.moveAnimation.moveMode = static_cast<UIMoveAnimation::MoveMode>(it->value("moveMode", 0));
        }
        if (auto it = v.find("rotateAnimation"); it != v.end() && it->is_object()) {
            base(*it, g.rotateAnimation);
            vec(*it, "startValue", g.rotateAnimation.startValue);
            vec(*it, "endValue", g.rotateAnimation.endValue);
        }
        if (auto it = v.find("scaleAnimation"); it != v.end() && it->is_object()) {
            base(*it, g.scaleAnimation);
            vec(*it, "startValue", g.scaleAnimation.startValue);
            vec(*it, "endValue", g.scaleAnimation.endValue);
        }
        if (auto it = v.find("fadeAnimation"); it != v.end() && it->is_object()) {
            base(*it, g.fadeAnimation);
            g.fadeAnimation.startValue = it->value("startValue", g.fadeAnimation.startValue);
            g.fadeAnimation.endValue = it->value("endValue", g.fadeAnimation.endValue);
        }
        out = g;
        return true;
    });
}

}  // namespace ViewSystem
