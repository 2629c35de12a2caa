/*
 * Sets Mesa's environment variables in sanitized builds; the final 0 argument keeps values already
 * set.
 */
#include "engine/render/detail/DriverThreads.h"

#include <cstdlib>

namespace engine::detail {

void KeepDriverInCallingThread() {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("mesa_glthread", "false", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#endif
}

}  // namespace engine::detail
