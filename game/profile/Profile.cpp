#include "game/profile/Profile.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"
#include "engine/json/JsonWriter.hpp"
#include "framework/json/JsonExtensions.hpp"

namespace {

using engine::Json;
using engine::JsonWriter;
using engine::Log;

// ---- the member table: one row per file member, in file order ----

// How a member is written and read.
enum class Kind {
    INT,           // int32 field
    UINT,          // uint32 field
    FLOAT,         // float field
    BOOL,          // bool field
    TEXT,          // text field (null reads as "")
    DIFF_CASUAL,   // the read-only DiffCasual accessor: written, ignored on read
    LANGUAGE,      // mLanguage as its number
    DIFF_MODE,     // mDiffMode as its number
    NAVIGATION,    // mAppNavigation
    OWNED,         // mOwnedUUID
    MISSIONS,      // mMission
    ACHIEVEMENTS,  // mAchievementsEarned
    AIRCRAFT,      // mMissionsAircraftStats
};

using FieldPtr = std::variant<std::monostate, int32_t Profile::*, uint32_t Profile::*, float Profile::*,
                              bool Profile::*, std::string Profile::*>;

struct Member {
    const char* name;  // the member's name in the file
    Kind kind;         // how it is written and read
    FieldPtr field;    // the field of scalar kinds
};

#define P_INT(f)                   \
    Member {                       \
#f, Kind::INT, &Profile::f \
    }
#define P_FLOAT(f)                   \
    Member {                         \
#f, Kind::FLOAT, &Profile::f \
    }
#define P_BOOL(f)                   \
    Member {                        \
#f, Kind::BOOL, &Profile::f \
    }
#define P_TEXT(f)                   \
    Member {                        \
#f, Kind::TEXT, &Profile::f \
    }

const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        Member{"MasterVolume", Kind::FLOAT, &Profile::mMasterVolume},
        Member{"MusicVolume", Kind::FLOAT, &Profile::mMusicVolume},
        Member{"EffectsVolume", Kind::FLOAT, &Profile::mEffectsVolume},
        Member{"EngineVolume", Kind::FLOAT, &Profile::mEngineVolume},
        Member{"UiVolume", Kind::FLOAT, &Profile::mUiVolume},
        Member{"DiffCasual", Kind::DIFF_CASUAL, {}},
        P_TEXT(mName),
        P_INT(mVersion),
        P_BOOL(mUsed),
        Member{"mAppNavigation", Kind::NAVIGATION, {}},
        P_INT(mSilver),
        P_INT(mGold),
        P_INT(mDrops),
        P_INT(mPctBonus),
        Member{"mOwnedUUID", Kind::OWNED, {}},
        P_TEXT(mLastBonusDate),
        P_TEXT(mLastSyncDate),
        P_TEXT(mLastAdForGold),
        Member{"mLastAircraft", Kind::UINT, &Profile::mLastAircraft},
        P_INT(mDailyBonuses),
        Member{"mMission", Kind::MISSIONS, {}},
        Member{"mAchievementsEarned", Kind::ACHIEVEMENTS, {}},
        P_FLOAT(mMasterVolume),
        P_FLOAT(mMusicVolume),
        P_FLOAT(mEffectsVolume),
        P_FLOAT(mEngineVolume),
        P_FLOAT(mUiVolume),
        P_BOOL(mHDSceneryEnabled),
        P_FLOAT(mHudMarginWidth),
        P_FLOAT(mHudMarginHeight),
        P_FLOAT(mTreeDensity),
        P_FLOAT(mTreeRange),
        P_FLOAT(mTerrainQuality),
        P_BOOL(mCloudsEnabled),
        P_BOOL(mLimitFrameRate),
        P_BOOL(mCanShowRateUs),
        P_TEXT(mLastRunVersion),
        Member{"mLanguage", Kind::LANGUAGE, {}},
        Member{"mDiffMode", Kind::DIFF_MODE, {}},
        P_BOOL(mHdWater),
        P_BOOL(mGotFriendReferral),
        P_INT(mLastCompletedRegion),
        P_INT(mLastCompletedSeq),
        Member{"mMissionsAircraftStats", Kind::AIRCRAFT, {}},
        P_FLOAT(mTimeInScramble),
        P_FLOAT(mTimeInMission),
        P_INT(mMissionsStarted),
        P_INT(mMissionsCompleted),
        P_INT(mAirTargetsDestroyed),
        P_INT(mSeaTargetsDestroyed),
        P_INT(mGroundTargetsDestroyed),
        P_INT(mPracticeAirTargetsDestroyed),
        P_INT(mPracticeSeaTargetsDestroyed),
        P_INT(mPracticeGroundTargetsDestroyed),
        P_INT(mRingsHit),
        P_INT(mGroundLandings),
        P_INT(mCarrierLandings),
        P_INT(mGroundTakeOffs),
        P_INT(mCarrierTakeOffs),
        P_INT(mWaterCrashes),
        P_INT(mGroundCrashes),
        P_INT(mStructureCrashes),
        P_INT(mShotDown),
        P_INT(mBulletsFired),
        P_INT(mBombsDropped),
        P_INT(mSilverEarned),
        P_INT(mSupplyDrops),
        P_INT(mItemsSpotted),
        P_INT(mBirdsKilled),
        P_FLOAT(mTimeFlown),
        P_INT(mScrambleMissionsFlown),
        P_INT(mScrambleMissionsStarted),
        P_FLOAT(mAccelXSens),
        P_FLOAT(mAccelYSens),
        P_FLOAT(mAccelXDead),
        P_FLOAT(mAccelYDead),
        P_BOOL(mIsUsingJoystick),
        P_BOOL(mJoystickInvertY),
        P_FLOAT(mTouchJoystickSensitivity),
        P_BOOL(mShowRudder),
        P_BOOL(mAutoAim),
        P_BOOL(mAutoGearUp),
        P_BOOL(mHudTiltIndicator),
        P_BOOL(mUseGunsCamera),
    };
    return members;
}

#undef P_INT
#undef P_FLOAT
#undef P_BOOL
#undef P_TEXT

const std::unordered_map<std::string_view, const Member*>& MemberIndex() {
    static const std::unordered_map<std::string_view, const Member*> index = [] {
        std::unordered_map<std::string_view, const Member*> m;
        for (const Member& member : Members())
            m.emplace(member.name, &member);
        return m;
    }();
    return index;
}

// The seven navigation counters, in file order.
constexpr std::pair<const char*, int32_t AppNavigation::*> kNavigation[] = {
    {"mAppBootup", &AppNavigation::mAppBootup},
    {"mMenuMainVisits", &AppNavigation::mMenuMainVisits},
    {"mMenuOptionsVisits", &AppNavigation::mMenuOptionsVisits},
    {"mMenuScrambleVisits", &AppNavigation::mMenuScrambleVisits},
    {"mMenuMissionsVisits", &AppNavigation::mMenuMissionsVisits},
    {"mDialogControlStyleVisits", &AppNavigation::mDialogControlStyleVisits},
    {"mMenuSpecialOpsVisits", &AppNavigation::mMenuSpecialOpsVisits},
};

// The five whole-number aircraft counters, in file order after the flown time.
constexpr std::pair<const char*, int32_t AircraftStats::*> kAircraftCounters[] = {
    {"mMissionsStartedPerAircraft", &AircraftStats::mMissionsStartedPerAircraft},
    {"mMissionsCompletedPerAircraft", &AircraftStats::mMissionsCompletedPerAircraft},
    {"mAirTargetsDestroyedPerAircraft", &AircraftStats::mAirTargetsDestroyedPerAircraft},
    {"mGroundTargetsPerAircraft", &AircraftStats::mGroundTargetsPerAircraft},
    {"mShipsDestroyedPerAircraft", &AircraftStats::mShipsDestroyedPerAircraft},
};

// ---- writing ----

void WriteMember(JsonWriter& w, const Profile& p, const Member& m) {
    w.WritePropertyName(m.name);
    switch (m.kind) {
        case Kind::INT:
            w.WriteValue(static_cast<int64_t>(p.*std::get<int32_t Profile::*>(m.field)));
            break;
        case Kind::UINT:
            w.WriteValue(static_cast<uint64_t>(p.*std::get<uint32_t Profile::*>(m.field)));
            break;
        case Kind::FLOAT:
            w.WriteValue(p.*std::get<float Profile::*>(m.field));
            break;
        case Kind::BOOL:
            w.WriteValue(p.*std::get<bool Profile::*>(m.field));
            break;
        case Kind::TEXT:
            w.WriteValue(p.*std::get<std::string Profile::*>(m.field));
            break;
        case Kind::DIFF_CASUAL:
            w.WriteValue(p.DiffCasual());
            break;
        case Kind::LANGUAGE:
            w.WriteValue(static_cast<int64_t>(p.mLanguage));
            break;
        case Kind::DIFF_MODE:
            w.WriteValue(static_cast<int64_t>(p.mDiffMode));
            break;
        case Kind::NAVIGATION:
            w.WriteObjectStart();
            for (const auto& [name, field] : kNavigation) {
                w.WritePropertyName(name);
                w.WriteValue(static_cast<int64_t>(p.mAppNavigation.*field));
            }
            w.WriteObjectEnd();
            break;
        case Kind::OWNED:
            w.WriteArrayStart();
            for (const Purchaseable& item : p.mOwnedUUID) {
                w.WriteObjectStart();
                w.WritePropertyName("uuid");
                w.WriteValue(static_cast<uint64_t>(item.uuid));
                w.WritePropertyName("qty");
                w.WriteValue(static_cast<int64_t>(item.qty));
                w.WritePropertyName("seen");
                w.WriteValue(item.seen);
                w.WriteObjectEnd();
            }
            w.WriteArrayEnd();
            break;
        case Kind::MISSIONS:
            w.WriteArrayStart();
            for (const ProfileMission& slot : p.mMission) {
                w.WriteObjectStart();
                w.WritePropertyName("mStars");
                w.WriteArrayStart();
                for (bool star : slot.mStars)
                    w.WriteValue(star);
                w.WriteArrayEnd();
                w.WritePropertyName("mStarTimes");
                w.WriteArrayStart();
                for (float t : slot.mStarTimes)
                    w.WriteValue(t);
                w.WriteArrayEnd();
                w.WritePropertyName("mBestTime");
                w.WriteValue(slot.mBestTime);
                w.WriteObjectEnd();
            }
            w.WriteArrayEnd();
            break;
        case Kind::ACHIEVEMENTS:
            w.WriteArrayStart();
            for (bool earned : p.mAchievementsEarned)
                w.WriteValue(earned);
            w.WriteArrayEnd();
            break;
        case Kind::AIRCRAFT:
            w.WriteObjectStart();
            for (const auto& [key, stats] : p.mMissionsAircraftStats) {
                w.WritePropertyName(key);
                w.WriteObjectStart();
                w.WritePropertyName("mMinutesFlownPerAircraft");
                w.WriteValue(stats.mMinutesFlownPerAircraft);
                for (const auto& [name, field] : kAircraftCounters) {
                    w.WritePropertyName(name);
                    w.WriteValue(static_cast<int64_t>(stats.*field));
                }
                w.WriteObjectEnd();
            }
            w.WriteObjectEnd();
            break;
    }
}

// ---- reading: every reader checks the value's kind and says what was wrong ----

// A text read: the record and how many array elements the text held.
struct Parsed {
    Profile record;                                   // defaults, then the members found
    size_t missions = Profile::MAX_MISSIONS;          // slots to take (all when the member is absent)
    size_t achievements = Profile::MAX_ACHIEVEMENTS;  // flags to take (all when absent)
    std::string error;                                // what failed, for the log
};

bool Fail(std::string& error, std::string_view where, std::string_view what) {
    error = std::string(where) + ": " + std::string(what);
    return false;
}

std::string KindText(const Json& v) {
    return std::string("a ") + engine::JsonKindName(v.Kind());
}

// A bool element: true/false, or a whole number (true only for 1).
bool ReadBoolValue(const Json& v, bool& out) {
    if (v.GetBool(out)) return true;
    int64_t whole = 0;
    if (v.GetWhole(whole)) {
        out = whole == 1;
        return true;
    }
    uint64_t big = 0;
    if (v.GetUnsigned(big)) {
        out = false;
        return true;
    }
    return false;
}

// A float element: a real within the float range or a whole number.
bool ReadFloatValue(const Json& v, float& out) {
    if (!v.IsNumber()) return false;
    double real = 0;
    if (v.GetReal(real)) return v.GetFloat(out);
    int64_t whole = 0;
    uint64_t big = 0;
    if (v.GetWhole(whole)) {
        out = static_cast<float>(whole);
        return true;
    }
    if (v.GetUnsigned(big)) {
        out = static_cast<float>(big);
        return true;
    }
    return false;
}

// A member of an object read with the key conventions, with the kinds held strictly: a bool
// needs a bool or a whole number, a float a number.
bool ReadKeyed(const Json& obj, std::string_view key, int32_t& out, std::string& error,
               std::string_view where) {
    const Json* v = obj.Find(key);
    if (!v) return true;
    int value = out;
    if (!JsonExtensions::ReadInt(obj, value, key))
        return Fail(error, std::string(where) + "." + std::string(key),
                    KindText(*v) + ", expected a whole number");
    out = value;
    return true;
}
bool ReadKeyed(const Json& obj, std::string_view key, uint32_t& out, std::string& error,
               std::string_view where) {
    const Json* v = obj.Find(key);
    if (!v) return true;
    if (!JsonExtensions::Read(obj, key, out))
        return Fail(error, std::string(where) + "." + std::string(key),
                    KindText(*v) + ", expected a whole number");
    return true;
}
bool ReadKeyed(const Json& obj, std::string_view key, float& out, std::string& error,
               std::string_view where) {
    const Json* v = obj.Find(key);
    if (!v) return true;
    if (!ReadFloatValue(*v, out))
        return Fail(error, std::string(where) + "." + std::string(key),
                    KindText(*v) + ", expected a number within the float range");
    return true;
}
bool ReadKeyed(const Json& obj, std::string_view key, bool& out, std::string& error, std::string_view where) {
    const Json* v = obj.Find(key);
    if (!v) return true;
    if (!ReadBoolValue(*v, out))
        return Fail(error, std::string(where) + "." + std::string(key),
                    KindText(*v) + ", expected true or false");
    return true;
}

bool ReadNavigation(const Json& v, AppNavigation& out, std::string& error) {
    if (!v.IsObject()) return Fail(error, "mAppNavigation", KindText(v) + ", expected an object");
    for (const auto& [name, field] : kNavigation)
        if (!ReadKeyed(v, name, out.*field, error, "mAppNavigation")) return false;
    return true;
}

bool ReadOwned(const Json& v, std::vector<Purchaseable>& out, std::string& error) {
    if (!v.IsArray()) return Fail(error, "mOwnedUUID", KindText(v) + ", expected an array");
    out.clear();
    out.reserve(v.Size());
    size_t i = 0;
    for (const Json& e : v.Elements()) {
        const std::string where = "mOwnedUUID[" + std::to_string(i++) + "]";
        if (!e.IsObject()) return Fail(error, where, KindText(e) + ", expected an object");
        Purchaseable item;
        if (!ReadKeyed(e, "uuid", item.uuid, error, where) || !ReadKeyed(e, "qty", item.qty, error, where) ||
            !ReadKeyed(e, "seen", item.seen, error, where))
            return false;
        out.push_back(item);
    }
    return true;
}

template <size_t N, typename T, typename ReadOne>
bool ReadFixedArray(const Json& obj, std::string_view key, std::array<T, N>& out, ReadOne readOne,
                    std::string& error, const std::string& where, const char* expected) {
    const Json* v = obj.Find(key);
    if (!v) return true;
    const std::string at = where + "." + std::string(key);
    if (!v->IsArray()) return Fail(error, at, KindText(*v) + ", expected an array");
    if (v->Size() > N)
        return Fail(error, at, std::to_string(v->Size()) + " elements, at most " + std::to_string(N));
    size_t i = 0;
    for (const Json& e : v->Elements()) {
        if (!readOne(e, out[i]))
            return Fail(error, at + "[" + std::to_string(i) + "]", KindText(e) + ", expected " + expected);
        ++i;
    }
    return true;
}

bool ReadMissions(const Json& v, Parsed& parsed, std::string& error) {
    if (!v.IsArray()) return Fail(error, "mMission", KindText(v) + ", expected an array");
    if (v.Size() > static_cast<size_t>(Profile::MAX_MISSIONS))
        return Fail(error, "mMission",
                    std::to_string(v.Size()) + " slots, at most " + std::to_string(Profile::MAX_MISSIONS));
    size_t i = 0;
    for (const Json& e : v.Elements()) {
        const std::string where = "mMission[" + std::to_string(i) + "]";
        if (!e.IsObject()) return Fail(error, where, KindText(e) + ", expected an object");
        ProfileMission& slot = parsed.record.mMission[i];
        if (!ReadFixedArray(e, "mStars", slot.mStars, ReadBoolValue, error, where, "true or false") ||
            !ReadFixedArray(e, "mStarTimes", slot.mStarTimes, ReadFloatValue, error, where, "a number") ||
            !ReadKeyed(e, "mBestTime", slot.mBestTime, error, where))
            return false;
        ++i;
    }
    parsed.missions = i;
    return true;
}

bool ReadAchievements(const Json& v, Parsed& parsed, std::string& error) {
    if (!v.IsArray()) return Fail(error, "mAchievementsEarned", KindText(v) + ", expected an array");
    if (v.Size() > static_cast<size_t>(Profile::MAX_ACHIEVEMENTS))
        return Fail(
            error, "mAchievementsEarned",
            std::to_string(v.Size()) + " flags, at most " + std::to_string(Profile::MAX_ACHIEVEMENTS));
    size_t i = 0;
    for (const Json& e : v.Elements()) {
        if (!ReadBoolValue(e, parsed.record.mAchievementsEarned[i]))
            return Fail(error, "mAchievementsEarned[" + std::to_string(i) + "]",
                        KindText(e) + ", expected true or false");
        ++i;
    }
    parsed.achievements = i;
    return true;
}

bool ReadAircraft(const Json& v, std::map<std::string, AircraftStats>& out, std::string& error) {
    if (!v.IsObject()) return Fail(error, "mMissionsAircraftStats", KindText(v) + ", expected an object");
    out.clear();
    for (const auto& [key, value] : v.Members()) {
        const std::string where = "mMissionsAircraftStats." + key;
        if (!value.IsObject()) return Fail(error, where, KindText(value) + ", expected an object");
        AircraftStats stats;
        if (!ReadKeyed(value, "mMinutesFlownPerAircraft", stats.mMinutesFlownPerAircraft, error, where))
            return false;
        for (const auto& [name, field] : kAircraftCounters)
            if (!ReadKeyed(value, name, stats.*field, error, where)) return false;
        out[key] = stats;
    }
    return true;
}

// Reads one top-level member into the parsed record.
bool ReadMember(const Json& doc, const Member& m, const Json& v, Parsed& parsed) {
    Profile& p = parsed.record;
    std::string& error = parsed.error;
    switch (m.kind) {
        case Kind::INT:
            return ReadKeyed(doc, m.name, p.*std::get<int32_t Profile::*>(m.field), error, "profile");
        case Kind::UINT:
            return ReadKeyed(doc, m.name, p.*std::get<uint32_t Profile::*>(m.field), error, "profile");
        case Kind::FLOAT:
            return ReadKeyed(doc, m.name, p.*std::get<float Profile::*>(m.field), error, "profile");
        case Kind::BOOL:
            return ReadKeyed(doc, m.name, p.*std::get<bool Profile::*>(m.field), error, "profile");
        case Kind::TEXT: {
            std::string& target = p.*std::get<std::string Profile::*>(m.field);
            if (v.IsNull()) {
                target.clear();
                return true;
            }
            if (!v.GetString(target))
                return Fail(error, std::string("profile.") + m.name, KindText(v) + ", expected a text");
            return true;
        }
        case Kind::DIFF_CASUAL:
            return true;  // derived from mDiffMode
        case Kind::LANGUAGE: {
            int32_t value = p.mLanguage;
            if (!ReadKeyed(doc, m.name, value, error, "profile")) return false;
            p.mLanguage = static_cast<Profile::LANGUAGE>(value);
            return true;
        }
        case Kind::DIFF_MODE: {
            int32_t value = p.mDiffMode;
            if (!ReadKeyed(doc, m.name, value, error, "profile")) return false;
            p.mDiffMode = static_cast<Profile::DIFF_MODE>(value);
            return true;
        }
        // A null record, list or map reads as absent.
        case Kind::NAVIGATION:
            return v.IsNull() || ReadNavigation(v, p.mAppNavigation, error);
        case Kind::OWNED:
            return v.IsNull() || ReadOwned(v, p.mOwnedUUID, error);
        case Kind::MISSIONS:
            return v.IsNull() || ReadMissions(v, parsed, error);
        case Kind::ACHIEVEMENTS:
            return v.IsNull() || ReadAchievements(v, parsed, error);
        case Kind::AIRCRAFT:
            return v.IsNull() || ReadAircraft(v, p.mMissionsAircraftStats, error);
    }
    return true;
}

bool ParseProfile(std::string_view text, Parsed& parsed) {
    engine::JsonParseResult doc = Json::Parse(text);
    if (!doc.ok) return Fail(parsed.error, "profile", "not JSON (" + doc.error + ")");
    if (!doc.value.IsObject())
        return Fail(parsed.error, "profile", KindText(doc.value) + ", expected an object");
    const auto& index = MemberIndex();
    for (const auto& [key, value] : doc.value.Members()) {
        auto it = index.find(key);
        if (it == index.end()) continue;  // a member this record does not have
        if (!ReadMember(doc.value, *it->second, value, parsed)) return false;
    }
    return true;
}

// ---- UTF-8 <-> code points ----

// Decodes one code point at text[i], advancing i; an invalid or overlong sequence, a surrogate
// and a value past U+10FFFF give U+FFFD and advance by one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + len > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsLeapYear(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t DaysInMonth(int32_t y, int32_t m) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Moves a checked record into self: the members kept by both reads, the arrays element by element
// from index 0, and (merge) the rate-us flag and the owned list merged by uuid.
void CommitParsed(Profile& self, Parsed& parsed, bool merge) {
    Profile& p = parsed.record;
    p.mCloudsEnabled = self.mCloudsEnabled;
    p.mLastCompletedRegion = self.mLastCompletedRegion;
    p.mLastCompletedSeq = self.mLastCompletedSeq;
    std::array<ProfileMission, Profile::MAX_MISSIONS> missions = self.mMission;
    std::copy_n(p.mMission.begin(), parsed.missions, missions.begin());
    p.mMission = missions;
    std::array<bool, Profile::MAX_ACHIEVEMENTS> achievements = self.mAchievementsEarned;
    std::copy_n(p.mAchievementsEarned.begin(), parsed.achievements, achievements.begin());
    p.mAchievementsEarned = achievements;
    if (merge) {
        p.mCanShowRateUs = self.mCanShowRateUs;
        std::vector<Purchaseable> owned = std::move(self.mOwnedUUID);
        for (const Purchaseable& item : p.mOwnedUUID) {
            const bool held = std::any_of(owned.begin(), owned.end(),
                                          [&](const Purchaseable& o) { return o.uuid == item.uuid; });
            if (!held) owned.push_back(item);
        }
        p.mOwnedUUID = std::move(owned);
    }
    self = std::move(p);
}

}  // namespace

Profile::Profile() {
    const int memory = engine::Device::SystemMemoryMB();
    mHDSceneryEnabled = memory > 700;
    mHdWater = memory > 700;
    const bool bigMemory = memory > 1600;
    mTreeDensity = bigMemory ? 0.5f : 0.0f;
    mTreeRange = bigMemory ? 0.5f : 0.0f;
    mTerrainQuality = bigMemory ? 0.5f : 0.4f;
    mLanguage = engine::Device::SystemLanguage() == "Spanish" ? SPANISH : ENGLISH;
}

// ---- JSON and files ----

std::string Profile::ToJsonString() const {
    JsonWriter w;
    w.WriteObjectStart();
    for (const Member& m : Members())
        WriteMember(w, *this, m);
    w.WriteObjectEnd();
    return w.ToString();
}

bool Profile::SaveToJsonFile(const std::string& path, bool scramble) const {
    const std::string text = ToJsonString();
    const engine::FileWriteResult result = engine::AtomicFile::Write(path, scramble ? Scramble(text) : text);
    if (!result.ok) Log::Error("Profile: saving '" + path + "' failed: " + result.error);
    return result.ok;
}

Profile::FileLoad Profile::LoadFromJsonFile(const std::string& path, bool unscramble) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return FileLoad::MISSING;
    std::optional<std::string> raw =
        std::filesystem::is_regular_file(path, ec) ? engine::ReadTextFile(path) : std::nullopt;
    if (!raw) {
        Log::Error("Profile: '" + path + "' cannot be read");
        return FileLoad::DAMAGED;
    }
    if (raw->empty()) {
        Log::Error("Profile: '" + path + "' is empty");
        return FileLoad::DAMAGED;
    }
    const std::string text = unscramble ? Scramble(*raw) : std::move(*raw);
    Log::Debug("Profile: '" + path + "': " + text);
    Parsed parsed;
    if (!ParseProfile(text, parsed)) {
        Log::Error("Profile: '" + path + "' is damaged: " + parsed.error);
        return FileLoad::DAMAGED;
    }
    CommitParsed(*this, parsed, false);
    return FileLoad::LOADED;
}

bool Profile::FromJsonString(std::string_view text) {
    if (text.empty()) return false;
    return Apply(text, false);
}

bool Profile::MergeFromJsonStr(std::string_view text) {
    return Apply(text, true);
}

bool Profile::Apply(std::string_view text, bool merge) {
    Parsed parsed;
    if (!ParseProfile(text, parsed)) {
        Log::Error("Profile: the profile text was not applied: " + parsed.error);
        return false;
    }
    CommitParsed(*this, parsed, merge);
    return true;
}

// ---- stars and times ----

ProfileMission* Profile::Slot(int32_t region, int32_t mission) {
    return const_cast<ProfileMission*>(std::as_const(*this).Slot(region, mission));
}

const ProfileMission* Profile::Slot(int32_t region, int32_t mission) const {
    const int64_t index = static_cast<int64_t>(region) * MAX_MISSIONS_PER_REGION + mission;
    if (index < 0 || index >= MAX_MISSIONS) {
        Log::Error("Profile: no mission slot for region " + std::to_string(region) + " mission " +
                   std::to_string(mission));
        return nullptr;
    }
    return &mMission[static_cast<size_t>(index)];
}

namespace {
bool ValidStar(int32_t star) {
    if (star >= 0 && star < ProfileMission::MAX_STARS) return true;
    Log::Error("Profile: no star " + std::to_string(star) + " in a mission slot");
    return false;
}
}  // namespace

bool Profile::HasStar(int32_t region, int32_t mission, int32_t star) const {
    const ProfileMission* slot = Slot(region, mission);
    return slot && ValidStar(star) && slot->mStars[static_cast<size_t>(star)];
}

void Profile::AwardStar(int32_t region, int32_t mission, int32_t star) {
    ProfileMission* slot = Slot(region, mission);
    if (slot && ValidStar(star)) slot->mStars[static_cast<size_t>(star)] = true;
}

int32_t Profile::CalcTotalStars() const {
    int32_t total = 0;
    for (const ProfileMission& slot : mMission)
        total += static_cast<int32_t>(std::count(slot.mStars.begin(), slot.mStars.end(), true));
    return total;
}

int32_t Profile::CalcNewStars(int32_t region, int32_t mission, std::span<const bool> flightStars) const {
    const ProfileMission* slot = Slot(region, mission);
    if (!slot) return 0;
    const size_t n = std::min(flightStars.size(), slot->mStars.size());
    int32_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (flightStars[i] && !slot->mStars[i]) ++count;
    return count;
}

void Profile::AwardStars(int32_t region, int32_t mission, std::span<const bool> flightStars,
                         std::span<const float> flightTimes) {
    ProfileMission* slot = Slot(region, mission);
    if (!slot) return;
    if (flightStars.size() > slot->mStars.size())
        Log::Warning("Profile: " + std::to_string(flightStars.size()) + " flight stars, a slot keeps " +
                     std::to_string(slot->mStars.size()));
    if (!slot->mStars[0] && !flightStars.empty() && flightStars[0]) {
        mLastCompletedRegion = region;
        mLastCompletedSeq = mission;
    }
    const size_t n = std::min(flightStars.size(), slot->mStars.size());
    for (size_t i = 0; i < n; ++i) {
        if (!flightStars[i]) continue;
        slot->mStars[i] = true;
        if (i >= flightTimes.size()) continue;  // no time given for this star
        float& kept = slot->mStarTimes[i];
        if (kept == 0 || flightTimes[i] < kept) kept = flightTimes[i];
    }
}

void Profile::SetTimeInMission(int32_t region, int32_t mission, float seconds) {
    ProfileMission* slot = Slot(region, mission);
    if (slot && (slot->mBestTime == 0 || slot->mBestTime > seconds)) slot->mBestTime = seconds;
}

void Profile::GiveAllStars() {
    for (ProfileMission& slot : mMission)
        slot.mStars.fill(true);
}

// ---- currencies ----

int32_t Profile::ClampedSub(int32_t balance, int32_t amount) {
    const int64_t left = static_cast<int64_t>(balance) - amount;
    return left < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}

// ---- dates ----

std::string Profile::FormatDateTime(const DateTime& when) {
    const int32_t year = std::clamp(when.year, 1, 9999);
    const int32_t month = std::clamp(when.month, 1, 12);
    const int32_t day = std::clamp(when.day, 1, DaysInMonth(year, month));
    char text[32];
    std::snprintf(
        text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", static_cast<int>(month), static_cast<int>(day),
        static_cast<int>(year), static_cast<int>(std::clamp(when.hour, 0, 23)),
        static_cast<int>(std::clamp(when.minute, 0, 59)), static_cast<int>(std::clamp(when.second, 0, 59)));
    return text;
}

bool Profile::ParseDateTime(std::string_view text, DateTime& out) {
    // "MM/dd/yyyy HH:mm:ss": digits everywhere except the five separators.
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    auto number = [&](size_t at, size_t len) {
        int32_t v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTime t{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    out = t;
    return true;
}

// ---- owned items ----

void Profile::AddPurchasable(uint32_t uuid, bool seen) {
    if (!HasPurchasable(uuid)) mOwnedUUID.emplace_back(uuid, 1, seen);
}

bool Profile::HasPurchasable(uint32_t uuid) const {
    return std::any_of(mOwnedUUID.begin(), mOwnedUUID.end(),
                       [&](const Purchaseable& p) { return p.uuid == uuid; });
}

Purchaseable* Profile::GetPurchasable(uint32_t uuid) {
    auto it = std::find_if(mOwnedUUID.begin(), mOwnedUUID.end(),
                           [&](const Purchaseable& p) { return p.uuid == uuid; });
    return it == mOwnedUUID.end() ? nullptr : &*it;
}

void Profile::IncPurchasable(uint32_t uuid) {
    if (Purchaseable* item = GetPurchasable(uuid))
        item->qty += 1;
    else
        mOwnedUUID.emplace_back(uuid, 1, true);
}

bool Profile::SetPurchasableQty(uint32_t uuid, int32_t qty) {
    for (Purchaseable& item : mOwnedUUID)
        if (item.uuid == uuid) item.qty = qty;
    return false;
}

// ---- per-aircraft statistics ----

bool Profile::HasAircraftStats(uint32_t uuid) const {
    return mMissionsAircraftStats.count(std::to_string(uuid)) != 0;
}

void Profile::AddAircraftStats(uint32_t uuid) {
    if (!mMissionsAircraftStats.emplace(std::to_string(uuid), AircraftStats{}).second)
        Log::Error("Profile: statistics of aircraft " + std::to_string(uuid) + " exist already");
}

AircraftStats* Profile::GetAircraftStats(uint32_t uuid) {
    auto it = mMissionsAircraftStats.find(std::to_string(uuid));
    if (it == mMissionsAircraftStats.end()) {
        Log::Error("Profile: no statistics of aircraft " + std::to_string(uuid));
        return nullptr;
    }
    return &it->second;
}

void Profile::SetAircraftStats(uint32_t uuid, const AircraftStats& stats) {
    mMissionsAircraftStats[std::to_string(uuid)] = stats;
}

// ---- achievements ----

namespace {
bool ValidAchievement(int32_t id) {
    if (id >= 0 && id < Profile::MAX_ACHIEVEMENTS) return true;
    Log::Error("Profile: no achievement " + std::to_string(id));
    return false;
}
}  // namespace

bool Profile::HasAchievement(int32_t id) const {
    return ValidAchievement(id) && mAchievementsEarned[static_cast<size_t>(id)];
}

void Profile::AddAchievement(int32_t id) {
    if (ValidAchievement(id)) mAchievementsEarned[static_cast<size_t>(id)] = true;
}

// ---- settings ----

float Profile::GetStickRadius() const {
    if (mTouchJoystickSensitivity < 0) return MAX_STICK_RAD;
    return MAX_STICK_RAD - (MAX_STICK_RAD - MIN_STICK_RAD) * std::min(mTouchJoystickSensitivity, 1.0f);
}

void Profile::DefaultHudMargins() {
    mHudMarginWidth = 0.1f;
    mHudMarginHeight = 0.1f;
}

void Profile::DefaultControlOptions() {
    mAccelXSens = 0.4f;
    mAccelYSens = 0.4f;
    mAccelXDead = 0.1f;
    mAccelYDead = 0.05f;
    mTouchJoystickSensitivity = 0.66f;
}

void Profile::SetName(const std::string& name) {
    mName = name;
    mUsed = true;
}

void Profile::DeleteProfile() {
    mUsed = false;
    mName = "New Profile";
}

// ---- scrambling ----

std::string Profile::Scramble(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {  // one unit, and SCRAMBLE_KEY keeps it below 0x80
            out += static_cast<char>(b ^ SCRAMBLE_KEY);
            ++i;
            continue;
        }
        const char32_t cp = DecodeUtf8(text, i);
        if (cp < 0x10000) {
            EncodeUtf8(cp ^ SCRAMBLE_KEY, out);  // a non-surrogate unit stays a non-surrogate
        } else {
            // The two surrogates of the pair, each scrambled, still form a pair.
            const char32_t v = cp - 0x10000;
            const char32_t hi = (0xD800 + (v >> 10)) ^ SCRAMBLE_KEY;
            const char32_t lo = (0xDC00 + (v & 0x3FF)) ^ SCRAMBLE_KEY;
            EncodeUtf8(0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00), out);
        }
    }
    return out;
}
