#include "utility/components/nobjectpool/PoolableObject.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/nObjectPool.h"

namespace QuillbeamGames {

namespace {
// An object that came from no pool has nowhere to go back to; making a pool out of it (the
// object passed as its own template) would surprise everyone, so it is refused.
bool CameFromNoPool(const PoolableObject& object) {
    if (object.poolKey() != 0) return false;
    engine::Log::Warning("[PoolManager] " + object.GetName() +
                         " came from no pool and cannot be recovered");
    return true;
}
}  // namespace

void PoolableObject::RecoverSelf() {
    if (CameFromNoPool(*this)) return;
    ObjectPoolManager::GetObjectPool(this, ObjectPoolManager::DEFAULT_POOL_SIZE)->Recovery(this);
}

void PoolableObject::RecoverSelf(float delay) {
    if (CameFromNoPool(*this)) return;
    ObjectPoolManager::GetObjectPool(this, ObjectPoolManager::DEFAULT_POOL_SIZE)
        ->Recovery(this, delay);
}

void PoolableObject::OnRecovery() {
    if (auto* go = gameObject()) go->SetActive(false);
}

void PoolableObject::OnReUse() {
    if (auto* go = gameObject()) go->SetActive(true);
}

}  // namespace QuillbeamGames
