/*
 * Gives a failed connection the same shape as an error answer from the server, a JSON object under
 * "error" repeated in text, so callers can handle both alike.
 */
#include "engine/backend/BackendWire.hpp"

namespace engine {

BackendResponse ResponseFromAnswer(const Json& answer) {
    BackendResponse r;
    r.text = answer.Dump();
    if (!answer.IsObject()) {
        r.hasErrors = true;
        r.errors = Json::Object();
        r.errors.Set("answer", "MALFORMED");
        return r;
    }
    if (const Json* errors = answer.Find("error"); errors && !errors->IsNull()) {
        r.hasErrors = true;
        r.errors = *errors;
    }
    // Read even when errors were found, so an answer can carry both; absent fields keep their
    // defaults.
    if (const Json* data = answer.Find("scriptData")) r.scriptData = *data;
    if (const Json* user = answer.Find("userId")) user->GetString(r.userId);
    return r;
}

BackendResponse ConnectionFailure(const std::string& reason) {
    BackendResponse r;
    r.hasErrors = true;
    r.errors = Json::Object();
    r.errors.Set("connection", reason);
    Json whole = Json::Object();
    whole.Set("error", r.errors);
    r.text = whole.Dump();
    return r;
}

}  // namespace engine
