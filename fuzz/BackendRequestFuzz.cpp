// Fuzz target: any bytes as a request to the backend server, as the HTTP transport posts it, and,
// when they are a JSON object, as the data of a log event and of an analytics event of a signed-in
// player. No input may crash; every answer is a JSON object; and the store keeps working (the
// player's session still reads the profile).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "server/BackendServer.hpp"

namespace {

struct Fixture {
    std::unique_ptr<server::BackendServer> server;
    std::string token;  // the signed-in player's session
    Fixture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        server = server::BackendServer::Open({});
        engine::Json auth = engine::Json::Object();
        auth.Set("deviceId", "fuzz-device-0001");
        token = *server->Handle("DeviceAuthenticationRequest", auth, "").Find("authToken")->StringPtr();
    }
};

void MustBeObject(const engine::Json& answer) {
    if (!answer.IsObject()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::JsonParseResult envelope = engine::Json::Parse(f.server->HandleEnvelope(text));
    if (!envelope.ok) __builtin_trap();
    MustBeObject(envelope.value);
    const engine::JsonParseResult request = engine::Json::Parse(text);
    if (request.ok && request.value.IsObject()) {
        MustBeObject(f.server->Handle("LogEventRequest", request.value, f.token));
        MustBeObject(f.server->Handle("AnalyticsRequest", request.value, f.token));
    }
    engine::Json query = engine::Json::Object();
    query.Set("eventKey", "PLAYER_DATA_QUERY");
    if (f.server->Handle("LogEventRequest", query, f.token).Contains("error")) __builtin_trap();
    return 0;
}
