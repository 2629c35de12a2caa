/*
 * Two behaviours for tutorial pages: one swaps a loading picture for a video once its player is
 * prepared, the other closes an overlay page on a press. The swap is subscribed to in Awake, so
 * each later show only resets the pictures and sets the clip.
 */
#include "game/screens/UI_TutorialVideo.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Graphic.h"
#include "game/screens/ScreenParts.h"

namespace Game {

void UI_TutorialVideo::Awake() {
    ViewElementLifeCycle::Awake();
    auto* root = gameObject();
    FindPart(root, "Player", videoPlayer);
    FindPart(root, "Video", videoImage);
    FindPart(root, "Loading", loadingImage);
    engine::Handle<UI_TutorialVideo> self(this);
    if (auto* player = videoPlayer.Get())
        player->prepareCompleted.Add([self](engine::VideoPlayer&) {
            auto* me = self.Get();
            if (!me) return;
            if (auto* loading = me->loadingImage.Get()) loading->SetActive(false);
            if (auto* image = me->videoImage.Get()) image->gameObject()->SetActive(true);
        });
}

void UI_TutorialVideo::OnStartShow() {
    if (auto* image = videoImage.Get()) image->gameObject()->SetActive(false);
    if (auto* loading = loadingImage.Get()) loading->SetActive(true);
    // Set last: if the player reported the clip prepared within this call, an earlier place would
    // let the two lines above undo the swap.
    if (auto* player = videoPlayer.Get()) player->SetClip(videoClip);
}

void UI_Tutorial_Quick_Leave::Update() {
    // A press anywhere counts, not just one on a button.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    auto* c = Controller();
    // Live and not leaving: a leaving page is not counted.
    if (!c || !c->IsOverPageLive(overPageNameToLeave, false)) return;
    c->LeaveOverlayViewPage(overPageNameToLeave, 0.4f);
}

}  // namespace Game
