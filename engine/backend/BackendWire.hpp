#pragma once
// How a transport turns what the server sent into the SDK's answer. A server answer is a JSON
// object with "scriptData", "error" (absent or null on success) and, for device authentication,
// "userId" and "authToken"; the HTTP transport carries it as the body of the reply to a POST of
// {"kind", "data", "authToken"} to REQUEST_PATH.
#include <string>

#include "engine/backend/BackendSdk.hpp"

namespace engine {

// The path the HTTP transport posts requests to, and the one it asks whether the server is up.
inline constexpr const char* BACKEND_REQUEST_PATH = "/request";
inline constexpr const char* BACKEND_HEALTH_PATH = "/health";

// The SDK's answer for a server answer (anything but an object counts as an answer with errors).
BackendResponse ResponseFromAnswer(const Json& answer);
// The SDK's answer when no server answer came (connection failure, time-out, service down).
BackendResponse ConnectionFailure(const std::string& reason);

}  // namespace engine
