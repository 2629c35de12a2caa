#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Game {

// Where the player's own song comes from.
enum class MusicSource : int32_t { MusicLibrary = 0, FileBrowser = 1 };

// The audio type a file is requested as. A hint only: the decoder reads the bytes anyway.
enum class CustomAudioType : int32_t { UNKNOWN = 0, MPEG, WAV, OGGVORBIS, AIFF, AUDIOQUEUE };

// The state of the device's read permission for the player's files.
enum class ReadPermission : int32_t { Granted = 0, Denied = 1, NotAsked = 2 };

// What the import needs of the own-music bar (the screen that shows the import).
class ICustomSongBar {
  public:
    virtual ~ICustomSongBar() = default;
    virtual void SwitchToLoadingView() = 0;
    virtual void SwitchToNormalView() = 0;
};

// The device's picker of one audio file with its read-permission check. Answers come on the
// main thread.
class ICustomSongFilePicker {
  public:
    virtual ~ICustomSongFilePicker() = default;
    virtual ReadPermission CheckReadPermission() = 0;
    virtual void RequestReadPermission() = 0;
    virtual void OpenApplicationSettings() = 0;
    // Opens the picker for one file of the MIME type; `onPicked` gets the file's path, or none
    // when the player cancelled.
    virtual void PickFile(const std::string& mimeType,
                          std::function<void(std::optional<std::string>)> onPicked) = 0;
};

}  // namespace Game
