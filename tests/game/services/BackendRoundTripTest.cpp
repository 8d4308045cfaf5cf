// The backend client against the project's own backend server: through the in-process transport
// (auth, a profile stored and read back, a catalogue by version, a referral round between two
// devices, a stalled answer, a bundle download) and over a loopback HTTP server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/backend/HttpTransport.hpp"
#include "game/GameLogic.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/DatabaseSync.hpp"
#include "server/BackendServer.hpp"
#include "server/HttpServer.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// The four handlers below are plain functions with no fixture to write to, so they record here.
// Tests compare the whole list, so the order of delivery counts as much as the values.
std::vector<std::pair<std::string, int>> gReferrals;  // key and value of each referral message
void OnGenCode(const engine::Message& m) {
    gReferrals.emplace_back("GENCODE", m.As<MsgRequestReferralGenCodeResponse>()->response);
}
// Takes the refusals of CheckReferralCode, not those of CheckReferralUsed: in the referral round
// below, entering the player's own code yields USED with -2.
void OnUsedCode(const engine::Message& m) {
    gReferrals.emplace_back("USED", m.As<MsgRequestReferralUsedCodeResponse>()->response);
}
// The counterpart: takes the answers of CheckReferralUsed that pay nothing, such as -1 while
// nobody has used the code.
void OnCheckCode(const engine::Message& m) {
    gReferrals.emplace_back("CODE", m.As<MsgRequestReferralCheckResponse>()->response);
}
// A referral that pays arrives as this message instead of a response code. The flag tells the two
// sides apart: 1 for the player who entered a friend's code, 0 for the owner of a code that was
// used.
void OnGold(const engine::Message& m) {
    gReferrals.emplace_back("GOLD", m.As<MsgReferGold>()->fromAcceptFriend ? 1 : 0);
}

// This text goes into the served folder and is later compared with the cached copy, so a download
// that altered it would show.
const char* kBundle = R"({"assets": {"Destroyer": {"name": "Destroyer"}}})";

}  // namespace

// Fixture holding the folder the server offers for download. Nothing is answered while a test
// merely waits: every answer needs frames, which is why the tests go through RunUntil after each
// request.
class BackendRoundTripTest : public ServicesTest {
protected:
    BackendRoundTripTest() {
        // The list is global and outlives each test, so entries of an earlier test have to go
        // before the handlers are added.
        gReferrals.clear();
        MsgRequestReferralGenCodeResponse::Add(&OnGenCode);
        MsgRequestReferralUsedCodeResponse::Add(&OnUsedCode);
        MsgRequestReferralCheckResponse::Add(&OnCheckCode);
        MsgReferGold::Add(&OnGold);
        served = mFiles / "served";
        fs::create_directories(served);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a server can read it.
        std::ofstream(served / "ships") << kBundle;
    }
    std::shared_ptr<server::BackendServer> OpenServer(const std::string& downloadsBaseUrl = "") {
        server::BackendServerOptions options;
        options.downloadsDir = served.string();
        options.downloadsBaseUrl = downloadsBaseUrl;
        std::shared_ptr<server::BackendServer> s = server::BackendServer::Open(options);
        // A fatal assertion cannot be used in a function that returns a value, so a failed Open is
        // recorded here and the null pointer still goes to the caller.
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Runs frames until done() (answers over HTTP come from worker threads: each frame yields a
    // little so they can arrive); false when it never happens.
    bool RunUntil(const std::function<bool()>& done, int frames = 2000) {
        // done() is tested before the first frame, so a condition that already holds costs no
        // frame. The default 2000 frames pass 40 s of frame time, while the sleeps add at least 4
        // s of real time.
        for (int i = 0; i < frames && !done(); ++i) {
            rt.Frame(0.02f);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more so that the result of the last frame counts. done() therefore runs
        // several times and must not change anything.
        return done();
    }
    // Looks through everything since seen was last cleared. To wait for a second occurrence of the
    // same code, clear seen first, as BecomeDevice does.
    bool Saw(GameServices::RESPONSE code) const {
        for (const SeenResponse& s : seen)
            if (s.response == code) return true;
        return false;
    }
    // The SDK as another device would hold it (its own id in its own files folder), authenticated
    // again on a new transport to the same server.
    void BecomeDevice(const std::string& device, std::unique_ptr<engine::BackendTransport> transport) {
        // The reset comes before the transport is set, so that the transport goes to the SDK of
        // the new device and not to the one being dropped.
        engine::BackendSdk::ResetForTests();
        fs::create_directories(mFiles / device);
        // The device id goes with this folder: coming back to "deviceA" later gives the same id as
        // the first time, which the referral test checks.
        engine::Device::OverrideFilesDirectory((mFiles / device).string());
        engine::BackendSdk::Instance().SetTransport(std::move(transport));
        // The GameServices object itself survives the change of device, so its mark from the
        // previous authentication is taken back by hand.
        services->mInitialized = false;
        // Without this, the AUTH_SUCCESS of the previous device would end the wait below at once.
        seen.clear();
        services->DeviceAuthAsync();
        ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::AUTH_SUCCESS); }));
    }

    fs::path served;
};

// One client walks through the protocol in a fixed order. seen is never cleared here, which works
// because each wait looks for a code that no earlier step produces.
TEST_F(BackendRoundTripTest, InProcessServerAnswersTheWholeProtocol) {
    std::shared_ptr<server::BackendServer> backend = OpenServer();
    // The shipped purchasables and aircraft catalogues, stored for this app version.
    ASSERT_TRUE(backend->PutCatalogue(server::BackendServer::KIND_AIRCRAFT, "2_15",
                                      ShippedCatalogue("Databases/Aircraft")));
    ASSERT_TRUE(backend->PutCatalogue(server::BackendServer::KIND_PURCHASABLES, "2_15",
                                      ShippedCatalogue("Databases/Purchasable")));
    auto transport = std::make_unique<server::InProcessTransport>(backend);
    // Ownership moves to the SDK in the next statement. This plain pointer is kept to add a fault
    // later and is valid only while the SDK holds the transport.
    server::InProcessTransport* inProcess = transport.get();
    engine::BackendSdk::Instance().SetTransport(std::move(transport));
    MakeServices();
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::AUTH_SUCCESS); }));
    EXPECT_FALSE(services->mDeviceId.empty());

    services->PushSaveDataAsync(R"({"mName":"Ace","mVersion":5})", 5);
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::STORE_PLAYER_SUCCESS); }));
    // Set back to 0 so that the 5 expected below can only come from the server's answer.
    services->mGsData.profileVersion = 0;
    services->PullPlayerDataAsync();
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::PLAYER_QUERY_SUCCESS); }));
    EXPECT_EQ(services->mGsData.profileJson, R"({"mName":"Ace","mVersion":5})");
    EXPECT_EQ(services->mGsData.profileVersion, 5);

    services->PullAircraftDataAsync();
    services->PullPurchDataAsync();
    services->PullMissionDataAsync();  // nothing stored for this version
    // The three answers are awaited together, so the test does not depend on the order in which
    // they arrive.
    ASSERT_TRUE(RunUntil([&] {
        return Saw(GameServices::AIRCRAFTDB_QUERY_SUCCESS) && Saw(GameServices::PURCHDB_QUERY_SUCCESS) &&
               Saw(GameServices::MISSIONDB_QUERY_FAILED);
    }));
    // Compared as parsed values, so differences in spacing between the stored and the received
    // text do not matter.
    EXPECT_EQ(Json::Parse(services->mGsData.aircraftDbJson).value, ShippedCatalogue("Databases/Aircraft"));
    EXPECT_EQ(Json::Parse(services->mGsData.purchaseDbJson).value, ShippedCatalogue("Databases/Purchasable"));

    // Analytics reach the server's store with their kinds.
    services->StoreCompletedScramble(0, 3, 12.25f, 800);
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::ANALYTICS_SUCCESS); }));
    ASSERT_EQ(backend->AnalyticsEvents().size(), 1u);
    EXPECT_EQ(backend->AnalyticsEvents()[0].eventKey, "Completed Scramble");
    // Shows how the arguments map: 0 is the region, 3 the mission, 12.25 the time and 800 the
    // earnings. 12.25 has an exact binary form, so the float prints without stray digits.
    EXPECT_EQ(backend->AnalyticsEvents()[0].data,
              R"({"RegionId":0,"MissionId":3,"TimeInMission":12.25,"Earnings":800})");

    // A stalled profile answer: the sync gives up with code 9.
    GameLogic* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    logic->mNeedsProfileSync = true;
    // The fault is chosen by request name and has to be in place before sync.Open(), so that it
    // catches the profile query of this sync.
    inProcess->AddFault(server::InProcessFault::NoAnswer("PLAYER_DATA_QUERY"));
    DatabaseSync sync(*services, *logic);
    sync.Open();
    // 40 steps of 0.25 s give the sync 10 s of frame time to give up. The assertion after the loop
    // tells a finished sync from a loop that merely ran out.
    for (int i = 0; i < 40 && !sync.IsFinished(); ++i) {
        rt.Frame(0.25f);
        sync.Update(0.25f);
    }
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(logic->GetLastSyncCode(), DatabaseSync::ERROR_TIMEOUT);

    // A bundle the server serves from its downloads folder, saved with version 0.
    BundleManager* bundles = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    // One frame lets the new component start before it is asked for a bundle.
    rt.Frame(0.02f);
    std::shared_ptr<Bundle> ships = bundles->RequestBundleAsync("ships", 0);
    ASSERT_TRUE(RunUntil([&] { return ships->GetState() == Bundle::BS_READY; }));
    EXPECT_TRUE(bundles->BundleMatchesDiskVersion("ships", 0));
    // One the server does not have ends in an error.
    std::shared_ptr<Bundle> none = bundles->RequestBundleAsync("unknown_bundle", 1);
    ASSERT_TRUE(RunUntil([&] { return none->GetState() == Bundle::BS_ERROR; }));
}

// Each request produces exactly one message, so the length of gReferrals serves as the step
// counter: waiting for size n means that the nth request has been answered.
TEST_F(BackendRoundTripTest, AReferralRoundBetweenTwoDevicesPaysEachSideOnce) {
    std::shared_ptr<server::BackendServer> backend = OpenServer();
    script->available = false;  // the client starts without authenticating
    MakeServices();
    BecomeDevice("deviceA", std::make_unique<server::InProcessTransport>(backend));
    const std::string userA = services->mDeviceId;
    services->RequestReferralCode("KLMN");
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 1; }));
    // These two are sent together and awaited together. The expected list also fixes their order:
    // the answer to the first request comes first.
    services->CheckReferralCode("KLMN");  // the player's own code
    services->CheckReferralUsed();        // nobody yet
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 3; }));

    BecomeDevice("deviceB", std::make_unique<server::InProcessTransport>(backend));
    // The ids must differ, or the server would take the second device for the owner of the code
    // and refuse it as the player's own.
    EXPECT_NE(services->mDeviceId, userA);
    services->CheckReferralCode("KLMN");
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 4; }));
    services->CheckReferralCode("KLMN");  // a second acceptance pays nothing
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 5; }));

    // The new transport leads to the same backend object, where the use made by device B is still
    // waiting to be claimed.
    BecomeDevice("deviceA", std::make_unique<server::InProcessTransport>(backend));
    EXPECT_EQ(services->mDeviceId, userA);
    services->CheckReferralUsed();
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 6; }));
    services->CheckReferralUsed();  // the use was claimed once
    ASSERT_TRUE(RunUntil([&] { return gReferrals.size() == 7; }));
    // In order: A registers the code, A's own entry of it is refused, nobody has used it yet, B's
    // acceptance pays B, B's second try is refused, B's use pays A, and A's second claim finds
    // nothing.
    const std::vector<std::pair<std::string, int>> expected = {
        {"GENCODE", 1}, {"USED", -2}, {"CODE", -1}, {"GOLD", 1}, {"USED", -1}, {"GOLD", 0}, {"CODE", -1},
    };
    EXPECT_EQ(gReferrals, expected);
}

TEST_F(BackendRoundTripTest, OverALoopbackHttpServer) {
    server::HttpServer http;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the value returned
    // is the real one.
    const int port = http.Bind(0);
    ASSERT_GT(port, 0);
    // Opened after Bind because the download addresses handed out by the backend must lead to the
    // bound server.
    std::shared_ptr<server::BackendServer> backend = OpenServer(http.DownloadsBaseUrl());
    // Serve runs on its own thread while this one runs the frames. The lambda holds references to
    // locals, so the thread must be joined before they go out of scope.
    std::thread serving([&] { http.Serve(backend, served.string()); });
    {
        engine::BackendSdk::Instance().SetTransport(
            std::make_unique<engine::HttpTransport>("127.0.0.1", port, 5.0));
        MakeServices();
        ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::AUTH_SUCCESS); }));
        services->PushSaveDataAsync(R"({"mVersion":2})", 2);
        ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::STORE_PLAYER_SUCCESS); }));
        services->PullPlayerDataAsync();
        ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::PLAYER_QUERY_SUCCESS); }));
        EXPECT_EQ(services->mGsData.profileVersion, 2);

        // The bundle comes over HTTP from the server's downloads.
        BundleManager* bundles = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
        rt.Frame(0.02f);
        std::shared_ptr<Bundle> ships = bundles->RequestBundleAsync("ships", 4);
        // Waiting for either end state lets a failed download stop the wait at once; the next
        // check then tells which one it was.
        ASSERT_TRUE(RunUntil(
            [&] { return ships->GetState() == Bundle::BS_READY || ships->GetState() == Bundle::BS_ERROR; }));
        EXPECT_EQ(ships->GetState(), Bundle::BS_READY);
        std::ifstream cached(fs::path(BundleManager::GetRootPath()) / "ships");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), kBundle);
        engine::BackendSdk::ResetForTests();  // the transport goes before the server stops
    }
    // Stop lets Serve return and join waits for that. A thread object destroyed while still
    // joinable would end the program.
    http.Stop();
    serving.join();
}

// Each case adds one fault for one request name, makes the call that sends that request, and
// checks both ways an outcome can be reported: the code to subscribers and the referral message.
TEST_F(BackendRoundTripTest, InjectedFaultsEndInTheirFailureOutcomes) {
    using Fault = server::InProcessFault;
    struct Case {
        const char* name;
        Fault fault;
        std::function<void(GameServices&)> call;
        GameServices::RESPONSE code;  // RESPONSE_NULL: no outcome expected
        const char* referral;         // the referral message expected, or null
        int referralValue;
    };
    // The two referral cases differ: an answer flagged as an error also gives subscribers
    // ACHIEVEMENT_FAILED, while an answer that only lacks "valid" gives the message alone. The
    // analytics fault is chosen by the event's own key, "Buy Gold".
    const std::vector<Case> cases = {
        {"error flag", Fault::ErrorFlag("PURCHASABLE_VERSION_QUERY"),
         [](GameServices& g) { g.PullPurchDataAsync(); }, GameServices::PURCHDB_QUERY_FAILED, nullptr, 0},
        {"missing key", Fault::MissingKey("AIRCRAFT_VERSION_QUERY", "aircraftData"),
         [](GameServices& g) { g.PullAircraftDataAsync(); }, GameServices::AIRCRAFTDB_QUERY_FAILED, nullptr,
         0},
        {"null grants", Fault::NullKey("CUSTOMER_SERVICE", "customerService"),
         [](GameServices& g) { g.ServiceRequestCheck(); }, GameServices::CUSTOMER_SERVICE_NULL, nullptr, 0},
        {"null profile", Fault::NullKey("PLAYER_DATA_QUERY", "playerData"),
         [](GameServices& g) { g.PullPlayerDataAsync(); }, GameServices::PLAYER_QUERY_FAILED, nullptr, 0},
        {"referral without valid", Fault::MissingKey("CHECK_REFERRAL_CODE", "valid"),
         [](GameServices& g) { g.CheckReferralCode("ABCD"); }, GameServices::RESPONSE_NULL, "USED",
         GameServices::REFER_SERVICE_ERROR},
        {"referral error", Fault::ErrorFlag("CHECK_REFERRAL_USED"),
         [](GameServices& g) { g.CheckReferralUsed(); }, GameServices::ACHIEVEMENT_FAILED, "CODE",
         GameServices::REFER_SERVICE_ERROR},
        {"analytics error", Fault::ErrorFlag("Buy Gold"), [](GameServices& g) { g.StoreBuyGold(3); },
         GameServices::ANALYTICS_FAILED, nullptr, 0},
    };
    std::shared_ptr<server::BackendServer> backend = OpenServer();
    auto transport = std::make_unique<server::InProcessTransport>(backend);
    server::InProcessTransport* inProcess = transport.get();
    engine::BackendSdk::Instance().SetTransport(std::move(transport));
    MakeServices();
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::AUTH_SUCCESS); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        gReferrals.clear();
        inProcess->AddFault(c.fault);
        c.call(*services);
        // A fixed number of frames instead of RunUntil, because one case expects no code at all
        // and the others must show that nothing extra follows.
        for (int i = 0; i < 5; ++i)
            rt.Frame(0.02f);
        if (c.code == GameServices::RESPONSE_NULL) {
            EXPECT_TRUE(seen.empty());
        } else {
            // The whole list is compared, so a repeated or additional outcome fails the case too.
            EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{c.code});
        }
        if (c.referral) {
            EXPECT_EQ(gReferrals, (std::vector<std::pair<std::string, int>>{{c.referral, c.referralValue}}));
        } else {
            EXPECT_TRUE(gReferrals.empty());
        }
    }

    // Answers out of order: each is handled on its own.
    seen.clear();
    inProcess->AddFault(Fault::Late("PLAYER_DATA_QUERY", 5));
    services->PullPlayerDataAsync();
    services->PushSaveDataAsync(R"({"mVersion":1})", 1);
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }));
    // The push was sent second but is answered first. The query went out before any profile was
    // stored, and its delayed answer still ends as a failure.
    EXPECT_EQ(Codes(), (std::vector<GameServices::RESPONSE>{GameServices::STORE_PLAYER_SUCCESS,
                                                            GameServices::PLAYER_QUERY_FAILED}));
}

TEST_F(BackendRoundTripTest, AServiceThatComesUpLaterIsAuthenticatedOnceByItsNotice) {
    std::shared_ptr<server::BackendServer> backend = OpenServer();
    auto transport = std::make_unique<server::InProcessTransport>(backend);
    // Set while the transport is still held here; after the move below this pointer is empty.
    transport->SetUnavailableUntil(engine::Time::RealtimeSinceStartup() + 1.0);
    engine::BackendSdk::Instance().SetTransport(std::move(transport));
    MakeServices();
    EXPECT_FALSE(services->AuthInFlight());  // not available at start
    ASSERT_TRUE(RunUntil([&] { return Saw(GameServices::AUTH_SUCCESS); }, 200));
    // Exactly one entry shows that the attempt at start reported no failure and that the notice
    // authenticated only once.
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::AUTH_SUCCESS});
}

TEST_F(BackendRoundTripTest, PushedMessagesReachTheLogAtDebugLevelOnly) {
    std::shared_ptr<server::BackendServer> backend = OpenServer();
    auto transport = std::make_unique<server::InProcessTransport>(backend);
    server::InProcessTransport* inProcess = transport.get();
    engine::BackendSdk::Instance().SetTransport(std::move(transport));
    MakeServices();
    engine::LogCapture log;
    // The player id serves as a marker that is easy to find in the log. The capture is opened
    // first, so the message cannot slip by before it.
    inProcess->PushMessage(Json::Parse(R"({"@class":".ScriptMessage","playerId":"p-31"})").value);
    rt.Frame(0.02f);
    EXPECT_TRUE(log.Contains("p-31", engine::LogLevel::Debug));
    EXPECT_FALSE(log.Contains("p-31", engine::LogLevel::Info));
}
