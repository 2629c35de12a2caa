#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the read-permission check of the file picker answers.
enum class FilePickerPermission {
    Denied = 0,     // refused for good: only the app's settings page can grant it now
    Granted = 1,    // the picker may be opened
    ShouldAsk = 2,  // never asked yet: RequestPermission asks the player
};

// The platform's file picker for one file of a type ("audio/*"), with its read permission and
// the way to the app's settings page. A pick answers a plain file-system path (never a URL: it is
// opened as it is, so a "#", "?" or "%" in a name means just that character), or nothing when
// the player cancels.
//
// Here the picker is offline: what the player picks comes from Answer (set by `rider import
// FILE`, `rider ui --pick FILE` or a test) and is handed to the open pick, or to the next one when
// none is open. The permission is granted unless a test or script sets it. Main thread.
class FilePicker {
  public:
    using PickCallback = std::function<void(std::optional<std::string> path)>;
    static constexpr const char* kAudioType = "audio/*";

    static FilePickerPermission CheckPermission();
    // Asks the player for the read permission; the answer shows in CheckPermission afterwards
    // (offline: the scripted answer, granted unless SetRequestAnswer says otherwise).
    static void RequestPermission();
    // Opens the app's settings page, where a denied permission can be granted.
    static void OpenSettings();

    // Opens the picker for one file of `fileType`; `callback` gets the path, or nothing when the
    // pick is cancelled. A pick still open is cancelled first (its callback gets nothing).
    static void PickFile(PickCallback callback, const std::string& fileType = kAudioType);
    static bool IsPickOpen();

    // Platform side (offline: the program's options and tests).
    // The player's pick: handed to the open pick, else kept for the next PickFile.
    static void Answer(std::optional<std::string> path);
    static void Cancel() { Answer(std::nullopt); }
    static void SetPermission(FilePickerPermission permission);
    static void SetRequestAnswer(FilePickerPermission answer);
    // What was asked of the picker so far.
    static const std::vector<std::string>& PickTypes();
    static int PermissionRequests();
    static int SettingsOpened();
    // Granted, no pick open or kept, nothing counted (tests).
    static void Reset();
};

}  // namespace engine
