#include "engine/RuntimePlatform.h"

namespace engine {

namespace {
RuntimePlatform& Current() {
    static RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    return platform;
}
}  // namespace

RuntimePlatform GetRuntimePlatform() { return Current(); }
void SetRuntimePlatform(RuntimePlatform platform) { Current() = platform; }

}  // namespace engine
