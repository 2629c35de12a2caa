/*
 * Turns a press on one of two buttons into a custom-song start on the injected UI_AISongBar, then
 * closes the overlay. Both click handlers go through Choose and differ just in the source they
 * pass.
 */
#include "game/screens/UI_SelectMusicSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_AISongBar.h"

namespace Game {

void UI_SelectMusicSource::Awake() {
    auto* self = gameObject();
    FindPart(self, "MusicLibraryBtn", musicLibraryBtn);
    FindPart(self, "FileBrowserBtn", fileBrowserBtn);
    FindPart(self, "MusicLibraryBtn", musicLibraryBtnViewElement);
    // The listeners hold a handle rather than `this`, so a click that finds the component gone is
    // ignored.
    engine::Handle<UI_SelectMusicSource> me(this);
    if (auto* b = musicLibraryBtn.Get())
        b->onClick().AddListener([me] {
            if (auto* s = me.Get()) s->OnMusicLibraryClick();
        });
    if (auto* b = fileBrowserBtn.Get())
        b->onClick().AddListener([me] {
            if (auto* s = me.Get()) s->OnFileBrowserClick();
        });
}

void UI_SelectMusicSource::Choose(MusicSource source) {
    auto* c = Controller();
    auto* bar = c ? c->GetInjectionInstance<UI_AISongBar>() : nullptr;
    if (bar)
        bar->StartCustomSong(source);
    else
        engine::Log::Error("UI_SelectMusicSource: no own-music bar to start the import with");
    // Closing happens on both branches: without a bar the error is logged and the player is still
    // not left stuck on the overlay.
    Close();
}

void UI_SelectMusicSource::OnMusicLibraryClick() {
    Choose(MusicSource::MusicLibrary);
}

void UI_SelectMusicSource::OnFileBrowserClick() {
    Choose(MusicSource::FileBrowser);
}

void UI_SelectMusicSource::Close() {
    if (auto* c = Controller()) c->LeaveOverlayViewPage(UI_AISongBar::kSourcePage);
}

}  // namespace Game
