#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/services/LuckyDrawSystem.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class AudioController;

// One cell of the lucky draw's ring: a coin prize (the coin look with its amount) or a skin
// prize (the skin look with the day's skin picture and a mark for a body or a board paint), a
// cover over a prize drawn today, and a glow that the bounces light. Parts are found by name
// when it wakes: "Soda" (the coin look) with "Soda/Count", "Skin" (the skin look) with
// "Skin/Icon", "Skin/Body" and "Skin/Board", "Drawed", "Glow" and "Preview". The page sets the
// prize and the systems. Main thread only.
class UI_DrawItem : public engine::Behaviour {
  public:
    using Prize = LuckyDrawSystem::LuckyDrawPrize;

    Prize itemType = Prize::Coin_Mini;
    LuckyDrawSystem* luckyDrawSystem = nullptr;
    AudioController* audioController = nullptr;
    engine::Handle<engine::GameObject> overrideSoda, overrideSkin;
    engine::Handle<engine::Text> sodaCountText;
    engine::Handle<engine::Image> skinIcon;
    engine::Handle<engine::GameObject> icon_body, icon_board, drawedCover;
    engine::Handle<engine::Image> glow;
    std::shared_ptr<engine::AudioClip> sfxBeep, sfxBeepHit;
    // Has no action.
    engine::Handle<engine::GameObject> previewBtn;
    // The running bounce.
    engine::Sequence sequence;

    void Awake() override;
    void OnDestroy() override { StopAnim(); }
    bool UsesFrameLoop() const override { return false; }

    bool isDrawed() const;
    // A punch of the cell's scale by `punchPower` over `time` seconds, looped for ever or once,
    // with the glow lit (a hit: to alpha 1 over 0.2 s) or flashed (from 1 to 0 over `time`), its
    // sound when `soundOn`, then `intervalTime` seconds of rest.
    void PlayBounceAnim(float punchPower, float time, bool loop, float intervalTime, bool isHit,
                        bool soundOn);
    // Scale 1, glow alpha 0 (its colour kept).
    void ResetAnimState();
    void StopAnim();
    void RefreshView();

    static constexpr float kHitGlowTime = 0.2f;
    static constexpr int kPunchVibrato = 4;

  private:
    void FindParts();
    void SetGlowAlpha(float alpha);
};

}  // namespace Game
