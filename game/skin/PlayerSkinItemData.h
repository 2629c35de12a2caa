#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "game/screens/UI_GetReward.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Game {

class AudioController;
class PlayerSkinData;

// The three kinds of skin the rider wears.
enum class SkinKind : int32_t { Head = 0, BodyPaint = 1, BoardPaint = 2 };

// One skin of the catalogue (the common base of the three kinds). Its stored members live in
// the preference store under the kind's entity name and the skin's id; every change made here
// is followed by saving the skin. Main thread only.
class PlayerSkinItemData : public engine::Object {
  public:
    // How a skin comes to the player. Every method but Normal owns the skin from the start;
    // Normal skins are drawn, won in the lucky draw, or unlocked by watching ads.
    enum class UnlockMethod : int32_t { Direct = 0, VIP = 1, Normal = 2, TV_Man = 3 };

    // Injected.
    PlayerSkinData* playerSkinData = nullptr;
    AudioController* audioController = nullptr;

    // Catalogue data. `id` is unique within its kind and is the entity id.
    std::string id;
    // Sprite resource id of the skin's icon; "" for none.
    std::string itemSprite;
    UnlockMethod unlockMethod = UnlockMethod::Normal;
    // Watched ads that own the skin.
    int32_t requireAdTimes = 3;

    // Stored.
    bool isUnlock = false;
    // Not yet put on since it was obtained.
    bool isNew = true;
    int32_t watchAdTimes = 0;

    ~PlayerSkinItemData() override = default;

    virtual SkinKind Kind() const = 0;

    // Owned: always for Direct, VIP and TV_Man; a Normal skin when `isUnlock` is set or its
    // watched ads have reached `requireAdTimes`.
    bool IsUnlock() const;
    // Owned, `isNew` set, and not a Direct skin.
    bool IsNew() const;
    // Only Normal skins can be unlocked by ads.
    bool IsAvailableAdUnlock() const { return unlockMethod == UnlockMethod::Normal; }

    // Sets `isUnlock` and saves.
    void Unlock();
    // Puts the skin on from the skin page: an owned skin loses its new mark (saved); a skin not
    // owned is only tried on (the worn set keeps its skin). Plays the wear sound and refreshes
    // the notification dots.
    void ApplySkin();
    // Shows a rewarded ad (tag "UnlockSkin") for a Normal skin; nothing for the other methods.
    // A Success answer counts one watched ad (saved); when that owns the skin the reward overlay
    // shows it and, when the overlay closes, the skin is put on. `OnComplete` runs after every
    // answer, declined and failed ones too.
    void UnlockByAd(std::function<void()> OnComplete);

    // The translated name of the kind, as the reward overlay shows it.
    virtual std::string GetRewardDisplayText() const = 0;
    virtual UI_GetReward::RewardType GetRewardType() const = 0;

    // Puts this skin on through the skin system by its kind (tried on when not owned).
    void Wear();
    void Save();
    // Reads the stored members (unknown keys leave the catalogue's defaults).
    void Load();
};

// A head: a model put on the rider's head root with its placement.
class PlayerSkinItemData_Head : public PlayerSkinItemData {
  public:
    // The model's template (an inactive object tree outside every scene, owned by the engine).
    engine::Handle<engine::GameObject> obj;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    // Euler angles, degrees.
    engine::Vector3 rotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    SkinKind Kind() const override { return SkinKind::Head; }
    std::string GetRewardDisplayText() const override;
    UI_GetReward::RewardType GetRewardType() const override {
        return UI_GetReward::RewardType::SkinHead;
    }
};

// A paint of the rider's body: the material its renderer gets.
class PlayerSkinItemData_BodyPaint : public PlayerSkinItemData {
  public:
    std::shared_ptr<engine::Material> material;

    SkinKind Kind() const override { return SkinKind::BodyPaint; }
    std::string GetRewardDisplayText() const override;
    UI_GetReward::RewardType GetRewardType() const override {
        return UI_GetReward::RewardType::SkinBody;
    }
};

// A paint of the rider's board.
class PlayerSkinItemData_BoardPaint : public PlayerSkinItemData {
  public:
    std::shared_ptr<engine::Material> material;

    SkinKind Kind() const override { return SkinKind::BoardPaint; }
    std::string GetRewardDisplayText() const override;
    UI_GetReward::RewardType GetRewardType() const override {
        return UI_GetReward::RewardType::SkinBoard;
    }
};

}  // namespace Game
