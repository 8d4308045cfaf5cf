/*
 * Puts the process-wide state of the platform services back to its starting values in one call.
 */
#include "engine/platform/Platform.hpp"

#include "engine/platform/Advertisement.hpp"
#include "engine/platform/GameService.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/LocalNotifications.hpp"
#include "engine/platform/PlatformQueue.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace engine {

void Platform::ResetForTests() {
    PlatformQueue::Clear();
    // Assigns through the reference, so code already holding Current() sees the defaults too.
    PlatformSettings::Current() = PlatformSettings{};
    DeviceClock::Reset();
    GameService::ResetForTests();
    Advertisement::ResetForTests();
    LocalNotifications::ForgetLoaded();
    UrlOpener::ClearRecorded();
}

}  // namespace engine
