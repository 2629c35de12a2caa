/*
 * Runs a group as one block: executor, clean-up and scope live in the block's frame, so destroying
 * a suspended frame also ends the members.
 */
#include "kestrel/detail/GroupRun.h"

#include "kestrel/Defer.h"
#include "kestrel/Executor.h"
#include "kestrel/ExecutorExtensions.h"
#include "kestrel/Tasklet.h"
#include "kestrel/detail/DeferScope.h"

namespace Dunmere::Kestrel::detail {

engine::Block RunGroup(std::function<std::vector<engine::Block>()> start,
                       std::function<bool(bool allEnded)> endTest) {
    Executor executor;
    Defer cleanup;
    cleanup.Add([&executor] {
        for (const Executor::Entry& entry : executor) {
            if (auto* tasklet = dynamic_cast<Tasklet*>(entry.get())) tasklet->Dispose();
        }
        executor.Clear();
    });
    // Declared last so it is destroyed first, while the executor and cleanup it uses still exist.
    DeferScope scope(cleanup);

    for (engine::Block& member : start()) ExecutorExtensions::Add(executor, std::move(member));
    executor.Resume(Tasklet::Delta());
    while (!endTest(executor.Finished())) {
        co_yield nullptr;
        executor.Resume(Tasklet::Delta());
    }
}

}  // namespace Dunmere::Kestrel::detail
