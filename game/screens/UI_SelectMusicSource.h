#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "game/songs/CustomSongPlatform.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Game {

class SongSaveDataManager;

// The overlay "SelectMusicSource": the player chooses the device's music library or the file
// picker, the own-music bar starts the import from it, and the overlay leaves. Buttons are found
// by name when it wakes ("MusicLibraryBtn", "FileBrowserBtn"). Main thread only.
class UI_SelectMusicSource : public engine::Behaviour, public ViewSystem::IViewElementLifeCycle {
  public:
    engine::Handle<engine::Button> musicLibraryBtn;
    engine::Handle<engine::Button> fileBrowserBtn;
    // The music-library button's element (nothing reads it).
    engine::Handle<engine::GameObject> musicLibraryBtnViewElement;
    // Injected; not used.
    SongSaveDataManager* songDataManager = nullptr;

    void Awake() override;
    void OnMusicLibraryClick();
    void OnFileBrowserClick();
    void Close();

    void OnBeforeShow() override {}
    void OnBeforeLeave() override {}
    void OnStartShow() override {}
    void OnStartLeave() override {}
    void OnChangePage(bool) override {}
    void OnChangedPage() override {}
    void RefreshView() override {}

  private:
    void Choose(MusicSource source);
};

}  // namespace Game
