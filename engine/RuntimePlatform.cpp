/*
 * Maps platform values to fixed names and passes reads and changes of the current platform to
 * Platform, keeping no state here.
 */
#include "engine/RuntimePlatform.h"

#include "engine/Platform.h"

namespace engine {

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::tvOS:
            return "tvOS";
        case RuntimePlatform::WSAPlayerARM:
            return "WSAPlayerARM";
        case RuntimePlatform::WSAPlayerX64:
            return "WSAPlayerX64";
        case RuntimePlatform::WSAPlayerX86:
            return "WSAPlayerX86";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

// One decision for the whole game: platform queries report the platform the game runs as.
RuntimePlatform GetRuntimePlatform() {
    return Platform::Current();
}
void SetRuntimePlatform(RuntimePlatform platform) {
    Platform::Set(platform);
}

}  // namespace engine
