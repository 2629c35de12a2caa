#pragma once
#include "engine/Behaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace ViewSystem {

// Holds an override set for the editor; does nothing at run time.
class ViewElementOverrideHelper : public engine::Behaviour {
  public:
    ViewElementOverrideHelper() = default;
    ViewElementOverride overrideData;
};

}  // namespace ViewSystem
