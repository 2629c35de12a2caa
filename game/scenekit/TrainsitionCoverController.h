#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Routine;
}

namespace Game {

// A colour-wipe screen cover: a full-screen image whose shader draws the wipe from the image's
// alpha and its material's "_Invert" flag (0 wipes in, 1 wipes out).
class TrainsitionCoverController : public engine::Behaviour {
  public:
    enum class TrainsitionCoverType : int { Dot = 0 };

    struct Cover {
        engine::Handle<engine::Image> image;
        // The image's own material instance, carrying "_Invert".
        std::shared_ptr<engine::Material> material;
    };

    std::vector<Cover> covers;  // one per TrainsitionCoverType
    engine::Color ZeroA{1, 1, 1, 0};
    // The wipe colours; the last entry is never drawn.
    std::vector<engine::Color> RandomColor;

    bool UsesFrameLoop() const override { return false; }
    // Every cover switched off and coloured ZeroA.
    void Init();
    void PlayTrainsitionIn(TrainsitionCoverType type, float time);
    void PlayTrainsitionOut(TrainsitionCoverType type, float time);
    std::shared_ptr<engine::Routine> PlayTrainsitionOnce(TrainsitionCoverType type, float inTime,
                                                         float outTime, float intervel,
                                                         std::function<void()> OnTrainsition);

  private:
    Cover* CoverOf(TrainsitionCoverType type);
    void FadeAlpha(Cover& cover, float time, std::function<void()> done);
};

}  // namespace Game
