/*
 * Does the untemplated part of finding or creating a scene singleton: type names, log lines and
 * the host object. FindOrCreateSingleton calls LogSingletonFound when its search succeeds and
 * CreateSingletonObject when it finds nothing.
 */
#include "utility/singletons/SingletonSupport.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace QuillbeamGames::detail {

std::string SingletonTypeFullName(std::type_index type) {
    if (auto* info = engine::TypeRegistry::Global().Find(type)) return info->FullName();
    std::string name = engine::DemangledName(type.name());
    std::string out;
    // Each "::" becomes one dot and a lone colon stays, so "A::B" gives "A.B"; the extra increment
    // skips the second colon.
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string SingletonTypeName(std::type_index type) {
    std::string full = SingletonTypeFullName(type);
    // For "QuillbeamGames.GlobalTimer" the last dot is at 14, so the text from 15, "GlobalTimer",
    // is returned. A name without a separator comes back whole.
    auto cut = full.find_last_of(".+");
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

std::string SingletonObjectText(const engine::Component& component) {
    return component.GetName() + " (" + SingletonTypeFullName(typeid(component)) + ")";
}

void LogSingletonFound(std::type_index type, const std::vector<engine::Component*>& found) {
    // An empty list logs nothing. With several, this only reports the count; the caller still
    // publishes the first.
    if (found.size() == 1) {
        engine::Log::Info("[Singleton] " + SingletonObjectText(*found.front()) + " was created");
    } else if (found.size() > 1) {
        engine::Log::Error("[Singleton] " + SingletonTypeFullName(type) + " already has " +
                           std::to_string(found.size()) + " in the scene");
    }
}

void CreateSingletonObject(std::type_index type, std::shared_ptr<engine::Component> component,
                           const std::function<void()>& beforeAttach) {
    auto* go = engine::GameObject::Create("Singleton_" + SingletonTypeName(type));
    engine::Engine::Current().DontDestroyOnLoad(go);
    // Kept because the shared_ptr is moved into the object below, while the log line still needs
    // the component.
    engine::Component* raw = component.get();
    // Must come before attaching: a component that asks for its own instance while waking would
    // otherwise find none and start another creation.
    if (beforeAttach) beforeAttach();
    go->AddComponentShared(std::move(component));
    engine::Log::Warning("[Singleton] An instance of " + SingletonTypeFullName(type) +
                         " is needed in the scene, so '" + SingletonObjectText(*raw) +
                         "' was created lazily and stays across scene loads.");
}

}  // namespace QuillbeamGames::detail
