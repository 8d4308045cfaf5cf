#pragma once
// PlatformSettings: the values the platform stand-ins read instead of constants in code (where the
// saved games live, the advertising game id, the address the reachability ping connects to,
// whether URLs reach the desktop). One process-wide set; the app fills it from its command line,
// tests set what they need and ResetForTests puts the defaults back.
#include <string>

namespace engine {

struct PlatformSettings {
    std::string savedGamesFolder;  // folder of the saved-game store; empty: FilesDirectory()/SavedGames
    std::string adsGameId;         // the advertising account's game id (never logged); empty: none
    std::string pingAddress = "127.0.0.1:80";  // reachability ping target, "host:port" (numeric host)
    double pingTimeoutSeconds = 3.0;           // real seconds a ping may take before it counts as failed
    bool openUrlsOnDesktop =
        false;  // start the desktop's URL handler (xdg-open); off in tests and headless runs

    // The process-wide settings.
    static PlatformSettings& Current();
    // The saved-game folder this set names (the default when savedGamesFolder is empty).
    std::string SavedGamesFolder() const;
};

}  // namespace engine
