#pragma once
#include <memory>

#include "engine/Block.h"
#include "kestrel/Condition.h"
#include "kestrel/IResumable.h"

namespace Dunmere::Kestrel {

// Blocks that step another resumable from inside a block, once per step with the running
// Tasklet's Delta. Each block holds the resumable for as long as it lives.
class ResumableExtensions {
  public:
    ResumableExtensions() = delete;

    // Steps resumable until it is finished; ends in the step in which it finds it finished,
    // without stepping a resumable that was finished already.
    static engine::Block Join(std::shared_ptr<IResumable> resumable);
    // Steps resumable while condition holds; never looks at Finished.
    static engine::Block JoinWhile(std::shared_ptr<IResumable> resumable, Condition condition);
    // Steps resumable until it is finished or waitTime (seconds, counted from the step after the
    // first) has run out; the resumable is also stepped in the step in which the time runs out.
    static engine::Block TimedJoin(std::shared_ptr<IResumable> resumable, float waitTime);
};

}  // namespace Dunmere::Kestrel
