#pragma once
// ProfileCheck: the checks a profile that came from elsewhere (the backend's copy, the cloud saved
// game) must pass before it replaces anything of the player's own. The profile reader already
// refuses wrong value kinds and over-long arrays; on top of that every number must lie in its
// range (currencies and counters not negative, fractions within 0..1 and finite, language and
// difficulty among their values), the owned list and the aircraft statistics must stay within
// their sizes and, when the caller knows the catalogue, every owned uuid and the last aircraft
// must name an item of it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Profile;

class ProfileCheck {
public:
    static constexpr size_t MAX_OWNED_ITEMS = 4096;     // owned records of one profile
    static constexpr size_t MAX_AIRCRAFT_STATS = 1024;  // per-aircraft statistics records
    static constexpr int32_t MAX_ITEM_QTY = 1000000;    // largest owned quantity
    static constexpr int32_t MAX_PCT_BONUS = 1000;      // largest pending reward bonus, percent
    static constexpr int32_t MAX_DAILY_BONUS = 5;       // days of the daily-reward cycle

    // True when every value of the record is in range; otherwise false with the first problem.
    // isKnownItem (may be empty: every uuid passes) tells whether a uuid names a catalogue item.
    static bool Check(const Profile& profile, std::string& problem,
                      const std::function<bool(uint32_t)>& isKnownItem = {});

    // Merges a profile text into the profile (Profile::MergeFromJsonStr) only when the merged
    // record passes Check; otherwise the profile is left exactly as it was and the refusal is
    // logged with its reason. True when merged.
    static bool MergeChecked(Profile& profile, std::string_view json,
                             const std::function<bool(uint32_t)>& isKnownItem = {});
    // The same for a copy that replaces the profile (Profile::FromJsonString).
    static bool ReplaceChecked(Profile& profile, std::string_view json,
                               const std::function<bool(uint32_t)>& isKnownItem = {});

private:
    static bool AdoptChecked(Profile& profile, std::string_view json,
                             const std::function<bool(uint32_t)>& isKnownItem, bool merge);
};
