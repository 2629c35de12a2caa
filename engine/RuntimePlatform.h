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

RuntimePlatform GetRuntimePlatform();
void SetRuntimePlatform(RuntimePlatform platform);

}  // namespace engine
