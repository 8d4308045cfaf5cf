#pragma once
// GameServices: the game's one client of the backend service, a component of the main scene. It
// authenticates the device, pushes and pulls the player profile, fetches newer catalogues keyed by
// the app version, checks and acknowledges customer-service grants, runs the referral requests and
// sends the analytics events. Every request goes through the backend SDK (engine::BackendSdk); its
// answer arrives later on the main thread and ends in exactly one outcome: one RESPONSE code to
// every subscriber of mMessageHandler, or, for the referral requests, one game message.
//
// Every answer that the game adopts is checked first (value kinds, ranges, array sizes): an answer
// that fails the checks is logged and counts as a failure, so it changes nothing. Identifiers (the
// backend user id, the device id) and whole answer texts are logged at debug level only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/json/Json.hpp"

namespace engine {
struct BackendRequest;
struct BackendResponse;
}  // namespace engine
class GSDownloadable;

// A device-authentication request whose device id the caller chooses (no caller): SetId replaces
// the "deviceId" value of its data.
class ExtendedDeviceAuthentication {
public:
    static constexpr const char* KIND = "DeviceAuthenticationRequest";  // the request kind
    void SetId(const std::string& id);
    engine::Json mData = engine::Json::Object();  // the request's data
};

class GameServices : public engine::Component {
public:
    // Outcome codes: the first argument of every subscriber call.
    enum RESPONSE : int32_t {
        RESPONSE_NULL = 0,              // never sent
        AUTH_SUCCESS = 1,               // device authentication succeeded
        AUTH_USER_INVALID = 2,          // device authentication failed
        AUTH_PASS_INVALID = 3,          // never sent
        REG_SUCCESS = 4,                // account registration answered
        REG_FAILED = 5,                 // account registration failed
        LOGIN_SUCCESS = 6,              // name/password login answered
        LOGIN_FAILED = 7,               // name/password login failed
        STORE_PLAYER_SUCCESS = 8,       // profile push stored
        STORE_PLAYER_FAILED = 9,        // profile push failed
        PLAYER_QUERY_SUCCESS = 10,      // profile pull answered (record)
        PLAYER_QUERY_FAILED = 11,       // profile pull failed
        AIRCRAFTDB_QUERY_SUCCESS = 12,  // aircraft catalogue answered (record)
        AIRCRAFTDB_QUERY_FAILED = 13,   // aircraft catalogue failed
        MISSIONDB_QUERY_SUCCESS = 14,   // missions catalogue answered (record)
        MISSIONDB_QUERY_FAILED = 15,    // missions catalogue failed
        PURCHDB_QUERY_SUCCESS = 16,     // purchasables catalogue answered (record)
        PURCHDB_QUERY_FAILED = 17,      // purchasables catalogue failed
        ANALYTICS_SUCCESS = 18,         // an analytics event was accepted
        ANALYTICS_FAILED = 19,          // an analytics event failed
        NEW_SCORE_SUCCESS = 20,         // score submission answered
        NEW_SCORE_FAILED = 21,          // score submission failed
        GET_SCORES_SUCCESS = 22,        // leaderboard read answered
        GET_SCORES_FAILED = 23,         // leaderboard read failed
        RESERVED_24 = 24,               // never sent
        RESERVED_25 = 25,               // never sent
        ACHIEVEMENT_SUCCESS = 26,       // achievement award answered
        ACHIEVEMENT_FAILED = 27,        // achievement award failed; also an error answer to a
                                        // customer-service or referral request
        FB_LOGIN_SUCCESS = 28,          // never sent
        FB_LOGIN_FAILED = 29,           // never sent
        TIME_QUERY_SUCCESS = 30,        // server time answered (record)
        TIME_QUERY_FAILED = 31,         // server time failed
        CUSTOMER_SERVICE_NULL = 32,     // no grant pending
        CUSTOMER_SERVICE_AVAIL = 33,    // grants pending, their text in customerServiceJson
    };

    // The one shared result record: each successful answer overwrites its own fields and leaves
    // the others, so a subscriber takes what it needs during the call.
    struct GameServicesData {
        std::string profileJson;          // profile pull: the profile JSON text
        int32_t profileVersion = 0;       // profile pull: the stored version (kept when absent)
        std::string aircraftDbJson;       // aircraft catalogue as JSON text
        std::string purchaseDbJson;       // purchasables catalogue as JSON text
        std::string missionDbJson;        // missions catalogue as JSON text
        std::string customerServiceJson;  // pending grants as JSON text
        std::string fbAccessToken;        // never set
        int64_t serverDateTime = 0;       // server time from "dateTime"
        std::string deviceId;             // never set
        std::string jsonResponse;         // never set
        std::string json;                 // never set
    };

    // A subscriber: the outcome and the shared record (null where the code carries no data).
    using MessageHandler = std::function<void(RESPONSE response, const GameServicesData* data)>;

    // The multicast list of subscribers: every one receives every outcome, in subscription order.
    // A subscriber added during a delivery waits for the next one; one removed during a delivery
    // is skipped.
    class MessageHandlerList {
    public:
        // Adds a subscriber; the id removes it.
        int Add(MessageHandler handler);
        void Remove(int id);
        size_t Count() const { return mHandlers.size(); }
        void Invoke(RESPONSE response, const GameServicesData* data) const;

    private:
        std::vector<std::pair<int, MessageHandler>> mHandlers;  // in subscription order
        int mNextId = 1;                                        // id of the next subscriber
    };

    // Values of the referral messages when the backend did not answer usably (an error answer, or
    // an answer without a usable "valid"): the panel stops waiting and shows a problem.
    static constexpr int32_t REFER_SERVICE_ERROR = -3;
    // "REFER_GENCODE_RESPONSE" value of a code that could not be registered.
    static constexpr int32_t REFER_GENCODE_FAILED = -1;

    // Largest accepted answers: arrays longer than these are refused as hostile.
    static constexpr size_t MAX_CATALOGUE_RECORDS = 4096;  // records of one catalogue
    static constexpr size_t MAX_GRANTS = 64;               // customer-service grants of one batch
    static constexpr size_t MAX_ANSWER_TEXT = 4 << 20;     // bytes of one adopted text (4 MiB)

    // Seconds (real time) after which an unanswered device authentication no longer blocks a new
    // one; its late answer is then ignored.
    static constexpr double AUTH_TIMEOUT = 30.0;
    // Seconds (real time) a referral request may go unanswered before its panel is told of a
    // failure (the answer, should it still come, is handled as usual).
    static constexpr double REFERRAL_TIMEOUT = 20.0;

    // Settings (scene values, never written in code): store-page links, the placeholder code of
    // CheckReferralUsed.
    std::string appleId;            // store page of the app on one platform; nothing reads it
    std::string androidAppUrl;      // store page on the other platform; nothing reads it
    std::string mReferralUsedCode;  // four upper-case letters sent by CheckReferralUsed

    MessageHandlerList mMessageHandler;  // response subscribers
    GameServicesData mGsData;            // the shared result record
    std::string mDeviceId;               // backend user id from device authentication
    bool mInitialized = false;           // device authentication has succeeded (never goes back)
    std::string mFbName;                 // social-network user name; never set

    GameServices();
    ~GameServices() override;

    // The running client: the known instance, else the first one found in the live scenes.
    static GameServices* Instance();

    // ---- requests (all return at once; the answer comes later on the main thread) ----
    // Device authentication; a call while one is in flight sends nothing (its answer serves both).
    void DeviceAuthAsync();
    bool AuthInFlight() const { return mAuthInFlight; }
    void PushSaveDataAsync(const std::string& jsonData, int32_t version);
    void PullPlayerDataAsync();
    void PullPurchDataAsync();
    void PullAircraftDataAsync();
    void PullMissionDataAsync();
    void ServiceRequestCheck();
    void ServiceRequestAck();
    void RequestReferralCode(const std::string& code);
    void CheckReferralCode(const std::string& code);
    void CheckReferralUsed();
    void GetTimeAsync();
    void SubmitNewScore(int32_t score);
    void GetScores();
    void AchievementA();
    void CreateAccountAsync(const std::string& username, const std::string& password,
                            const std::string& displayName);
    void LoginAsync(const std::string& username, const std::string& password);

    // ---- social stubs ----
    void FbLoginAsync() {}
    void FbLogout() {}
    void FbGetNameAsync() {}
    void FbShareRankUpPost(int32_t) {}
    void FbShareMissionResults(const std::string&) {}
    void FbSharePost(const std::string&) {}
    bool FbIsLoggedIn() const { return false; }
    bool FbHasName() const { return !mFbName.empty(); }
    const std::string& FbGetName() const { return mFbName; }

    // ---- small services ----
    using DeviceTime = std::chrono::system_clock::time_point;
    // The device's date and time: the device clock (engine::DeviceClock), whose source is
    // injectable. The override installs a clock fixed at that instant (to the millisecond); the
    // clear puts the machine's clock back.
    static DeviceTime GetDeviceTime();
    static void OverrideDeviceTime(DeviceTime when);
    static void ClearDeviceTimeOverride();
    // Pushes the screen "MenuRateUs" on the menu stack.
    void ShowRateUs();
    // Send "RATE_RESPONSE" with R_DECLINED, R_ACCEPTED, R_LATER.
    void OnRateDeclined();
    void OnRateAccepted();
    void OnRateLater();
    bool IsInitialized() const { return mInitialized; }
    // Delivers an outcome to the subscribers when there are any.
    void SendResponse(RESPONSE response, const GameServicesData* data);
    void OnHideGame(bool) {}
    // The SDK's availability notice: authenticates when ready and not yet initialised.
    void OnBackendAvailable(bool isReady);

    // ---- downloadables ----
    // Keeps the callback in the downloadable (when given and the file is not there yet) and asks
    // the backend for its address; once the address comes the file is fetched.
    void GetDownloadable(const std::shared_ptr<GSDownloadable>& downloadable,
                         std::function<void(bool)> callback);
    // Fetches a file by address and reads it as an asset bundle, which is then dropped.
    void DownloadFile(const std::string& urlPath);

    // ---- analytics events (fire and forget; the answer gives ANALYTICS_SUCCESS or _FAILED) ----
    void StoreFirstTimeStartup();
    void StoreBeginGame();
    void StoreBuyDrops(int32_t numDrops, int32_t silver, int32_t gold, int32_t totStars);
    void StoreOpenCrate(int32_t spot, int32_t silver, int32_t gold, int32_t totStars, uint32_t uuid);
    void StoreBuyGold(int32_t amount);
    void StoreBuyPlane(uint32_t uuid, const std::string& planeName, int32_t silver, int32_t gold,
                       int32_t totStars);
    void StoreBuyUpgrade(uint32_t uuid, const std::string& planeName, const std::string& upgradeName,
                         int32_t useGold, int32_t silver, int32_t gold, int32_t totStars);
    void StoreWatchRewardedVideo();
    void StoreWatchAd(int32_t silver, int32_t drops, int32_t pct, int32_t profSilver, int32_t profGold,
                      int32_t totStars);
    void StoreBuyScrambleBonus(int32_t qty, int32_t silver, int32_t gold, int32_t totStars);
    void StoreBuyMission(const std::string& uuid, const std::string& mission, int32_t region, int32_t seq,
                         int32_t silver, int32_t gold, int32_t totStars);
    void StoreUnlockedPlane(uint32_t planeUuid);
    void StoreStartedMission(int32_t region, int32_t mission, int32_t totStars);
    void StoreStartedScramble(int32_t region, int32_t mission);
    void StoreBuyScramble(const std::string& uuid, const std::string& name, int32_t silver, int32_t gold,
                          int32_t totStars);
    // Stars flags: the lowest bit of each says whether that objective was met in the flight.
    void StoreFailedMission(int32_t region, int32_t mission, float timeInMission, int32_t silver,
                            int32_t gold, int32_t stars1, int32_t stars2, int32_t stars3, int32_t stars4,
                            int32_t stars5, int32_t totStars, int32_t reasonFail);
    void StoreCompletedMission(int32_t region, int32_t mission, float timeInMission, int32_t silver,
                               int32_t gold, int32_t silverEarned, int32_t starsEarned, int32_t stars1,
                               int32_t stars2, int32_t stars3, int32_t stars4, int32_t stars5,
                               int32_t totStars);
    void StoreDailyReward(int32_t rewardId, int32_t reward);
    void StoreCompletedScramble(int32_t region, int32_t mission, float timeInMission, int32_t earnings);
    void StoreGrabbingOBB();

    // The "version" attribute of the catalogue queries: the app version's first two
    // dot-separated parts joined by "_" ("2.15.3" gives "2_15").
    static std::string VersionKey(std::string_view appVersion);

    // Ends the wait of referral requests that went unanswered.
    void Update() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using AnswerHandler = void (GameServices::*)(const engine::BackendResponse&);
    // Sends a request; the answer reaches handler while this component lives.
    void SendRequest(engine::BackendRequest request,
                     std::function<void(GameServices&, const engine::BackendResponse&)> handler);
    // A "LogEventRequest" with the short code and the attributes (an object, or null for none).
    void SendLogEvent(std::string_view shortCode, engine::Json attributes,
                      std::function<void(GameServices&, const engine::BackendResponse&)> handler);
    // An analytics event with its attributes in the given order and kinds (null for none).
    void SendAnalyticsEvent(std::string_view eventName, engine::Json attributes);

    void OnAuthAnswer(const engine::BackendResponse& answer, uint64_t attempt);
    void OnPlayerDataAnswer(const engine::BackendResponse& answer);
    // Checks a catalogue text as its list would read it (false with the reason when refused).
    using CatalogueValidator = bool (*)(std::string_view json, std::string* error);
    // A catalogue answer: the array under key, checked by its list and written out into target.
    void OnCatalogueAnswer(const engine::BackendResponse& answer, std::string_view key, std::string& target,
                           RESPONSE success, RESPONSE failure, CatalogueValidator validate);
    void OnCustomerServiceAnswer(const engine::BackendResponse& answer);
    enum class ReferralRequest { REQUEST_CODE, CHECK_CODE, CHECK_USED };
    void OnReferralAnswer(const engine::BackendResponse& answer, ReferralRequest request);
    void SendReferral(std::string_view shortCode, const std::string& code, ReferralRequest request);
    // The message that ends the panel's wait when the backend gave no usable answer.
    static void SendReferralFailure(ReferralRequest request);
    struct PendingReferral {
        uint64_t serial = 0;                                    // which request
        ReferralRequest request = ReferralRequest::CHECK_CODE;  // its kind
        double sentAt = 0;                                      // real time (s) it was sent
    };
    // Fetches the address and reads the file as an asset bundle, which is then dropped.
    engine::Routine FetchBundleAndDrop(std::string urlPath);
    void OnDownloadableUrlAnswer(const std::shared_ptr<GSDownloadable>& downloadable,
                                 const engine::BackendResponse& answer);

    bool mAuthInFlight = false;     // a device authentication waits for its answer
    double mAuthSentAt = 0;         // real time (s) when it was sent
    uint64_t mAuthAttempt = 0;      // serial of the last authentication sent; older answers are stale
    int mAvailabilityListener = 0;  // SDK availability listener id, 0 = none
    int mMessageListener = 0;       // SDK message listener id, 0 = none
    std::vector<PendingReferral> mPendingReferrals;  // referral requests waiting for their answer
    uint64_t mNextReferral = 1;                      // serial of the next referral request
};
