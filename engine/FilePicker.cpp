/*
 * Holds one process-wide picker state that joins two sides: game code asks for a pick or a
 * permission, and a script or test supplies the answers. PickFile and Answer may come in either
 * order; whichever comes first is stored and the other completes it. Permission requests, file
 * types and settings visits are recorded for reading back.
 */
#include "engine/FilePicker.h"

#include <utility>

namespace engine {

namespace {
struct PickerState {
    FilePickerPermission permission = FilePickerPermission::Granted;
    FilePickerPermission requestAnswer = FilePickerPermission::Granted;
    FilePicker::PickCallback open;  // the pick waiting for the player, or empty
    // Separate from `kept`, because a kept cancel is itself an empty optional: Cancel with no pick
    // open makes the next PickFile answer nothing at once.
    bool hasKept = false;           // an answer given before any pick was open
    std::optional<std::string> kept;
    std::vector<std::string> types;
    int requests = 0;
    int settings = 0;
};

PickerState& State() {
    static PickerState state;
    return state;
}
}  // namespace

FilePickerPermission FilePicker::CheckPermission() {
    return State().permission;
}

void FilePicker::RequestPermission() {
    PickerState& state = State();
    ++state.requests;
    // Only a permission still to be asked changes; Denied stays Denied however often it is
    // requested, though each request is counted.
    if (state.permission == FilePickerPermission::ShouldAsk) state.permission = state.requestAnswer;
}

void FilePicker::OpenSettings() {
    ++State().settings;
}

void FilePicker::PickFile(PickCallback callback, const std::string& fileType) {
    PickerState& state = State();
    state.types.push_back(fileType);
    if (state.open) {
        // The callback may open a new pick: take it out first.
        PickCallback previous = std::exchange(state.open, nullptr);
        previous(std::nullopt);
    }
    if (state.hasKept) {
        state.hasKept = false;
        std::optional<std::string> path = std::exchange(state.kept, std::nullopt);
        if (callback) callback(std::move(path));
        return;
    }
    state.open = std::move(callback);
}

bool FilePicker::IsPickOpen() {
    return static_cast<bool>(State().open);
}

void FilePicker::Answer(std::optional<std::string> path) {
    PickerState& state = State();
    if (state.open) {
        PickCallback callback = std::exchange(state.open, nullptr);
        callback(std::move(path));
        return;
    }
    // A second answer before any pick replaces the first, so at most one is kept.
    state.hasKept = true;
    state.kept = std::move(path);
}

void FilePicker::SetPermission(FilePickerPermission permission) {
    State().permission = permission;
}

void FilePicker::SetRequestAnswer(FilePickerPermission answer) {
    State().requestAnswer = answer;
}

const std::vector<std::string>& FilePicker::PickTypes() {
    return State().types;
}

int FilePicker::PermissionRequests() {
    return State().requests;
}

int FilePicker::SettingsOpened() {
    return State().settings;
}

void FilePicker::Reset() {
    State() = PickerState{};
}

}  // namespace engine
