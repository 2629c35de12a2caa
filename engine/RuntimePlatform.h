#pragma once

namespace engine {

// The platform the player runs on. Headless builds run as the Linux player unless a test or a
// command-line option says otherwise.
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
