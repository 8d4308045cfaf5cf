#pragma once
// Profile: the player's persistent record — currencies, owned items, stars and best times of every
// mission slot, achievements, the dates of the reward clocks, settings and lifetime counters —
// with the small records it holds. One instance lives in the game controller; screens and
// missions read and change it directly and ask the controller to save it.
//
// The file form is one compact JSON object: first the five volume accessors and "DiffCasual",
// then every public field below in declaration order (see ToJsonString). Saved files are
// scrambled (Scramble) and written whole through an atomic replace.
//
// Reading never half-applies: a text is parsed into a separate record and checked (value kinds,
// array lengths) before anything of this profile changes. Members absent from the text keep the
// defaults of a new profile; unknown members are skipped; a bad text is a logged error and a false
// return.
//
// Dates are texts in one fixed, culture-free form, "MM/dd/yyyy HH:mm:ss" (24-hour clock, zero
// padded, four-digit year), written by FormatDateTime and read by ParseDateTime; "" means none.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One owned item.
struct Purchaseable {
    Purchaseable() = default;
    Purchaseable(uint32_t uuid_, int32_t qty_, bool seen_) : uuid(uuid_), qty(qty_), seen(seen_) {}

    uint32_t uuid = 0;  // the item's catalogue uuid
    int32_t qty = 0;    // quantity; 1 for a plain ownership
    bool seen = false;  // the player has seen the item

    friend bool operator==(const Purchaseable&, const Purchaseable&) = default;
};

// One mission slot: star flags, the time each star was earned and the best mission time.
struct ProfileMission {
    static constexpr int32_t MAX_STARS = 10;  // star flags per slot

    std::array<bool, MAX_STARS> mStars{};       // star flags by star index
    std::array<float, MAX_STARS> mStarTimes{};  // best mission time (s) at which each star was earned
    float mBestTime = 0;                        // best mission time in seconds; 0 = none

    friend bool operator==(const ProfileMission&, const ProfileMission&) = default;
};

// Statistics of one aircraft.
struct AircraftStats {
    float mMinutesFlownPerAircraft = 0;           // mission time flown with the aircraft, in seconds
    int32_t mMissionsStartedPerAircraft = 0;      // missions prepared with it
    int32_t mMissionsCompletedPerAircraft = 0;    // missions committed with it
    int32_t mAirTargetsDestroyedPerAircraft = 0;  // air targets destroyed
    int32_t mGroundTargetsPerAircraft = 0;        // ground targets destroyed
    int32_t mShipsDestroyedPerAircraft = 0;       // ships destroyed

    friend bool operator==(const AircraftStats&, const AircraftStats&) = default;
};

// Menu-visit counters kept by the screens.
struct AppNavigation {
    int32_t mAppBootup = 0;                 // app starts
    int32_t mMenuMainVisits = 0;            // main menu visits
    int32_t mMenuOptionsVisits = 0;         // options screen visits
    int32_t mMenuScrambleVisits = 0;        // scramble list visits
    int32_t mMenuMissionsVisits = 0;        // mission list visits
    int32_t mDialogControlStyleVisits = 0;  // control-style dialog shown
    int32_t mMenuSpecialOpsVisits = 0;      // special-operations list visits

    friend bool operator==(const AppNavigation&, const AppNavigation&) = default;
};

class Profile {
public:
    // Interface language.
    enum LANGUAGE : int32_t {
        ENGLISH = 0,  // English
        FRENCH = 1,   // French
        ITALIAN = 2,  // Italian
        GERMAN = 3,   // German
        SPANISH = 4,  // Spanish
    };
    // Difficulty.
    enum DIFF_MODE : int32_t {
        UNDECIDED = 0,  // not chosen yet (plays as casual)
        CASUAL = 1,     // casual handling
        REAL = 2,       // realistic handling
    };

    // A calendar date and time of day, as the reward clocks and sync screens store them.
    struct DateTime {
        int32_t year = 1;    // 1..9999
        int32_t month = 1;   // 1..12
        int32_t day = 1;     // 1..days of the month
        int32_t hour = 0;    // 0..23
        int32_t minute = 0;  // 0..59
        int32_t second = 0;  // 0..59

        friend bool operator==(const DateTime&, const DateTime&) = default;
    };

    // How a file load ended.
    enum class FileLoad {
        LOADED,   // the file parsed, passed the checks and was applied
        MISSING,  // no file: nothing changed
        DAMAGED,  // empty, unreadable, not JSON or failing the checks: nothing changed
    };

    static constexpr int32_t MAX_MISSIONS = 300;      // mission slots
    static constexpr int32_t MAX_ACHIEVEMENTS = 100;  // achievement flags

    // A new profile with the defaults; the memory- and language-dependent defaults ask the device.
    Profile();

    // Member by member.
    friend bool operator==(const Profile&, const Profile&) = default;

    // ---- fields, in file order ----
    std::string mName = "New Profile";     // profile name
    int32_t mVersion = 0;                  // save counter: +1 on every save; decides cloud conflicts
    bool mUsed = false;                    // set with a name
    AppNavigation mAppNavigation;          // menu-visit counters
    int32_t mSilver = 1000;                // silver balance
    int32_t mGold = 250;                   // gold balance
    int32_t mDrops = 0;                    // supply-drop tokens
    int32_t mPctBonus = 0;                 // percentage bonus on the next mission's earnings
    std::vector<Purchaseable> mOwnedUUID;  // owned items, in order of acquisition
    std::string mLastBonusDate;            // date of the last daily reward claimed (midnight), "" = none
    std::string mLastSyncDate;             // date of the last backend sync, "" = none
    std::string mLastAdForGold;            // date and time of the last ad-for-gold reward, "" = none
    uint32_t mLastAircraft = 13001000;     // last selected owned aircraft
    int32_t mDailyBonuses = 0;             // current day of the daily reward cycle, 1..5
    std::array<ProfileMission, MAX_MISSIONS> mMission{};       // slots, index = region x 5 + mission
    std::array<bool, MAX_ACHIEVEMENTS> mAchievementsEarned{};  // achievement flags by id
    float mMasterVolume = 1.0f;                                // master volume, 0..1
    float mMusicVolume = 0.5f;                                 // music volume, 0..1
    float mEffectsVolume = 1.0f;                               // world-effects volume, 0..1
    float mEngineVolume = 1.0f;                                // engine volume, 0..1
    float mUiVolume = 1.0f;                                    // interface and voice-over volume, 0..1
    bool mHDSceneryEnabled = false;     // load the HD scenes (default: memory above 700 MB)
    float mHudMarginWidth = 0.1f;       // HUD side margin, fraction of the screen width
    float mHudMarginHeight = 0.1f;      // HUD top/bottom margin, fraction of the screen height
    float mTreeDensity = 0;             // terrain tree density (default 0.5 above 1600 MB, else 0)
    float mTreeRange = 0;               // terrain tree range (default 0.5 above 1600 MB, else 0)
    float mTerrainQuality = 0.4f;       // terrain detail (default 0.5 above 1600 MB, else 0.4)
    bool mCloudsEnabled = true;         // show weather clouds in missions
    bool mLimitFrameRate = false;       // target 30 frames per second instead of 60
    bool mCanShowRateUs = true;         // the rate-us prompt may still appear
    std::string mLastRunVersion;        // app version of the last run
    LANGUAGE mLanguage = ENGLISH;       // interface language (default Spanish on a Spanish device)
    DIFF_MODE mDiffMode = UNDECIDED;    // difficulty
    bool mHdWater = false;              // HD water material (default: memory above 700 MB)
    bool mGotFriendReferral = false;    // a referral reward came from accepting a friend's code
    int32_t mLastCompletedRegion = -1;  // region of the mission whose first star was last earned
    int32_t mLastCompletedSeq = -1;     // its sequence number
    std::map<std::string, AircraftStats> mMissionsAircraftStats;  // keyed by aircraft uuid (decimal)
    float mTimeInScramble = 0;                                    // seconds spent in scramble missions
    float mTimeInMission = 0;                                     // seconds spent in other missions
    int32_t mMissionsStarted = 0;                                 // missions prepared
    int32_t mMissionsCompleted = 0;                               // missions committed (scrambles excluded)
    int32_t mAirTargetsDestroyed = 0;  // lifetime counters from here to mBirdsKilled
    int32_t mSeaTargetsDestroyed = 0;
    int32_t mGroundTargetsDestroyed = 0;
    int32_t mPracticeAirTargetsDestroyed = 0;
    int32_t mPracticeSeaTargetsDestroyed = 0;
    int32_t mPracticeGroundTargetsDestroyed = 0;
    int32_t mRingsHit = 0;
    int32_t mGroundLandings = 0;
    int32_t mCarrierLandings = 0;
    int32_t mGroundTakeOffs = 0;
    int32_t mCarrierTakeOffs = 0;
    int32_t mWaterCrashes = 0;
    int32_t mGroundCrashes = 0;
    int32_t mStructureCrashes = 0;
    int32_t mShotDown = 0;
    int32_t mBulletsFired = 0;
    int32_t mBombsDropped = 0;
    int32_t mSilverEarned = 0;
    int32_t mSupplyDrops = 0;
    int32_t mItemsSpotted = 0;
    int32_t mBirdsKilled = 0;
    float mTimeFlown = 0;                     // lifetime flying seconds
    int32_t mScrambleMissionsFlown = 0;       // scramble missions committed
    int32_t mScrambleMissionsStarted = 0;     // scramble missions started
    float mAccelXSens = 0.4f;                 // tilt roll sensitivity, 0..1
    float mAccelYSens = 0.4f;                 // tilt pitch sensitivity, 0..1
    float mAccelXDead = 0.1f;                 // tilt roll dead zone, fraction of full deflection
    float mAccelYDead = 0.05f;                // tilt pitch dead zone, fraction of full deflection
    bool mIsUsingJoystick = false;            // the on-screen stick replaces tilt
    bool mJoystickInvertY = true;             // the stick's vertical axis is inverted
    float mTouchJoystickSensitivity = 0.66f;  // stick sensitivity (sets the stick radius)
    bool mShowRudder = true;                  // rudder buttons shown
    bool mAutoAim = false;                    // gun auto-aim
    bool mAutoGearUp = false;                 // automatic gear retraction
    bool mHudTiltIndicator = true;            // HUD tilt indicator shown
    bool mUseGunsCamera = true;               // switch to the guns view while firing

    // ---- accessors ----
    float MasterVolume() const { return mMasterVolume; }
    void SetMasterVolume(float v) { mMasterVolume = v; }
    float MusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float v) { mMusicVolume = v; }
    float EffectsVolume() const { return mEffectsVolume; }
    void SetEffectsVolume(float v) { mEffectsVolume = v; }
    float EngineVolume() const { return mEngineVolume; }
    void SetEngineVolume(float v) { mEngineVolume = v; }
    float UiVolume() const { return mUiVolume; }
    void SetUiVolume(float v) { mUiVolume = v; }
    // True unless the difficulty is REAL.
    bool DiffCasual() const { return mDiffMode != REAL; }

    // ---- JSON and files ----
    // The compact JSON text of the record.
    std::string ToJsonString() const;
    // Writes ToJsonString (scrambled when asked) over the file through an atomic replace; false
    // (logged) when the write failed, in which case the old file is untouched.
    bool SaveToJsonFile(const std::string& path, bool scramble) const;
    // Reads the whole file, unscrambles it when asked and applies it with FromJsonString. An
    // empty file, an unreadable one or a text that does not pass the checks is DAMAGED (logged)
    // and changes nothing.
    FileLoad LoadFromJsonFile(const std::string& path, bool unscramble);
    // Applies a profile text: every member is taken from it (absent members take the defaults of
    // a new profile) except mCloudsEnabled, mLastCompletedRegion and mLastCompletedSeq, which keep
    // their values. The owned list and the aircraft statistics are replaced; the mission slots and
    // achievement flags found in the text replace the first elements of this profile's arrays.
    // Empty text is ignored. False (logged, nothing changed) when nothing was applied.
    bool FromJsonString(std::string_view text);
    // As FromJsonString, but mCanShowRateUs also keeps its value and the owned list is merged:
    // each parsed record is appended unless a record with its uuid is already held. Empty text is
    // an error here.
    bool MergeFromJsonStr(std::string_view text);

    // ---- stars and times; region x 5 + mission must name a slot, star must be 0..9 ----
    static int32_t CalcIndex(int32_t region, int32_t mission) {
        return region * MAX_MISSIONS_PER_REGION + mission;
    }
    bool HasStar(int32_t region, int32_t mission, int32_t star) const;
    void AwardStar(int32_t region, int32_t mission, int32_t star);
    // Set flags over every slot.
    int32_t CalcTotalStars() const;
    // Stars set in flightStars that the slot does not have yet.
    int32_t CalcNewStars(int32_t region, int32_t mission, std::span<const bool> flightStars) const;
    // Sets the flight's stars in the slot, keeping the smaller star time (0 = none yet); the first
    // star 0 of a slot makes it the last completed mission. Flags past the slot's ten are ignored.
    void AwardStars(int32_t region, int32_t mission, std::span<const bool> flightStars,
                    std::span<const float> flightTimes);
    // The slot's best time becomes seconds when it is 0 or larger.
    void SetTimeInMission(int32_t region, int32_t mission, float seconds);
    void GiveAllStars();

    // ---- currencies: Inc adds without a limit, Dec subtracts and stops at 0; none saves. A sum
    // beyond the int32 range stops at the range's end instead of overflowing. ----
    int32_t GetSilver() const { return mSilver; }
    void SetSilver(int32_t v) { mSilver = v; }
    void IncSilver(int32_t v) { mSilver = SaturatedAdd(mSilver, v); }
    void DecSilver(int32_t v) { mSilver = ClampedSub(mSilver, v); }
    int32_t GetGold() const { return mGold; }
    void SetGold(int32_t v) { mGold = v; }
    void IncGold(int32_t v) { mGold = SaturatedAdd(mGold, v); }
    void DecGold(int32_t v) { mGold = ClampedSub(mGold, v); }
    int32_t GetDrops() const { return mDrops; }
    void SetDrops(int32_t v) { mDrops = v; }
    void IncDrops(int32_t v) { mDrops = SaturatedAdd(mDrops, v); }
    void DecDrops(int32_t v) { mDrops = ClampedSub(mDrops, v); }
    int32_t GetPctBonus() const { return mPctBonus; }
    void SetPctBonus(int32_t v) { mPctBonus = v; }
    void IncPctBonus(int32_t v) { mPctBonus = SaturatedAdd(mPctBonus, v); }
    void DecPctBonus(int32_t v) { mPctBonus = ClampedSub(mPctBonus, v); }

    // ---- dates ----
    void SetLastAdForGold(const DateTime& when) { mLastAdForGold = FormatDateTime(when); }
    void SetLastBonusDate(const DateTime& when) { mLastBonusDate = FormatDateTime(when); }
    void SetLastSyncDate(const DateTime& when) { mLastSyncDate = FormatDateTime(when); }
    // "MM/dd/yyyy HH:mm:ss". Fields out of range are clamped into range first.
    static std::string FormatDateTime(const DateTime& when);
    // Reads exactly that form; false (out untouched) for anything else, "" included, and for
    // dates that do not exist (02/30, month 13, ...).
    static bool ParseDateTime(std::string_view text, DateTime& out);

    // ---- owned items; every search runs in list order ----
    // Appends {uuid, 1, seen} unless a record with the uuid exists.
    void AddPurchasable(uint32_t uuid, bool seen);
    bool HasPurchasable(uint32_t uuid) const;
    // The first record with the uuid, or null. Valid until the list changes.
    Purchaseable* GetPurchasable(uint32_t uuid);
    // Adds 1 to the first record with the uuid, or appends {uuid, 1, true}.
    void IncPurchasable(uint32_t uuid);
    // Sets the quantity of every record with the uuid; returns false.
    bool SetPurchasableQty(uint32_t uuid, int32_t qty);

    // ---- per-aircraft statistics, keyed by the uuid in decimal ----
    bool HasAircraftStats(uint32_t uuid) const;
    // Adds a zeroed record; an existing key is logged and left as it is.
    void AddAircraftStats(uint32_t uuid);
    // The record, or null (logged) when the key is absent.
    AircraftStats* GetAircraftStats(uint32_t uuid);
    void SetAircraftStats(uint32_t uuid, const AircraftStats& stats);

    // ---- achievements, ids 0..99 (others are logged and read as not earned) ----
    bool HasAchievement(int32_t id) const;
    void AddAchievement(int32_t id);

    // ---- settings ----
    // On-screen stick radius in pixels: 200 for a negative sensitivity, else 200 - 150 x min(s, 1).
    float GetStickRadius() const;
    void DefaultHudMargins();
    void DefaultControlOptions();

    void GotFriendReferral() { mGotFriendReferral = true; }
    void SetName(const std::string& name);
    void DeleteProfile();
    void SetLastRunVersion(const std::string& version) { mLastRunVersion = version; }

    // The scrambling of every saved file: each UTF-16 code unit of the text is combined by
    // exclusive-or with SCRAMBLE_KEY, so the transform is its own inverse and any valid UTF-8 text
    // survives a round trip (surrogate pairs stay pairs). Input and output are UTF-8; a byte that
    // is not valid UTF-8 is read as U+FFFD.
    static std::string Scramble(std::string_view text);
    // Below 0x20, so the characters 0x20..0x7F stay within that range: JSON text, which holds no
    // raw control character, never scrambles to a NUL byte or a line break.
    static constexpr uint16_t SCRAMBLE_KEY = 0x1D;

private:
    static constexpr float MIN_STICK_RAD = 50.0f;          // stick radius at full sensitivity, pixels
    static constexpr float MAX_STICK_RAD = 200.0f;         // stick radius at zero sensitivity, pixels
    static constexpr int32_t MAX_MISSIONS_PER_REGION = 5;  // slots per region

    static int32_t ClampedSub(int32_t balance, int32_t amount);
    static int32_t SaturatedAdd(int32_t balance, int32_t amount);
    // The slot for region/mission, or null (logged) outside the 300 slots.
    ProfileMission* Slot(int32_t region, int32_t mission);
    const ProfileMission* Slot(int32_t region, int32_t mission) const;
    // Parses and checks text, then commits it; merge selects MergeFromJsonStr's rules.
    bool Apply(std::string_view text, bool merge);
};
