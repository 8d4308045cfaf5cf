/*
 * Holds the one settings object, built on first use, and works out the saved-game folder at each
 * call.
 */
#include "engine/platform/PlatformSettings.hpp"

#include "engine/core/Device.hpp"

namespace engine {

PlatformSettings& PlatformSettings::Current() {
    static PlatformSettings settings;
    return settings;
}

std::string PlatformSettings::SavedGamesFolder() const {
    if (!savedGamesFolder.empty()) return savedGamesFolder;
    return Device::FilesDirectory() + "/SavedGames";
}

}  // namespace engine
