#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace QuillbeamGames::detail {

// Registered full name of a type ("QuillbeamGames.GlobalTimer"), or its C++ name with "::"
// turned into "." when it is not registered.
std::string SingletonTypeFullName(std::type_index type);
// The part of the full name after the last "." or "+".
std::string SingletonTypeName(std::type_index type);
// The text form of a component: "<object name> (<type full name>)".
std::string SingletonObjectText(const engine::Component& component);

// Logs what the search found: one ("was created"), several (an error with the count) or none.
void LogSingletonFound(std::type_index type, const std::vector<engine::Component*>& found);
// Makes the object "Singleton_<type name>" that survives scene loads, attaches `component` to it
// and logs that it was made lazily. `beforeAttach` runs once the component is owned but before it
// wakes, so that the caller can publish it as the instance first.
void CreateSingletonObject(std::type_index type, std::shared_ptr<engine::Component> component,
                           const std::function<void()>& beforeAttach);

// The search and creation behind every scene singleton's Instance. Main thread only (it uses the
// engine's scenes); the callers hold their per-type lock around it.
template <class T>
void FindOrCreateSingleton(const std::function<void(T*)>& publish) {
    auto& eng = engine::Engine::Current();
    auto found = eng.FindObjectsOfType<T>();
    if (!found.empty()) {
        std::vector<engine::Component*> asComponents(found.begin(), found.end());
        LogSingletonFound(typeid(T), asComponents);
        publish(found.front());
        return;
    }
    auto made = std::make_shared<T>();
    T* raw = made.get();
    CreateSingletonObject(typeid(T), made, [&] { publish(raw); });
}

}  // namespace QuillbeamGames::detail
