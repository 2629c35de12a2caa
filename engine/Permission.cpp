/*
 * Keeps the handler, the grants and the requests in one process-wide state; a request is recorded
 * and handed to the handler, and the answer arrives separately through Grant.
 */
#include "engine/Permission.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    Permission::Handler handler;
    std::vector<std::string> granted;
    std::vector<std::string> requests;
};

State& TheState() {
    static State state;
    return state;
}
}  // namespace

void Permission::RequestUserPermission(const std::string& permission) {
    State& s = TheState();
    // Recorded before the handler runs, so a handler that reads Requests already finds this one.
    s.requests.push_back(permission);
    if (s.handler) s.handler(permission);
}

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    const auto& granted = TheState().granted;
    return std::find(granted.begin(), granted.end(), permission) != granted.end();
}

void Permission::SetHandler(Handler handler) {
    TheState().handler = std::move(handler);
}

void Permission::Grant(const std::string& permission) {
    // Skipping a permission already granted keeps the list free of duplicates.
    if (!HasUserAuthorizedPermission(permission)) TheState().granted.push_back(permission);
}

const std::vector<std::string>& Permission::Requests() {
    return TheState().requests;
}

void Permission::Reset() {
    TheState() = State{};
}

}  // namespace engine
