#pragma once
#include "engine/RuntimePlatform.h"

namespace engine {

// The platform the game runs as: the one whose native libraries and platform-only code paths
// it uses (the low-latency audio binding works only on Android, for one). Android by default,
// since the game is built for it and its native libraries have software stand-ins here. Platform
// queries (GetRuntimePlatform) report the same.
// Tests switch it with Set and put it back with Reset.
class Platform {
  public:
    static RuntimePlatform Current();
    static bool IsAndroid() { return Current() == RuntimePlatform::Android; }
    static void Set(RuntimePlatform platform);
    // Back to Android.
    static void Reset();
};

}  // namespace engine
