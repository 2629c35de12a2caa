#pragma once
#include <string>

#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class GameObject;
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace Game {

// A tutorial clip on a page: when its element starts to show, the loading image shows and the
// video image hides while the player prepares `videoClip`; once prepared, the video shows.
// Parts found by name when it wakes ("Player", "Video" with the image, "Loading").
// Main thread.
class UI_TutorialVideo : public ViewSystem::ViewElementLifeCycle {
  public:
    engine::Handle<engine::VideoPlayer> videoPlayer;
    std::string videoClip;
    engine::Handle<engine::RawImage> videoImage;
    engine::Handle<engine::GameObject> loadingImage;

    void Awake() override;
    void OnStartShow() override;
};

// Closes the overlay page `overPageNameToLeave` (tween 0.4 s) when the primary pointer goes down
// while it is live and not leaving. Main thread.
class UI_Tutorial_Quick_Leave : public engine::Behaviour {
  public:
    std::string overPageNameToLeave;

    void Update() override;
};

}  // namespace Game
