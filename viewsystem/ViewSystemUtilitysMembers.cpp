/*
 * Resolves names from stored page data to live objects: components by type name, properties by
 * normalised name and event handlers by method name. Failed component and handler lookups return
 * nullptr, so callers must test the result. It also lists the elements an overlay slot currently
 * holds.
 */
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <typeindex>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

namespace {
constexpr const char* kEngineNamespace = "Engine.";
}

engine::Component* ViewSystemUtilitys::GetComponent(engine::GameObject* target,
                                                    const std::string& typeName) {
    // This test comes first, so the refusal happens even with a null target.
    if (typeName == "GameObject" || typeName == "Engine.GameObject") {
        throw std::invalid_argument(
            "GameObject is not a Component; address the scene object itself instead");
    }
    const auto* type = FindType(typeName);
    if (!target || !type) return nullptr;
    for (auto& c : target->components()) {
        // A destroyed component can still be in the object's list, so it is passed over rather
        // than returned.
        if (c->IsDestroyed()) continue;
        const auto* t = c->GetType();
        // Subclasses match as well, and the first match in list order wins: asking for a base type
        // returns whichever derived component comes first.
        if (t && (t == type || t->IsSubclassOf(*type))) return c.get();
    }
    return nullptr;
}

std::string ViewSystemUtilitys::ParseEngineProperty(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These words win wherever they occur, in any case and in this order: "m_Sprite" gives
    // "sprite", but "spriteMaterial" gives "material".
    if (lower.find("material") != std::string::npos) return "material";
    if (lower.find("sprite") != std::string::npos) return "sprite";
    if (lower.find("active") != std::string::npos) return "active";
    std::string rest;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == 'm' && i + 1 < name.size() && name[i + 1] == '_') {
            // Together with the loop's own step this passes over both characters of the prefix:
            // "m_FontSize" leaves "FontSize", which becomes "fontSize" below.
            ++i;
            continue;
        }
        rest += name[i];
    }
    // A name made up of the prefix alone leaves nothing, so the first character is touched only
    // when there is one.
    if (!rest.empty())
        rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
    return rest;
}

bool ViewSystemUtilitys::IsEngineTypeOrInheritsEngineType(const engine::TypeInfo& type) {
    if (type.FullName().find(kEngineNamespace) != std::string::npos) return true;
    const auto* base = type.BaseClass();
    if (!base) return false;
    if (base->FullName().find(kEngineNamespace) != std::string::npos) return true;
    ViewSystemLog::LogWarning("Searching the engine base type of " + type.FullName() +
                              " took more than 5 steps, it is not an engine type.");
    return false;
}

std::vector<ViewElement*> ViewSystemUtilitys::OverlayPageStatus::currentViewElements() const {
    std::vector<ViewElement*> out;
    if (viewPage) {
        // A null item or unset element stays in the list as nullptr, which keeps one entry per
        // item. Code using the list must expect nulls, as the duration functions do when they log
        // and skip them.
        for (auto& item : viewPage->viewPageItems)
            out.push_back(item ? item->runtimeViewElement.Get() : nullptr);
    }
    if (viewState) {
        for (auto& item : viewState->viewPageItems)
            out.push_back(item ? item->runtimeViewElement.Get() : nullptr);
    }
    return out;
}

const engine::MethodInfo* ViewSystemUtilitys::FindEventHandler(const engine::TypeInfo& type,
                                                               const std::string& methodName) {
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(methodName);
    // The walk goes from the type itself towards its root, so a handler in a derived class is
    // found before one of the same name in a base.
    for (const engine::TypeInfo* t = &type; t; t = t->BaseClass()) {
        for (const auto& m : t->DeclaredMethods()) {
            // Name and signature must both fit. An overload with other parameters is passed over
            // and the search goes on, and the parameter has to be exactly engine::Component*; a
            // pointer to a derived component type does not match.
            if (lower(m->name) == wanted && m->parameterTypes.size() == 1 &&
                m->parameterTypes[0] == std::type_index(typeid(engine::Component*)))
                return m.get();
        }
    }
    return nullptr;
}

}  // namespace ViewSystem
