#pragma once
#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game {

// Shows scene objects by the player's effects level (the number setting VFXInt): the objects of
// entry i are active exactly when the level is at least i, so entry 0 is always shown, entry 1
// from level 1 and entry 2 only at level 2. Every live switch is listed so that a change of the
// setting can be applied to all of them at once. Main thread only.
class VFXLevelSwitch : public engine::Behaviour {
  public:
    struct vfxLevelObj {
        std::vector<engine::Handle<engine::GameObject>> objs;
    };

    // One entry per effects level 0, 1, 2 (editor data).
    std::array<vfxLevelObj, 3> vfxLevelObjs;

    // Every switch that has woken and is not destroyed, in wake order.
    static std::vector<engine::Handle<VFXLevelSwitch>> switchs;

    // Applies the current effects level to this switch's objects.
    void Switch();
    // Switch() on every live switch; destroyed ones are skipped.
    static void RefreshAll();

    static void ResetStatics() { switchs.clear(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
