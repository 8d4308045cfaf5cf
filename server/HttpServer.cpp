/*
 * Puts a BackendServer behind HTTP routes on the loopback address. Bind comes first, because it
 * fixes the port that DownloadsBaseUrl reports and that Serve needs. Serve then registers the
 * routes and blocks in the listen loop until Stop.
 */
#include "server/HttpServer.hpp"

#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend/BackendWire.hpp"
#include "engine/base/Log.hpp"

namespace server {

namespace {

// Accepts "map_1.bin" but refuses "../x" for its leading dot and "a\b" for its backslash, which
// the route's pattern alone would let through.
bool IsPlainFileName(const std::string& s) {
    if (s.empty() || s.size() > 128 || s[0] == '.') return false;
    // The cast matters: isalnum is undefined for negative values, which plain char can give for
    // bytes above 127.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

HttpServer::HttpServer() : mHttp(std::make_unique<httplib::Server>()) {}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind(int port) {
    // bind_to_port only reports success or failure, so the requested number is returned in its
    // place.
    mPort = port == 0 ? mHttp->bind_to_any_port("127.0.0.1")
                      : (mHttp->bind_to_port("127.0.0.1", port) ? port : -1);
    if (mPort < 0)
        engine::Log::Error("Backend server: cannot listen on 127.0.0.1 port " + std::to_string(port));
    return mPort;
}

std::string HttpServer::DownloadsBaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/downloadables";
}

void HttpServer::Serve(std::shared_ptr<BackendServer> backend, const std::string& downloadsDir) {
    if (mPort < 0 || !backend) return;
    mHttp->set_payload_max_length(MAX_BODY_BYTES);
    mHttp->set_tcp_nodelay(true);  // answers go out at once, not after the peer's delayed acknowledgement
    // An idle kept-alive connection holds a worker; a short wait lets Stop end promptly.
    mHttp->set_keep_alive_timeout(1);
    // The handler holds its own shared reference, which keeps the backend alive as long as the
    // route exists.
    mHttp->Post(engine::BACKEND_REQUEST_PATH, [backend](const httplib::Request& req, httplib::Response& res) {
        res.set_content(backend->HandleEnvelope(req.body), "application/json");
    });
    mHttp->Get(engine::BACKEND_HEALTH_PATH,
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    mHttp->Get(
        R"(/downloadables/([^/]+))", [downloadsDir](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            const std::filesystem::path file = std::filesystem::path(downloadsDir) / name;
            std::error_code ec;
            std::ifstream in;
            // The error code overload reports a failed lookup as false instead of throwing. A
            // directory is refused as well.
            if (!downloadsDir.empty() && IsPlainFileName(name) && std::filesystem::is_regular_file(file, ec))
                in.open(file, std::ios::binary);
            // A missing folder setting, a refused name and an absent file all give the same 404.
            if (!in.is_open()) {
                res.status = 404;
                return;
            }
            std::ostringstream bytes;
            bytes << in.rdbuf();
            res.set_content(bytes.str(), "application/octet-stream");
        });
    mHttp->listen_after_bind();
}

void HttpServer::Stop() {
    if (mHttp) mHttp->stop();
}

}  // namespace server
