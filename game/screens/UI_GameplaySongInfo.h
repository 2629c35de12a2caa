#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Text;
}

namespace Game {

// The song line on the "Play" page: before the page shows, the title with the difficulty's name
// at three quarters size, and the song's author, of the current song. Main thread.
class UI_GameplaySongInfo : public ViewSystem::ViewElementLifeCycle {
  public:
    // Taken from the children "SongName" and "Author" when the component wakes, unless set.
    engine::Handle<engine::Text> author;
    engine::Handle<engine::Text> songName;

    void Awake() override;
    void OnBeforeShow() override;
};

}  // namespace Game
