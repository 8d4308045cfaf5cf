// The controller's cloud copy of the profile: one saved game of the platform's game service,
// signed in at start, pulled after sign-in and written on every save with push while signed in.
//
// Busy flags: a push or a pull is under way from its open until its commit or read has finished,
// failed opens and reads included, so a failure never leaves a flag set and later saves still reach
// the slot. A push asked for while one runs (or while a pull runs) is skipped; the pull ends with a
// save with push of its own. A pull asked for while a push runs waits for it and then starts.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/platform/GameService.hpp"
#include "engine/platform/LocalClock.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileCheck.hpp"
#include "game/services/CustomerServiceGrants.hpp"

using engine::Log;
using engine::SavedGameRequestStatus;

namespace {

// The saved game's bytes read back as text: a byte beyond ASCII reads as '?'.
std::string AsciiText(const std::vector<uint8_t>& data) {
    std::string text;
    text.reserve(data.size());
    // One byte gives one character, so a two-byte character would read as two question marks.
    // Copies written by CloudBytes are pure ASCII and come through unchanged.
    for (uint8_t b : data)
        text.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    return text;
}

// The save counter of a copy, when it reads as a profile.
bool CopyVersion(const std::string& text, int32_t& version) {
    if (text.empty()) return false;
    // Parsing goes into a throwaway Profile, so a damaged copy cannot disturb the live one;
    // version is written only on success.
    Profile copy;
    if (!copy.FromJsonString(text)) return false;
    version = copy.mVersion;
    return true;
}

std::string StatusText(SavedGameRequestStatus status) {
    return engine::SavedGameStatusName(status);
}

// The next code point of UTF-8 text at i (advanced past it); false for a malformed sequence
// (i then moves one byte on).
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1Fu;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0Fu;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07u;
        len = 4;
    } else {
        ++i;
        return false;
    }
    // The length is checked before any continuation byte is read, so a sequence cut off by the end
    // of the text is rejected without reading past it.
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Moving on by one byte rather than by len saves a good character behind a broken lead
            // byte: for C3 41 the C3 fails, and the next call reads 41 as A.
            ++i;
            return false;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead byte leaves 3, and 3 << 6
        // joined with 0x29 gives 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Indexed by sequence length, the table holds the smallest code point that needs that many
    // bytes. It catches overlong forms such as C0 80, which decodes to 0 where two bytes require
    // at least 0x80. Encoded surrogates are refused as well.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

// The unit must fit in 16 bits, since higher ones are masked away; 0xE9 gives the digits 00e9. The
// array has no terminating zero, so its length is given explicitly.
void AppendEscape(std::vector<uint8_t>& out, uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escape[6] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.insert(out.end(), escape, escape + 6);
}

}  // namespace

// Produces the bytes that OnOpenCloudDataForSave commits. Each byte rejected as malformed becomes
// one question mark, so bad text does not stop a save.
std::vector<uint8_t> GameLogic::CloudBytes(const std::string& profileJson) {
    // Characters beyond ASCII only occur inside the JSON texts, where an escape reads back as the
    // same character, so the copy stays ASCII and loses nothing.
    std::vector<uint8_t> out;
    out.reserve(profileJson.size());
    size_t i = 0;
    while (i < profileJson.size()) {
        uint32_t cp = 0;
        if (!NextCodePoint(profileJson, i, cp)) {
            out.push_back('?');
        } else if (cp < 0x80) {
            out.push_back(static_cast<uint8_t>(cp));
        } else if (cp < 0x10000) {
            AppendEscape(out, cp);
        } else {
            // An escape holds 16 bits, so a larger code point is split into a surrogate pair. For
            // U+1F600, v is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00.
            const uint32_t v = cp - 0x10000;
            AppendEscape(out, 0xD800 + (v >> 10));
            AppendEscape(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

// Size is judged first, then whether the copies read, then the save counter. A base copy that is
// too short loses even if the unmerged one is short as well.
GameLogic::CloudChoice GameLogic::ChooseCloudCopy(const std::vector<uint8_t>& baseData,
                                                  const std::vector<uint8_t>& unmergedData) {
    if (baseData.size() < CLOUD_MIN_COPY_BYTES) return CloudChoice::UNMERGED;
    if (unmergedData.size() < CLOUD_MIN_COPY_BYTES) return CloudChoice::BASE;
    const std::string baseText = AsciiText(baseData);
    const std::string unmergedText = AsciiText(unmergedData);
    if (baseText.empty()) return CloudChoice::UNMERGED;
    if (unmergedText.empty()) return CloudChoice::BASE;
    int32_t baseVersion = 0;
    int32_t unmergedVersion = 0;
    const bool baseReads = CopyVersion(baseText, baseVersion);
    const bool unmergedReads = CopyVersion(unmergedText, unmergedVersion);
    if (!baseReads || !unmergedReads) {
        Log::Error(std::string("GameLogic: a conflicting cloud copy does not read as a profile (") +
                   (baseReads ? "the unmerged copy" : "the base copy") + "); the other copy is kept");
        // A copy that reads beats one that does not; when neither reads, the base is taken.
        return baseReads || !unmergedReads ? CloudChoice::BASE : CloudChoice::UNMERGED;
    }
    Log::Debug("Cloud conflict: base version " + std::to_string(baseVersion) + ", unmerged version " +
               std::to_string(unmergedVersion));
    // Equal counters keep the base: 12 against 12 gives BASE, 12 against 13 gives UNMERGED.
    return baseVersion >= unmergedVersion ? CloudChoice::BASE : CloudChoice::UNMERGED;
}

void GameLogic::GpsConnect(CloudCallback callback) {
    mGpsConnectCallback = std::move(callback);
    Log::Debug("GpsConnect");
    engine::GameService& service = engine::GameService::Instance();
    service.Configure({true});
    service.SetDebugLog(true);
    service.Activate();
    // The answer may come after this object is gone, so the callback goes through a Ref and does
    // nothing when that yields null.
    engine::Ref<GameLogic> self(this);
    service.Authenticate([self](bool ok) {
        GameLogic* logic = self.Get();
        if (!logic) return;
        engine::SavedGameClient* client = ok ? engine::GameService::Instance().SavedGame() : nullptr;
        if (client) {
            logic->mGpsGameClient = client;
            Log::Info("GPS: Logged in successfully");
            logic->mCloudAuthenticated = true;
            // The pull starts before the connect callback runs, so a true result there means
            // signed in, not that the cloud profile has been taken over.
            logic->GpsPullSave();
        } else {
            Log::Warning("GPS: Log in failed");
            logic->mCloudAuthenticated = false;
        }
        if (CloudCallback done = logic->mGpsConnectCallback) done(logic->mCloudAuthenticated);
    });
}

void GameLogic::GpsPullSave(CloudCallback callback) {
    if (!mGpsGameClient) {
        Log::Warning("No Gps Client");
        return;
    }
    if (mGpsPullingData) {
        // One pull serves every caller that asked while it runs.
        if (callback) {
            CloudCallback earlier = std::move(mGpsPullSaveCallback);
            // Callbacks are chained in the order of asking: with callers A, B and C, the last
            // wrapper first runs the one for A and B, then C. The first caller may have passed
            // none, hence the test on earlier.
            mGpsPullSaveCallback = [earlier = std::move(earlier), callback = std::move(callback)](bool ok) {
                if (earlier) earlier(ok);
                callback(ok);
            };
        }
        Log::Debug("Gps: PullSave already under way");
        return;
    }
    mGpsPullSaveCallback = std::move(callback);
    // Raised before the check for a running push, so that no further push can slip in while this
    // pull waits. FinishCloudPush then starts the waiting pull.
    mGpsPullingData = true;
    if (mGpsPushingData) {
        Log::Debug("Gps: PullSave waits for the running push");
        mGpsPullAfterPush = true;
        return;
    }
    StartCloudPull();
}

// Shared by pull and push: conflicts are settled the same way for both, and onOpen decides what
// follows the open. mGpsGameClient must not be null here, which the callers check first.
void GameLogic::OpenCloudSlot(OnCloudSlotOpen onOpen) {
    engine::Ref<GameLogic> self(this);
    mGpsGameClient->OpenWithManualConflictResolution(
        CLOUD_SLOT, engine::DataSource::ReadCacheOrNetwork, true,
        [self](engine::ConflictResolver resolver, const engine::SavedGameMetadata& base,
               const std::vector<uint8_t>& baseData, const engine::SavedGameMetadata& unmerged,
               const std::vector<uint8_t>& unmergedData) {
            if (GameLogic* logic = self.Get())
                logic->OnOpenCloudDataConflict(std::move(resolver), base, baseData, unmerged, unmergedData);
        },
        [self, onOpen](SavedGameRequestStatus status, const engine::SavedGameMetadata& meta) {
            if (GameLogic* logic = self.Get()) (logic->*onOpen)(status, meta);
        });
}

void GameLogic::StartCloudPull() {
    Log::Debug("Gps: PullSave");
    OpenCloudSlot(&GameLogic::OnOpenCloudDataComplete);
}

void GameLogic::OnOpenCloudDataConflict(engine::ConflictResolver resolver,
                                        const engine::SavedGameMetadata& baseMeta,
                                        const std::vector<uint8_t>& baseData,
                                        const engine::SavedGameMetadata& unmergedMeta,
                                        const std::vector<uint8_t>& unmergedData) {
    const CloudChoice choice = ChooseCloudCopy(baseData, unmergedData);
    Log::Info(std::string("GameLogic: cloud conflict settled with the ") +
              (choice == CloudChoice::BASE ? "base" : "unmerged") + " copy");
    // Only the copy is chosen here; the busy flags stay as they are until the open reports to its
    // completion callback.
    resolver.ChooseMetadata(choice == CloudChoice::BASE ? baseMeta : unmergedMeta);
}

void GameLogic::OnOpenCloudDataComplete(SavedGameRequestStatus status,
                                        const engine::SavedGameMetadata& meta) {
    if (status != SavedGameRequestStatus::Success || !mGpsGameClient) {
        Log::Warning("Cloud data not available. " + StatusText(status));
        FinishCloudPull(false);
        return;
    }
    engine::Ref<GameLogic> self(this);
    mGpsGameClient->ReadBinaryData(
        meta, [self](SavedGameRequestStatus readStatus, const std::vector<uint8_t>& data) {
            if (GameLogic* logic = self.Get()) logic->OnReadBinaryFromCloud(readStatus, data);
        });
}

void GameLogic::OnReadBinaryFromCloud(SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
    if (status != SavedGameRequestStatus::Success) {
        Log::Warning("on read failure: " + StatusText(status));
        FinishCloudPull(false);
        return;
    }
    // An empty slot is a success with nothing to take over: the local profile stays, and neither a
    // change message nor a save follows.
    if (data.empty()) {
        Log::Info("No Binary data from cloud data. ");
        FinishCloudPull(true);
        return;
    }
    const std::string text = AsciiText(data);
    int32_t cloudVersion = 0;
    bool ok = true;
    if (!CopyVersion(text, cloudVersion)) {
        // The local profile stays and its save below replaces the damaged copy.
        Log::Error("GameLogic: the cloud copy does not read as a profile; the local profile stays");
        ok = false;
    } else if (mProfile->mVersion < cloudVersion) {
        // Only a strictly higher counter gets here: cloud 9 replaces local 7, while 7 against 7
        // keeps the local profile.
        Log::Info("GameLogic: the cloud profile (version " + std::to_string(cloudVersion) +
                  ") replaces version " + std::to_string(mProfile->mVersion));
        if (!ProfileCheck::ReplaceChecked(*mProfile, text, CustomerServiceGrants::KnownCatalogueItem()))
            ok = false;
    } else {
        Log::Info("GameLogic: the local profile (version " + std::to_string(mProfile->mVersion) +
                  ") stays over the cloud's " + std::to_string(cloudVersion));
    }
    mGpsPullingData = false;  // so the save below reaches the slot
    // The message and the save follow a damaged copy or a failed replacement too. The ok passed on
    // below describes the pull alone, not the push that the save may start.
    MsgProfileChanged::Send();
    SaveProfile(true);
    FinishCloudPull(ok);
}

void GameLogic::FinishCloudPull(bool ok) {
    mGpsPullingData = false;
    // The callback is taken out and the flag lowered before the call, so the callback can ask for
    // another pull without that request's own callback being lost.
    CloudCallback done = std::move(mGpsPullSaveCallback);
    mGpsPullSaveCallback = nullptr;
    if (done) done(ok);
}

void GameLogic::CloudPushSave(CloudCallback callback) {
    if (mCloudAuthenticated) GpsPushSave(std::move(callback));
}

void GameLogic::GpsPushSave(CloudCallback callback) {
    if (mGpsPushingData || mGpsPullingData) {
        Log::Debug("Gps: PushSave skipped; a push or pull is under way");
        return;
    }
    if (!mGpsGameClient) {
        Log::Warning("No Gps Client");
        return;
    }
    // Raised before the open: if the answer came at once, FinishCloudPush would lower the flag
    // first, and raising it afterwards would leave it stuck.
    mGpsPushingData = true;
    mGpsPushCallback = std::move(callback);
    Log::Debug("Gps: PushSave");
    OpenCloudSlot(&GameLogic::OnOpenCloudDataForSave);
}

void GameLogic::OnOpenCloudDataForSave(SavedGameRequestStatus status, const engine::SavedGameMetadata& meta) {
    if (status != SavedGameRequestStatus::Success || !mGpsGameClient) {
        Log::Warning("Cloud data not available. " + StatusText(status));
        FinishCloudPush(false);
        return;
    }
    engine::SavedGameMetadataUpdate update;
    update.setPlayedTime = true;
    // The save counter travels as minutes of played time, so version 42 is stored as 42 minutes; a
    // negative counter is clamped to 0.
    update.playedTime = std::chrono::minutes{std::max(0, mProfile->mVersion)};
    update.setDescription = true;
    const engine::LocalDateTime now = engine::DeviceClock::Zone().ToLocal(
        std::chrono::time_point_cast<std::chrono::milliseconds>(GetDeviceTime()));
    update.description = "Saved at: " + Profile::FormatDateTime(Profile::DateTime{
                                            now.year, now.month, now.day, now.hour, now.minute, now.second});
    engine::Ref<GameLogic> self(this);
    // The profile is turned into text here, after the open, so changes made since the push was
    // asked for are included.
    mGpsGameClient->CommitUpdate(
        meta, update, CloudBytes(mProfile->ToJsonString()),
        [self](SavedGameRequestStatus commitStatus, const engine::SavedGameMetadata& written) {
            if (GameLogic* logic = self.Get()) logic->OnSaveCloudDataResult(commitStatus, written);
        });
}

void GameLogic::OnSaveCloudDataResult(SavedGameRequestStatus status, const engine::SavedGameMetadata&) {
    Log::Debug("OnSaveCloudDataResult " + StatusText(status));
    FinishCloudPush(status == SavedGameRequestStatus::Success);
}

void GameLogic::FinishCloudPush(bool ok) {
    mGpsPushingData = false;
    // Taken out first, because a waiting pull may finish at once and start a push that stores its
    // own callback in the same member.
    CloudCallback done = std::move(mGpsPushCallback);
    mGpsPushCallback = nullptr;
    if (mGpsPullAfterPush) {
        mGpsPullAfterPush = false;
        // With no client left the waiting pull ends as failed, so its callers get an answer and
        // mGpsPullingData is lowered.
        if (mGpsGameClient)
            StartCloudPull();
        else
            FinishCloudPull(false);
    }
    if (done) done(ok);
}
