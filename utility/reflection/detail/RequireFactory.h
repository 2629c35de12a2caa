#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace QuillbeamGames::detail {

// The installed factory, or an error when none is: a cache miss then fails instead of crashing.
template <class F>
F& RequireFactory(const std::shared_ptr<F>& factory, const char* what) {
    if (!factory) throw std::logic_error(std::string("no ") + what + " factory installed");
    return *factory;
}

}  // namespace QuillbeamGames::detail
