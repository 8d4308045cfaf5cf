/*
 * Loads, resets and saves the player's profile, applies its settings to the running game and
 * grants what the purchasables catalogue gives. Loading fills the one profile record made with the
 * controller, then grants the owned items, runs the unlock tree over the list they joined, selects
 * the last aircraft and applies the settings. Downloaded catalogues take another path: checked,
 * cached on disk, then swapped into the held list pointers, which lookups prefer to the loaded
 * instances. Grants change only the record in memory and reach the disk with the next SaveProfile.
 */
#include "game/GameLogic.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <string_view>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "framework/audio/MixerChannelManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/WaterGrid.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "game/services/GameServices.hpp"

using engine::Log;

namespace {
engine::Ref<GameLogic> gInstance;  // the running controller
}

// The profile exists from construction on, so GetProfile can dereference it even before
// LoadProfile has run. Constructor and destructor are defined here because the header only
// declares Profile, and unique_ptr needs the full type to destroy it.
GameLogic::GameLogic() : mProfile(std::make_unique<Profile>()) {}
GameLogic::~GameLogic() = default;

GameLogic* GameLogic::Instance() {
    if (GameLogic* known = gInstance.Get()) return known;
    // Covers calls made before Awake has registered the controller; the one found is kept, so
    // later calls skip the search.
    if (GameLogic* found = engine::FindInLiveScenes<GameLogic>()) {
        gInstance = found;
        return found;
    }
    return nullptr;
}

Profile& GameLogic::GetProfile() {
    return *mProfile;
}

void GameLogic::Awake() {
    gInstance = this;
}

void GameLogic::OnDestroy() {
    // A controller that registered itself after this one keeps its place.
    if (gInstance.Get() == this) gInstance.Reset();
}

void GameLogic::LoadProfile() {
    Profile& profile = *mProfile;
    const std::string main = GetSavePath() + ProfileFiles::PROFILE_FILE;
    SelectLastAircraft();
    Log::Debug("Loading from: " + main);

    const ProfileFiles::LoadOutcome loaded = ProfileFiles::LoadProfile(profile);

    // Must come before the unlock tree, which walks only records already in the owned list.
    GivePlayerOwnedItems();
    GivePlayerUnlocks();

    // The zeros go into the profile itself, so the next save stores them in place of the player's
    // choice.
    if (!EnoughMemForTrees()) {
        profile.mTreeDensity = 0;
        profile.mTreeRange = 0;
    }
    // Repeated because the selection made before the load used the mLastAircraft held at that
    // time, not the one read from the file.
    SelectLastAircraft();

    if (MixerChannelManager* mixer = mMixChanManager.Get()) {
        mixer->SetChannelVolume(MixerChannelManager::MASTER, profile.mMasterVolume);
        mixer->SetChannelVolume(MixerChannelManager::MUSIC, profile.mMusicVolume);
        mixer->SetChannelVolume(MixerChannelManager::WORLD, profile.mEffectsVolume);
        mixer->SetChannelVolume(MixerChannelManager::UI, profile.mUiVolume);
        mixer->SetChannelVolume(MixerChannelManager::ENGINE, profile.mEngineVolume);
        mixer->SetChannelVolume(MixerChannelManager::VOICE_OVER, profile.mUiVolume);
    }
    if (AircraftControllerAccelerometer* tilt = mPlayerControllerAccelerometer.Get()) {
        tilt->SetEnabled(!profile.mIsUsingJoystick);
        tilt->SetSensitivity(profile.mAccelXSens, profile.mAccelYSens);
        tilt->SetDeadZone(profile.mAccelXDead, profile.mAccelYDead);
    }
    engine::Device::SetTargetFrameRate(profile.mLimitFrameRate ? 30 : 60);

    const std::string version = engine::Device::AppVersion();
    // The flag is only raised here, never lowered, so it stays set until ClearNeedProfileSync even
    // if the profile is loaded again.
    if (version != profile.mLastRunVersion) mNeedsProfileSync = true;
    profile.mLastRunVersion = version;

    // Languages outside the table leave the language in force.
    const auto& languages = engine::Localization::Languages();
    const auto language = static_cast<size_t>(profile.mLanguage);
    if (profile.mLanguage >= 0 && language < languages.size())
        engine::Localization::SetLanguage(languages[language].name);

    WaterGrid::gUseHDWater = profile.mHdWater;

    // When the profile came from any other source, the backup is left as it is.
    if (loaded.source == ProfileFiles::Source::MAIN) ProfileFiles::RefreshBackup();
}

void GameLogic::SaveProfile(bool pushToServer) {
    Profile& profile = *mProfile;
    // Raised before the write so that the file and the push carry the new number. The counter
    // stops at the largest int32_t, since signed overflow is undefined.
    if (profile.mVersion < std::numeric_limits<int32_t>::max()) profile.mVersion += 1;
    // An aircraft that is selected but not owned is not recorded, so the next load returns to the
    // earlier mLastAircraft.
    if (mCurAircraftInfo && profile.HasPurchasable(CurrentAircraftUuid()))
        profile.mLastAircraft = CurrentAircraftUuid();
    const std::string main = GetSavePath() + ProfileFiles::PROFILE_FILE;
    Log::Debug("Saving to: " + main);
    // Without a save folder the write is not attempted. A failure is only flagged and logged: the
    // raised counter stays, and a requested push still goes out.
    mProfileSaveFailed = !(ProfileFiles::EnsureSaveFolder() && profile.SaveToJsonFile(main, true));
    if (mProfileSaveFailed) Log::Error("GameLogic: the profile could not be written to " + main);
    if (pushToServer) PushProfile();
}

void GameLogic::ClearProfile() {
    *mProfile = Profile();  // the same record, so references held by screens stay valid
    // Granted before the save so that the file and the push already hold these items; the message
    // goes out last, when the new record is complete.
    GivePlayerOwnedItems();
    SaveProfile(true);
    MsgProfileChanged::Send();
}

std::string GameLogic::GetSavePath() {
    std::string path = ProfileFiles::SaveFolder();
    Log::Debug("Save path: " + path);
    return path;
}

std::string GameLogic::GetAndroidContextInternalFilesDir() {
    return "";
}

void GameLogic::FirstTimeSetup() {
    ProfileFiles::EnsureSaveFolder();
}

std::optional<std::string> GameLogic::LoadDatabaseFromFile(const std::string& name) {
    // The app version is part of the file name, so a cache written by another version is not
    // picked up.
    return ProfileFiles::ReadScrambled(GetSavePath() + ProfileFiles::VersionedName(name));
}

bool GameLogic::SaveDatabaseToFile(const std::string& json, const std::string& name) {
    return ProfileFiles::WriteScrambled(GetSavePath() + ProfileFiles::VersionedName(name), json);
}

namespace {

// A downloaded catalogue: checked, then cached under name and swapped into the list; a text that
// does not check is neither cached nor applied. True when the list took the new records.
template <typename List>
bool ReceiveDatabase(const std::string& json, const char* name, List*& held) {
    std::string error;
    if (!List::Validate(json, &error)) {
        Log::Error(std::string("GameLogic: the downloaded ") + std::string(List::CATALOGUE_NAME) +
                   " catalogue is not used (" + error + "); the catalogue in force stays");
        return false;
    }
    GameLogic::SaveDatabaseToFile(json, name);
    List* list = List::CreateFromJson(json);
    if (!list) return false;
    held = list;
    return true;
}

// The text as an unsigned number, white space around it allowed; none otherwise.
std::optional<uint32_t> ParseLink(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values, which bytes beyond
    // ASCII can give.
    const auto notSpace = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    // The base of the reverse iterator is one past the last character that is not a space. For
    // text of spaces only, first is the end and last the beginning, so the next test catches it,
    // as it does empty text.
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    if (first >= last) return std::nullopt;
    uint32_t value = 0;
    // Built from the last character because last may be the end iterator, which must not be
    // dereferenced.
    const char* end = &*(last - 1) + 1;
    const auto [ptr, ec] = std::from_chars(&*first, end, value);
    // The whole text must be used: " 42 " gives 42, while "42a" stops early, "-5" does not parse
    // and 4294967296 is out of range, so all three give none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void GameLogic::OnReceivePurchaseableDatabase(const std::string& json) {
    // The new catalogue may mark further items as owned, so they are granted at once; the unlock
    // tree is not run and nothing is saved.
    if (ReceiveDatabase(json, "Purchasable.json", mPurchaseableInfoList)) GivePlayerOwnedItems();
}

void GameLogic::OnReceiveAircraftDatabase(const std::string& json) {
    ReceiveDatabase(json, "Aircraft.json", mAircraftInfoList);
}

void GameLogic::OnReceiveMissionsDatabase(const std::string& json) {
    ReceiveDatabase(json, "Missions.json", mMissionInfoList);
}

// ---- owned items and the unlock tree ----

PurchasablesInfoList* GameLogic::Purchasables() const {
    return mPurchaseableInfoList ? mPurchaseableInfoList : PurchasablesInfoList::Instance();
}

void GameLogic::IncGold(int32_t gold) {
    mProfile->IncGold(gold);
    if (GameServices* services = GameServices::Instance()) services->StoreBuyGold(gold);
}

void GameLogic::GivePlayerOwnedItems() {
    const PurchasablesInfoList* list = Purchasables();
    if (!list) {
        Log::Warning("GameLogic: no purchasables catalogue; no items granted");
        return;
    }
    for (const PurchasablesInfo& item : list->Items())
        if (item.mOwned) mProfile->AddPurchasable(item.mUUID, true);
}

void GameLogic::GivePlayerUnlocks() {
    const PurchasablesInfoList* list = Purchasables();
    if (!list) return;
    // By index: the list grows while the tree runs, and the new records are visited too.
    for (size_t i = 0; i < mProfile->mOwnedUUID.size(); ++i) {
        // The uuid is copied, not referenced, because UnlockItems can add to the list and move its
        // storage.
        const uint32_t uuid = mProfile->mOwnedUUID[i].uuid;
        if (const PurchasablesInfo* item = list->FindItemByUuid(uuid)) UnlockItems(*item);
    }
}

// Every uuid walked by the tree, true while its own walk runs.
struct GameLogic::UnlockWalk {
    std::map<uint32_t, bool> visited;
};

void GameLogic::UnlockItems(const PurchasablesInfo& item) {
    UnlockWalk walk;
    UnlockItems(item, walk);
}

void GameLogic::UnlockItems(const PurchasablesInfo& item, UnlockWalk& walk) {
    const PurchasablesInfoList* list = Purchasables();
    if (!list) return;
    // A uuid is absent before its walk, true during it and false after it. If A links to B and B
    // back to A, the second visit to A finds true and is logged. If B and C both link to D, the
    // second visit to D finds false and returns silently.
    const auto [seen, first] = walk.visited.try_emplace(item.mUUID, true);
    if (!first) {
        if (seen->second)
            Log::Warning("GameLogic: item " + std::to_string(item.mUUID) +
                         " links back to itself through its child items; the link is skipped");
        return;
    }
    Profile& profile = *mProfile;
    // Tested before the item joins the list below, or its awards would never be paid. Owned items
    // are walked again on each load, and this keeps them from being paid again.
    if (!profile.HasPurchasable(item.mUUID)) {
        IncGold(item.mAwardGold);
        profile.IncSilver(item.mAwardSilver);
        profile.IncDrops(item.mAwardDrops);
    }
    std::string_view links = item.mChildUuids;
    while (!links.empty()) {
        const size_t comma = links.find(',');
        const std::optional<uint32_t> link = ParseLink(links.substr(0, comma));
        // The test for no comma ends the loop: npos + 1 wraps to 0, which would yield the same
        // text again without end.
        links = comma == std::string_view::npos ? std::string_view() : links.substr(comma + 1);
        if (!link) continue;
        // Numbers up to 999 name a category, larger ones a single item. With "13001000, 12" the
        // item 13001000 is walked first, then the items of category 12.
        if (*link > 999) {
            if (const PurchasablesInfo* child = list->FindItemByUuid(*link)) UnlockItems(*child, walk);
        } else {
            for (const PurchasablesInfo* child : list->FindItemsByCat(static_cast<int>(*link)))
                if (child != &item) UnlockItems(*child, walk);
        }
    }
    if (!item.mConsumable) profile.AddPurchasable(item.mUUID, true);
    walk.visited[item.mUUID] = false;  // walked
}

void GameLogic::SelectLastAircraft() {
    const AircraftInfoList* list = mAircraftInfoList ? mAircraftInfoList : AircraftInfoList::Instance();
    mCurAircraftInfo = list ? list->GetItemFromUuid(mProfile->mLastAircraft) : nullptr;
}

uint32_t GameLogic::CurrentAircraftUuid() const {
    return mCurAircraftInfo ? mCurAircraftInfo->mUUID : 0;
}

std::string GameLogic::Scramble(const std::string& text) {
    return Profile::Scramble(text);
}

std::optional<std::vector<uint8_t>> GameLogic::LoadFileToBytes(const std::string& name) {
    return ProfileFiles::ReadBytes(GetSavePath() + name);
}

bool GameLogic::EnoughMemForHD() {
    // The limit itself does not pass: exactly 700 MB gives false. The other two gates compare the
    // same way.
    return engine::Device::SystemMemoryMB() > 700;
}
bool GameLogic::EnoughMemForAds() {
    return engine::Device::SystemMemoryMB() > 700;
}
bool GameLogic::EnoughMemForTrees() {
    return engine::Device::SystemMemoryMB() > 1600;
}

// The spawn and start-up blocks register their own fields through the two calls, so a new editor
// link belongs with its block.
ENGINE_REGISTER_COMPONENT(GameLogic) {
    type.ENGINE_FIELD(mMixChanManager).ENGINE_FIELD(mPlayerControllerAccelerometer);
    GameLogic::DescribeSpawnCameraFields(type);
    GameLogic::DescribeStartupFields(type);
}
