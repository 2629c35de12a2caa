/*
 * Forwards the import's requests to the engine's static file picker and translates its permission
 * answer into the game's own enum; it keeps no state.
 */
#include "game/songs/EngineFilePicker.h"

#include "engine/FilePicker.h"

namespace Game {

ReadPermission EngineFilePicker::CheckReadPermission() {
    switch (engine::FilePicker::CheckPermission()) {
        case engine::FilePickerPermission::Granted:
            return ReadPermission::Granted;
        case engine::FilePickerPermission::Denied:
            return ReadPermission::Denied;
        case engine::FilePickerPermission::ShouldAsk:
            return ReadPermission::NotAsked;
    }
    // A value outside the three cases ends here, so an unknown answer does not read as granted.
    return ReadPermission::Denied;
}

void EngineFilePicker::RequestReadPermission() {
    engine::FilePicker::RequestPermission();
}

void EngineFilePicker::OpenApplicationSettings() {
    engine::FilePicker::OpenSettings();
}

void EngineFilePicker::PickFile(const std::string& mimeType,
                                std::function<void(std::optional<std::string>)> onPicked) {
    // The engine takes the callback first and the type second, the reverse of this interface.
    engine::FilePicker::PickFile(std::move(onPicked), mimeType);
}

}  // namespace Game
