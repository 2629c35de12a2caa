#pragma once

namespace engine {

// The platforms the game knows. Which one it runs as is engine::Platform's (Android by default).
enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    tvOS,
    WSAPlayerARM,
    WSAPlayerX64,
    WSAPlayerX86,
};

// The platform's name as the game reports it ("Android", "IPhonePlayer", ...).
const char* RuntimePlatformName(RuntimePlatform platform);

RuntimePlatform GetRuntimePlatform();
void SetRuntimePlatform(RuntimePlatform platform);

}  // namespace engine
