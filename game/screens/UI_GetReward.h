#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/EngineObject.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/PageNames.h"
#include "game/screens/ScreenPictures.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongPackType.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class AudioClip;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Routine;
class Text;
}  // namespace engine
namespace ViewSystem {
class ViewElement;
}

namespace Game {

class AudioController;
class UI_SkewedImage;

// The reward overlay "GetReward": shows a queue of prizes one by one (a picture that grows in,
// its headline and name, then "tap to continue") and flies a won song down into the navigation
// bar's home button, with the bar shown above the overlay for that flight. The component sits
// on the page's unique element; its parts are found by name below it when it wakes (see
// FindParts). Every wait is game time. Main thread only.
class UI_GetReward : public ViewSystem::ViewElementLifeCycle,
                     public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kGetReward;
    // Resource ids under which the current prize's texture is put for the two texture images.
    static constexpr const char* kIconTextureId = "GetReward/IconTexture";
    static constexpr const char* kPackCoverId = "GetReward/PackCover";

    enum class RewardType : int32_t {
        Other = 0,
        Song = 1,
        Pack = 2,
        SkinHead = 3,
        SkinBody = 4,
        SkinBoard = 5
    };
    // One prize, copied into the overlay.
    struct PrizeData {
        // Picture of the prize (a song or pack cover, a skin picture): an engine::Texture2D.
        std::shared_ptr<engine::EngineObject> iconTexture;
        // Picture of the prize as a sprite resource id; "" for none.
        std::string iconSprite;
        RewardType rewardType = RewardType::Other;
        // Difficulty of a song prize; Last for a generated song.
        SongPackType songPackType = SongPackType::A;
        // Headline; "" shows the localised "NewItemUnlock".
        std::string titleText;
        // Name of the prize, under the picture.
        std::string DisplayText;
    };

    // The audio controller (the application controller's when not set).
    AudioController* audioController = nullptr;
    engine::Handle<engine::RawImage> textureImage;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::RawImage> packCover;
    engine::Handle<UI_SkewedImage> tapeView;
    // Sprite resource ids of the tape by difficulty (A, B, C).
    std::vector<std::string> tapeViewSprite = {ScreenPictures::kTapeA, ScreenPictures::kTapeB,
                                               ScreenPictures::kTapeC};
    engine::Handle<engine::GameObject> tapePackView;
    // Carries every picture; scaled and flown as one.
    engine::Handle<engine::RectTransform> icons;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> itemNameText;
    engine::Handle<engine::Image> itemNameBG;
    engine::Handle<engine::CanvasGroup> titleBGGroup;
    engine::Handle<engine::Image> typeIcon;
    std::string typeIconSprite_Body, typeIconSprite_Board;
    std::shared_ptr<engine::AudioClip> sfxShowReward, sfxUIGetIn, sfxSongFlyDown, sfxSongHitNavBar;
    engine::Handle<engine::ParticleSystem> vfxBlink, vfxSparkleTrail;
    // The "tap to continue" element; its button ends the wait for a tap.
    engine::Handle<ViewSystem::ViewElement> tipExitTap;
    std::vector<PrizeData> currentPrizes;
    std::function<void()> OnComplete;
    // The reveal, built once per show and restarted for every prize.
    engine::Sequence showItemAnimSequence;
    // Colours are multiplied by it to make them transparent.
    static constexpr engine::Color alpha0{1, 1, 1, 0};

    // Shows the prizes (at least one) and runs `onComplete` once after the last, just before
    // the overlay leaves. While the overlay is live the prizes are dropped, and so they are
    // without a page controller, an overlay element or a prize: `onComplete` then runs at once,
    // so that no caller waits for ever. While it leaves, they are shown once it has left.
    static void Show(std::vector<PrizeData> prizes, std::function<void()> onComplete);
    static void Close();
    // The "tap to continue" element's object while the live overlay waits for a tap on it,
    // else nullptr.
    static engine::GameObject* WaitingTapTarget();

    // Raised as each prize is revealed (before its picture grows in): the prize shown.
    static engine::Event<const PrizeData&>& OnPrizeShow();
    static std::string RewardTypeName(RewardType type);
    // The kind a name gives (RewardTypeName's names); Other for any other name.
    static RewardType RewardTypeOf(const std::string& name);
    // The pack records' pop-ups shown here (RuntimePackData::ShowRewardOverlay's form).
    static void ShowPackPrizes(std::vector<RuntimePackData::RewardPrize> prizes,
                               std::function<void()> onClose);

    void Awake() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;

    // The navigation bar's home index, whose button a won song flies into.
    static constexpr const char* kFlyTargetPage = PageNames::kSongListFull;
    // Anchored position of the pictures while a prize is shown.
    static constexpr engine::Vector3 kIconsPosition{0, 180, 0};
    // Alpha of the name's background at the end of the reveal.
    static constexpr float kNameBgAlpha = 0.39f;

    // The prize being shown (0-based) and whether the overlay waits for a tap now.
    size_t shownPrize() const { return m_shownPrize; }
    bool waitingForTap() const { return m_waitingForTap; }

  private:
    void FindParts();
    void SetIcon(const PrizeData& prize);
    void SetHeadline(const std::string& text);
    void PlayReveal();
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
    AudioController* Audio() const;
    static engine::Block ShowRoutine(engine::Handle<UI_GetReward> self);
    // Show, once the leaving overlay has gone (on the global routine host).
    static engine::Block ShowAfterLeaveRoutine(std::vector<PrizeData> prizes,
                                               std::function<void()> onComplete);
    static engine::Block RevealRoutine(engine::Handle<UI_GetReward> self, size_t index);
    static engine::Block FlyInRoutine(engine::Handle<UI_GetReward> self);

    bool m_inited = false;
    bool m_leaveFlag = false;
    bool m_waitingForTap = false;
    size_t m_shownPrize = 0;
    std::shared_ptr<engine::Routine> m_routine;
};

}  // namespace Game
