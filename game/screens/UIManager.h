#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/PageNames.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class AudioClip;
class Component;
class Routine;
class Transform;
}  // namespace engine
namespace QuillbeamGames {
class TraceBehaviour;
}

namespace Game {

class AudioController;
class GifManager;
class MainGamePlayData;
class SceneObjectStateManager;

// The screen coordinator of the game scene: the full-screen transition, the one-time tutorial
// overlays of full pages, and the click handlers the view data binds to buttons by class and
// method name. It owns no page; every page it touches is reached by name through the page
// controller. Main thread only; its routines run on this component.
class UIManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // The prefix of the platform-store keys that say a tutorial overlay was shown (1), followed
    // by the overlay page's name. Kept outside the preference facade, so never in a snapshot.
    static constexpr const char* PP_IsTutorialShowed = "IsTutorialShowed";

    // Injected.
    AudioController* audioController = nullptr;
    MainGamePlayData* mainGamePlaydata = nullptr;
    SceneObjectStateManager* sceneObjectStateManager = nullptr;
    GifManager* gifManager = nullptr;

    // Settings.
    std::shared_ptr<engine::AudioClip> transitionSound;
    // Entry i pairs an overlay page with the full page whose arrival shows it.
    std::vector<std::string> tutorial_UI_OverlayPageNames = {PageNames::kTutorialSkin};
    std::vector<std::string> tutorial_UI_TriggerPage = {PageNames::kSkin};

    // The flyers: one coin or experience mark, pooled (made on first use when not set).
    QuillbeamGames::TraceBehaviour* coinTraceTemplate = nullptr;
    QuillbeamGames::TraceBehaviour* expTraceTemplate = nullptr;
    // Where flyers are placed (the coordinator's own object when not set).
    engine::Handle<engine::Transform> particleCanvas;
    std::shared_ptr<engine::AudioClip> sfxGetReward;

    // The coordinator of the scene: the one that woke last and is still there.
    static UIManager* Current();
    void Awake() override;
    void Init() override;
    void OnEnterLobby() override;

    // Flyers, in screen pixels: one coin to the top bar's coin counter, one coin or experience
    // mark between two points. Each returns to its pool on arrival; nullptr when none flies.
    QuillbeamGames::TraceBehaviour* SpawnSoda(const engine::Vector3& spawnPosition);
    QuillbeamGames::TraceBehaviour* SpawnSoda(const engine::Vector3& spawnPosition,
                                              const engine::Vector3& targetPosition);
    QuillbeamGames::TraceBehaviour* SpawnExp(const engine::Vector3& spawnPosition,
                                             const engine::Vector3& targetPosition);
    void PlayGetRewardSFX();
    // The sprite resource id of the store's coin picture `index` (0: one coin), registered from
    // the labels' "Default" sprite set on first use; "" when that set has no such picture.
    static std::string GetStoreSodaSprite(int index);
    // The not-enough-coins bubble at the top bar's coin counter, with the UI fail sound.
    void ShowCurrencyNotEnoughBubble();

    // Plays the transition's sound (its picture comes with the transition's animation).
    void PlayTransition();
    // Starts the transition and a routine on this component that ends `wait` seconds of scaled
    // game time later.
    std::shared_ptr<engine::Routine> PlayTransition(float wait);

    static bool GetIsTutorialShowed(const std::string& pageName);
    static void SetIsTutorialShowed(const std::string& pageName);

    // Click handlers bound by the view data (the clicked component is passed).
    void OnGameQuitClick(engine::Component* clicked);
    void OnGameResultClick(engine::Component* clicked);
    void OnSkinClick(engine::Component* clicked);
    void OnSettingClick(engine::Component* clicked);
    void OnSettingBackClick(engine::Component* clicked);
    void OnPackListBackClick(engine::Component* clicked);
    void OnTutorialNoteHitBackClick(engine::Component* clicked);
    void OnTutorialNotePathBackClick(engine::Component* clicked);
    void OnTutorialNoteTapBackClick(engine::Component* clicked);
    void OnWorkshopClick(engine::Component* clicked);
    void OnBackClick(engine::Component* clicked);
    void OnCreditBackClick(engine::Component* clicked);
    void OnGetRewardBtnClick(engine::Component* clicked);
    void OnShareBackClick(engine::Component* clicked);
    // Sends the run's saved GIF to the device's share sheet with the terms "AppName" and
    // "ShareText" (UIManagerShare.cpp); a GIF not saved yet is logged and nothing is shared.
    void OnShareClick(engine::Component* clicked);
    void OnLoadingCancelClick(engine::Component* clicked);
    void OnSongPackListOverlayCloseClick(engine::Component* clicked);
    void OnSelectMusicSourceOverlayBackClick(engine::Component* clicked);
    void OnLuckyDrawInfoCloseClick(engine::Component* clicked);
    // Opens the leaderboard of the current pack and difficulty.
    void OnLeaderBoard(engine::Component* clicked);
    // The skin page's draw button: draws the kind of the page's tab (UIManagerSkin.cpp).
    void OnGachaSkinClick(engine::Component* clicked);

    // Changes between the lobby's main pages through the navigation bar (a plain full page
    // change when the view data has no bar).
    static void GoToNavigationPage(const std::string& page);

    // Whether the tutorial set-up has subscribed to the page changes (at most once).
    bool IsTutorialSubscribed() const { return m_tutorialSubscribed; }

    // Sets up the tutorial overlays (its first active frame).
    void Start() override;

  private:
    static engine::Block WaitRoutine(UIManager* self, float wait);
    static engine::Block TutorialSetupRoutine(engine::Handle<UIManager> self);
    // After every full page change, with the new page's name.
    void ShowTutorialOverlay(const std::string& currentPage);
    static void ShowOverlay(const std::string& page);
    static void LeaveOverlay(const std::string& page);
    static void ShowFullPage(const std::string& page);

    QuillbeamGames::TraceBehaviour* Spawn(QuillbeamGames::TraceBehaviour*& trace, const char* name,
                                          const engine::Vector3& from, const engine::Vector3& to);

    bool m_tutorialSubscribed = false;
    static inline engine::Handle<UIManager> s_current;
};

}  // namespace Game
