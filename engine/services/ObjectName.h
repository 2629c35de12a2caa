#pragma once
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// The checks a name passes before it reaches an object store, so that data never picks a path
// outside the store's root or an object of another user.
class ObjectName {
  public:
    static constexpr size_t kMaxUserIdLength = 128;
    static constexpr size_t kMaxNameLength = 1024;

    // A user id as it may enter an object name: 1 to 128 of letters, digits, "-" and "_".
    // Refused (kind Refused) otherwise, saying why; the message shows no more than a short,
    // printable part of the id.
    static Result<void> CheckUserId(std::string_view userId);
    // A whole object name: segments joined by "/", each 1 or more of letters, digits, "-", "_"
    // and ".", none of them "." or "..", at most kMaxNameLength in all.
    static Result<void> Check(std::string_view name);
    // `prefix` + userId + "/" + file, once userId passes CheckUserId and the whole name Check:
    // ForUser("save_datas/", id, "data.vusk").
    static Result<std::string> ForUser(std::string_view prefix, std::string_view userId,
                                       std::string_view file);
};

}  // namespace engine
