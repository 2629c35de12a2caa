#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace Game {

// The key-to-object table of a screen template: screen components reach the parts of their
// template by key instead of by path. Links are cached on first use and never re-read.
class ReferenceLinker : public engine::Behaviour {
  public:
    struct PairStruct {
        std::string key;
        engine::Handle<engine::GameObject> value;
    };

    // Editing of a pair array (editor tooling).
    struct ArrayDictionary {
        // Replaces the value of the first pair with the key, or appends a pair.
        static void Set(std::vector<PairStruct>& pairs, const std::string& key,
                        engine::GameObject* value);
        // Removes every pair with the key; true when there was one.
        static bool Remove(std::vector<PairStruct>& pairs, const std::string& key);
    };

    std::vector<PairStruct> data;
    // Caches the component answers per key too (one key then serves one component type).
    bool useCache = false;

    bool UsesFrameLoop() const override { return false; }

    // The linked object, or nullptr (a missing key is logged once: the miss is cached too).
    engine::GameObject* Get(const std::string& key);
    engine::GameObject* operator[](const std::string& key) { return Get(key); }
    bool Has(const std::string& key) const;

    template <class T>
    T* Get(const std::string& key) {
        engine::Component* found = GetComponentFor(key, [](engine::GameObject* o) {
            return static_cast<engine::Component*>(o->GetComponent<T>());
        });
        return dynamic_cast<T*>(found);
    }

  private:
    engine::Component* GetComponentFor(const std::string& key,
                                       engine::Component* (*lookup)(engine::GameObject*));
    std::string OwnerName() const;

    std::unique_ptr<std::map<std::string, engine::Handle<engine::GameObject>>> m_sceneObjectCache;
    std::unique_ptr<std::map<std::string, engine::Handle<engine::Component>>> m_componentCache;
};

}  // namespace Game
