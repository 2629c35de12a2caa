/*
 * Turns dependency statuses into their names and back. The reverse lookup compares against the
 * forward function's results, so each spelling is written in one place.
 */
#include "engine/services/IDependencyCheck.h"

namespace engine {

namespace {
// The list DependencyStatusFromName searches: a status added to the enum but not here would have a
// name that cannot be looked up.
constexpr DependencyStatus kAll[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (DependencyStatus s : kAll) {
        if (name == DependencyStatusName(s)) return s;
    }
    // The match is exact, so "available" in lower case gives nothing.
    return std::nullopt;
}

}  // namespace engine
