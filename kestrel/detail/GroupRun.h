#pragma once
#include <functional>
#include <vector>

#include "engine/Block.h"

namespace Dunmere::Kestrel::detail {

// The run shared by every group monad. When the block starts it asks start() for one block per
// member, in member order, runs each on its own Tasklet on a private executor, advances the
// executor once at once and then once per step (with the running Tasklet's Delta), and after
// every advance asks endTest(allEnded) whether the group is over; endTest stores the outcome.
// On every way out (end, disposal, an error from a member) the member Tasklets still in the
// executor are disposed.
engine::Block RunGroup(std::function<std::vector<engine::Block>()> start,
                       std::function<bool(bool allEnded)> endTest);

}  // namespace Dunmere::Kestrel::detail
