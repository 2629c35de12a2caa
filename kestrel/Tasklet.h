#pragma once
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/BlockStack.h"
#include "kestrel/IResumable.h"

namespace Dunmere::Kestrel {

// Runs one block step by step. A block that yields another block has it run nested, to its end,
// inside the same step; the suspended parents wait on the Tasklet's own stack, never on the call
// stack, so nesting of any depth costs no recursion. A step ends when a block yields nullptr or
// the outermost block ends. The Tasklet owns its current block and the parents on its stack and
// disposes each of them when it ends or when the Tasklet is disposed. Not thread-safe: one
// thread resumes a Tasklet at a time.
class Tasklet : public IResumable {
  public:
    // Yielded by a block to act on the Tasklet that runs it; the step goes on with whatever
    // block the Tasklet runs after Execute.
    class IOperation : public engine::Yieldable {
      public:
        virtual void Execute(Tasklet& tasklet) = 0;
    };

    // Replaces the yielding block with a target block, in the yielding block's place under its
    // parents. The target's first advance happens in the same step.
    class BecomeOperation final : public IOperation {
      public:
        explicit BecomeOperation(engine::Block target) : _target(std::move(target)) {}
        void Execute(Tasklet& tasklet) override;

      private:
        engine::Block _target;
    };

    // A Tasklet made with no block is finished from the start. Nothing runs before Resume.
    explicit Tasklet(engine::Block block);
    ~Tasklet() override;
    Tasklet(const Tasklet&) = delete;
    Tasklet& operator=(const Tasklet&) = delete;

    bool Finished() const override { return !_blocks.Top(); }
    void Resume(float delta) override;
    // Disposes the current block, then the suspended parents from the innermost outwards.
    // The Tasklet is finished afterwards.
    virtual void Dispose();

    // The delta (seconds) of the innermost Resume in progress on the calling thread; 0 on a
    // thread that never ran one. One value per thread; only Resume writes it.
    static float Delta();
    // A block that ends in the first step in which the deltas of the steps after its first add
    // up to seconds; a duration that is not above 0 (NaN included) ends it in its first step.
    static engine::Block Sleep(float seconds);
    // An operation that, once yielded, replaces the yielding block with block.
    static std::shared_ptr<IOperation> Become(engine::Block block);
    // The shared empty block: a block that yields it goes on in the same step.
    static const engine::Block& Empty();

  private:
    void Step();
    void ReleaseAll() noexcept;

    // The block being run (the top; empty once finished) and its suspended parents.
    engine::BlockStack _blocks;
    // Blocks released while a step runs stay alive here until the step is over, so a block that
    // disposes its own Tasklet is not destroyed under its own feet.
    std::vector<engine::Block> m_released;
    bool m_stepping = false;
};

}  // namespace Dunmere::Kestrel
