#pragma once
#include <any>

#include "engine/Object.h"

namespace QuillbeamGames {

// Reads and writes one field or property of objects whose type is known only at run time.
// Implementations are immutable after construction and safe to share between threads.
class IAccessor {
  public:
    virtual ~IAccessor() = default;
    virtual std::any GetValue(engine::Object* instance) const = 0;
    virtual void SetValue(engine::Object* instance, const std::any& value) const = 0;
};

}  // namespace QuillbeamGames
