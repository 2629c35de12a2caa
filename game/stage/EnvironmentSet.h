#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace Game {

class EnvironmentController;
class GridHintController;

// One stage backdrop, on the root of its template: a stack of background layers, one per step,
// each revealed through its own sprite mask (the layers of lower steps stand in front), objects
// switched on from their step upwards, cap lights from step 3, a star field whose drawing order
// follows the step, a bloom colour and the backdrop's own nine note materials. An instance resets
// itself when it starts. Main thread only.
class EnvironmentSet : public engine::Behaviour {
  public:
    std::string id;
    // Filled when the instance is created; the grid hint controller may be missing.
    EnvironmentController* environmentController = nullptr;
    engine::Handle<GridHintController> gridHintController;

    engine::Color bloomColor{1, 1, 1, 1};
    engine::Color gridHintColorNear{1, 1, 1, 1};
    engine::Color gridHintColorFar{1, 1, 1, 0};
    // One background mask per step, step 0 first; objects switched on from their step upwards.
    std::vector<engine::Handle<engine::SpriteMask>> stepBGMasks;
    std::vector<engine::Handle<engine::GameObject>> stepObjs;
    engine::Handle<engine::ParticleSystem> capLights;
    engine::Handle<engine::ParticleSystemRenderer> starsParticle;
    engine::Handle<engine::GameObject> fadeShadow;
    engine::Handle<engine::SpriteRenderer> fadeShadowOpen;
    engine::Handle<engine::SpriteRenderer> fadeShadowClose;
    float fadeShadowMax = 1.0f;  // scale of the fade shadow at the transition's value 1
    float fadeOpenTime = 0.5f;   // seconds of a step up
    float fadeCloseTime = 0.5f;  // seconds of a step down

    // The backdrop's own materials, by the names of the controller's shared ones.
    std::shared_ptr<engine::Material> NoteBlock_Arrow, NoteBlock_HintCenter, NoteBlock_HintSoda,
        NoteBlock_Normal, NoteBlock_Num, NoteBlock_SodaBox, NoteBlock_TapCenter, NoteBlock_TapEdge,
        NotePath;

    // The running step transition, or an inactive handle.
    engine::Tween bgTransitionTween;

    // The current step.
    int lastIndex() const { return m_lastIndex; }

    static int globalBloomColorID();
    // The drawing order of the stars at a step: -385 at step 0, 100 less per step.
    static int StarsSortingOrder(int step) { return -100 * step - 385; }

    void SetBloomColor();
    void Reset();
    void SetNoteColor();
    // Moves to step `index` (clamped to the masks there are; nothing without masks).
    void SetEnviromentStep(int index);
    // Animates `targetMask`'s alpha cut-off and the fade shadow's scale from `from` to `to` over
    // `time` (ease out-quint), after killing a running transition (which runs its end actions);
    // at the end, or when killed, `disableMask`'s object and the fade shadow go off. `index` is
    // not used.
    void PlayBGTransition(float from, float to, float time, int index,
                          engine::SpriteMask* targetMask, engine::SpriteMask* disableMask);

    // Resets before the first frame.
    void Start() override;
    // Takes the cap lights that the reset moved under the camera along.
    void OnDestroy() override;

  private:
    std::shared_ptr<engine::Material>* OwnMaterial(int index);
    int m_lastIndex = 0;
    // The cap lights once moved under the game camera: this backdrop still owns them.
    engine::Handle<engine::GameObject> m_movedCapLights;
};

}  // namespace Game
