/*
 * Ties the GIF manager's playback to the element's life cycle: showing starts it on the target
 * image and leaving stops it. The manager is looked up again through Gif() at both moments, and a
 * missing one is tolerated. The panel size is worked out afresh from the share overlay's state at
 * each call of FitPanel, so no flag has to be kept in step.
 */
#include "game/screens/UI_ScreenShotPreview.h"

#include "game/PageNames.h"
#include "game/screens/ScreenParts.h"
#include "game/services/GifManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

void UI_ScreenShotPreview::Awake() {
    ViewElementLifeCycle::Awake();
    auto* root = gameObject();
    FindPart(root, "Panel", panelTransform);
    FindPart(root, "Panel/Target", target);
    FindPart(root, "Panel/Loading", loading);
    FindPart(root, "Panel/Button", button);
    if (auto* b = button.Get()) {
        b->onClick().AddListener([] {
            if (auto* c = Controller()) c->ShowOverlayViewPage(PageNames::kShare);
        });
    }
}

GifManager* UI_ScreenShotPreview::Gif() const {
    if (gifManager) return gifManager;
    auto* app = ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<GifManager>() : nullptr;
}

void UI_ScreenShotPreview::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    FitPanel();
    auto* gif = Gif();
    // The two callbacks copy this handle instead of capturing the component, so a late call goes
    // through Get() and does nothing when that yields null.
    engine::Handle<engine::GameObject> spinner = loading;
    if (gif) {
        gif->StartPreviewGif(
            target.Get(),
            [spinner] {
                if (auto* s = spinner.Get()) s->SetActive(true);
            },
            [spinner] {
                if (auto* s = spinner.Get()) s->SetActive(false);
            });
    }
    // Nothing was recorded: the preview goes (back to its pool, with its transition).
    if (!gif || !gif->IsGifAvailable()) {
        // StartPreviewGif was handed a callback that can raise the spinner, so it is lowered here
        // before the element leaves.
        if (auto* s = spinner.Get()) s->SetActive(false);
        if (auto* element = viewElement()) element->OnLeave(true, false);
    }
}

void UI_ScreenShotPreview::OnStartLeave() {
    ViewElementLifeCycle::OnStartLeave();
    if (auto* gif = Gif()) gif->StopPreviewGif();
}

void UI_ScreenShotPreview::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    FitPanel();
}

void UI_ScreenShotPreview::FitPanel() {
    auto* panel = panelTransform.Get();
    if (!panel) return;
    auto* c = Controller();
    const bool shareUp = c && c->IsOverPageLive(PageNames::kShare, false);
    panel->SetSizeDelta(shareUp ? sizeBig : sizeSmall);
}

}  // namespace Game
