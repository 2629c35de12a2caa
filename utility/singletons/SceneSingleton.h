#pragma once
#include <mutex>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "utility/singletons/SingletonSupport.h"

namespace QuillbeamGames {

// Base of scene components that exist once. Instance() returns the live one, finding it among
// the active objects of the loaded scenes or creating "Singleton_<type>" (kept across scene
// loads) when there is none. After the instance is destroyed, the next call finds or makes
// another one.
//
// Threads: once the instance exists, Instance() is one liveness test and safe to read from any
// thread. While it is missing, the search and creation take a per-type lock but use the
// engine's scenes, so they must run on the main thread.
template <class T>
class SceneSingleton : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* live = s_instance.Get()) return live;
        std::lock_guard lock(s_lock);
        if (T* live = s_instance.Get()) return live;
        // Published before the new component wakes, so its own Awake may already ask for it.
        detail::FindOrCreateSingleton<T>([](T* found) { s_instance.Reset(found); });
        return s_instance.Get();
    }

    // The instance if one is set and alive; never searches or creates.
    static T* ExistingInstance() { return s_instance.Get(); }

    // Forgets the instance; the object itself is left alone. Test fixtures call it.
    static void ResetInstance() {
        std::lock_guard lock(s_lock);
        s_instance.Reset();
    }

  protected:
    // Runs when the component is destroyed. Subclasses that override OnDestroy call the base.
    virtual void HandleDestroyed() {}
    void OnDestroy() override { HandleDestroyed(); }

  private:
    static inline engine::Handle<T> s_instance;
    // Recursive: a component made here may ask for its own instance while it wakes.
    static inline std::recursive_mutex s_lock;
};

}  // namespace QuillbeamGames
