/*
 * Fills mission records from JSON and answers lookups over the loaded list. ReadItems hands the
 * array to the shared reader for enabled elements, MissionInfo::Read maps one element's keys to
 * fields, and the lookups then scan mItems from front to back. Missions are handed out as pointers
 * into mItems, so they stay valid only while that list is neither changed nor destroyed.
 */
#include "game/catalogue/MissionInfoList.hpp"

#include <array>

namespace {

// The keys of star k (1..5): "s<k>name" (five languages), "s<k>pri" and "s<k>sec".
struct StarKeys {
    std::string name;        // "s1name"
    std::string initial;     // "s1pri"
    std::string subsequent;  // "s1sec"
};

const std::array<StarKeys, MissionInfo::NUM_STARS>& AllStarKeys() {
    // Built once, on the first call, and shared by later reads, so the key strings are not put
    // together again for each mission. Index 0 holds s1name, s1pri and s1sec; index 4 holds
    // s5name, s5pri and s5sec.
    static const std::array<StarKeys, MissionInfo::NUM_STARS> keys = [] {
        std::array<StarKeys, MissionInfo::NUM_STARS> k;
        for (int i = 0; i < MissionInfo::NUM_STARS; ++i) {
            const std::string prefix = "s" + std::to_string(i + 1);
            k[static_cast<size_t>(i)] = {prefix + "name", prefix + "pri", prefix + "sec"};
        }
        return k;
    }();
    return keys;
}

}  // namespace

void MissionInfo::Read(CatalogueRecordReader& r) {
    mEnabled = true;  // only enabled elements are read
    r("uuid", mUUID);
    r.ReadLanguages("name", "", mName, mNameF, mNameI, mNameG, mNameS);
    r.ReadLanguages("description", "", mDescription, mDescriptionF, mDescriptionI, mDescriptionG,
                    mDescriptionS);
    r("starreq", mStarReq);
    r("purchasableuuid", mPurchasableUuid);
    r("unlockableuuid", mUnlockableUuid);
    r("startpoint", mStartPoint);
    r("bundle", mBundle);
    r("version", mVersion);
    r("scene0", mScene0);
    r("scene1", mScene1);
    r("scene2", mScene2);
    r("missionhd", mMissionHD);
    r("worldhd", mWorldHD);
    r.ReadLanguages("regionname", "", mRegionName, mRegionNameF, mRegionNameI, mRegionNameG, mRegionNameS);
    r("reg", mRegion);
    r("seq", mSeq);
    r("spritesheet", mSpriteSheet);
    const auto& starKeys = AllStarKeys();
    for (size_t i = 0; i < starKeys.size(); ++i) {
        StarInfo& star = mStarInfo[i];
        r.ReadLanguages(starKeys[i].name, "", star.mName, star.mNameF, star.mNameI, star.mNameG, star.mNameS);
        r(starKeys[i].initial, star.mSilverInitial);
        r(starKeys[i].subsequent, star.mSilverSubsequent);
    }
    r("gold", mGold);
    // Must come after the read of "bundle", since the suffix goes onto the name just read: "abc"
    // becomes "abc_android". An empty name stays empty, so a mission without a bundle can still be
    // told by empty(). Read expects a fresh record, because a name kept from an earlier Read would
    // get the suffix twice.
    if (!mBundle.empty()) mBundle += "_android";
    r("type", mType);
    r.ReadIntList("catreq", mCatReq);
}

bool MissionInfoList::ReadItems(const engine::Json& array, std::vector<MissionInfo>& out,
                                std::string& error) {
    return catalogue_detail::ReadEnabledItems(array, out, error);
}

const MissionInfo* MissionInfoList::FindMissionInfoByUuid(std::string_view uuid) const {
    for (const MissionInfo& item : mItems) {
        if (item.mUUID == uuid) return &item;
    }
    return nullptr;
}

const MissionInfo* MissionInfoList::FindMissionInfoByRegion(int region, int mission) const {
    for (const MissionInfo& item : mItems) {
        // Both numbers must match, as a sequence number alone can occur in several regions.
        if (item.mRegion == region && item.mSeq == mission) return &item;
    }
    return nullptr;
}

std::vector<const MissionInfo*> MissionInfoList::GetScrambleMissions() const {
    std::vector<const MissionInfo*> found;
    for (const MissionInfo& item : mItems) {
        if (item.mType == MissionInfo::SCRAMBLE) found.push_back(&item);
    }
    return found;
}

const MissionInfo* MissionInfoList::GetScrambleMission(int seqId) const {
    for (const MissionInfo& item : mItems) {
        if (item.mType == MissionInfo::SCRAMBLE && item.mSeq == seqId) return &item;
    }
    return nullptr;
}

int MissionInfoList::GetNumScrambleMissions() const {
    int count = 0;
    for (const MissionInfo& item : mItems) {
        // Same test as in GetScrambleMissions, so the count equals the size of that list.
        if (item.mType == MissionInfo::SCRAMBLE) ++count;
    }
    return count;
}

const MissionInfo* MissionInfoList::GetFreeFlightMission() const {
    for (const MissionInfo& item : mItems) {
        if (item.mType == MissionInfo::FREEFLIGHT) return &item;
    }
    return nullptr;
}
