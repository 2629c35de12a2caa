/*
 * Pools copies of one PoolableObject template and tells each copy when it is taken or given back.
 * Init sets the key and fills the queue by passing new copies through Recovery; ReUse takes from
 * the queue, or calls NewOne when it is empty. The key stamped on a copy lets it find its way back
 * through ObjectPoolManager. A set of idle ids and an index of copies in use are kept in step with
 * the queue and the list.
 */
#include "utility/components/nobjectpool/nObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "utility/singletons/Yielders.h"

namespace QuillbeamGames {

namespace {
// The copy of `templateComponent` inside `copy`: the PoolableObject at the same ordinal.
PoolableObject* MatchingComponent(const PoolableObject& templateComponent,
                                  const engine::GameObject& copy) {
    // An object may carry several PoolableObjects. If the template is the second of them, its
    // index is 1 and the copy's component at index 1 is returned; a copy with fewer components
    // gives nullptr.
    auto originals = templateComponent.gameObject()->GetComponents<PoolableObject>();
    auto copies = copy.GetComponents<PoolableObject>();
    auto it = std::find(originals.begin(), originals.end(), &templateComponent);
    auto index = static_cast<size_t>(it - originals.begin());
    return index < copies.size() ? copies[index] : nullptr;
}
}  // namespace

void nObjectPool::Awake() {
    if (autoInit) Init();
}

void nObjectPool::Init() {
    Init(poolableObject.Get(), initailSize);
}

void nObjectPool::Init(PoolableObject* template_, int size) {
    if (!template_ || !template_->gameObject()) {
        engine::Log::Error("[PoolManager] a pool needs a template");
        return;
    }
    poolableObject.Reset(template_);
    initailSize = size;
    // The template's id serves as the key, matching what ObjectPoolManager computes when it is
    // asked with the template itself.
    m_poolKey = template_->GetInstanceID();
    auto* root = engine::GameObject::CreateChild(
        "Pool_" + template_->gameObject()->GetName() + "_" + std::to_string(m_poolKey), nullptr);
    root->SetParent(gameObject(), stayTransform);
    poolRoot.Reset(root);
    for (int i = 0; i < size; ++i) {
        // A new copy is not in use yet, so Recovery only queues it, parents it under the root and
        // runs OnRecovery, which by default deactivates it.
        if (auto* copy = NewOne()) Recovery(copy);
    }
}

PoolableObject* nObjectPool::NewOne() {
    PoolableObject* template_ = poolableObject.Get();
    if (!template_ || !template_->gameObject()) {
        engine::Log::Error("[PoolManager] the template of pool " + std::to_string(m_poolKey) +
                           " is gone");
        return nullptr;
    }
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*template_->gameObject());
    PoolableObject* made = MatchingComponent(*template_, *copy);
    if (!made) {
        engine::Log::Error("[PoolManager] the copy of " + template_->gameObject()->GetName() +
                           " has no pooled component; is its type registered?");
        // Without a matching component the copy could be neither handed out nor recovered, so it
        // is destroyed rather than left in the scene.
        engine::EngineObject::Destroy(copy);
        return nullptr;
    }
    // Instantiate copies the template's own poolKey field, which need not be this pool's key, so
    // it is overwritten here.
    made->SetPoolKey(m_poolKey);
    return made;
}

bool nObjectPool::IsIdle(const PoolableObject* object) const {
    return m_idleIds.count(object->GetInstanceID()) > 0;
}

void nObjectPool::AddToUsing(PoolableObject* object) {
    const int id = object->GetInstanceID();
    // A second entry for the same id would leave one list node that the index cannot reach.
    if (m_usingIndex.count(id)) return;
    m_usingIndex.emplace(
        id, m_poolUsing.insert(m_poolUsing.end(), engine::Handle<PoolableObject>(object)));
}

void nObjectPool::RemoveFromUsing(const PoolableObject* object) {
    auto it = m_usingIndex.find(object->GetInstanceID());
    if (it == m_usingIndex.end()) return;
    m_poolUsing.erase(it->second);
    m_usingIndex.erase(it);
}

void nObjectPool::Recovery(PoolableObject* object) {
    // Without the idle check, an object given back twice would be queued twice and later handed to
    // two callers at once.
    if (!engine::IsAlive(object) || IsIdle(object)) return;
    m_pool.emplace_back(object);
    m_idleIds.insert(object->GetInstanceID());
    if (auto* root = poolRoot.Get()) object->gameObject()->SetParent(root, true);
    RemoveFromUsing(object);
    // The hook runs last, when the object already counts as idle, so an override that gives the
    // object back again ends at the check above.
    object->OnRecovery();
}

PoolableObject* nObjectPool::ReUse(const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent) {
    PoolableObject* taken = nullptr;
    // Idle copies destroyed by someone else are skipped.
    while (!taken && !m_pool.empty()) {
        taken = m_pool.front().Get();
        m_pool.pop_front();
        if (taken) m_idleIds.erase(taken->GetInstanceID());
    }
    if (!taken) taken = NewOne();
    if (!taken) return nullptr;
    taken->gameObject()->SetParent(parent ? parent->gameObject() : nullptr, true);
    taken->transform()->SetPosition(position);
    taken->transform()->SetRotation(rotation);
    // Marking comes before the hook: if OnReUse gives the copy straight back, Recovery finds the
    // entry and removes it. In the other order the copy would end up both idle and in use.
    AddToUsing(taken);
    taken->OnReUse();
    return taken;
}

engine::Block nObjectPool::DelayedRecovery(engine::Handle<nObjectPool> pool,
                                           engine::Handle<PoolableObject> object, float seconds) {
    // Only handles are held across the wait, so a pool or object destroyed in the meantime
    // resolves to null and is skipped.
    co_yield Yielders::GetSecondsWait(seconds);
    if (auto* p = pool.Get()) {
        if (auto* o = object.Get()) p->Recovery(o);
    }
}

std::shared_ptr<engine::Routine> nObjectPool::Recovery(PoolableObject* object, float seconds) {
    return StartCoroutine(DelayedRecovery(engine::Handle<nObjectPool>(this),
                                          engine::Handle<PoolableObject>(object), seconds));
}

void nObjectPool::RecoveryAll() {
    std::vector<engine::Handle<PoolableObject>> inUse(
        m_poolUsing.begin(), m_poolUsing.end());  // recovering changes the set
    const std::string rootName = poolRoot ? poolRoot->GetName() : std::string();
    for (auto& handle : inUse) {
        if (auto* object = handle.Get()) {
            // The virtual RecoverSelf is called instead of Recovery, so a derived class's own way
            // of going back is respected.
            object->RecoverSelf();
        } else {
            engine::Log::Warning(rootName + " 池內物件發生未回收就被刪除的情況");
        }
    }
    // Entries of destroyed copies are still listed at this point, as no Recovery ran for them;
    // clearing both containers together keeps the index free of dangling iterators.
    m_poolUsing.clear();
    m_usingIndex.clear();
}

}  // namespace QuillbeamGames
