// The sync screen on its shipped layout against the project's backend: its time limits and result
// codes with the in-process server and injected faults (no answer, an error, a stalled answer, a
// failed authentication, hostile answers), a second opening that must not reuse the first one's
// answers, and one sync over a loopback HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/BackendSdk.hpp"
#include "engine/backend/HttpTransport.hpp"
#include "engine/core/Resources.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "server/BackendServer.hpp"
#include "server/HttpServer.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/sync/MenuSyncDatabases.hpp"
#include "ui/sync/MenuSyncProfConfirm.hpp"

using Fault = server::InProcessFault;

namespace {

class SyncScreenTest : public ScreenTest {
protected:
    SyncScreenTest() {
        engine::BackendSdk::ResetForTests();
        GameServices::OverrideDeviceTime(std::chrono::system_clock::from_time_t(1767000000));
    }
    void TearDown() override {
        engine::BackendSdk::ResetForTests();  // the transport goes before its server
        GameServices::ClearDeviceTimeOverride();
        engine::Device::SetDeveloperMode(false);
        ScreenTest::TearDown();
    }

    // The in-process server with the shipped catalogues stored for this app version.
    void InstallBackend() {
        backend = server::BackendServer::Open({});
        ASSERT_NE(backend, nullptr);
        backend->SeedCatalogues(std::string(NIMBO_CONTENT_DIR) + "/resources/Databases",
                                server::BackendServer::VersionKey(engine::Device::AppVersion()));
        auto t = std::make_unique<server::InProcessTransport>(backend);
        transport = t.get();
        engine::BackendSdk::Instance().SetTransport(std::move(t));
    }
    // The main scene's controller and screens, and the backend client, authenticated unless told.
    void Build(bool authenticate = true) {
        BuildMain();
        services = engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
        driver.Wait(2);
        if (authenticate) {
            ASSERT_TRUE(RunUntil([&] { return services->mInitialized; }, 120));
        }
    }
    // Stores a copy of the profile on the backend for this device (as another device's save would).
    void StoreCloudProfile(int32_t version, int32_t gold) {
        Profile cloud;
        cloud.mVersion = version;
        cloud.SetGold(gold);
        int stored = 0;
        const int id = services->mMessageHandler.Add(
            [&](GameServices::RESPONSE r, const GameServices::GameServicesData*) {
                if (r == GameServices::STORE_PLAYER_SUCCESS) ++stored;
            });
        services->PushSaveDataAsync(cloud.ToJsonString(), version);
        EXPECT_TRUE(RunUntil([&] { return stored == 1; }, 200, true));
        services->mMessageHandler.Remove(id);
    }
    // Frames of 1/60 s until done(); false when it never happens. Answers over HTTP come from
    // worker threads and take real time, so with realTime each frame also lasts 1/60 s of wall time:
    // the screen's time-outs count frame time, and frames faster than the wall clock would time out
    // a server that answers in time.
    bool RunUntil(const std::function<bool()>& done, int frames, bool realTime = false) {
        for (int i = 0; i < frames && !done(); ++i) {
            driver.Wait(1);
            if (realTime && !done()) std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        return done();
    }
    // Pushes the sync screen and runs it to its exit; the seconds it stayed (-1: it never left
    // within 20 s).
    float RunSync(bool realTime = false) {
        EXPECT_NE(manager->Push("MenuSyncDatabases"), nullptr);
        EXPECT_EQ(TopName(), "MenuSyncDatabases");
        int frames = 0;
        const bool left = RunUntil(
            [&] {
                ++frames;
                return TopName() != "MenuSyncDatabases";
            },
            20 * 60, realTime);
        return left ? static_cast<float>(frames - 1) / 60.0f : -1.0f;
    }

    std::shared_ptr<server::BackendServer> backend;
    server::InProcessTransport* transport = nullptr;
    GameServices* services = nullptr;
};

// One sync per case, each in a scene and against a server of its own. The faults are in place before
// the client starts, so a case whose client is not authenticated when the screen opens first meets
// a failed authentication at the client's start.
struct SyncCase {
    const char* name;
    std::vector<Fault> faults;
    bool profileDue;     // the controller asks for a profile sync
    bool authenticated;  // the client is authenticated when the screen opens
    int code;            // the sync code
    float minSeconds;    // when the screen left
    float maxSeconds;
};

class SyncScreenCodes : public SyncScreenTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncScreenCodes, LeavesInTimeWithItsCode) {
    const SyncCase& c = GetParam();
    InstallBackend();
    Build();
    if (c.profileDue) StoreCloudProfile(40, 4321);
    // The client still has to authenticate when the screen opens.
    if (!c.authenticated) services->mInitialized = false;
    for (const Fault& f : c.faults)
        transport->AddFault(f);
    logic->mNeedsProfileSync = c.profileDue;
    const int goldBefore = logic->GetProfile().GetGold();
    const float seconds = RunSync();
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_EQ(logic->GetLastSyncCode(), c.code);
    // The newer cloud copy is adopted exactly when its part succeeded.
    const bool adopted = c.profileDue && c.code != 9 && (c.code & 1) == 0;
    EXPECT_EQ(logic->GetProfile().GetGold(), adopted ? 4321 : goldBefore);
    // Whatever the outcome, the sync is over: the date stored, pushes allowed, the profile sync done.
    EXPECT_FALSE(logic->GetProfile().mLastSyncDate.empty());
    EXPECT_TRUE(logic->mCanPushSavesToBackend);
    EXPECT_FALSE(logic->NeedsProfileSync());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SyncScreenCodes,
    ::testing::Values(
        SyncCase{"AllAnswers", {}, true, true, 0, 1.5f, 1.6f},
        SyncCase{"NoProfileSyncDue", {}, false, true, 0, 1.5f, 1.6f},
        SyncCase{"MissionsError", {Fault::ErrorFlag("MISSIONS_VERSION_QUERY")}, false, true, 8, 1.5f, 1.6f},
        SyncCase{"ProfileAndAircraftErrors",
                 {Fault::ErrorFlag("PLAYER_DATA_QUERY"), Fault::ErrorFlag("AIRCRAFT_VERSION_QUERY")},
                 true,
                 true,
                 5,
                 1.5f,
                 1.6f},
        SyncCase{"NoAnswer", {Fault::NoAnswer("PURCHASABLE_VERSION_QUERY")}, false, true, 9, 7.95f, 8.1f},
        SyncCase{"StalledAnswer", {Fault::Late("AIRCRAFT_VERSION_QUERY", 2000)}, false, true, 9, 7.95f, 8.1f},
        SyncCase{"AuthenticationFirst", {}, true, false, 0, 1.5f, 1.6f},
        SyncCase{"AuthenticationNeverAnswered",
                 {Fault::NoAnswer("DeviceAuthenticationRequest")},
                 false,
                 false,
                 9,
                 15.95f,
                 16.1f},
        SyncCase{"AuthenticationFailedProfileNotDue",
                 {Fault::ErrorFlag("DeviceAuthenticationRequest")},
                 false,
                 false,
                 14,
                 1.5f,
                 1.6f},
        SyncCase{"AuthenticationFailedProfileDue",
                 {Fault::ErrorFlag("DeviceAuthenticationRequest")},
                 true,
                 false,
                 15,
                 1.5f,
                 1.6f}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

TEST_F(SyncScreenTest, ASecondOpeningWaitsForItsOwnAnswers) {
    InstallBackend();
    Build();
    logic->mNeedsProfileSync = false;
    EXPECT_LE(RunSync(), 1.6f);
    EXPECT_EQ(logic->GetLastSyncCode(), 0);
    // The backend now answers nothing: the second opening must not end on the first one's answers.
    transport->AddFault(Fault::NoAnswer("", -1));
    EXPECT_GE(RunSync(), 7.95f);
    EXPECT_EQ(logic->GetLastSyncCode(), 9);
}

TEST_F(SyncScreenTest, HostileAnswersAreRefusedBeforeAnythingIsAdopted) {
    InstallBackend();
    // The backend's aircraft catalogue is damaged, and its copy of this device's profile is newer but
    // holds a value of the wrong kind.
    engine::Json hostile = engine::Json::Parse(R"([{"uuid": "13001000", "name": 7}, {"uuid": -5}])").value;
    ASSERT_TRUE(backend->PutCatalogue(server::BackendServer::KIND_AIRCRAFT,
                                      server::BackendServer::VersionKey(engine::Device::AppVersion()),
                                      hostile));
    Build();
    services->PushSaveDataAsync(R"({"mVersion": 50, "mSilver": "all of it", "mGold": 999999})", 50);
    driver.Wait(3);

    const AircraftInfoList* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    const int aircraftBefore = aircraft->GetNumItems();
    const std::string profileBefore = logic->GetProfile().ToJsonString();
    logic->mNeedsProfileSync = true;
    RunSync();
    EXPECT_EQ(logic->GetLastSyncCode(), 1 | 4);
    EXPECT_EQ(aircraft->GetNumItems(), aircraftBefore);
    EXPECT_FALSE(GameLogic::LoadDatabaseFromFile("Aircraft.json").has_value());  // nothing cached
    // The profile kept its own values (only the sync date, version and visit bookkeeping moved on).
    Profile before;
    ASSERT_TRUE(before.FromJsonString(profileBefore));
    EXPECT_EQ(logic->GetProfile().GetGold(), before.GetGold());
    EXPECT_EQ(logic->GetProfile().GetSilver(), before.GetSilver());
}

TEST_F(SyncScreenTest, OverALoopbackServer) {
    server::HttpServer http;
    const int port = http.Bind(0);
    ASSERT_GT(port, 0);
    std::shared_ptr<server::BackendServer> loopback = server::BackendServer::Open({});
    ASSERT_NE(loopback, nullptr);
    loopback->SeedCatalogues(std::string(NIMBO_CONTENT_DIR) + "/resources/Databases",
                             server::BackendServer::VersionKey(engine::Device::AppVersion()));
    std::thread serving([&] { http.Serve(loopback, ""); });
    {
        engine::BackendSdk::Instance().SetTransport(
            std::make_unique<engine::HttpTransport>("127.0.0.1", port, 5.0));
        BuildMain();
        services = engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
        ASSERT_TRUE(RunUntil([&] { return services->mInitialized; }, 2000, true));
        StoreCloudProfile(40, 4321);
        logic->mNeedsProfileSync = true;
        const float seconds = RunSync(true);
        EXPECT_GE(seconds, 1.5f);
        EXPECT_EQ(logic->GetLastSyncCode(), 0);
        EXPECT_EQ(logic->GetProfile().GetGold(), 4321);
        EXPECT_TRUE(logic->mCanPushSavesToBackend);
        engine::BackendSdk::ResetForTests();
    }
    http.Stop();
    serving.join();
}

TEST_F(SyncScreenTest, LeavingClosesOnlyItselfWhenAScreenCoversIt) {
    InstallBackend();
    Build();
    logic->mNeedsProfileSync = false;
    AddStandIn("MenuDialogCover");
    driver.Wait(1);
    ASSERT_NE(manager->Push("MenuSyncDatabases"), nullptr);
    ASSERT_NE(manager->Push("MenuDialogCover"), nullptr);
    Zenn::MenuRoot* sync = manager->FindMenu("MenuSyncDatabases");
    ASSERT_TRUE(RunUntil([&] { return sync->Menu()->state == MenuBase::State::CLOSED; }, 200));
    EXPECT_EQ(logic->GetLastSyncCode(), 0);
    EXPECT_EQ(TopName(), "MenuDialogCover");  // the covering screen stays
    manager->Pop();
    EXPECT_EQ(TopName(), "");  // and the closed sync screen is not given input again
}

TEST_F(SyncScreenTest, TheDeveloperButtonsExistInDeveloperModeOnly) {
    InstallBackend();
    Build();
    logic->mNeedsProfileSync = false;
    manager->Push("MenuSyncDatabases");
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuSyncDatabases/Canvas/DeveloperPanel"));
    RunUntil([&] { return TopName() != "MenuSyncDatabases"; }, 200);

    engine::Device::SetDeveloperMode(true);
    manager->Push("MenuSyncDatabases");
    ASSERT_TRUE(engine::UiDriver::IsActive("MenuSyncDatabases/Canvas/DeveloperPanel"));
    const int32_t version = logic->GetProfile().mVersion;
    ASSERT_TRUE(driver.Tap("MenuSyncDatabases/Canvas/DeveloperPanel/BtnIncPush"));
    EXPECT_EQ(logic->GetProfile().mVersion, version + 1);
    ASSERT_TRUE(driver.Tap("MenuSyncDatabases/Canvas/DeveloperPanel/BtnDecPush"));
    EXPECT_EQ(logic->GetProfile().mVersion, version);
    engine::Device::SetDeveloperMode(false);
}

// The confirmation screen no flow opens: the two copies summed up, and the cloud copy adopted.
TEST_F(SyncScreenTest, TheProfileChoiceShowsBothCopiesAndTakesTheChosenOne) {
    BuildMain();
    Profile cloud;
    cloud.mVersion = 9;
    cloud.SetGold(777);
    cloud.mLastSyncDate = "01/02/2026 03:04:05";
    auto* confirm = PushScreenAs<MenuSyncProfConfirm>("MenuSyncProfConfirm");
    ASSERT_NE(confirm, nullptr);
    confirm->SetCloudJson(cloud.ToJsonString());
    driver.Wait(1);
    const std::string cloudText = engine::UiDriver::GetText("MenuSyncProfConfirm/Canvas/Panel/TxtCloud");
    EXPECT_EQ(cloudText.rfind("Cloud Save:\n01/02/2026 03:04:05\n", 0), 0u) << cloudText;
    EXPECT_NE(cloudText.find("777 Gold"), std::string::npos);
    EXPECT_EQ(
        engine::UiDriver::GetText("MenuSyncProfConfirm/Canvas/Panel/TxtLocal").rfind("Local Save:\n", 0), 0u);
    ASSERT_TRUE(driver.Tap("MenuSyncProfConfirm/Canvas/Panel/BtnUseCloud"));
    EXPECT_EQ(logic->GetProfile().GetGold(), 777);
    EXPECT_FALSE(logic->GetProfile().mLastSyncDate.empty());
    EXPECT_NE(logic->GetProfile().mLastSyncDate, cloud.mLastSyncDate);  // this sync's date
    EXPECT_EQ(TopName(), "");
}

}  // namespace
