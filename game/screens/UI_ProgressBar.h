#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/songs/SongPackType.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace engine {
class Animation;
class AudioClip;
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Routine;
class Slider;
class Text;
class Transform;
}  // namespace engine
namespace QuillbeamGames {
class JuicyText;
class PaletteControl;
class SelectablePalette;
}  // namespace QuillbeamGames
namespace ViewSystem {
class ViewElement;
class ViewElementRequestedPool;
}  // namespace ViewSystem

namespace Game {

class AudioController;
class MainGamePlayData;
class RuntimePackData;
class RuntimeSongData;
class SongListStatus;
class SongSaveDataManager;
class UI_Marquee;

// The battle page's progress bar over the stages of the selected pack and difficulty: one pooled
// node per stage (passed look, connector, the next-stage marker "Tri"), the next song in a
// marquee with its cover, and the start button that starts that song in battle or opens the pack
// list. Coming back from a battle that passed the next stage it animates that stage, shows the
// passed song as a prize and switches to the new next song. A unique element, live on "Battle"
// and on "Result" (where it stays only after a battle run). Parts are found by name below its
// object when it wakes (see FindParts) unless set before. Every wait is game time; main thread
// only.
class UI_ProgressBar : public ViewSystem::ViewElementLifeCycle,
                       public ViewSystem::IViewElementInjectable {
  public:
    // Preference (int, default 0) that the pack panel's pack-list button sets to 1.
    static constexpr const char* PP_ClickPackTutorial = "PP_ClickPackTutorial";

    // The preference equals 1 (read through the preference facade).
    static bool IsClickPackTutorialShowed();

    // The pack whose stages are drawn when `pack` (the selection) is shown: itself when unlocked,
    // else the first pack kFallbackPack, which then becomes the selection. None, selecting
    // nothing, when that one is missing or locked too: a selection raises the change event that
    // redraws the bar, so selecting it again would redraw for ever. Without a pack to draw the bar
    // draws no stages and its button opens the pack list.
    static RuntimePackData* DrawnPack(SongSaveDataManager& library, RuntimePackData* pack);
    static constexpr const char* kFallbackPack = "Pack_01_EDM";

    // The song the start button starts in battle: the selected group's next stage while its pack
    // is unlocked; none when every stage is passed or the pack is locked (the button then opens
    // the pack list).
    static RuntimeSongData* StartableSong(const SongSaveDataManager& library);
    // The localisation term of the start button's label for that song: "Battle" with one, else
    // "PackSelect_Title".
    static const char* ButtonTerm(const RuntimeSongData* startable);

    // Resource ids of the two node templates and the id the cover is shown under.
    static constexpr const char* kNodeTemplate = "Views/ProgressBarNode";
    static constexpr const char* kLastNodeTemplate = "Views/ProgressBarLastNode";
    static constexpr const char* kCoverId = "ProgressBar/Cover";
    // The marker's key in a node's ReferenceLinker, and the clips the animations play.
    static constexpr const char* kTriKey = "Tri";
    static constexpr const char* kNodePassClip = "StagePass";
    static constexpr const char* kSongSwitchClip = "SongSwitch";
    // The marquee's gap between copies of the title.
    static constexpr float kMarqueeSpace = 45;
    // Opacity of the stage animation's background at the end of its fade.
    static constexpr float kBackgroundAlpha = 0.85f;

    // Injected (the application controller's systems when left empty).
    AudioController* audioController = nullptr;
    MainGamePlayData* mainGamePlay = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    // Nodes.
    engine::Handle<ViewSystem::ViewElement> nodeTemplate, lastNodeTemplate;
    std::shared_ptr<ViewSystem::ViewElementRequestedPool> nodePool, lastNodePool;
    engine::Handle<engine::Transform> root;
    ViewSystem::ViewElementOverride completeOverride;

    // The start button.
    engine::Handle<engine::Button> startBattleBtn;
    engine::Handle<QuillbeamGames::JuicyText> startBattleBtnText;
    engine::Handle<engine::Text> startBattleBtnLabel;  // looked up on the button once
    engine::Handle<QuillbeamGames::PaletteControl> go_btn_visualControler;
    std::shared_ptr<QuillbeamGames::SelectablePalette> btn_battle_palette, btn_battle_select_pack;
    engine::Handle<engine::RectTransform> btnLayout;
    float btnLayoutSingleWidth = 600;

    // Song display.
    engine::Handle<UI_Marquee> songTextMarquee;
    engine::Handle<engine::RawImage> songCover;
    engine::Handle<engine::GameObject> songLoadingObj;
    engine::Color alpha0{1, 1, 1, 0};
    engine::Handle<engine::Animation> songAnimation;

    // Stage animation.
    engine::Handle<engine::Image> animationBackground;
    std::shared_ptr<engine::AudioClip> sfxProgressForward, sfxSwitchSong;

    engine::Handle<ViewSystem::ViewElement> viewElement_;
    engine::Handle<ViewSystem::ViewElement> packInfoViewElement;
    engine::Handle<engine::GameObject> clickPackTutorialObject;

    // Memory of the last drawing.
    RuntimePackData* lastSongPackData = nullptr;
    SongPackType lastSongPackType = SongPackType::A;
    int lastProgress = -1;
    RuntimeSongData* lastSongData = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnChangedPage() override;

    using ViewElementLifeCycle::RefreshView;
    void RefreshView(RuntimePackData* pack, SongPackType type);
    void OnSongPackTypeChanged();
    void SwitchSong();
    void RefreshCover(RuntimeSongData* song);
    void CheckShowTutorial();
    void OnStartBattleBtnClick();
    void OnOverlayPageLeave(ViewSystem::ViewControllerBase* sender,
                            const ViewSystem::ViewControllerBase::ViewPageEventArgs& args);
    void OnLocalize();

    // Routines (see the source for their steps).
    static engine::Block NodeAnimation(engine::Handle<UI_ProgressBar> self,
                                       engine::Handle<engine::Slider> slider,
                                       engine::Handle<engine::Animation> animation,
                                       engine::Handle<ViewSystem::ViewElement> node,
                                       bool sliderAnimation);
    // `previous`: the song shown before (the bar's lastSongData when it starts).
    static engine::Block SwitchSongAnimation(engine::Handle<UI_ProgressBar> self,
                                             RuntimeSongData* song, RuntimeSongData* previous);
    static engine::Block DelayFitSize(engine::Handle<engine::RectTransform> target,
                                      engine::Handle<engine::RectTransform> apply);

    // A node's next-stage marker (its key table's "Tri", linked by the child's name when the
    // table lacks it), and an element's object; nullptr for none.
    static engine::GameObject* TriOf(ViewSystem::ViewElement* node);
    static engine::GameObject* ObjectOf(ViewSystem::ViewElement* element);

    // The nodes drawn now, in stage order.
    const std::vector<engine::Handle<ViewSystem::ViewElement>>& nodes() const { return m_nodes; }
    // A stage animation runs (from its start to its song switch).
    bool animating() const { return m_animating; }

    // The palettes the button takes when the content sets none (battle: warm, pack list: cool).
    static std::shared_ptr<QuillbeamGames::SelectablePalette> DefaultBattlePalette();
    static std::shared_ptr<QuillbeamGames::SelectablePalette> DefaultSelectPackPalette();

  private:
    void FindParts();
    SongSaveDataManager* Library();
    MainGamePlayData* RunData();
    AudioController* Audio();
    RuntimePackData* SelectedPack();
    void Subscribe();
    void Unsubscribe();
    void ShowSong(RuntimeSongData* song);
    void SetButton(const char* term, bool animated);
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);

    bool m_inited = false;
    bool m_animating = false;
    std::vector<engine::Handle<ViewSystem::ViewElement>> m_nodes;
    uint64_t m_typeListener = 0, m_packListener = 0, m_localizeListener = 0;
    int m_overlayListener = 0;
    // The selection whose events the bar listens to (it may go before the bar).
    std::weak_ptr<SongListStatus> m_status;
};

}  // namespace Game
