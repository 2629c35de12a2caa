#include "engine/RuntimePlatform.h"

#include "engine/Platform.h"

namespace engine {

// One decision for the whole game: platform queries report the platform the game runs as.
RuntimePlatform GetRuntimePlatform() {
    return Platform::Current();
}
void SetRuntimePlatform(RuntimePlatform platform) {
    Platform::Set(platform);
}

}  // namespace engine
