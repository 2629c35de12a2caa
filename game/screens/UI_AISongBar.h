#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/songs/CustomSongPlatform.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElementOverride.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace ViewSystem {
class ViewElement;
}  // namespace ViewSystem

namespace Game {

class SongSaveDataManager;
class UI_Marquee;
class UI_TabControl;

// The own-music bar of the workshop: a load button, the difficulty tabs (tab 0 is A, 1 B, 2 C)
// and the song name in a marquee in its normal look on the page "Workshop"; a progress bar, its
// percentage and, after kCancelDelay seconds, a cancel button in its loading look on the page
// "WorkshopLoading". The bar is a unique element on both pages, so the one instance carries the
// import across the change. Parts are found by name when it wakes (see FindParts); empty override
// sets get the shipped looks ("Normal" or "Loading" shown). Main thread only.
class UI_AISongBar : public engine::Behaviour,
                     public ViewSystem::IViewElementInjectable,
                     public ICustomSongBar {
  public:
    static constexpr const char* kLoadingPage = "WorkshopLoading";
    static constexpr const char* kSourcePage = "SelectMusicSource";
    static constexpr const char* kLoadTipTerm = "AISong_LoadSongTip";
    // Seconds of loading look before the cancel button shows.
    static constexpr float kCancelDelay = 4.0f;
    // The progress the loading look starts from.
    static constexpr float kLoadingStart = 0.15f;
    // Seconds between the song-text animation's start and the new text.
    static constexpr float kSongTextDelay = 0.4f;

    engine::Handle<ViewSystem::ViewElement> viewElement;
    ViewSystem::ViewElementOverride normalOverride;
    ViewSystem::ViewElementOverride loadingOverride;
    engine::Handle<ViewSystem::ViewElement> nativeAdViewElement;
    engine::Handle<UI_Marquee> songTextMarquee;
    engine::Handle<engine::Animation> songAnimation;
    engine::Handle<engine::Button> btnLoadSong;
    engine::Handle<engine::Button> btnCancelLoading;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Slider> slider;
    engine::Handle<UI_TabControl> ui_tabControl;
    // Injected (the application controller's library when left empty).
    SongSaveDataManager* songSaveDataManager = nullptr;
    std::shared_ptr<engine::Routine> cancelBtnRoutine;

    // "P2": the progress as a percentage with two decimals, 0.5 -> "50.00%".
    static std::string ProgressText(float progress);
    // The text as the marquee's rich-text label shows it character for character: every "<"
    // is kept from opening a tag (a file name is the player's, not markup).
    static std::string PlainText(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnViewPageChange(ViewSystem::ViewControllerBase* sender,
                          const ViewSystem::ViewControllerBase::ViewPageEventArgs& args);
    void OnBtnLoadSongClick();
    void OnBtnCancelLoadingClick();
    // Starts the import with the selected tab as the difficulty.
    void StartCustomSong(MusicSource musicSource);
    void SwitchToLoadingView() override;
    void SwitchToNormalView() override;
    void OnLoadCustomProgressUpdate(float progress);
    void OnSongNameParse(const std::string& songName);
    // Plays the song-text animation and then shows "<sprite=4>" + `title` (already plain).
    void SwitchSongAnimation(const std::string& title);

  private:
    void FindParts();
    SongSaveDataManager* Library();
    // Changes to the full page once any change under way has finished, then applies the look.
    void ChangeLook(const char* page, const ViewSystem::ViewElementOverride* look);
    static engine::Block CancelButtonRoutine(engine::Handle<UI_AISongBar> self);
    static engine::Block SongTextRoutine(engine::Handle<UI_AISongBar> self, std::string title);
    int m_pageListener = 0;
    std::shared_ptr<engine::Routine> m_songTextRoutine;
};

}  // namespace Game
