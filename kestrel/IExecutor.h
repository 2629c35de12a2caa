#pragma once
#include <memory>

#include "kestrel/IResumable.h"

namespace Dunmere::Kestrel {

// A resumable that steps the resumables added to it.
class IExecutor : public IResumable {
  public:
    virtual void Add(std::shared_ptr<IResumable> resumable) = 0;
};

}  // namespace Dunmere::Kestrel
