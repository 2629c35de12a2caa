/*
 * Drives a resumable from inside another block: yielding nullptr ends the step, and the next one
 * resumes the resumable with its own Delta. The first Resume stands before the loop and needs no
 * yield ahead of it.
 */
#include "kestrel/ResumableExtensions.h"

#include <stdexcept>

#include "kestrel/Tasklet.h"

namespace Dunmere::Kestrel {

namespace {

void RequireResumable(const std::shared_ptr<IResumable>& resumable) {
    if (!resumable) throw std::invalid_argument("A join needs a resumable");
}

}  // namespace

engine::Block ResumableExtensions::Join(std::shared_ptr<IResumable> resumable) {
    RequireResumable(resumable);
    if (!resumable->Finished()) resumable->Resume(Tasklet::Delta());
    while (!resumable->Finished()) {
        co_yield nullptr;
        resumable->Resume(Tasklet::Delta());
    }
}

engine::Block ResumableExtensions::JoinWhile(std::shared_ptr<IResumable> resumable,
                                             Condition condition) {
    RequireResumable(resumable);
    if (!condition) throw std::invalid_argument("JoinWhile needs a condition");
    if (condition()) resumable->Resume(Tasklet::Delta());
    // Tested again right after each Resume, so a resumable that makes the condition false ends the
    // block in that same step.
    while (condition()) {
        co_yield nullptr;
        resumable->Resume(Tasklet::Delta());
    }
}

engine::Block ResumableExtensions::TimedJoin(std::shared_ptr<IResumable> resumable,
                                             float waitTime) {
    RequireResumable(resumable);
    if (waitTime > 0.0f && !resumable->Finished()) resumable->Resume(Tasklet::Delta());
    while (waitTime > 0.0f && !resumable->Finished()) {
        co_yield nullptr;
        // Delta is read after the yield, so it belongs to the new step. With waitTime 1 and deltas
        // of 0.5, Resume runs three times: with 1, 0.5 and 0 left.
        waitTime -= Tasklet::Delta();
        resumable->Resume(Tasklet::Delta());
    }
}

}  // namespace Dunmere::Kestrel
