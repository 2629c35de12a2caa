/*
 * Fetches a component's transform lazily, on the first request, and answers later ones from a
 * handle.
 */
#include "utility/components/nobjectpool/TransformCacheBase.h"

namespace QuillbeamGames {

engine::Transform* TransformCacheBase::transformCache() {
    if (auto* cached = m_transformCache.Get()) return cached;
    m_transformCache.Reset(transform());
    return m_transformCache.Get();
}

}  // namespace QuillbeamGames
