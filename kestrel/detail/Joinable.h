#pragma once
#include <memory>

#include "engine/Block.h"

namespace Dunmere::Kestrel::detail {

// Wraps a block so that other blocks can wait for its end: advancing the Joinable advances the
// target and remembers whether it is still running; Join() waits, step by step, until it is not.
// For use inside the library only. Made with std::make_shared (Join holds the Joinable).
class Joinable final : public engine::IBlock, public std::enable_shared_from_this<Joinable> {
  public:
    explicit Joinable(engine::Block target) : _target(std::move(target)) {}

    bool MoveNext() override;
    const engine::Yielded& Current() const override { return _target.Current(); }
    void Reset() override { _target.Reset(); }
    bool IsDisposable() const override { return true; }
    void Dispose() override;

    bool Running() const { return _running; }
    // A block that yields nullptr while the target runs and ends once it has ended.
    engine::Block Join();

  private:
    static engine::Block JoinImpl(std::shared_ptr<Joinable> self);

    engine::Block _target;
    bool _running = true;
};

}  // namespace Dunmere::Kestrel::detail
