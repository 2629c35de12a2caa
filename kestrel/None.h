#pragma once

namespace Dunmere::Kestrel {

// The empty value of monads that carry no value (IMonad<None>). All values are equal.
struct None {
    constexpr bool operator==(const None&) const = default;
};

}  // namespace Dunmere::Kestrel
