#pragma once
#include <any>
#include <vector>

#include "engine/Object.h"

namespace QuillbeamGames {

// Calls one method of objects whose type is known only at run time. Immutable after
// construction and safe to share between threads.
class IMethodInvoker {
  public:
    virtual ~IMethodInvoker() = default;
    // An empty any for a method that returns nothing.
    virtual std::any Invoke(engine::Object* instance,
                            const std::vector<std::any>& parameters) const = 0;
};

}  // namespace QuillbeamGames
