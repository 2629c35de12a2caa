#pragma once
#include <exception>

#include "engine/Log.h"
#include "kestrel/Defer.h"

namespace Dunmere::Kestrel::detail {

// Disposes a Defer once when the scope is left: at the end of a block's body, when a suspended
// block is disposed (its frame is destroyed), or when an error leaves the body. An error from
// the clean-up itself is logged, since it may run while another error is on its way out.
class DeferScope {
  public:
    explicit DeferScope(Defer& defer) : m_defer(defer) {}
    ~DeferScope() {
        try {
            m_defer.Dispose();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;

  private:
    Defer& m_defer;
};

}  // namespace Dunmere::Kestrel::detail
