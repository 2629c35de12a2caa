#include "engine/Platform.h"

#include <atomic>

namespace engine {

namespace {
// Read from any thread; written by start-up code and tests.
std::atomic<RuntimePlatform> g_platform{RuntimePlatform::Android};
}  // namespace

RuntimePlatform Platform::Current() {
    return g_platform.load();
}

void Platform::Set(RuntimePlatform platform) {
    g_platform.store(platform);
}

void Platform::Reset() {
    g_platform.store(RuntimePlatform::Android);
}

}  // namespace engine
