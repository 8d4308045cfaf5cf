// Fuzz target: any bytes as the script data of a backend answer, handed to every request of the
// backend client, and as a customer-service grant batch. No input may crash; an answer the client
// refuses must leave the shared result record as it was, a refused grant batch must leave the
// profile as it was, and an applied one never lowers a balance.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/BackendSdk.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/CustomerServiceGrants.hpp"
#include "game/services/GSDownloadable.hpp"
#include "game/services/GameServices.hpp"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Answers every request at the next Poll with the current input as its script data.
class EchoTransport : public engine::BackendTransport {
public:
    explicit EchoTransport(std::shared_ptr<engine::BackendResponse> answer) : mAnswer(std::move(answer)) {}
    void Send(const engine::BackendRequest&, engine::BackendCallback onAnswer) override {
        mDue.push_back(std::move(onAnswer));
    }
    void Poll() override {
        auto due = std::move(mDue);
        mDue.clear();
        for (auto& callback : due)
            if (callback) callback(*mAnswer);
    }
    bool Available() const override { return true; }

private:
    std::shared_ptr<engine::BackendResponse> mAnswer;
    std::vector<engine::BackendCallback> mDue;
};

struct Fixture {
    engine::Runtime runtime;
    std::shared_ptr<engine::BackendResponse> answer = std::make_shared<engine::BackendResponse>();
    GameServices* services = nullptr;
    std::vector<GameServices::RESPONSE> seen;

    Fixture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        engine::BackendSdk::Instance().SetTransport(std::make_unique<EchoTransport>(answer));
        services = engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
        services->mMessageHandler.Add(
            [this](GameServices::RESPONSE r, const GameServices::GameServicesData*) { seen.push_back(r); });
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// The fields an answer may change, as text, for comparing before and after.
std::string Record(const GameServices::GameServicesData& d) {
    return d.profileJson + '\x1f' + std::to_string(d.profileVersion) + '\x1f' + d.aircraftDbJson + '\x1f' +
           d.purchaseDbJson + '\x1f' + d.missionDbJson + '\x1f' + d.customerServiceJson + '\x1f' +
           std::to_string(d.serverDateTime);
}

// One request answered with the input: the record changes only with a success outcome.
void Ask(Fixture& f, const std::function<void(GameServices&)>& request, GameServices::RESPONSE success) {
    const std::string before = Record(f.services->mGsData);
    f.seen.clear();
    request(*f.services);
    engine::BackendSdk::Instance().Poll();
    Check(f.seen.size() <= 1);
    const bool succeeded = !f.seen.empty() && f.seen[0] == success;
    if (!succeeded) Check(Record(f.services->mGsData) == before);
    Check(f.services->mGsData.profileVersion >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = TheFixture();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonParseResult parsed = engine::Json::Parse(text);
    f.answer->hasErrors = false;
    f.answer->scriptData = parsed.ok ? parsed.value : engine::Json();
    f.answer->text = std::string(text);
    f.answer->userId = parsed.ok && parsed.value.IsString() ? *parsed.value.StringPtr() : std::string();

    Ask(
        f, [](GameServices& g) { g.PullPlayerDataAsync(); }, GameServices::PLAYER_QUERY_SUCCESS);
    Ask(
        f, [](GameServices& g) { g.PullPurchDataAsync(); }, GameServices::PURCHDB_QUERY_SUCCESS);
    Ask(
        f, [](GameServices& g) { g.PullAircraftDataAsync(); }, GameServices::AIRCRAFTDB_QUERY_SUCCESS);
    Ask(
        f, [](GameServices& g) { g.PullMissionDataAsync(); }, GameServices::MISSIONDB_QUERY_SUCCESS);
    Ask(
        f, [](GameServices& g) { g.ServiceRequestCheck(); }, GameServices::CUSTOMER_SERVICE_AVAIL);
    Ask(
        f, [](GameServices& g) { g.GetTimeAsync(); }, GameServices::TIME_QUERY_SUCCESS);
    Ask(
        f, [](GameServices& g) { g.RequestReferralCode("ABCD"); }, GameServices::RESPONSE_NULL);
    Ask(
        f, [](GameServices& g) { g.CheckReferralCode("ABCD"); }, GameServices::RESPONSE_NULL);
    Ask(
        f, [](GameServices& g) { g.CheckReferralUsed(); }, GameServices::RESPONSE_NULL);

    // The same answer as the address of a downloadable: an error or an address, never a hang.
    auto downloadable = std::make_shared<GSDownloadable>("fuzz");
    downloadable->SetStatus(GSDownloadable::GS_RESOLVING_URL);
    downloadable->OnDownloadableUrlResponse(*f.answer);
    Check(downloadable->GetStatus() == GSDownloadable::GS_ERROR ||
          (downloadable->GetStatus() == GSDownloadable::GS_RESOLVED_URL && !downloadable->GetUrl().empty()));

    // The bytes as a grant batch.
    static const Profile local;
    Profile profile = local;
    const CustomerServiceGrants::Outcome outcome = CustomerServiceGrants::Apply(text, profile);
    if (!outcome.applied) {
        Check(profile == local);
    } else {
        Check(profile.GetGold() >= local.GetGold() && profile.GetSilver() >= local.GetSilver());
    }

    // The bytes as a bundle name: a safe name is one plain file name.
    const std::string name(text);
    if (GSDownloadable::IsSafeFileName(name))
        Check(name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
              name != ".." && name.find('\0') == std::string::npos);
    return 0;
}
