#pragma once
#include "engine/Attribute.h"
#include "utility/reflection/ReflectedMember.h"

namespace engine {
class Component;
}

namespace ViewSystem {

class ViewElement;

// A member attribute that an element applies when its overrides are applied.
class OverrideAttribute : public engine::Attribute {
  public:
    virtual void OnMemberApply(ViewElement& viewElement, engine::Component& source,
                               const QuillbeamGames::ReflectedMember& memberInfo) const = 0;
};

}  // namespace ViewSystem
