#pragma once
#include <functional>

namespace Dunmere::Kestrel {

// A test with no argument, asked once per step by the joins that take one.
using Condition = std::function<bool()>;

}  // namespace Dunmere::Kestrel
