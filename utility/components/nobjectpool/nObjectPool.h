#pragma once
#include <deque>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Block.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "utility/components/nobjectpool/PoolableObject.h"

namespace QuillbeamGames {

// A pool of copies of one template (a PoolableObject on a stored template). Idle copies wait
// inactive under the pool root, first in first out; a copy taken while none is idle is made new,
// so the pool grows by one and never shrinks. Main thread only.
class nObjectPool : public engine::Behaviour {
  public:
    // Stores the template and size, takes the template's instance id as the key, makes the pool
    // root "Pool_<template name>_<key>" under this component's object and `size` idle copies.
    void Init(PoolableObject* template_, int size);
    // Init with the stored template and size.
    void Init();

    // The first idle copy (or a new one), placed under `parent` (nullptr: a scene root) at the
    // world position and rotation, marked in use; OnReUse runs. nullptr when no copy can be made.
    PoolableObject* ReUse(const engine::Vector3& position, const engine::Quaternion& rotation,
                          engine::Transform* parent);
    // The taken copy's component T, or nullptr when it has none (the copy stays taken).
    template <class T>
    T* ReUse(const engine::Vector3& position, const engine::Quaternion& rotation,
             engine::Transform* parent) {
        PoolableObject* taken = ReUse(position, rotation, parent);
        return taken ? taken->GetComponent<T>() : nullptr;
    }

    // A copy of the template with no parent, carrying this pool's key.
    PoolableObject* NewOne();
    // Back to idle under the pool root; ignored when already idle. OnRecovery runs.
    void Recovery(PoolableObject* object);
    // Recovery after `seconds` of game time, by a routine of this pool; the object's own state
    // does not stop it.
    std::shared_ptr<engine::Routine> Recovery(PoolableObject* object, float seconds);
    // Gives back every copy in use; a copy destroyed while in use is reported and forgotten.
    void RecoveryAll();

    // True when no copy is idle.
    bool isReachPoolMax() const { return m_pool.empty(); }
    // Number of idle copies.
    int Count() const { return static_cast<int>(m_pool.size()); }
    int poolKey() const { return m_poolKey; }
    // Number of copies handed out and not given back.
    int UsingCount() const { return static_cast<int>(m_usingIndex.size()); }

    engine::Handle<engine::GameObject> poolRoot;
    engine::Handle<PoolableObject> poolableObject;
    int initailSize = 3;
    bool autoInit = false;
    // Keep the pool root's world placement when it is parented under the pool.
    bool stayTransform = true;

  protected:
    void Awake() override;

  private:
    static engine::Block DelayedRecovery(engine::Handle<nObjectPool> pool,
                                         engine::Handle<PoolableObject> object, float seconds);
    bool IsIdle(const PoolableObject* object) const;
    void AddToUsing(PoolableObject* object);
    void RemoveFromUsing(const PoolableObject* object);

    int m_poolKey = 0;
    // Idle copies, first in first out, with the instance ids of those queued: finding whether
    // an object is idle, taking and giving back cost the same whatever the pool's size.
    std::deque<engine::Handle<PoolableObject>> m_pool;
    std::unordered_set<int> m_idleIds;
    // The copies in use in hand-out order (an object is in it at most once), indexed by id.
    std::list<engine::Handle<PoolableObject>> m_poolUsing;
    std::unordered_map<int, std::list<engine::Handle<PoolableObject>>::iterator> m_usingIndex;
};

}  // namespace QuillbeamGames
