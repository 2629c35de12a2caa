#pragma once
#include "game/songs/CustomSongPlatform.h"

namespace Game {

// The import's view of the engine's file picker (the device's, or the offline one whose pick
// the program or a test answers).
class EngineFilePicker : public ICustomSongFilePicker {
  public:
    ReadPermission CheckReadPermission() override;
    void RequestReadPermission() override;
    void OpenApplicationSettings() override;
    void PickFile(const std::string& mimeType,
                  std::function<void(std::optional<std::string>)> onPicked) override;
};

}  // namespace Game
