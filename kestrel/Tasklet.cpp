#include "kestrel/Tasklet.h"

#include <stdexcept>

#include "engine/Log.h"
#include "kestrel/EmptyBlock.h"

namespace Dunmere::Kestrel {

namespace {

thread_local float t_delta = 0.0f;

[[noreturn]] void ThrowUnsupportedYield() {
    throw std::runtime_error("Return type is not ether an iterator or an operation");
}

// Clears the stepping flag and drops what was released during the step, also when the step
// leaves by an error.
class SteppingScope {
  public:
    SteppingScope(bool& stepping, std::vector<engine::Block>& released)
        : m_stepping(stepping), m_released(released), m_outer(stepping) {
        m_stepping = true;
    }
    ~SteppingScope() {
        m_stepping = m_outer;
        if (!m_outer && !m_released.empty()) {
            // Innermost (last released) first, one at a time: no recursive teardown.
            while (!m_released.empty()) m_released.pop_back();
        }
    }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;

  private:
    bool& m_stepping;
    std::vector<engine::Block>& m_released;
    bool m_outer;
};

}  // namespace

Tasklet::Tasklet(engine::Block block) : _blocks(std::move(block)) {}

Tasklet::~Tasklet() {
    ReleaseAll();
}

void Tasklet::ReleaseAll() noexcept {
    // A suspended parent refers to its child through the value it yielded, so dropping only the
    // handles would free the chain from the outermost block down, one nested destructor per
    // level. Disposing the innermost block first and then each parent tears any depth down in
    // a loop, and runs the clean-up of every live block, as dropping a coroutine would.
    try {
        _blocks.DisposeAll();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        _blocks.Clear();
    }
    while (!m_released.empty()) m_released.pop_back();
}

float Tasklet::Delta() {
    return t_delta;
}

void Tasklet::Resume(float delta) {
    const float saved = t_delta;
    t_delta = delta;
    if (_blocks.Top()) {
        SteppingScope scope(m_stepping, m_released);
        Step();
    }
    // An error leaving the step skips this on purpose: Delta keeps the delta of the Resume
    // that failed.
    t_delta = saved;
}

void Tasklet::Step() {
    for (;;) {
        const engine::Yielded* current = _blocks.Advance();
        if (!current || current->IsNone()) return;
        if (current->IsObject()) {
            // Held here: Execute may dispose the block whose frame holds the yielded object.
            std::shared_ptr<IOperation> operation =
                std::dynamic_pointer_cast<IOperation>(current->AsObject());
            if (operation) {
                operation->Execute(*this);
                continue;
            }
        }
        ThrowUnsupportedYield();
    }
}

void Tasklet::Dispose() {
    engine::Block& top = _blocks.Top();
    if (top && m_stepping) m_released.push_back(top);
    // Innermost first. An error stops here and leaves the rest of the stack as it is.
    _blocks.DisposeAll();
}

void Tasklet::BecomeOperation::Execute(Tasklet& tasklet) {
    engine::Block target = _target;
    engine::Block& top = tasklet._blocks.Top();
    if (top.IsDisposable()) top.Dispose();
    top = std::move(target);
}

engine::Block Tasklet::Sleep(float seconds) {
    // The step that starts the sleep does not count; NaN fails every "> 0" test.
    if (!(seconds > 0.0f)) co_return;
    co_yield nullptr;
    for (;;) {
        seconds -= Delta();
        if (!(seconds > 0.0f)) co_return;
        co_yield nullptr;
    }
}

std::shared_ptr<Tasklet::IOperation> Tasklet::Become(engine::Block block) {
    return std::make_shared<BecomeOperation>(std::move(block));
}

const engine::Block& Tasklet::Empty() {
    static const engine::Block kEmpty = engine::Block::From(std::make_shared<EmptyBlock>());
    return kEmpty;
}

}  // namespace Dunmere::Kestrel
