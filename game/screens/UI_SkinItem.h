#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {
class GameObject;
class Image;
class LocalizationParamsManager;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Game {

class PlayerSkinItemData;

// One skin of the skin page: its icon, kind badge, lock look, new mark, the selection frame with
// the worn and try-on hints, and the watch-ad button with its progress. Selecting the item (its
// toggle turning on) puts the skin on: an owned skin is worn, a locked one only tried on. Parts
// are found by name below its object (see FindParts). Main thread only.
class UI_SkinItem : public engine::Behaviour {
  public:
    // The skin shown (owned by the skin system, which outlives the page).
    PlayerSkinItemData* data = nullptr;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> typeIcon;
    // Sprite ids of the kind badge of body paints and board paints ("" draws a plain badge).
    std::string typeIconSprite_Body;
    std::string typeIconSprite_Board;
    engine::Handle<engine::GameObject> lockedView, lockedBG;
    // The tint of a locked skin's icon. Images here carry no material of their own, so the
    // locked look is this colour alone; `lockedMtl` names the material for renderers that have
    // one and is kept as data.
    engine::Color lockedColor{0.35f, 0.35f, 0.42f, 1.0f};
    std::string lockedMtl;
    engine::Handle<engine::GameObject> isNew;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::GameObject> watchAdBtn;
    engine::Handle<engine::Slider> adSlider;
    engine::Handle<engine::LocalizationParamsManager> localizationParamsManager;
    engine::Handle<engine::GameObject> selectHint, selectHintEquip, selectHintPreview;

    // The localisation parameter of the watch-ad label: "<size=90%>watched/required".
    static constexpr const char* kTimeParam = "time";

    void SetDate(PlayerSkinItemData* item);
    // Joins the toggle to `toggleGroup` and switches it to `isSavedSkin`, then makes the
    // selection handler its only listener and the watch-ad button's press OnWatchAdClick.
    void SetToggle(engine::ToggleGroup* toggleGroup, bool isSavedSkin);
    // The frame when on, with the worn hint for an owned skin and the try-on hint for a locked one.
    void SetSelectHint(bool isOn);
    // Locked, unlockable by ads, and either selected or with at least one ad watched.
    bool IsAdBtnActive() const;
    // One rewarded ad for the skin; the item refreshes whatever the answer.
    void OnWatchAdClick();
    void RefreshView();

    // The selection handler: puts the skin on when on, then the watch-ad button and the hints.
    void OnToggleChanged(bool isOn);

    // Takes the parts by name when they are not set (once).
    void FindParts();

    void Awake() override { FindParts(); }
    bool UsesFrameLoop() const override { return false; }

  private:
    bool m_inited = false;
};

}  // namespace Game
