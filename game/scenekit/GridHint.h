#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Game {

class Player;

// One lane hint of the 3x3 grid: its sprite fades from nearColor to farColor as the rider moves
// away from it, and draws fully transparent while it is hidden.
class GridHint : public engine::Behaviour {
  public:
    engine::Handle<engine::Transform> player;  // the rider's transform
    engine::Color nearColor{1, 1, 1, 1};
    engine::Color farColor{1, 1, 1, 0};
    float farDistance = 1.0f;  // world units at which the far colour is reached
    bool isVisible = true;
    engine::Handle<engine::ParticleSystem> hintPar;

    void SetPlayer(engine::Transform* rider) { player = rider; }
    void SetVisible(bool visible) { isVisible = visible; }
    void SetHintColor(const engine::Color& near, const engine::Color& far) {
        nearColor = near;
        farColor = far;
    }
    void PlayHintPar();

    void Awake() override;
    void Update() override;
    // The colour the hint takes this frame.
    engine::Color CurrentColor() const;
    // Distance from the hint to the rider (world units); infinite without a rider.
    float DistanceToPlayer() const;

  private:
    engine::SpriteRenderer* Sprite();
    engine::SpriteRenderer* m_sprite = nullptr;
    bool m_spriteFetched = false;
};

// The nine lane hints (lane order of the normal notes: 0..8).
class GridHintController : public engine::Behaviour {
  public:
    engine::Handle<engine::Transform> player;
    std::vector<engine::Handle<GridHint>> gridHints;

    bool UsesFrameLoop() const override { return false; }
    void Awake() override;

    void SetGridsVisible(bool visible);
    // A backdrop's reset: only the hints nearest to the rider stay visible (ties all stay). The
    // colours are not passed on: every hint keeps its own.
    void SetHintColor(const engine::Color& near, const engine::Color& far);
    void PlayGridHintParticle(int track);
    // Every hint shrinks from 5 to 0.5 in 2 s (ease out-quint).
    void PlayStartAnim();
};

}  // namespace Game
