/*
 * Finds a backdrop template by id in a single pass over the list, which also remembers the first
 * live template as the fallback when nothing matches.
 */
#include "game/stage/EnvironmentData.h"

#include "engine/Log.h"
#include "game/stage/EnvironmentSet.h"

namespace Game {

EnvironmentSet* EnvironmentData::GetEnvironmentSet(const std::string& id) const {
    EnvironmentSet* first = nullptr;
    EnvironmentSet* found = nullptr;
    int matches = 0;
    for (const auto& handle : allEnvironmentSets) {
        EnvironmentSet* set = handle.Get();
        if (!set) continue;
        if (!first) first = set;
        if (set->id == id) {
            // Counting goes on after the first match, so that a repeated id can be reported with
            // its number of carriers.
            if (!found) found = set;
            ++matches;
        }
    }
    if (matches > 1) {
        engine::Log::Error("Environment id " + id + " is carried by " + std::to_string(matches) +
                           " templates; using the first of them");
    }
    if (found) return found;
    if (first)
        engine::Log::Error("Can't find environment : " + id + " | Use First environment instead");
    return first;
}

}  // namespace Game
