#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace Game {

class EnvironmentSet;

// The backdrop templates (objects outside every scene, each with an EnvironmentSet on its root).
class EnvironmentData : public engine::Object {
  public:
    std::vector<engine::Handle<EnvironmentSet>> allEnvironmentSets;

    // The template whose id is `id`. None matching: logs "Can't find environment : <id> | Use
    // First environment instead" and gives the first. Two matching: logs and gives the first of
    // them. Nullptr only when the list holds no template at all.
    EnvironmentSet* GetEnvironmentSet(const std::string& id) const;
};

}  // namespace Game
