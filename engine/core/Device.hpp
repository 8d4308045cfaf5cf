#pragma once
// Device basics as the game asks for them, each with an override (tests, the command line).
#include <string>

namespace engine {

class Device {
public:
    // App version text, e.g. "1.0.0".
    static std::string AppVersion();
    // The app's private files directory (no trailing slash).
    static std::string FilesDirectory();
    // Installed memory in MB.
    static int SystemMemoryMB();
    // Language name, e.g. "English".
    static std::string SystemLanguage();
    static std::string DeviceModel();
    // Frames per second the app asks for (-1 = platform default).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Whether the screen is kept awake.
    static bool NeverSleep();
    static void SetNeverSleep(bool on);

    // Developer mode: developer panels and cheats exist only when it is on (the runner's
    // --developer switch); off by default and after ResetOverrides.
    static bool DeveloperMode();
    static void SetDeveloperMode(bool on);

    static void OverrideAppVersion(std::string v);
    static void OverrideFilesDirectory(std::string dir);
    static void OverrideSystemMemoryMB(int mb);
    static void OverrideSystemLanguage(std::string language);
    static void OverrideDeviceModel(std::string model);
    // Back to the defaults.
    static void ResetOverrides();
};

}  // namespace engine
