#pragma once
#include <memory>

#include "engine/Attribute.h"

namespace QuillbeamGames::GameSystem {

// Marks a plain class that the application controller creates once at start-up, sorted by
// `order` (ascending). Subclasses of a marked class count as marked.
class ResolveTargetAttribute : public engine::Attribute {
  public:
    ResolveTargetAttribute() = default;
    explicit ResolveTargetAttribute(int order) : order(order) {}
    static std::shared_ptr<const ResolveTargetAttribute> Make(int order = 0) {
        return std::make_shared<ResolveTargetAttribute>(order);
    }
    int order = 0;
};

}  // namespace QuillbeamGames::GameSystem
