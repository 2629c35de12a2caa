#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace QuillbeamGames {

// A component that caches its own transform, saving the lookup on every use.
class TransformCacheBase : public engine::Behaviour {
  public:
    // The cached transform, fetched again when the cache is empty or its transform is gone.
    engine::Transform* transformCache();

  private:
    engine::Handle<engine::Transform> m_transformCache;
};

}  // namespace QuillbeamGames
