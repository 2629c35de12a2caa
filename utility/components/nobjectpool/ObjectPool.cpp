/*
 * Keeps copies of a template object waiting in a queue and hands them out again instead of
 * creating new ones. Init fills the queue, ReUse moves a copy from the queue to the in-use list,
 * and the Recovery calls move it back. Handles are stored rather than raw pointers, so a copy
 * destroyed elsewhere reads as null when its turn comes.
 */
#include "utility/components/nobjectpool/ObjectPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "utility/singletons/Yielders.h"

namespace QuillbeamGames {

void ObjectPool::Awake() {
    if (autoInit) Init();
}

void ObjectPool::Init() {
    Init(templateObject.Get(), initailSize);
}

engine::GameObject* ObjectPool::MakeCopy() {
    engine::GameObject* template_ = templateObject.Get();
    if (!template_) {
        engine::Log::Error("[ObjectPool] the template is missing");
        return nullptr;
    }
    return engine::Engine::Current().Instantiate(*template_);
}

void ObjectPool::Init(engine::GameObject* templateObject_, int size) {
    if (!templateObject_) {
        engine::Log::Error("[ObjectPool] a pool needs a template");
        return;
    }
    templateObject.Reset(templateObject_);
    // Both arguments are stored, so the parameterless Init and MakeCopy work from the same
    // template.
    initailSize = size;
    auto* root = engine::GameObject::CreateChild("Pool_" + templateObject_->GetName(), nullptr);
    root->SetParent(gameObject(), stayTransform);
    poolRoot.Reset(root);
    for (int i = 0; i < size; ++i) {
        engine::GameObject* copy = MakeCopy();
        // MakeCopy fails when the template is gone, so further rounds would fail too; copies
        // already queued stay usable.
        if (!copy) return;
        m_pool.emplace_back(copy);
        copy->SetActive(false);
        copy->SetParent(root, true);
    }
}

engine::GameObject* ObjectPool::ReUse(const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
    engine::GameObject* taken = nullptr;
    // Handles of destroyed copies are dropped on the way: with a queue of dead, A, B, the loop
    // pops two entries, returns A and leaves B.
    while (!taken && !m_pool.empty()) {
        taken = m_pool.front().Get();
        m_pool.pop_front();
    }
    if (!taken) {
        taken = MakeCopy();
        if (!taken) return nullptr;
        taken->SetParent(poolRoot.Get(), true);
    }
    taken->transform()->SetPosition(position);
    taken->transform()->SetRotation(rotation);
    // An idle copy is moved while still inactive, so it already stands in its new place when it is
    // activated.
    taken->SetActive(true);
    AddToUsing(taken);
    return taken;
}

// The index stores the list position of each copy. List iterators stay valid while other entries
// come and go, which would not hold for a vector or deque.
void ObjectPool::AddToUsing(engine::GameObject* object) {
    const int id = object->GetInstanceID();
    if (m_usingIndex.count(id)) return;
    m_usingIndex.emplace(
        id, m_poolUsing.insert(m_poolUsing.end(), engine::Handle<engine::GameObject>(object)));
}

void ObjectPool::RemoveFromUsing(const engine::GameObject* object) {
    auto it = m_usingIndex.find(object->GetInstanceID());
    if (it == m_usingIndex.end()) return;
    // The list entry goes first, because its position is read from the index entry erased next.
    m_poolUsing.erase(it->second);
    m_usingIndex.erase(it);
}

void ObjectPool::Recovery(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    m_pool.emplace_back(object);
    object->SetActive(false);
    object->SetParent(poolRoot.Get(), true);
    RemoveFromUsing(object);
}

engine::Block ObjectPool::DelayedRecovery(engine::Handle<ObjectPool> pool,
                                          engine::Handle<engine::GameObject> object,
                                          float seconds) {
    // After the wait both handles are resolved again; if the pool or the object has been destroyed
    // meanwhile, nothing happens.
    co_yield Yielders::GetSecondsWait(seconds);
    if (auto* p = pool.Get()) {
        if (auto* o = object.Get()) p->Recovery(o);
    }
}

std::shared_ptr<engine::Routine> ObjectPool::Recovery(engine::GameObject* object, float seconds) {
    return StartCoroutine(DelayedRecovery(engine::Handle<ObjectPool>(this),
                                          engine::Handle<engine::GameObject>(object), seconds));
}

void ObjectPool::RecoveryAll() {
    const std::string rootName = poolRoot ? poolRoot->GetName() : std::string();
    // The steps of Recovery are repeated here instead of calling it, since it erases from the list
    // being walked. Copies join the queue in hand-out order, behind those already idle.
    for (auto& handle : m_poolUsing) {
        if (auto* object = handle.Get()) {
            m_pool.emplace_back(object);
            object->SetActive(false);
            object->SetParent(poolRoot.Get(), true);
        } else {
            engine::Log::Warning(rootName + " 池內物件發生未回收就被刪除的情況");
        }
    }
    m_poolUsing.clear();
    m_usingIndex.clear();
}

}  // namespace QuillbeamGames
