#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/utilitys/EaseStyle.h"

namespace QuillbeamGames {

// A currency icon that bursts to a random nearby point and is then eased to a target. It does
// not go back to its pool by itself: the caller's onEnd decides. Runs on the global routine host.
class UI_CurrencyTrace : public PoolableObject {
  public:
    enum class ExplodeShape : int32_t { InsideCircle = 0, InsideSphere = 1, OnSpherePlane = 2 };

    // Shows the sprite (by resource id) in currencyImage.
    void SetCurrencyImage(const std::string& sprite);
    // Bursts, then flies to the world position `targetPos`; `onEnd` (may be empty) runs at the end.
    // nullptr when there is no routine host.
    std::shared_ptr<engine::Routine> StartTrace(engine::Vector3 targetPos,
                                                std::function<void()> onEnd);

    // The burst offset: a random point by explodeShape, x and y scaled by explodeDistance, z = 0.
    engine::Vector3 GetRandomExplodeOffset() const;

    engine::Handle<engine::Image> currencyImage;
    float explodeDistance = 2.5f;
    float explodeTime = 0.5f;
    EaseStyle explodeEase = EaseStyle::CubicEaseOut;
    ExplodeShape explodeShape = ExplodeShape::InsideSphere;
    float suckTime = 0.5f;
    EaseStyle suckEase = EaseStyle::SineEaseInOut;

  private:
    static engine::Block TraceTask(engine::Handle<UI_CurrencyTrace> self, engine::Vector3 targetPos,
                                   std::function<void()> onEnd);
};

}  // namespace QuillbeamGames
