#pragma once
#include <deque>
#include <list>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace QuillbeamGames {

// Thrown where a required object or component is missing.
class NullReferenceException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A standalone pool of plain scene objects, without hooks: copies are only activated and
// deactivated. Copies in use stay under the pool root. Main thread only.
class ObjectPool : public engine::Behaviour {
  public:
    // Root "Pool_<template name>" under this component's object and `size` inactive copies.
    void Init(engine::GameObject* templateObject_, int size);
    void Init();

    // The first idle copy, or a new one made under the root, at the world position and rotation,
    // activated and marked in use.
    engine::GameObject* ReUse(const engine::Vector3& position, const engine::Quaternion& rotation);
    // The taken copy's component T. Throws NullReferenceException("Object doesn't contain given
    // Components") when it has none.
    template <class T>
    T* ReUse(const engine::Vector3& position, const engine::Quaternion& rotation) {
        engine::GameObject* taken = ReUse(position, rotation);
        T* component = taken ? taken->GetComponent<T>() : nullptr;
        if (!component) throw NullReferenceException("Object doesn't contain given Components");
        return component;
    }

    // Queued, deactivated and put under the root. No check for an object already idle: a caller
    // gives an object back once.
    void Recovery(engine::GameObject* object);
    std::shared_ptr<engine::Routine> Recovery(engine::GameObject* object, float seconds);
    void RecoveryAll();

    bool isReachPoolMax() const { return m_pool.empty(); }
    int Count() const { return static_cast<int>(m_pool.size()); }

    engine::Handle<engine::GameObject> poolRoot;
    engine::Handle<engine::GameObject> templateObject;
    int initailSize = 20;
    bool autoInit = false;
    bool stayTransform = true;

  protected:
    void Awake() override;

  private:
    static engine::Block DelayedRecovery(engine::Handle<ObjectPool> pool,
                                         engine::Handle<engine::GameObject> object, float seconds);
    engine::GameObject* MakeCopy();

    void AddToUsing(engine::GameObject* object);
    void RemoveFromUsing(const engine::GameObject* object);

    std::deque<engine::Handle<engine::GameObject>> m_pool;
    // The copies in use in hand-out order, indexed by instance id: taking and giving back cost
    // the same whatever the number in use.
    std::list<engine::Handle<engine::GameObject>> m_poolUsing;
    std::unordered_map<int, std::list<engine::Handle<engine::GameObject>>::iterator> m_usingIndex;
};

}  // namespace QuillbeamGames
