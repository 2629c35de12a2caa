#pragma once
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "utility/components/palette/Gradient.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Localize;
class ParticleSystem;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class AudioController;
class CurrencySystem;
class MainGamePlayData;
class RuntimeSongData;
class SongSaveDataManager;

// One song row: cover, title, author, best score, full-combo and full-score marks, the new
// mark, a difficulty tag in the difficulty's colours, an optional badge, and the buttons play,
// preview, unlock by coins and unlock by a rewarded ad. Its owner sets the song and refreshes
// the row. Pressing play starts a song-list run; a successful unlock starts the run at once.
// Main thread only.
class UI_SongItem : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr float showAnimTime = 0.6f;   // seconds
    static constexpr float showAnimShiftX = 200;  // the root's local x at the entrance start
    static constexpr float showAnimAlpha = 0.1f;  // the row's opacity at the entrance start
    static constexpr const char* kCoinPriceFormat = "<sprite=0>{0}";
    static constexpr const char* kShortOfCoinsColor = "<color=#E52400>";

    // Injected.
    CurrencySystem* currencySystem = nullptr;
    MainGamePlayData* mainGamePlayData = nullptr;
    AudioController* audioController = nullptr;

    // Looks: unlocked and locked.
    ViewSystem::ViewElementOverride overrideSetting_unlock;
    ViewSystem::ViewElementOverride overrideSetting_locked;

    engine::Handle<engine::Transform> root;
    engine::Handle<engine::GameObject> loading;
    engine::Handle<engine::RawImage> cover;
    engine::Handle<engine::Text> title, author, titleLocked, authorLocked, score, coinBtnText,
        hardTypeText;
    engine::Handle<engine::GameObject> fullComboImg, fullScoreImg, isNew, badge;
    engine::Handle<engine::Button> playBtn, previewBtn, unlockBtn, unlockCoinBtn;
    bool ignoreUnlockChecking = false;
    engine::Handle<engine::ParticleSystem> vfxBarFlash;
    std::shared_ptr<engine::AudioClip> sfxShow;

    // Difficulty colours.
    engine::Handle<QuillbeamGames::Gradient> bgGradient;
    QuillbeamGames::Gradient::ColorPair bgGradient_Defalt{engine::Color::White(),
                                                          engine::Color::White()};
    QuillbeamGames::Gradient::ColorPair bgGradient_PreviewSong{engine::Color::White(),
                                                               engine::Color::White()};
    engine::Handle<QuillbeamGames::Gradient> hardTypeTipGradient;
    engine::Handle<engine::Image> hardTypeTextBG;
    engine::Handle<engine::Image> badgeBg;
    engine::Handle<engine::Localize> badgeText;

    // Running tweens: the entrance and the cover's pulse while previewing.
    engine::Sequence ShowAnimSequence;
    engine::Tween CDAnimBounce;

    // The row's song, set by its owner.
    RuntimeSongData* songData = nullptr;

    void SetSongData(RuntimeSongData* song) { songData = song; }

    void Awake() override;
    void Start() override;

    void RefreshView() override;
    void RefreshCover();
    void RefreshHardTypeColor();
    void SetBadge();
    // Fades the row in from 0.1 and slides its root in from the right, after `delay` seconds.
    void ShowAnim(float delay);
    void PreviewViewState(bool isPreview);

    void OnPlayClick();
    void OnPreviewClick();
    void OnUnlockCoinClick();
    void OnUnlockClick();

    void OnStartLeave() override;

    // The song library all rows read, looked up once.
    static SongSaveDataManager* Library();
    // Points every row at a library (tools and tests without an application controller).
    static void UseLibrary(SongSaveDataManager* library) { s_library = library; }
    static void ResetStatics() { s_library = nullptr; }

  private:
    // Runs `action` on this row only while it still holds `song`: a load or unlock that
    // finishes after the row was given another song does nothing.
    std::function<void()> WhileHolding(RuntimeSongData* song, void (UI_SongItem::*action)());
    void BindButtons();
    // Fills the parts not set in the editor from the template's child names, and the two looks
    // when neither was given: unlocked shows the group "Root/Unlocked" (titles and play), locked
    // the group "Root/Locked" (the locked titles and the unlock buttons).
    void FindParts();
    engine::CanvasGroup* Group();

    static SongSaveDataManager* s_library;
    bool m_wired = false;
};

}  // namespace Game
