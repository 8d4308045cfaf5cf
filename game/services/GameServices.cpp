/*
 * Turns calls of the game into backend requests and tells subscribers the outcome as RESPONSE
 * codes. Requests pass through SendRequest, which drops an answer once the client is gone;
 * SendLogEvent and SendAnalyticsEvent shape their events first. Profile, catalogue and
 * customer-service answers are checked before they replace a field of the shared record mGsData,
 * so a refused answer leaves the last accepted value. Start must run first: it listens for the
 * backend and starts the device authentication that supplies the user id sent with
 * customer-service and referral requests. Referral outcomes go out as messages, and Update ends
 * the waits that got no answer.
 */
#include "game/services/GameServices.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/backend/BackendSdk.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/AssetBundle.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/platform/LocalClock.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/CustomerServiceGrants.hpp"
#include "game/services/GSDownloadable.hpp"

using engine::BackendRequest;
using engine::BackendResponse;
using engine::BackendSdk;
using engine::Json;
using engine::Log;

namespace {

// Set by Start, or by Instance when it finds a client in a live scene, and cleared by OnDestroy of
// that same client. Being a Ref, it gives null instead of a dangling pointer when the client is
// gone.
engine::Ref<GameServices> gInstance;  // the running client

// Attributes of one request or event, added in order with their kinds.
class Attributes {
public:
    // Takes 64 bits so that both int32_t and uint32_t arguments keep their value: a uuid of
    // 4000000000 stays positive instead of wrapping to a negative number.
    Attributes& Number(const char* name, int64_t value) {
        mData.Set(name, Json(value));
        return *this;
    }
    // Stored as a real even when the value is whole, so a mission time of 30 seconds keeps the
    // same kind as one of 30.5.
    Attributes& Real(const char* name, float value) {
        mData.Set(name, Json(static_cast<double>(value)));
        return *this;
    }
    Attributes& Text(const char* name, std::string value) {
        mData.Set(name, Json(std::move(value)));
        return *this;
    }
    // A boolean from the lowest bit of the flag.
    Attributes& Flag(const char* name, int32_t flag) {
        // Only bit 0 counts: 1 and 3 give true, 0 and 2 give false.
        mData.Set(name, Json((flag & 1) != 0));
        return *this;
    }
    // Moves the object out, so it ends the chain and the builder is not used again afterwards.
    Json Take() { return std::move(mData); }

private:
    // Starts as an empty object rather than null, because SendAnalyticsEvent leaves out "data" for
    // a null value.
    Json mData = Json::Object();
};

// The script-data member under key when present and not null.
const Json* ScriptValue(const BackendResponse& answer, std::string_view key) {
    // The result points into the answer, so it must not be kept after the answer handler returns.
    // An absent key and an explicit null look the same to the callers.
    const Json* value = answer.scriptData.Find(key);
    return value && !value->IsNull() ? value : nullptr;
}

// "valid" of a referral answer as an integer (a real is cut), when it is a number.
std::optional<int64_t> ReferralNumber(const Json& valid) {
    int64_t whole = 0;
    // A whole number is taken directly, without the detour through double that could lose digits
    // of a large value.
    if (valid.GetWhole(whole)) return whole;
    double real = 0;
    // The bound lies below 2^53 (about 9.007e15), so the cast to int64_t is defined and exact
    // after the cut. 1.9 becomes 1 and -1.5 becomes -1; NaN, infinities and larger values give no
    // number.
    if (valid.GetReal(real) && std::isfinite(real) && std::fabs(real) < 9.0e15)
        return static_cast<int64_t>(std::trunc(real));
    return std::nullopt;
}

// An explicit success of a referral check: a number of at least 1 or the value true.
bool ReferralSuccess(const Json& valid) {
    bool flag = false;
    // A boolean decides alone, so false never goes on to the number test.
    if (valid.GetBool(flag)) return flag;
    std::optional<int64_t> number = ReferralNumber(valid);
    // The fraction is cut before the comparison: 0.9 becomes 0 and is no success, while 1.9
    // becomes 1 and is one.
    return number && *number >= 1;
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number that a receiver could take for an error code.
int32_t ClampToInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace

// Rebuilds the object without its old "deviceId" and then adds the new one, so the id is there
// once and comes after the other members, whose order is kept.
void ExtendedDeviceAuthentication::SetId(const std::string& id) {
    engine::Json data = Json::Object();
    for (auto member : mData.Members())
        if (member.key != "deviceId") data.Set(member.key, member.value);
    data.Set("deviceId", id);
    mData = std::move(data);
}

// ---- subscribers ----

int GameServices::MessageHandlerList::Add(MessageHandler handler) {
    // Ids count up and a removed one is not handed out again, so a late Remove with an old id
    // cannot hit a newer subscriber.
    int id = mNextId++;
    mHandlers.emplace_back(id, std::move(handler));
    return id;
}

// An id that is not in the list changes nothing, so removing twice does no harm.
void GameServices::MessageHandlerList::Remove(int id) {
    std::erase_if(mHandlers, [id](const auto& h) { return h.first == id; });
}

// Calls the subscribers in the order they were added. The loop runs over a copy, which also keeps
// a handler alive while it runs even if it removes itself. A subscriber added during the call is
// first told at the next response.
void GameServices::MessageHandlerList::Invoke(RESPONSE response, const GameServicesData* data) const {
    const auto handlers = mHandlers;  // a subscriber may add or remove subscribers
    for (const auto& [id, handler] : handlers) {
        // The copy may still hold a subscriber that an earlier handler of this same round removed,
        // perhaps because its owner was destroyed. Looking its id up in the live list again keeps
        // that handler from being called.
        bool present = false;
        for (const auto& h : mHandlers)
            if (h.first == id) present = true;
        if (present && handler) handler(response, data);
    }
}

// ---- lifecycle ----

GameServices::GameServices() = default;
GameServices::~GameServices() = default;

// Returns the known client, or searches the live scenes and remembers what it finds, so the search
// is not repeated on later calls. This also serves callers that run before Start. The result is
// null when no client exists, and callers must allow for that.
GameServices* GameServices::Instance() {
    if (GameServices* known = gInstance.Get()) return known;
    if (GameServices* found = engine::FindInLiveScenes<GameServices>()) {
        gInstance = found;
        return found;
    }
    return nullptr;
}

void GameServices::Start() {
    gInstance = this;
    // Begins with an empty record, so nothing from an earlier run of Start is taken for an answer
    // of this one.
    mGsData = GameServicesData{};
    BackendSdk& sdk = BackendSdk::Instance();
    engine::Ref<GameServices> self(this);
    // Pushed messages may name the player: debug level only.
    mMessageListener = sdk.AddMessageListener(
        [](const Json& message) { Log::Debug("GameServices: backend message " + message.Dump()); });
    // The listener holds a Ref and not this, so a call that comes after the client is gone finds
    // null and does nothing.
    mAvailabilityListener = sdk.AddAvailabilityListener([self](bool ready) {
        if (GameServices* gs = self.Get()) gs->OnBackendAvailable(ready);
    });
    Log::Info("GameServices: Device Auth");
    // Covers a backend that was already up before the listener was added. The listener is added
    // first, so a change to ready around this point is not missed; if both paths ask,
    // DeviceAuthAsync lets only one request run.
    if (sdk.Available()) DeviceAuthAsync();
    Log::Info("GameServices: Game Services Complete");
}

// Undoes what Start hooked up. The ids are set to 0, which stands for no listener, so a second
// call removes nothing again.
void GameServices::OnDestroy() {
    BackendSdk& sdk = BackendSdk::Instance();
    if (mMessageListener) sdk.RemoveMessageListener(mMessageListener);
    if (mAvailabilityListener) sdk.RemoveAvailabilityListener(mAvailabilityListener);
    mMessageListener = mAvailabilityListener = 0;
    // Another client may have made itself the known one in its Start; that one must stay
    // registered when this one goes.
    if (gInstance.Get() == this) gInstance.Reset();
}

void GameServices::OnBackendAvailable(bool isReady) {
    // A loss of the backend is ignored, and a client that has authenticated does not do so again
    // when the backend comes back.
    if (isReady && !mInitialized) DeviceAuthAsync();
}

// ---- sending ----

void GameServices::SendRequest(BackendRequest request,
                               std::function<void(GameServices&, const BackendResponse&)> handler) {
    // The callback sent to the SDK holds a Ref and receives the live client as an argument, which
    // is why the handlers in this code take gs and do not capture this. The handler is called
    // without a check for an empty function, so a caller with nothing to do must still pass one,
    // as ServiceRequestAck does.
    engine::Ref<GameServices> self(this);
    BackendSdk::Instance().Send(request, [self, handler = std::move(handler)](const BackendResponse& answer) {
        // An answer that arrives after the client is gone has nobody to tell.
        if (GameServices* gs = self.Get()) handler(*gs, answer);
    });
}

void GameServices::SendLogEvent(std::string_view shortCode, Json attributes,
                                std::function<void(GameServices&, const BackendResponse&)> handler) {
    // The event key and the attributes share one flat object. SubmitNewScore(500), for example,
    // sends "eventKey" with "LEVEL1_SCORE" and, beside it, "SCORE" with 500. An attribute must
    // therefore not be named "eventKey" itself.
    Json data = Json::Object();
    data.Set("eventKey", Json(shortCode));
    for (auto member : attributes.Members())
        data.Set(member.key, member.value);
    SendRequest(BackendRequest{"LogEventRequest", std::move(data)}, std::move(handler));
}

void GameServices::SendAnalyticsEvent(std::string_view eventName, Json attributes) {
    // The SDK's analytics request shape ("key", optional "data"), built here so that the
    // attributes keep the order and the kinds (whole or real) the reports expect.
    Json data = Json::Object();
    data.Set("key", Json(eventName));
    // Events without attributes pass a null Json and are sent with the key alone, without an empty
    // "data" member.
    if (!attributes.IsNull()) data.Set("data", std::move(attributes));
    SendRequest(BackendRequest{"AnalyticsRequest", std::move(data)},
                [](GameServices& gs, const BackendResponse& answer) {
                    // Subscribers learn only that some analytics event succeeded or failed; the
                    // code does not say which one.
                    gs.SendResponse(answer.hasErrors ? ANALYTICS_FAILED : ANALYTICS_SUCCESS, nullptr);
                });
}

// The data pointer, when there is one, is the client's own record. Later answers overwrite its
// fields, so a subscriber that needs the values afterwards must copy them.
void GameServices::SendResponse(RESPONSE response, const GameServicesData* data) {
    if (mMessageHandler.Count() > 0) mMessageHandler.Invoke(response, data);
}

// ---- authentication ----

void GameServices::DeviceAuthAsync() {
    const double now = engine::Time::RealtimeSinceStartup();
    // One request at a time: a call made while another is waiting is served by that answer. Once
    // AUTH_TIMEOUT has passed the older request counts as lost, because otherwise one missing
    // answer would block authentication for good.
    if (mAuthInFlight && now - mAuthSentAt < AUTH_TIMEOUT) {
        Log::Debug("GameServices: device authentication already running; its answer serves this call");
        return;
    }
    if (mAuthInFlight) Log::Warning("GameServices: device authentication went unanswered; asking again");
    // The state is set before the request goes out, so an answer finds the flag and the attempt
    // number already in place however soon it comes.
    mAuthInFlight = true;
    mAuthSentAt = now;
    // The number ties an answer to its request. If attempt 1 goes unanswered and attempt 2 is
    // sent, a late answer to 1 no longer equals mAuthAttempt and is dropped by OnAuthAnswer.
    const uint64_t attempt = ++mAuthAttempt;
    SendRequest(
        BackendRequest{"DeviceAuthenticationRequest", Json::Object()},
        [attempt](GameServices& gs, const BackendResponse& answer) { gs.OnAuthAnswer(answer, attempt); });
}

void GameServices::OnAuthAnswer(const BackendResponse& answer, uint64_t attempt) {
    // This returns before mAuthInFlight is cleared, since the newer attempt is still waiting for
    // its own answer.
    if (attempt != mAuthAttempt) {
        Log::Debug("GameServices: a stale device authentication answer was ignored");
        return;
    }
    mAuthInFlight = false;
    // A user id must have 1 to 256 bytes. It is sent on with later requests, so an answer without
    // a usable one counts as a failure even when the backend reports no error.
    if (answer.hasErrors || answer.userId.empty() || answer.userId.size() > 256) {
        Log::Warning(answer.hasErrors
                         ? "GameServices: device authentication failed"
                         : "GameServices: device authentication answered without a usable user id");
        Log::Debug("GameServices: authentication answer " + answer.text);
        SendResponse(AUTH_USER_INVALID, nullptr);
        return;
    }
    // Despite its name, this member holds the backend's user id; the customer-service and referral
    // requests send it as "deviceId".
    mDeviceId = answer.userId;
    // Set before AUTH_SUCCESS goes out, because a subscriber may react by sending its queries at
    // once and must find the client initialised.
    mInitialized = true;
    Log::Info("GameServices: device authenticated");
    Log::Debug("GameServices: backend user id " + mDeviceId);
    SendResponse(AUTH_SUCCESS, nullptr);
}

// ---- profile ----

void GameServices::PushSaveDataAsync(const std::string& jsonData, int32_t version) {
    // The profile travels as one string holding JSON text, not as a nested object.
    // OnPlayerDataAnswer expects the same form back.
    Json attributes = Attributes().Number("VERSION", version).Text("PLAYER_DATA", jsonData).Take();
    SendLogEvent("STORE_PLAYER", std::move(attributes), [](GameServices& gs, const BackendResponse& answer) {
        gs.SendResponse(answer.hasErrors ? STORE_PLAYER_FAILED : STORE_PLAYER_SUCCESS, nullptr);
    });
}

// The answer is checked and stored by OnPlayerDataAnswer; subscribers get the record with
// PLAYER_QUERY_SUCCESS.
void GameServices::PullPlayerDataAsync() {
    SendLogEvent("PLAYER_DATA_QUERY", Json(),
                 [](GameServices& gs, const BackendResponse& answer) { gs.OnPlayerDataAnswer(answer); });
}

// Takes the profile text and its version from the answer. Both are first held in locals and reach
// the record together after all checks have passed, so a refused answer cannot pair a new version
// with an old profile.
void GameServices::OnPlayerDataAnswer(const BackendResponse& answer) {
    const Json* data = answer.hasErrors ? nullptr : ScriptValue(answer, "playerData");
    if (!data) {
        SendResponse(PLAYER_QUERY_FAILED, nullptr);
        return;
    }
    const std::string* text = data->StringPtr();
    const Json* versionValue = ScriptValue(answer, "version");
    // An answer without a version keeps the version already in the record. A version that is
    // present but unusable refuses the whole answer instead.
    int64_t version = mGsData.profileVersion;
    // The length is tested before the text is parsed, so an oversized answer costs no parsing
    // work.
    bool ok = text && text->size() <= MAX_ANSWER_TEXT;
    if (ok && versionValue)
        ok =
            versionValue->GetWhole(version) && version >= 0 && version <= std::numeric_limits<int32_t>::max();
    if (ok) {
        // The profile's own checks (kinds, ranges, array sizes) on a scratch record.
        Profile probe;
        // Parsing into a scratch profile proves that the text can be loaded without touching the
        // player's real profile, which this client does not change here.
        ok = !text->empty() && probe.FromJsonString(*text);
    }
    if (!ok) {
        Log::Error(
            "GameServices: a profile answer was refused (the profile must be a JSON object text and its "
            "version a whole number 0..2147483647)");
        SendResponse(PLAYER_QUERY_FAILED, nullptr);
        return;
    }
    // The original text is stored, not a text written back from the scratch profile, so members
    // that the profile may not know are still there for the subscriber.
    mGsData.profileJson = *text;
    mGsData.profileVersion = static_cast<int32_t>(version);
    SendResponse(PLAYER_QUERY_SUCCESS, &mGsData);
}

// ---- catalogues ----

std::string GameServices::VersionKey(std::string_view appVersion) {
    // Joins the first two parts of the version with '_' and drops the rest. For "1.4.2" the dots
    // are at 1 and 3, so the key is "1", "_" and the 3 - 1 - 1 = 1 character after the first dot:
    // "1_4". "1.4" gives "1_4" too, and "7" has no dot and stays "7". Patch releases of one minor
    // version thus ask for the same catalogue.
    const size_t first = appVersion.find('.');
    if (first == std::string_view::npos) return std::string(appVersion);
    const size_t second = appVersion.find('.', first + 1);
    std::string key(appVersion.substr(0, first));
    key += '_';
    key += appVersion.substr(first + 1,
                             second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    return key;
}

// Shared by the three catalogue queries, which differ in the key, the record field, the pair of
// response codes and the validator. The target must be a field of mGsData, since that record is
// what subscribers get on success. Exactly one of the two codes is sent for each answer, so a
// waiting DatabaseSync can count it.
void GameServices::OnCatalogueAnswer(const BackendResponse& answer, std::string_view key, std::string& target,
                                     RESPONSE success, RESPONSE failure, CatalogueValidator validate) {
    const Json* value = answer.hasErrors ? nullptr : ScriptValue(answer, key);
    if (!value) {
        SendResponse(failure, nullptr);
        return;
    }
    // Stays empty while the answer passes; each test runs only if the ones before it found
    // nothing. The cheap tests on kind and record count come first, before the text is built and
    // validated.
    std::string problem;
    if (!value->IsArray()) {
        problem = "it is not an array";
    } else if (value->Size() > MAX_CATALOGUE_RECORDS) {
        problem = "it holds " + std::to_string(value->Size()) + " records, more than " +
                  std::to_string(MAX_CATALOGUE_RECORDS);
    } else {
        for (const Json& record : value->Elements())
            if (!record.IsObject()) problem = "a record is not an object";
    }
    std::string text;
    if (problem.empty()) {
        // The array is turned back into text because the record and the validators work on text.
        // The limit therefore applies to this text and not to the answer as it was received.
        text = value->Dump();
        if (text.size() > MAX_ANSWER_TEXT) {
            problem = "its text is too long";
        } else if (std::string reason; !validate(text, &reason)) {
            // A validator that refuses without giving a reason still needs a text here, because an
            // empty problem means that the catalogue was accepted.
            problem = reason.empty() ? "the catalogue holds no usable record" : reason;
        }
    }
    if (!problem.empty()) {
        Log::Error("GameServices: the catalogue answer \"" + std::string(key) + "\" was refused: " + problem);
        SendResponse(failure, nullptr);
        return;
    }
    // Reached only when every test passed; on the failure paths the field keeps the catalogue of
    // an earlier answer.
    target = std::move(text);
    SendResponse(success, &mGsData);
}

// Asks for the catalogue that belongs to this app version, cut to two parts by VersionKey. The
// validator is the catalogue's own, so what is accepted here follows the rules of the code that
// later loads it.
void GameServices::PullPurchDataAsync() {
    SendLogEvent("PURCHASABLE_VERSION_QUERY",
                 Attributes().Text("version", VersionKey(engine::Device::AppVersion())).Take(),
                 [](GameServices& gs, const BackendResponse& answer) {
                     gs.OnCatalogueAnswer(answer, "purchData", gs.mGsData.purchaseDbJson,
                                          PURCHDB_QUERY_SUCCESS, PURCHDB_QUERY_FAILED,
                                          &PurchasablesInfoList::Validate);
                 });
}

// Takes the same path as the purchasables query, with the aircraft field, codes and validator. The
// three are independent: one can fail while the others succeed.
void GameServices::PullAircraftDataAsync() {
    SendLogEvent("AIRCRAFT_VERSION_QUERY",
                 Attributes().Text("version", VersionKey(engine::Device::AppVersion())).Take(),
                 [](GameServices& gs, const BackendResponse& answer) {
                     gs.OnCatalogueAnswer(answer, "aircraftData", gs.mGsData.aircraftDbJson,
                                          AIRCRAFTDB_QUERY_SUCCESS, AIRCRAFTDB_QUERY_FAILED,
                                          &AircraftInfoList::Validate);
                 });
}

// Third of the catalogue queries. The field, both codes and the validator must belong together, as
// a mixed-up pair would overwrite another catalogue or report its outcome.
void GameServices::PullMissionDataAsync() {
    SendLogEvent("MISSIONS_VERSION_QUERY",
                 Attributes().Text("version", VersionKey(engine::Device::AppVersion())).Take(),
                 [](GameServices& gs, const BackendResponse& answer) {
                     gs.OnCatalogueAnswer(answer, "missionData", gs.mGsData.missionDbJson,
                                          MISSIONDB_QUERY_SUCCESS, MISSIONDB_QUERY_FAILED,
                                          &MissionInfoList::Validate);
                 });
}

// ---- customer service ----

void GameServices::ServiceRequestCheck() {
    // Needs a finished authentication, because mDeviceId gets its value in OnAuthAnswer.
    SendLogEvent("CUSTOMER_SERVICE", Attributes().Text("deviceId", mDeviceId).Take(),
                 [](GameServices& gs, const BackendResponse& answer) { gs.OnCustomerServiceAnswer(answer); });
}

void GameServices::OnCustomerServiceAnswer(const BackendResponse& answer) {
    if (answer.hasErrors) {
        SendResponse(ACHIEVEMENT_FAILED, nullptr);
        return;
    }
    const Json* grants = ScriptValue(answer, "customerService");
    // An answer without grants is the ordinary case of nothing waiting for this player, so it is
    // not logged as an error.
    if (!grants) {
        SendResponse(CUSTOMER_SERVICE_NULL, nullptr);
        return;
    }
    std::string problem;
    // Run only for its verdict: the parsed grants are dropped and the problem text is kept for the
    // log. The last argument lets it check the items against the known catalogue.
    if (!CustomerServiceGrants::Parse(*grants, problem, CustomerServiceGrants::KnownCatalogueItem())) {
        Log::Error("GameServices: the customer-service answer was refused: " + problem);
        SendResponse(CUSTOMER_SERVICE_NULL, nullptr);
        return;
    }
    // Stored before the response is sent. CUSTOMER_SERVICE_AVAIL carries no data pointer, so a
    // subscriber has to read the grants from the client's record.
    mGsData.customerServiceJson = grants->Dump();
    SendResponse(CUSTOMER_SERVICE_AVAIL, nullptr);
}

// Tells the backend that the grants were handled. The answer is ignored: no subscriber hears
// whether it arrived.
void GameServices::ServiceRequestAck() {
    SendLogEvent("CUSTOMER_SERVICE_ACK", Attributes().Text("deviceId", mDeviceId).Take(),
                 [](GameServices&, const BackendResponse&) {});
}

// ---- referrals ----

void GameServices::SendReferral(std::string_view shortCode, const std::string& code,
                                ReferralRequest request) {
    // Two requests of the same kind may wait at once, so a wait is found by its serial and not by
    // its kind.
    const uint64_t serial = mNextReferral++;
    // Entered before the request is sent, so the answer finds its wait however soon it comes. The
    // time stamp is what Update measures REFERRAL_TIMEOUT from.
    mPendingReferrals.push_back({serial, request, engine::Time::RealtimeSinceStartup()});
    SendLogEvent(shortCode, Attributes().Text("deviceId", mDeviceId).Text("code", code).Take(),
                 [serial, request](GameServices& gs, const BackendResponse& answer) {
                     // Removing the wait here keeps Update from reporting a time-out for a request
                     // that was answered. Nothing removed means that Update has already sent the
                     // failure message for it.
                     const bool waited =
                         std::erase_if(gs.mPendingReferrals,
                                       [serial](const PendingReferral& p) { return p.serial == serial; }) > 0;
                     // An answer after the time-out is still the backend's verdict: it is handled,
                     // but the wait it would end was ended already.
                     if (!waited) Log::Info("GameServices: a referral answer came after its time-out");
                     // After a time-out the panel may thus get a second message, for example gold
                     // following a service error.
                     gs.OnReferralAnswer(answer, request);
                 });
}

// The outcome arrives as MsgRequestReferralGenCodeResponse, either with the number the backend
// gave or with REFER_GENCODE_FAILED.
void GameServices::RequestReferralCode(const std::string& code) {
    SendReferral("REQUEST_REFERRAL_CODE", code, ReferralRequest::REQUEST_CODE);
}

// The outcome is MsgReferGold with true, or MsgRequestReferralUsedCodeResponse with the reason why
// no gold was given.
void GameServices::CheckReferralCode(const std::string& code) {
    SendReferral("CHECK_REFERRAL_CODE", code, ReferralRequest::CHECK_CODE);
}

// Uses the component's registered field mReferralUsedCode instead of an argument. The outcome is
// MsgReferGold with false, or MsgRequestReferralCheckResponse.
void GameServices::CheckReferralUsed() {
    SendReferral("CHECK_REFERRAL_USED", mReferralUsedCode, ReferralRequest::CHECK_USED);
}

void GameServices::SendReferralFailure(ReferralRequest request) {
    // Each kind of request has its own message type, so the failure has to go out as the type its
    // panel is waiting for. The switch has no default, which lets a compiler warn when a new kind
    // is added to the enum and forgotten here.
    switch (request) {
        case ReferralRequest::REQUEST_CODE:
            MsgRequestReferralGenCodeResponse::Send(REFER_GENCODE_FAILED);
            return;
        case ReferralRequest::CHECK_CODE:
            MsgRequestReferralUsedCodeResponse::Send(REFER_SERVICE_ERROR);
            return;
        case ReferralRequest::CHECK_USED:
            MsgRequestReferralCheckResponse::Send(REFER_SERVICE_ERROR);
            return;
    }
}

void GameServices::Update() {
    // The usual case on each frame: nothing waits, so the clock is not even read.
    if (mPendingReferrals.empty()) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // Expired waits are collected first and reported after the list has been changed. A receiver
    // may send a new referral from its message handler, and that would add to mPendingReferrals in
    // the middle of erase_if.
    std::vector<PendingReferral> expired;
    std::erase_if(mPendingReferrals, [&](const PendingReferral& p) {
        // A wait expires once its age reaches the limit exactly, not only when it has gone past
        // it.
        if (now - p.sentAt < REFERRAL_TIMEOUT) return false;
        expired.push_back(p);
        return true;
    });
    for (const PendingReferral& p : expired) {
        Log::Warning("GameServices: a referral request went unanswered");
        // Sends the same message as a failed answer does, so a panel needs no separate handling
        // for a time-out.
        SendReferralFailure(p.request);
    }
}

void GameServices::OnReferralAnswer(const BackendResponse& answer, ReferralRequest request) {
    // Every answer ends the panel's wait with exactly one message; gold only on an explicit
    // success (a number of at least 1, or true).
    const Json* valid = answer.hasErrors ? nullptr : ScriptValue(answer, "valid");
    if (answer.hasErrors) SendResponse(ACHIEVEMENT_FAILED, nullptr);
    if (!valid && !answer.hasErrors) Log::Warning("GameServices: a referral answer came without \"valid\"");
    switch (request) {
        case ReferralRequest::REQUEST_CODE: {
            if (!valid) {
                SendReferralFailure(request);
                return;
            }
            std::optional<int64_t> number = ReferralNumber(*valid);
            // The number is passed on limited to 32 bits, negative values included. A value that
            // is present but not a number is sent as 0, while a missing one was reported as a
            // failure above.
            MsgRequestReferralGenCodeResponse::Send(number ? ClampToInt32(*number) : 0);
            return;
        }
        case ReferralRequest::CHECK_CODE: {
            std::optional<int64_t> number = valid ? ReferralNumber(*valid) : std::nullopt;
            // The codes -1 and -2 are handed to the panel unchanged. They are tested before
            // success, and other numbers below 1, such as 0 or -3, end as REFER_SERVICE_ERROR in
            // the last branch.
            if (number && (*number == -1 || *number == -2)) {
                MsgRequestReferralUsedCodeResponse::Send(static_cast<int32_t>(*number));
            } else if (valid && ReferralSuccess(*valid)) {
                // The flag tells the receiver which check earned the gold: true for a code that
                // was entered, false for the use check below.
                MsgReferGold::Send(true);
            } else {
                // Only an answer that did carry a value is logged here; a missing one was logged
                // before the switch or came with an error.
                if (valid)
                    Log::Warning("GameServices: a referral check answered " + valid->Dump() +
                                 "; no gold paid");
                SendReferralFailure(request);
            }
            return;
        }
        case ReferralRequest::CHECK_USED: {
            std::optional<int64_t> number = valid ? ReferralNumber(*valid) : std::nullopt;
            // Only -1 is passed through in this check. A -2, which the code check would hand on,
            // counts as a service error here.
            if (number && *number == -1) {
                MsgRequestReferralCheckResponse::Send(-1);
            } else if (valid && ReferralSuccess(*valid)) {
                MsgReferGold::Send(false);
            } else {
                if (valid)
                    Log::Warning("GameServices: a referral-use check answered " + valid->Dump() +
                                 "; no gold paid");
                // Unclear values end here too, so the panel's wait is closed without paying gold.
                SendReferralFailure(request);
            }
            return;
        }
    }
}

// ---- requests without a caller ----

void GameServices::GetTimeAsync() {
    SendLogEvent("QUERY_DATETIME", Json(), [](GameServices& gs, const BackendResponse& answer) {
        const Json* value = answer.hasErrors ? nullptr : ScriptValue(answer, "dateTime");
        int64_t when = 0;
        // Only a whole number is accepted; a date sent as text or as a real number that is not
        // whole counts as a failed query and leaves the stored time alone.
        if (!value || !value->GetWhole(when)) {
            gs.SendResponse(TIME_QUERY_FAILED, nullptr);
            return;
        }
        // Stored as received, without conversion to another unit or time zone.
        gs.mGsData.serverDateTime = when;
        gs.SendResponse(TIME_QUERY_SUCCESS, &gs.mGsData);
    });
}

void GameServices::SubmitNewScore(int32_t score) {
    // The attribute key is in capitals here and the response carries no data; subscribers learn
    // only whether the score was accepted.
    SendLogEvent("LEVEL1_SCORE", Attributes().Number("SCORE", score).Take(),
                 [](GameServices& gs, const BackendResponse& answer) {
                     gs.SendResponse(answer.hasErrors ? NEW_SCORE_FAILED : NEW_SCORE_SUCCESS, nullptr);
                 });
}

// Asks for up to 10 entries. The answer's entries are not stored or passed on: subscribers get
// only the success or failure code.
void GameServices::GetScores() {
    Json data = Json::Object();
    data.Set("leaderboardShortCode", "LEVEL1_LEADERBOARD");
    data.Set("entryCount", 10);
    SendRequest(BackendRequest{"LeaderboardDataRequest", std::move(data)},
                [](GameServices& gs, const BackendResponse& answer) {
                    gs.SendResponse(answer.hasErrors ? GET_SCORES_FAILED : GET_SCORES_SUCCESS, nullptr);
                });
}

void GameServices::AchievementA() {
    // Sends the event key alone, as this award needs no attributes.
    SendLogEvent("AWARD_ACH1", Json(), [](GameServices& gs, const BackendResponse& answer) {
        gs.SendResponse(answer.hasErrors ? ACHIEVEMENT_FAILED : ACHIEVEMENT_SUCCESS, nullptr);
    });
}

// Registers an account and reports the outcome. It changes neither mInitialized nor mDeviceId, so
// the device authentication stays the source of the id used by the other requests.
void GameServices::CreateAccountAsync(const std::string& username, const std::string& password,
                                      const std::string& displayName) {
    Json data = Attributes()
                    .Text("userName", username)
                    .Text("password", password)
                    .Text("displayName", displayName)
                    .Take();
    SendRequest(BackendRequest{"RegistrationRequest", std::move(data)},
                [](GameServices& gs, const BackendResponse& answer) {
                    gs.SendResponse(answer.hasErrors ? REG_FAILED : REG_SUCCESS, nullptr);
                });
}

// Like the registration, this reports only a code. A user id in the login answer is not taken over
// into mDeviceId.
void GameServices::LoginAsync(const std::string& username, const std::string& password) {
    Json data = Attributes().Text("userName", username).Text("password", password).Take();
    SendRequest(BackendRequest{"AuthenticationRequest", std::move(data)},
                [](GameServices& gs, const BackendResponse& answer) {
                    gs.SendResponse(answer.hasErrors ? LOGIN_FAILED : LOGIN_SUCCESS, nullptr);
                });
}

// ---- small services ----

GameServices::DeviceTime GameServices::GetDeviceTime() {
    // Puts the clock's count since the epoch into the DeviceTime type without shifting it. Reading
    // through DeviceClock and not the system clock is what lets OverrideDeviceTime take effect
    // here.
    return DeviceTime{engine::DeviceClock::Now().time_since_epoch()};
}

// Replaces the clock for every reader of DeviceClock and not just for this client, until
// ClearDeviceTimeOverride is called. The time is cut to whole milliseconds on the way.
void GameServices::OverrideDeviceTime(DeviceTime when) {
    engine::DeviceClock::SetClock(std::make_shared<engine::FixedLocalClock>(
        std::chrono::time_point_cast<std::chrono::milliseconds>(when)));
}

void GameServices::ClearDeviceTimeOverride() {
    engine::DeviceClock::SetClock(nullptr);
}

void GameServices::ShowRateUs() {
    // The menu manager may be absent, in which case the request is only logged and no
    // MsgRateResponse follows from here.
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->Push("MenuRateUs");
    } else {
        Log::Warning("GameServices: no menu manager to show \"MenuRateUs\"");
    }
}

// One of three handlers that differ only in the answer they send. Whoever asked for a rating waits
// for MsgRateResponse, so each way out of the menu has to lead to one of them.
void GameServices::OnRateDeclined() {
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_DECLINED);
}

void GameServices::OnRateAccepted() {
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_ACCEPTED);
}

// Sends its own answer instead of the declining one, so the receiver can tell a postponed rating
// from a refused one.
void GameServices::OnRateLater() {
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_LATER);
}

// ---- analytics ----

void GameServices::StoreFirstTimeStartup() {
    // The null Json makes this an event without a "data" member, as do the other events that have
    // nothing to report.
    SendAnalyticsEvent("First Time Startup", Json());
}

void GameServices::StoreBeginGame() {
    SendAnalyticsEvent("Begin Game", Json());
}

void GameServices::StoreBuyDrops(int32_t numDrops, int32_t silver, int32_t gold, int32_t totStars) {
    // Event names and attribute keys here are text that the reports match on, so spelling,
    // capitals and spaces matter. The keys differ between events: the player's silver is "Silver"
    // in this one but "Profile Silver" in others.
    SendAnalyticsEvent("Add Drops", Attributes()
                                        .Number("Amount", numDrops)
                                        .Number("Silver", silver)
                                        .Number("Gold", gold)
                                        .Number("Total Stars", totStars)
                                        .Take());
}

void GameServices::StoreOpenCrate(int32_t spot, int32_t silver, int32_t gold, int32_t totStars,
                                  uint32_t uuid) {
    // The uuid is unsigned and passes through a 64-bit number, so its upper half is not reported
    // as negative.
    SendAnalyticsEvent("Open Crate", Attributes()
                                         .Number("Spot", spot)
                                         .Number("Uuid", uuid)
                                         .Number("Silver", silver)
                                         .Number("Gold", gold)
                                         .Number("Total Stars", totStars)
                                         .Take());
}

void GameServices::StoreBuyGold(int32_t amount) {
    // Reports the amount alone, without the player's balance that the other purchase events add.
    SendAnalyticsEvent("Buy Gold", Attributes().Number("Amount", amount).Take());
}

void GameServices::StoreBuyPlane(uint32_t uuid, const std::string& planeName, int32_t silver, int32_t gold,
                                 int32_t totStars) {
    // Plane uuids go out as numbers, while the mission and scramble purchases send theirs as text;
    // the kind follows the parameter type.
    SendAnalyticsEvent("Buy Plane", Attributes()
                                        .Number("Uuid", uuid)
                                        .Text("Plane Name", planeName)
                                        .Number("Silver", silver)
                                        .Number("Gold", gold)
                                        .Number("Total Stars", totStars)
                                        .Take());
}

void GameServices::StoreBuyUpgrade(uint32_t uuid, const std::string& planeName,
                                   const std::string& upgradeName, int32_t useGold, int32_t silver,
                                   int32_t gold, int32_t totStars) {
    // "Used Gold" is sent as a boolean, so the argument is a flag and not a price: 100 has bit 0
    // clear and would be reported as false.
    SendAnalyticsEvent("Buy Upgrade", Attributes()
                                          .Number("Uuid", uuid)
                                          .Text("Plane Name", planeName)
                                          .Text("Upgrade Name", upgradeName)
                                          .Flag("Used Gold", useGold)
                                          .Number("Profile Silver", silver)
                                          .Number("Profile Gold", gold)
                                          .Number("Total Stars", totStars)
                                          .Take());
}

void GameServices::StoreWatchRewardedVideo() {
    SendAnalyticsEvent("Watch Rewarded Video", Json());
}

void GameServices::StoreWatchAd(int32_t silver, int32_t drops, int32_t pct, int32_t profSilver,
                                int32_t profGold, int32_t totStars) {
    // The event name differs from the method's name. The awards come before the profile's balance,
    // and the "Profile" prefix keeps the two silver values apart.
    SendAnalyticsEvent("Watch Scramble Bonus", Attributes()
                                                   .Number("Silver Award", silver)
                                                   .Number("Drop Award", drops)
                                                   .Number("Pct Award", pct)
                                                   .Number("Profile Silver", profSilver)
                                                   .Number("Profile Gold", profGold)
                                                   .Number("Total Stars", totStars)
                                                   .Take());
}

void GameServices::StoreBuyScrambleBonus(int32_t qty, int32_t silver, int32_t gold, int32_t totStars) {
    // The quantity has a key of its own, "Scramble Qty", and the balance follows in the same order
    // as in the other purchase events.
    SendAnalyticsEvent("Buy Scramble Reward", Attributes()
                                                  .Number("Scramble Qty", qty)
                                                  .Number("Silver", silver)
                                                  .Number("Gold", gold)
                                                  .Number("Total Stars", totStars)
                                                  .Take());
}

void GameServices::StoreBuyMission(const std::string& uuid, const std::string& mission, int32_t region,
                                   int32_t seq, int32_t silver, int32_t gold, int32_t totStars) {
    // Region and sequence number are sent besides uuid and name, so a report can group by them
    // without looking up the mission.
    SendAnalyticsEvent("Buy Mission", Attributes()
                                          .Text("Uuid", uuid)
                                          .Text("Mission Name", mission)
                                          .Number("Region", region)
                                          .Number("Seq", seq)
                                          .Number("Profile Silver", silver)
                                          .Number("Profile Gold", gold)
                                          .Number("Total Stars", totStars)
                                          .Take());
}

void GameServices::StoreUnlockedPlane(uint32_t planeUuid) {
    // The key is "PlaneUuid" here, not the "Uuid" that the purchase event uses for a plane.
    SendAnalyticsEvent("Unlocked Plane", Attributes().Number("PlaneUuid", planeUuid).Take());
}

void GameServices::StoreStartedMission(int32_t region, int32_t mission, int32_t totStars) {
    // RegionId and MissionId have the same keys in the started, failed and completed events, which
    // lets the reports relate them to each other.
    SendAnalyticsEvent("Started Mission", Attributes()
                                              .Number("RegionId", region)
                                              .Number("MissionId", mission)
                                              .Number("Total Stars", totStars)
                                              .Take());
}

void GameServices::StoreStartedScramble(int32_t region, int32_t mission) {
    // Leaves out the star total that the mission counterpart sends.
    SendAnalyticsEvent("Started Scramble",
                       Attributes().Number("RegionId", region).Number("MissionId", mission).Take());
}

void GameServices::StoreBuyScramble(const std::string& uuid, const std::string& name, int32_t silver,
                                    int32_t gold, int32_t totStars) {
    // The name goes out under "Mission", whereas the mission purchase uses "Mission Name".
    SendAnalyticsEvent("Buy Scramble", Attributes()
                                           .Text("Uuid", uuid)
                                           .Text("Mission", name)
                                           .Number("Silver", silver)
                                           .Number("Gold", gold)
                                           .Number("Total Stars", totStars)
                                           .Take());
}

void GameServices::StoreFailedMission(int32_t region, int32_t mission, float timeInMission, int32_t silver,
                                      int32_t gold, int32_t stars1, int32_t stars2, int32_t stars3,
                                      int32_t stars4, int32_t stars5, int32_t totStars, int32_t reasonFail) {
    // The five star arguments are flags, one for each star, and not counts. The time is the only
    // real number, and the reason is passed on as the caller's own code without a check.
    SendAnalyticsEvent("Mission Failed", Attributes()
                                             .Number("RegionId", region)
                                             .Number("MissionId", mission)
                                             .Real("TimeInMission", timeInMission)
                                             .Number("Silver", silver)
                                             .Number("Gold", gold)
                                             .Flag("Stars1", stars1)
                                             .Flag("Stars2", stars2)
                                             .Flag("Stars3", stars3)
                                             .Flag("Stars4", stars4)
                                             .Flag("Stars5", stars5)
                                             .Number("Total Stars", totStars)
                                             .Number("ReasonFail", reasonFail)
                                             .Take());
}

void GameServices::StoreCompletedMission(int32_t region, int32_t mission, float timeInMission, int32_t silver,
                                         int32_t gold, int32_t silverEarned, int32_t starsEarned,
                                         int32_t stars1, int32_t stars2, int32_t stars3, int32_t stars4,
                                         int32_t stars5, int32_t totStars) {
    // Silver and gold are sent next to the amounts earned in this mission, and starsEarned next to
    // the single star flags. Nothing here compares them, so the caller must pass values that
    // agree.
    SendAnalyticsEvent("Completed Mission", Attributes()
                                                .Number("RegionId", region)
                                                .Number("MissionId", mission)
                                                .Real("TimeInMission", timeInMission)
                                                .Number("Silver", silver)
                                                .Number("Gold", gold)
                                                .Number("SilverEarned", silverEarned)
                                                .Number("StarsEarned", starsEarned)
                                                .Flag("Stars1", stars1)
                                                .Flag("Stars2", stars2)
                                                .Flag("Stars3", stars3)
                                                .Flag("Stars4", stars4)
                                                .Flag("Stars5", stars5)
                                                .Number("Total Stars", totStars)
                                                .Take());
}

void GameServices::StoreDailyReward(int32_t rewardId, int32_t reward) {
    // The reward's id and its amount are separate numbers; the arguments go in that order and are
    // easy to swap, as both are int32_t.
    SendAnalyticsEvent("Daily Reward",
                       Attributes().Number("Reward Id", rewardId).Number("Reward", reward).Take());
}

void GameServices::StoreCompletedScramble(int32_t region, int32_t mission, float timeInMission,
                                          int32_t earnings) {
    // The shape resembles the mission event but carries one earnings number in place of the
    // balance and the stars.
    SendAnalyticsEvent("Completed Scramble", Attributes()
                                                 .Number("RegionId", region)
                                                 .Number("MissionId", mission)
                                                 .Real("TimeInMission", timeInMission)
                                                 .Number("Earnings", earnings)
                                                 .Take());
}

void GameServices::StoreGrabbingOBB() {
    SendAnalyticsEvent("Grabbing OBB", Json());
}

// ---- downloadables ----

void GameServices::GetDownloadable(const std::shared_ptr<GSDownloadable>& downloadable,
                                   std::function<void(bool)> callback) {
    // A null or finished download is left alone. In both cases the callback is neither stored nor
    // called, so a caller should look for GS_READY itself before waiting on it.
    if (!downloadable) return;
    if (downloadable->GetStatus() == GSDownloadable::GS_READY) return;
    // The callback is replaced even when the fetch is already under way, so only the latest
    // caller's callback is told at the end.
    if (callback) downloadable->SetCallback(std::move(callback));
    if (downloadable->GetStatus() != GSDownloadable::GS_NOTREADY) return;  // already on its way
    // Set before sending, so a second call for the same object stops at the test above and no
    // second address request goes out. OnDownloadableUrlAnswer also needs this status to accept
    // the answer.
    downloadable->SetStatus(GSDownloadable::GS_RESOLVING_URL);
    Json data = Json::Object();
    data.Set("shortCode", downloadable->GetShortCode());
    // The handler holds the shared_ptr, which keeps the download alive until its address answer
    // arrives even if the caller lets go of it.
    SendRequest(BackendRequest{"GetDownloadableUrlRequest", std::move(data)},
                [downloadable](GameServices& gs, const BackendResponse& answer) {
                    gs.OnDownloadableUrlAnswer(downloadable, answer);
                });
}

void GameServices::OnDownloadableUrlAnswer(const std::shared_ptr<GSDownloadable>& downloadable,
                                           const BackendResponse& answer) {
    // TimeOut has already set GS_ERROR and called the callback in that case; going on would revive
    // a download that its owner was told had failed.
    if (downloadable->GetStatus() != GSDownloadable::GS_RESOLVING_URL) return;  // timed out meanwhile
    downloadable->OnDownloadableUrlResponse(answer);
    // The fetch starts only when the answer held an address. Otherwise the status is GS_ERROR by
    // now and the callback has been called with false.
    if (downloadable->GetStatus() == GSDownloadable::GS_RESOLVED_URL)
        StartCoroutine(downloadable->Download());
}

engine::Routine GameServices::FetchBundleAndDrop(std::string urlPath) {
    // The address is taken by value and the request is shared with the wait condition, because
    // both are needed after the caller has returned.
    auto www = std::make_shared<engine::WebRequest>(urlPath);
    www->SendWebRequest();
    const engine::WaitUntil fetched([www] { return www->IsDone(); });
    co_await fetched;
    // An error ends the routine before the bytes are read. DownloadFile has no callback, so the
    // log is the only place where the failure shows.
    if (www->HasError()) {
        Log::Warning("GameServices: fetching a file failed: " + www->GetError());
        co_return;
    }
    std::string error;
    // The loaded bundle is not kept: the call tests whether the file can be read as one, and a
    // failure is only logged.
    if (!engine::AssetBundle::LoadFromMemory(www->GetBytes(), urlPath, error))
        Log::Warning("GameServices: the fetched file is not an asset bundle: " + error);
}

void GameServices::DownloadFile(const std::string& urlPath) {
    // Returns at once while the routine goes on under this component. A caller that needs the
    // bytes or the outcome has to use GetDownloadable instead.
    StartCoroutine(FetchBundleAndDrop(urlPath));
}

ENGINE_REGISTER_COMPONENT(GameServices) {
    // Makes these fields known to the engine's type registry. CheckReferralUsed sends
    // mReferralUsedCode, which no method here assigns, so its value has to come from outside this
    // code.
    type.ENGINE_FIELD(appleId).ENGINE_FIELD(androidAppUrl).ENGINE_FIELD(mReferralUsedCode);
}
