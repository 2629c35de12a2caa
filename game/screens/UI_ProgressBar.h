#pragma once
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

class RuntimePackData;
class RuntimeSongData;
class SongSaveDataManager;

// The battle page's progress bar over the stages of the selected pack and difficulty. What the
// other screens read of it lives here: whether the player has opened the pack list from the
// battle page's hint.
class UI_ProgressBar : public ViewSystem::ViewElementLifeCycle {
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
};

}  // namespace Game
