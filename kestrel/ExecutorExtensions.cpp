/*
 * Hands a block to an executor as a tasklet.
 */
#include "kestrel/ExecutorExtensions.h"

namespace Dunmere::Kestrel {

std::shared_ptr<Tasklet> ExecutorExtensions::Add(IExecutor& executor, engine::Block block) {
    auto tasklet = std::make_shared<Tasklet>(std::move(block));
    // Copied, not moved, because the same pointer is returned below.
    executor.Add(tasklet);
    return tasklet;
}

}  // namespace Dunmere::Kestrel
