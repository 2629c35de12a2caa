#pragma once
#include <memory>

#include "engine/Block.h"
#include "kestrel/IExecutor.h"
#include "kestrel/Tasklet.h"

namespace Dunmere::Kestrel {

class ExecutorExtensions {
  public:
    ExecutorExtensions() = delete;

    // Wraps block in a new Tasklet, adds it to executor and returns it. Nothing runs until the
    // executor's next pass.
    static std::shared_ptr<Tasklet> Add(IExecutor& executor, engine::Block block);
};

}  // namespace Dunmere::Kestrel
