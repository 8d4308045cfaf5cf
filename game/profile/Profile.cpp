/*
 * Keeps a player's saved state: it writes the record as JSON, reads it back, and changes stars,
 * currencies, owned items, statistics and settings. One member table drives both directions, so
 * the writer and the reader agree on names and types. Reading has two phases: ProfileReader fills
 * a separate record from parse events, and only a text read without failure is committed to the
 * live profile by CommitParsed. A damaged text therefore leaves the profile as it was. Files may
 * be scrambled with a transformation that undoes itself, so saving and loading call the same
 * function.
 */
#include "game/profile/Profile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/JsonWriter.hpp"

namespace {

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

// The kind must match the pointer type held in field, because readers and writers fetch it with
// std::get, which throws on a mismatch. Kinds with a branch of their own leave field empty.
struct Member {
    const char* name;  // the member's name in the file
    Kind kind;         // how it is written and read
    FieldPtr field;    // the field of scalar kinds
};

// The field's C++ name becomes its name in the file through #f. Renaming such a field in Profile
// therefore changes the file format, and older files would no longer fill it.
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

// The order here is the order in the file, and a row's position is also its bit number in the
// reader's duplicate check, which has room for 128 rows. The volumes appear twice, with and
// without the leading m, and both rows point at the same field: both are written with equal
// values, and on reading the one that comes later in the text wins. They count as different
// members, so having both is no duplicate.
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

// Finds a row by its file name. The keys view the string literals and the values point into the
// static vector of Members(), which is never changed after it is built, so both stay valid for the
// whole run.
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
    // Writes one member as a name and a value. Each branch that opens an object or array must
    // close it before leaving, or the following members would land inside it.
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
            // The value comes from an accessor and not from a stored field, which is why its table
            // row has no field pointer.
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
            // The same name table serves the reader, so a counter added there is both written and
            // read.
            for (const auto& [name, field] : kNavigation) {
                w.WritePropertyName(name);
                w.WriteValue(static_cast<int64_t>(p.mAppNavigation.*field));
            }
            w.WriteObjectEnd();
            break;
        case Kind::OWNED:
            w.WriteArrayStart();
            // The list has no fixed length; one object is written for each owned entry, in list
            // order.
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
            // The whole fixed-size array is written, untouched slots included, because the reader
            // finds a slot by its position alone.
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
            // Each aircraft's record stands under its map key, which the statistics methods build
            // from the uuid in decimal digits.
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

// ---- reading: one pass over the text's parse events straight into a record ----
//
// The text is not built into a document first: each value goes into its field as the parser
// meets it, with its kind checked. The key conventions hold, held strictly: whole-number fields
// take the low 32 bits of any whole number, floats a whole number or a real within the float range,
// bools true/false or a whole number (true only for 1), texts a string or null (""); any other
// kind fails the text. Unknown members (and their values, whatever they hold) are skipped; a
// member given twice fails the text.

// A text read: the record and how many array elements the text held.
struct Parsed {
    // The counts below tell CommitParsed how much of the fixed arrays to copy. An absent or null
    // list leaves them at the maximum, so default entries replace the held ones. An empty list
    // sets 0, so all held entries stay.
    Profile record;                                   // defaults, then the members found
    size_t missions = Profile::MAX_MISSIONS;          // slots to take (all when the member is absent)
    size_t achievements = Profile::MAX_ACHIEVEMENTS;  // flags to take (all when absent)
    std::string error;                                // what failed, for the log
};

// One scalar parse event.
struct Scalar {
    // Only the member that matches type is meaningful. The As functions convert to a field's type
    // and return false, with out untouched, when the kind does not fit; the caller then turns that
    // into a message with KindText.
    enum Type { NUL, BOOL, WHOLE, UWHOLE, REAL, TEXT } type = NUL;
    bool b = false;            // BOOL
    int64_t i = 0;             // WHOLE
    uint64_t u = 0;            // UWHOLE
    double d = 0;              // REAL
    // Points at the parser's own buffer, so it is good only during the event that delivered it.
    std::string* s = nullptr;  // TEXT

    const char* KindText() const {
        switch (type) {
            case NUL:
                return "null";
            case BOOL:
                return "a bool";
            case WHOLE:
            case UWHOLE:
                return "a whole number";
            case REAL:
                return "a real";
            case TEXT:
                return "a text";
        }
        return "a value";
    }
    // Keeps the low 32 bits instead of refusing large numbers: 4294967295 becomes -1 and
    // 4294967297 becomes 1. The casts go through unsigned types so that the cut is plain modulo
    // 2^32.
    bool AsInt(int32_t& out) const {
        if (type == WHOLE) out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i)));
        if (type == UWHOLE) out = static_cast<int32_t>(static_cast<uint32_t>(u));
        return type == WHOLE || type == UWHOLE;
    }
    // The counterpart for unsigned fields: -1 in the text becomes 4294967295.
    bool AsUint(uint32_t& out) const {
        if (type == WHOLE) out = static_cast<uint32_t>(static_cast<uint64_t>(i));
        if (type == UWHOLE) out = static_cast<uint32_t>(u);
        return type == WHOLE || type == UWHOLE;
    }
    bool AsFloat(float& out) const {
        // Reals at or beyond this magnitude round to infinity as a float.
        constexpr double kFloatLimit = 0x1.ffffffp127;
        switch (type) {
            case WHOLE:
                out = static_cast<float>(i);
                return true;
            case UWHOLE:
                out = static_cast<float>(u);
                return true;
            case REAL:
                // The negated test also refuses a NaN, for which each comparison is false. Whole
                // numbers need no such test, since the largest 64-bit value is far below the float
                // limit.
                if (!(std::fabs(d) < kFloatLimit)) return false;
                out = static_cast<float>(d);
                return true;
            default:
                return false;
        }
    }
    // Numbers are accepted as flags, but only 1 means true: 0, 2 and -1 all read as false without
    // failing the text.
    bool AsBool(bool& out) const {
        if (type == BOOL) out = b;
        if (type == WHOLE) out = i == 1;
        if (type == UWHOLE) out = u == 1;
        return type == BOOL || type == WHOLE || type == UWHOLE;
    }
    bool AsText(std::string& out) const {
        if (type == NUL) out.clear();
        // Moves the text out of the parser's buffer to save a copy, so a Scalar's text can be
        // taken only once.
        if (type == TEXT) out = std::move(*s);
        return type == NUL || type == TEXT;
    }
};

// Member names of the small records, by position.
constexpr const char* kOwnedKeys[] = {"uuid", "qty", "seen"};
// The positions are used as case numbers in OnScalar and Open (0 and 1 are the arrays, 2 is the
// best time), so reordering the names means changing those branches as well.
constexpr const char* kMissionKeys[] = {"mStars", "mStarTimes", "mBestTime"};
constexpr const char* kStatsFloatKey = "mMinutesFlownPerAircraft";

// Gives the position of key in a plain name list, or -1 for an unknown key; the reader then skips
// that key's value.
template <size_t N>
int KeyIndex(const char* const (&names)[N], std::string_view key) {
    for (size_t i = 0; i < N; ++i)
        if (key == names[i]) return static_cast<int>(i);
    return -1;
}

// The same search over a name-to-field table, so that the position found also selects the field
// pointer.
template <typename T, size_t N>
int KeyIndex(const std::pair<const char*, T> (&fields)[N], std::string_view key) {
    for (size_t i = 0; i < N; ++i)
        if (key == fields[i].first) return static_cast<int>(i);
    return -1;
}

// Receives parse events and follows the open objects and arrays on a stack; the innermost frame
// decides what an event means. Each handler returns true to go on or false to stop the parse, with
// the reason left in mOut.error. Values go straight into mOut.record, so after a failure that
// record is half filled and must be dropped.
class ProfileReader {
public:
    // The reserve matters for more than speed: Open uses a reference to the parent frame after
    // pushing a child, which holds only while the vector does not reallocate. The deepest path has
    // four frames (profile, mission list, slot, star list), so 8 is never exceeded.
    explicit ProfileReader(Parsed& out) : mOut(out), mP(out.record) { mStack.reserve(8); }

    // The parser's events (nlohmann SAX interface).
    bool null() { return OnScalar(Scalar{}); }
    bool boolean(bool v) {
        Scalar s;
        s.type = Scalar::BOOL;
        s.b = v;
        return OnScalar(s);
    }
    // The parser reports numbers with a minus sign here and those without one through
    // number_unsigned. Whole numbers that fit no 64-bit type arrive as reals, so a whole-number
    // field refuses them.
    bool number_integer(int64_t v) {
        Scalar s;
        s.type = Scalar::WHOLE;
        s.i = v;
        return OnScalar(s);
    }
    bool number_unsigned(uint64_t v) {
        Scalar s;
        s.type = Scalar::UWHOLE;
        s.u = v;
        return OnScalar(s);
    }
    bool number_float(double v, const std::string&) {
        Scalar s;
        s.type = Scalar::REAL;
        s.d = v;
        return OnScalar(s);
    }
    // The parser lets its handler move from v, and AsText makes use of that.
    bool string(std::string& v) {
        Scalar s;
        s.type = Scalar::TEXT;
        s.s = &v;
        return OnScalar(s);
    }
    bool binary(nlohmann::ordered_json::binary_t&) { return true; }  // never in a JSON text
    // The size argument is ignored: a JSON text does not announce how many elements follow.
    bool start_object(size_t) { return Open(true); }
    bool start_array(size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k) { return OnKey(k); }
    // Called for syntax errors only. When a handler returns false the parser stops without coming
    // here, so the message set by Fail survives.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        mOut.error = std::string("not JSON (") + e.what() + ")";
        return false;
    }

private:
    // What the innermost open object or array is.
    enum class Ctx {
        ROOT,            // the profile object
        NAVIGATION,      // mAppNavigation
        OWNED,           // mOwnedUUID
        OWNED_ITEM,      // one owned record
        MISSIONS,        // mMission
        MISSION,         // one slot
        STARS,           // a slot's mStars
        STAR_TIMES,      // a slot's mStarTimes
        ACHIEVEMENTS,    // mAchievementsEarned
        AIRCRAFT,        // mMissionsAircraftStats
        AIRCRAFT_STATS,  // one aircraft's record
    };
    struct Frame {
        Ctx ctx = Ctx::ROOT;             // what is open
        // For a MISSION frame this is the slot number, which the star lists nested in it read from
        // their parent frame.
        size_t index = 0;                // arrays: elements read; records in arrays: their index
        int keyIndex = -1;               // objects: the member whose value comes next (-1 unknown)
        const Member* member = nullptr;  // ROOT: the member whose value comes next
        // One bit for each member position. The profile object needs the second word because its
        // table has more than 64 rows; the small records use only the first few bits.
        uint64_t seen[2] = {0, 0};       // objects: members read so far (duplicates fail)
        std::string key;                 // objects: the key just read
        // Copied from the parent's key when the record opens, since this frame's own key is
        // overwritten by each member inside it.
        std::string name;                // AIRCRAFT_STATS: the aircraft's key
        AircraftStats stats;             // AIRCRAFT_STATS: the record being read
    };

    // Builds the path from the stack as it stands, so it must run before any index is advanced or
    // frame is popped. It returns false so that callers can return its result directly.
    bool Fail(const std::string& what) {
        mOut.error = Path() + ": " + what;
        return false;
    }
    bool Expected(const char* got, const char* expected) {
        return Fail(std::string(got) + ", expected " + expected);
    }

    // Where the reader stands, as "mMission[3].mStars[2]".
    std::string Path() const {
        std::string path = "profile";
        for (const Frame& f : mStack) {
            switch (f.ctx) {
                case Ctx::ROOT:
                case Ctx::NAVIGATION:
                case Ctx::OWNED_ITEM:
                case Ctx::MISSION:
                case Ctx::AIRCRAFT:
                case Ctx::AIRCRAFT_STATS:
                    path += "." + f.key;
                    break;
                case Ctx::OWNED:
                case Ctx::MISSIONS:
                case Ctx::STARS:
                case Ctx::STAR_TIMES:
                case Ctx::ACHIEVEMENTS: {
                    // An array below the top holds the element being read at index - 1.
                    const size_t at = &f == &mStack.back() || f.index == 0 ? f.index : f.index - 1;
                    path += "[" + std::to_string(at) + "]";
                    break;
                }
            }
        }
        return path;
    }

    // Marks member index i of an object as read; false (and the failure) when it was read before.
    bool MarkSeen(Frame& f, size_t i) {
        // Index 70, for example, is bit 6 of word 1.
        uint64_t& word = f.seen[i / 64];
        const uint64_t bit = uint64_t{1} << (i % 64);
        if (word & bit) return Fail("given twice");
        word |= bit;
        return true;
    }

    // Remembers which member the next value belongs to. The key is stored before the duplicate
    // check so that a failure message names the repeated key.
    bool OnKey(std::string& k) {
        if (mSkipDepth) return true;
        Frame& f = mStack.back();
        f.key = k;
        int i = -1;
        switch (f.ctx) {
            case Ctx::ROOT: {
                const auto& index = MemberIndex();
                const auto it = index.find(k);
                f.member = it == index.end() ? nullptr : it->second;
                // The distance from the start of the table is the row number, which serves as the
                // member's bit. Unknown members have no row, so repeating one is not noticed.
                if (f.member) return MarkSeen(f, static_cast<size_t>(f.member - Members().data()));
                return true;
            }
            case Ctx::NAVIGATION:
                i = KeyIndex(kNavigation, k);
                break;
            case Ctx::OWNED_ITEM:
                i = KeyIndex(kOwnedKeys, k);
                break;
            case Ctx::MISSION:
                i = KeyIndex(kMissionKeys, k);
                break;
            case Ctx::AIRCRAFT_STATS:
                // The minutes take position 0 and the counters follow from 1, so the two share one
                // numbering. The counter at index 3 of kAircraftCounters gets keyIndex 4, and
                // OnScalar takes the 1 off again.
                i = k == kStatsFloatKey ? 0 : KeyIndex(kAircraftCounters, k);
                if (i >= 0 && k != kStatsFloatKey) ++i;
                break;
            case Ctx::AIRCRAFT:
                // The keys here are free names and have no bit, so the map itself shows whether an
                // aircraft was read. That works because Close adds each record before the next key
                // arrives.
                if (mP.mMissionsAircraftStats.count(k)) return Fail("given twice");
                return true;
            default:
                return true;
        }
        // Set for unknown keys too: -1 makes the value handlers ignore what follows instead of
        // storing it under the previous key.
        f.keyIndex = i;
        return i < 0 || MarkSeen(f, static_cast<size_t>(i));
    }

    bool OnScalar(const Scalar& v) {
        if (mSkipDepth) return true;
        // Nothing is open yet, so the whole text is a single plain value such as 5 or null.
        if (mStack.empty()) return Expected(v.KindText(), "an object");
        Frame& f = mStack.back();
        switch (f.ctx) {
            case Ctx::ROOT:
                return RootScalar(f, v);
            case Ctx::NAVIGATION:
                if (f.keyIndex < 0) return true;
                return v.AsInt(mP.mAppNavigation.*kNavigation[f.keyIndex].second) ||
                       Expected(v.KindText(), "a whole number");
            case Ctx::OWNED_ITEM: {
                // Open appended this entry when the object started, so the last element is the one
                // being read.
                Purchaseable& item = mP.mOwnedUUID.back();
                switch (f.keyIndex) {
                    case 0:
                        return v.AsUint(item.uuid) || Expected(v.KindText(), "a whole number");
                    case 1:
                        return v.AsInt(item.qty) || Expected(v.KindText(), "a whole number");
                    case 2:
                        return v.AsBool(item.seen) || Expected(v.KindText(), "true or false");
                    default:
                        return true;
                }
            }
            case Ctx::MISSION:
                switch (f.keyIndex) {
                    case 0:
                    case 1:
                        // Inside a slot even null is refused for the two lists, unlike null for a
                        // list of the profile itself, which reads as absent.
                        return Expected(v.KindText(), "an array");
                    case 2:
                        return v.AsFloat(mP.mMission[f.index].mBestTime) ||
                               Expected(v.KindText(), "a number");
                    default:
                        return true;
                }
            case Ctx::STARS: {
                // The bound is tested before the element is touched, since the index goes straight
                // into a fixed array. A shorter list is fine and leaves the remaining stars at
                // their defaults.
                if (f.index >= ProfileMission::MAX_STARS) return Fail("more than 10 stars");
                // The frame below the top is the slot that contains this list, and its index is
                // the slot number.
                bool& star = mP.mMission[mStack[mStack.size() - 2].index].mStars[f.index];
                if (!v.AsBool(star)) return Expected(v.KindText(), "true or false");
                // Advanced only after the value was stored, so that a failure above reports the
                // right element.
                ++f.index;
                return true;
            }
            case Ctx::STAR_TIMES: {
                if (f.index >= ProfileMission::MAX_STARS) return Fail("more than 10 star times");
                float& time = mP.mMission[mStack[mStack.size() - 2].index].mStarTimes[f.index];
                if (!v.AsFloat(time)) return Expected(v.KindText(), "a number");
                ++f.index;
                return true;
            }
            case Ctx::ACHIEVEMENTS: {
                if (f.index >= static_cast<size_t>(Profile::MAX_ACHIEVEMENTS))
                    return Fail("more than 100 achievements");
                if (!v.AsBool(mP.mAchievementsEarned[f.index]))
                    return Expected(v.KindText(), "true or false");
                ++f.index;
                return true;
            }
            case Ctx::AIRCRAFT_STATS:
                if (f.keyIndex < 0) return true;
                if (f.keyIndex == 0)
                    return v.AsFloat(f.stats.mMinutesFlownPerAircraft) || Expected(v.KindText(), "a number");
                // Undoes the shift made in OnKey, where position 0 stands for the minutes.
                return v.AsInt(f.stats.*kAircraftCounters[f.keyIndex - 1].second) ||
                       Expected(v.KindText(), "a whole number");
            // These three hold only records, so a plain value directly inside them, null included,
            // fails the text.
            case Ctx::OWNED:
            case Ctx::MISSIONS:
            case Ctx::AIRCRAFT:
                return Expected(v.KindText(), "an object");
        }
        return true;
    }

    // Stores a plain value into a member of the profile object. The table row gives both the check
    // and the target, so a new scalar member needs no code here.
    bool RootScalar(Frame& f, const Scalar& v) {
        const Member* m = f.member;
        if (!m) return true;  // a member this record does not have
        switch (m->kind) {
            case Kind::INT:
                return v.AsInt(mP.*std::get<int32_t Profile::*>(m->field)) ||
                       Expected(v.KindText(), "a whole number");
            case Kind::UINT:
                return v.AsUint(mP.*std::get<uint32_t Profile::*>(m->field)) ||
                       Expected(v.KindText(), "a whole number");
            case Kind::FLOAT:
                return v.AsFloat(mP.*std::get<float Profile::*>(m->field)) ||
                       Expected(v.KindText(), "a number within the float range");
            case Kind::BOOL:
                return v.AsBool(mP.*std::get<bool Profile::*>(m->field)) ||
                       Expected(v.KindText(), "true or false");
            case Kind::TEXT:
                return v.AsText(mP.*std::get<std::string Profile::*>(m->field)) ||
                       Expected(v.KindText(), "a text");
            case Kind::DIFF_CASUAL:
                // Any plain value is accepted and dropped; Open does the same for an object or
                // array given for this member.
                return true;  // derived from mDiffMode
            case Kind::LANGUAGE: {
                int32_t value = 0;
                if (!v.AsInt(value)) return Expected(v.KindText(), "a whole number");
                mP.mLanguage = static_cast<Profile::LANGUAGE>(value);
                return true;
            }
            case Kind::DIFF_MODE: {
                int32_t value = 0;
                if (!v.AsInt(value)) return Expected(v.KindText(), "a whole number");
                mP.mDiffMode = static_cast<Profile::DIFF_MODE>(value);
                return true;
            }
            // A null record, list or map reads as absent.
            case Kind::NAVIGATION:
            // Null returns without touching the record or its element counts, exactly as if the
            // member were missing.
            case Kind::AIRCRAFT:
                return v.type == Scalar::NUL || Expected(v.KindText(), "an object");
            case Kind::OWNED:
            case Kind::MISSIONS:
            case Kind::ACHIEVEMENTS:
                return v.type == Scalar::NUL || Expected(v.KindText(), "an array");
        }
        return true;
    }

    // Starts a frame with no key and no bits set, so the duplicate check begins afresh for each
    // object.
    void Push(Ctx ctx, size_t index = 0) {
        mStack.emplace_back();
        mStack.back().ctx = ctx;
        mStack.back().index = index;
    }

    // Handles the start of an object or array: it checks that the place allows one of that sort
    // and pushes the matching frame. Inside a skipped value it only counts the level.
    bool Open(bool isObject) {
        if (mSkipDepth) {
            ++mSkipDepth;
            return true;
        }
        const char* got = isObject ? "an object" : "an array";
        if (mStack.empty()) {
            if (!isObject) return Expected(got, "an object");
            Push(Ctx::ROOT);
            return true;
        }
        if (mStack.size() > 4) return Fail("nested too deep");  // never below a slot's arrays
        Frame& f = mStack.back();
        switch (f.ctx) {
            case Ctx::ROOT: {
                const Member* m = f.member;
                // A member without a row may hold anything, so its whole value is passed over
                // without checks.
                if (!m || m->kind == Kind::DIFF_CASUAL) return Skip();
                switch (m->kind) {
                    case Kind::NAVIGATION:
                        if (!isObject) return Expected(got, "an object");
                        Push(Ctx::NAVIGATION);
                        return true;
                    case Kind::AIRCRAFT:
                        if (!isObject) return Expected(got, "an object");
                        Push(Ctx::AIRCRAFT);
                        return true;
                    case Kind::OWNED:
                        if (isObject) return Expected(got, "an array");
                        Push(Ctx::OWNED);
                        return true;
                    case Kind::MISSIONS:
                        if (isObject) return Expected(got, "an array");
                        Push(Ctx::MISSIONS);
                        return true;
                    case Kind::ACHIEVEMENTS:
                        if (isObject) return Expected(got, "an array");
                        Push(Ctx::ACHIEVEMENTS);
                        return true;
                    default:
                        return Expected(got, "a plain value");
                }
            }
            case Ctx::OWNED:
                if (!isObject) return Expected(got, "an object");
                // The entry is added before its frame is pushed, so the members that follow find
                // it at the back of the list. Members missing from the object keep the entry's
                // defaults.
                mP.mOwnedUUID.emplace_back();
                Push(Ctx::OWNED_ITEM, f.index++);
                return true;
            case Ctx::MISSIONS:
                if (!isObject) return Expected(got, "an object");
                // Tested before the frame exists, so the slot number that the nested handlers use
                // for indexing is in range.
                if (f.index >= static_cast<size_t>(Profile::MAX_MISSIONS)) return Fail("more than 300 slots");
                // The child gets the index before the increment, its own slot number; the parent
                // moves on to the next one.
                Push(Ctx::MISSION, f.index++);
                return true;
            case Ctx::MISSION:
                if (f.keyIndex < 0) return Skip();
                if (isObject || f.keyIndex == 2)
                    return Expected(got, f.keyIndex == 2 ? "a number" : "an array");
                // The new frame counts its elements from 0, while this slot's frame stays below it
                // and supplies the slot number.
                Push(f.keyIndex == 0 ? Ctx::STARS : Ctx::STAR_TIMES);
                return true;
            case Ctx::AIRCRAFT:
                if (!isObject) return Expected(got, "an object");
                Push(Ctx::AIRCRAFT_STATS);
                // Here f is still used after the push, which relies on the capacity reserved in
                // the constructor.
                mStack.back().name = f.key;
                return true;
            case Ctx::NAVIGATION:
            case Ctx::OWNED_ITEM:
            case Ctx::AIRCRAFT_STATS:
                // An unknown member may hold a whole structure and is skipped; a known one here
                // takes only a plain value.
                if (f.keyIndex < 0) return Skip();
                return Expected(got, "a plain value");
            case Ctx::STARS:
            case Ctx::ACHIEVEMENTS:
                return Expected(got, "true or false");
            case Ctx::STAR_TIMES:
                return Expected(got, "a number");
        }
        return true;
    }

    // The opening bracket has already been seen, so the count starts at 1. For [1,[2]] it goes 1,
    // 2, 1, 0, and the event after the last bracket is handled normally again. No frame is pushed
    // for the skipped value, so the stack still describes its parent.
    bool Skip() {
        mSkipDepth = 1;
        return true;
    }

    // Ends the innermost object or array and hands on what is known only at its end. While a value
    // is skipped it reduces the depth and leaves the stack alone.
    bool Close() {
        if (mSkipDepth) {
            --mSkipDepth;
            return true;
        }
        Frame& f = mStack.back();
        switch (f.ctx) {
            case Ctx::MISSIONS:
                // Records how many slots the text gave, so that a short list replaces only that
                // many.
                mOut.missions = f.index;
                break;
            case Ctx::ACHIEVEMENTS:
                mOut.achievements = f.index;
                break;
            case Ctx::AIRCRAFT_STATS:
                // The record was gathered in the frame and enters the map only now, when complete.
                // The name is moved out, which is fine because the frame is popped right after.
                mP.mMissionsAircraftStats.emplace(std::move(f.name), f.stats);
                break;
            default:
                break;
        }
        mStack.pop_back();
        return true;
    }

    Parsed& mOut;               // where the result goes
    Profile& mP;                // mOut.record
    std::vector<Frame> mStack;  // open objects and arrays, innermost last
    int mSkipDepth = 0;         // > 0: inside a skipped value, that many levels deep
};

// Reads a text into parsed and returns false with a message in parsed.error when it fails. On
// failure the record may hold part of the values, so callers must not commit it.
bool ParseProfile(std::string_view text, Parsed& parsed) {
    // The JSON library takes a NUL byte as the end of its input, so anything after one would go
    // unread without an error.
    if (text.find('\0') != std::string_view::npos) {
        parsed.error = "profile: a NUL byte is not allowed in the text";
        return false;
    }
    ProfileReader reader(parsed);
    bool ok = false;
    try {
        // The parser also refuses anything but blanks after the closing brace, so two profiles in
        // a row do not pass.
        ok = nlohmann::ordered_json::sax_parse(text.data(), text.data() + text.size(), &reader);
    } catch (const std::exception& e) {
        // Exceptions, such as one for failed memory, become an ordinary failure here and do not
        // reach the callers of the load methods.
        parsed.error = std::string("profile: ") + e.what();
        return false;
    }
    // Makes sure a failure never reaches the log without a reason.
    if (!ok && parsed.error.empty()) parsed.error = "profile: not read";
    return ok;
}

// ---- UTF-8 <-> code points ----

// Decodes one code point at text[i], advancing i; an invalid or overlong sequence, a surrogate
// and a value past U+10FFFF give U+FFFD and advance by one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // Needs i < text.size(), which the loop in Scramble ensures.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. The bytes C0 80 decode to 0, which is
    // below 0x80 and therefore counts as overlong.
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
    // The sequence is cut off by the end of the text. Only its first byte is consumed, so each
    // byte left over is judged on its own in the next calls.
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
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// Appends the shortest encoding of cp and checks nothing, so the caller must pass a valid code
// point that is no surrogate. 0xE9, for example, becomes C3 A9.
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

// The Gregorian rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
bool IsLeapYear(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m from 1 to 12, since it indexes the table with m - 1; callers clamp or check the month
// first.
int32_t DaysInMonth(int32_t y, int32_t m) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Moves a checked record into self: the members kept by both reads, the arrays element by element
// from index 0, and (merge) the rate-us flag and the owned list merged by uuid.
void CommitParsed(Profile& self, Parsed& parsed, bool merge) {
    Profile& p = parsed.record;
    // These three always keep the live values, whatever the text said. They are copied into the
    // new record because that record replaces the live one as a whole at the end.
    p.mCloudsEnabled = self.mCloudsEnabled;
    p.mLastCompletedRegion = self.mLastCompletedRegion;
    p.mLastCompletedSeq = self.mLastCompletedSeq;
    // Starts from the held slots and overwrites the front part. If the text gave 2 slots, slots 0
    // and 1 come from it and the others stay as held.
    std::array<ProfileMission, Profile::MAX_MISSIONS> missions = self.mMission;
    std::copy_n(p.mMission.begin(), parsed.missions, missions.begin());
    p.mMission = missions;
    std::array<bool, Profile::MAX_ACHIEVEMENTS> achievements = self.mAchievementsEarned;
    std::copy_n(p.mAchievementsEarned.begin(), parsed.achievements, achievements.begin());
    p.mAchievementsEarned = achievements;
    if (merge) {
        p.mCanShowRateUs = self.mCanShowRateUs;
        // The held entries stay first and keep their qty and seen; the text only adds uuids that
        // are not there yet. Taking the list out of self is fine because self is replaced below.
        std::vector<Purchaseable> owned = std::move(self.mOwnedUUID);
        for (const Purchaseable& item : p.mOwnedUUID) {
            // The check covers entries added in this loop too, so a uuid repeated in the text is
            // added once.
            const bool held = std::any_of(owned.begin(), owned.end(),
                                          [&](const Purchaseable& o) { return o.uuid == item.uuid; });
            if (!held) owned.push_back(item);
        }
        p.mOwnedUUID = std::move(owned);
    }
    // All members not carried over above come from the parsed record. One that the text left out
    // therefore returns to its constructor default and does not keep the live value, in a merge as
    // well.
    self = std::move(p);
}

}  // namespace

// Picks graphics defaults from the device's memory and the language from its system setting. With
// 1024 MB, HD scenery and water are on, trees are at 0 and terrain quality is 0.4. Parsing builds
// such a profile too, so these are also the values for members missing from a text.
Profile::Profile() {
    const int memory = engine::Device::SystemMemoryMB();
    mHDSceneryEnabled = memory > 700;
    mHdWater = memory > 700;
    // The comparison is strict: a device that reports exactly 1600 still gets the lower settings.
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
    // The table order makes the output order fixed, so equal profiles differ in the text only
    // where their values do.
    for (const Member& m : Members())
        WriteMember(w, *this, m);
    w.WriteObjectEnd();
    return w.ToString();
}

// The flag must match the one used for loading. The file does not say whether it is scrambled, and
// reading it the wrong way gives a text that is not JSON and is reported as damaged.
bool Profile::SaveToJsonFile(const std::string& path, bool scramble) const {
    const std::string text = ToJsonString();
    const engine::FileWriteResult result = engine::AtomicFile::Write(path, scramble ? Scramble(text) : text);
    if (!result.ok) Log::Error("Profile: saving '" + path + "' failed: " + result.error);
    return result.ok;
}

// Tells a file that does not exist, which is normal for a first start and not logged, from one
// that exists but cannot be used. The profile changes only when LOADED is returned.
Profile::FileLoad Profile::LoadFromJsonFile(const std::string& path, bool unscramble) {
    std::error_code ec;
    // With an error code exists() does not throw; when the check itself fails it returns false, so
    // that case also counts as MISSING.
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
    // Scrambling a second time restores the original, so no separate reverse function is needed.
    const std::string text = unscramble ? Scramble(*raw) : std::move(*raw);
    Log::Debug("Profile: '" + path + "': " + text);
    Parsed parsed;
    if (!ParseProfile(text, parsed)) {
        Log::Error("Profile: '" + path + "' is damaged: " + parsed.error);
        return FileLoad::DAMAGED;
    }
    // Loading a file does not merge: the owned list comes from the file alone.
    CommitParsed(*this, parsed, false);
    return FileLoad::LOADED;
}

bool Profile::FromJsonString(std::string_view text) {
    // An empty text is turned down without a log entry; in MergeFromJsonStr it goes to the parser
    // and is logged as a failure.
    if (text.empty()) return false;
    return Apply(text, false);
}

bool Profile::MergeFromJsonStr(std::string_view text) {
    return Apply(text, true);
}

// Shared by the two text readers. The parse goes into a local record, so a failure at any point
// leaves this profile unchanged.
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
    // Reuses the const lookup. Removing const is valid because this overload runs only on a
    // non-const profile.
    return const_cast<ProfileMission*>(std::as_const(*this).Slot(region, mission));
}

const ProfileMission* Profile::Slot(int32_t region, int32_t mission) const {
    // Slots lie region after region in one array. The 64-bit product keeps large region numbers
    // from overflowing before the range check below.
    const int64_t index = static_cast<int64_t>(region) * MAX_MISSIONS_PER_REGION + mission;
    if (index < 0 || index >= MAX_MISSIONS) {
        Log::Error("Profile: no mission slot for region " + std::to_string(region) + " mission " +
                   std::to_string(mission));
        // Callers must test for null; the methods in this section then do nothing or return false
        // or 0.
        return nullptr;
    }
    return &mMission[static_cast<size_t>(index)];
}

namespace {
// Guards the index into a slot's star array and logs a bad number. Callers test the slot first, so
// a bad slot does not log a second message here.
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

// Counts over all slots on each call; no running total is stored that could drift from the flags.
int32_t Profile::CalcTotalStars() const {
    int32_t total = 0;
    for (const ProfileMission& slot : mMission)
        total += static_cast<int32_t>(std::count(slot.mStars.begin(), slot.mStars.end(), true));
    return total;
}

// Counts the stars of a flight that the slot does not have yet. Call it before AwardStars, because
// afterwards the same flight gives 0.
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
    // Extra stars are only reported; the loop below stops at the slot's size.
    if (flightStars.size() > slot->mStars.size())
        Log::Warning("Profile: " + std::to_string(flightStars.size()) + " flight stars, a slot keeps " +
                     std::to_string(slot->mStars.size()));
    // Must run before the loop, which sets star 0. The last completed mission thus moves only when
    // star 0 is won for the first time, not when a mission is flown again.
    if (!slot->mStars[0] && !flightStars.empty() && flightStars[0]) {
        mLastCompletedRegion = region;
        mLastCompletedSeq = mission;
    }
    const size_t n = std::min(flightStars.size(), slot->mStars.size());
    for (size_t i = 0; i < n; ++i) {
        if (!flightStars[i]) continue;
        slot->mStars[i] = true;
        // The times may be fewer than the stars: such a star is still awarded and its kept time
        // stays as it was.
        if (i >= flightTimes.size()) continue;  // no time given for this star
        float& kept = slot->mStarTimes[i];
        // A kept time of 0 means none yet. With 95 kept, a flight of 80 replaces it and one of 100
        // does not.
        if (kept == 0 || flightTimes[i] < kept) kept = flightTimes[i];
    }
}

void Profile::SetTimeInMission(int32_t region, int32_t mission, float seconds) {
    ProfileMission* slot = Slot(region, mission);
    // Keeps the shortest time, with 0 standing for no time yet, as for the star times.
    if (slot && (slot->mBestTime == 0 || slot->mBestTime > seconds)) slot->mBestTime = seconds;
}

// Sets only the flags; star times, best times and the last completed mission stay as they are.
void Profile::GiveAllStars() {
    for (ProfileMission& slot : mMission)
        slot.mStars.fill(true);
}

// ---- currencies ----

int32_t Profile::ClampedSub(int32_t balance, int32_t amount) {
    // Computed in 64 bits so that neither end can overflow: 100 minus 250 gives 0, and a negative
    // amount adds but stops at the int32 maximum.
    const int64_t left = static_cast<int64_t>(balance) - amount;
    return left < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}

int32_t Profile::SaturatedAdd(int32_t balance, int32_t amount) {
    // A sum past either int32 limit stays at that limit instead of wrapping round, so a huge
    // balance cannot turn negative. Unlike ClampedSub, a sum below zero is kept.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---- dates ----

std::string Profile::FormatDateTime(const DateTime& when) {
    const int32_t year = std::clamp(when.year, 1, 9999);
    const int32_t month = std::clamp(when.month, 1, 12);
    // The day comes last because its limit depends on the clamped year and month: 31 February 2023
    // becomes 02/28/2023. The month must be in range before DaysInMonth indexes its table.
    const int32_t day = std::clamp(when.day, 1, DaysInMonth(year, month));
    char text[32];
    // The clamps keep each field to its two or four digits, so the result has 19 characters and
    // ParseDateTime accepts it.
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
        // A '0' in the shape stands for any digit, and any other character must match exactly. A
        // text such as "1/2/2024 3:04:05" without leading zeros already fails on its length.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    // Reads len digits starting at at. It does no checks of its own because the loop above has
    // proved that the characters are digits.
    auto number = [&](size_t at, size_t len) {
        int32_t v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    // The text has the month first while DateTime starts with the year, hence the positions 6, 0,
    // 3.
    DateTime t{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
    // The month is tested before DaysInMonth uses it as an index. Hour, minute and second need no
    // lower test, as two digits cannot be negative. 02/29/2023 is refused and 02/29/2024 accepted.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    // Written only now, so a refused text leaves out unchanged.
    out = t;
    return true;
}

// ---- owned items ----

void Profile::AddPurchasable(uint32_t uuid, bool seen) {
    // An item already owned is left alone, with its quantity and seen flag; IncPurchasable is the
    // method that raises the count.
    if (!HasPurchasable(uuid)) mOwnedUUID.emplace_back(uuid, 1, seen);
}

bool Profile::HasPurchasable(uint32_t uuid) const {
    return std::any_of(mOwnedUUID.begin(), mOwnedUUID.end(),
                       [&](const Purchaseable& p) { return p.uuid == uuid; });
}

// The pointer leads into the owned list. Adding an item or reading a profile text can move or
// replace the entries, so do not keep it across such calls.
Purchaseable* Profile::GetPurchasable(uint32_t uuid) {
    auto it = std::find_if(mOwnedUUID.begin(), mOwnedUUID.end(),
                           [&](const Purchaseable& p) { return p.uuid == uuid; });
    return it == mOwnedUUID.end() ? nullptr : &*it;
}

void Profile::IncPurchasable(uint32_t uuid) {
    // The count stops at the int32 maximum. An item not owned yet starts with quantity 1 and is
    // marked as seen; for an owned one the seen flag does not change.
    if (Purchaseable* item = GetPurchasable(uuid))
        item->qty = SaturatedAdd(item->qty, 1);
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
    // The map is keyed by the uuid in decimal digits, the same form that serves as the name in the
    // JSON text.
    return mMissionsAircraftStats.count(std::to_string(uuid)) != 0;
}

void Profile::AddAircraftStats(uint32_t uuid) {
    // An existing record is not overwritten: emplace leaves it as it is and the attempt is logged.
    // Use SetAircraftStats to replace one.
    if (!mMissionsAircraftStats.emplace(std::to_string(uuid), AircraftStats{}).second)
        Log::Error("Profile: statistics of aircraft " + std::to_string(uuid) + " exist already");
}

AircraftStats* Profile::GetAircraftStats(uint32_t uuid) {
    auto it = mMissionsAircraftStats.find(std::to_string(uuid));
    // A lookup never creates a record, so AddAircraftStats or SetAircraftStats must come first.
    // The null result has to be tested.
    if (it == mMissionsAircraftStats.end()) {
        Log::Error("Profile: no statistics of aircraft " + std::to_string(uuid));
        return nullptr;
    }
    return &it->second;
}

void Profile::SetAircraftStats(uint32_t uuid, const AircraftStats& stats) {
    // Creates the record when there is none and overwrites it otherwise, so nothing is logged in
    // either case.
    mMissionsAircraftStats[std::to_string(uuid)] = stats;
}

// ---- achievements ----

namespace {
// Keeps ids within the flag array. A bad id is logged, reads as not earned, and is ignored when
// awarded.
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
    // A higher sensitivity gives a smaller radius: 0 or less gives MAX_STICK_RAD, 1 or more gives
    // MIN_STICK_RAD, and 0.5 lies halfway between.
    if (mTouchJoystickSensitivity < 0) return MAX_STICK_RAD;
    return MAX_STICK_RAD - (MAX_STICK_RAD - MIN_STICK_RAD) * std::min(mTouchJoystickSensitivity, 1.0f);
}

void Profile::DefaultHudMargins() {
    mHudMarginWidth = 0.1f;
    mHudMarginHeight = 0.1f;
}

// Resets only these five values; switches such as auto-aim, rudder or the inverted axis keep their
// settings.
void Profile::DefaultControlOptions() {
    mAccelXSens = 0.4f;
    mAccelYSens = 0.4f;
    mAccelXDead = 0.1f;
    mAccelYDead = 0.05f;
    mTouchJoystickSensitivity = 0.66f;
}

void Profile::SetName(const std::string& name) {
    mName = name;
    // Naming a profile is also what marks it as in use; DeleteProfile clears the mark again.
    mUsed = true;
}

void Profile::DeleteProfile() {
    // Only the mark and the name change. Stars, currencies and owned items stay in the record, so
    // a name given later brings them back into use.
    mUsed = false;
    mName = "New Profile";
}

// ---- scrambling ----

std::string Profile::Scramble(std::string_view text) {
    // The leading ASCII run (all of a JSON text without other characters) in place.
    std::string out(text);
    size_t i = 0;
    // XOR with the same key undoes itself, and for bytes below 0x80 the result stays below 0x80.
    // Each byte thus remains one valid character and the length does not change.
    for (; i < out.size() && static_cast<unsigned char>(out[i]) < 0x80; ++i)
        out[i] = static_cast<char>(out[i] ^ SCRAMBLE_KEY);
    if (i == out.size()) return out;
    // Keeps the finished ASCII part and appends the rest anew, because other characters can change
    // their bytes and are handled as code points.
    out.resize(i);
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {  // one unit, and SCRAMBLE_KEY keeps it below 0x80
            out += static_cast<char>(b ^ SCRAMBLE_KEY);
            ++i;
            continue;
        }
        // Invalid bytes come back as U+FFFD, so scrambling twice restores the text only when it
        // was valid UTF-8.
        const char32_t cp = DecodeUtf8(text, i);
        if (cp < 0x10000) {
            EncodeUtf8(cp ^ SCRAMBLE_KEY, out);  // a non-surrogate unit stays a non-surrogate
        } else {
            // The two surrogates of the pair, each scrambled, still form a pair.
            const char32_t v = cp - 0x10000;
            const char32_t hi = (0xD800 + (v >> 10)) ^ SCRAMBLE_KEY;
            const char32_t lo = (0xDC00 + (v & 0x3FF)) ^ SCRAMBLE_KEY;
            // Joins the two halves into one code point, since UTF-8 does not allow surrogates to
            // be encoded singly.
            EncodeUtf8(0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00), out);
        }
    }
    return out;
}
