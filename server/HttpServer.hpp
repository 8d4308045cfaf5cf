#pragma once
// HttpServer: the backend server over HTTP on the loopback address. POST /request answers one
// request (the body as BackendServer::HandleEnvelope reads it), GET /health says the server is up,
// and GET /downloadables/NAME sends the file NAME of the downloads folder (plain names only:
// letters, digits, dot, dash and underscore, not starting with a dot).
#include <memory>
#include <string>

#include "server/BackendServer.hpp"

namespace httplib {
class Server;
}

namespace server {

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds to 127.0.0.1 on the port (0: any free one); returns the port bound, or -1 (logged).
    int Bind(int port);
    // Serves requests with the server and the downloads folder until Stop (blocks the caller;
    // requests are answered on the HTTP library's worker threads).
    void Serve(std::shared_ptr<BackendServer> backend, const std::string& downloadsDir);
    // Ends Serve (from any thread).
    void Stop();
    // The address prefix of the downloadables once bound ("http://127.0.0.1:PORT/downloadables").
    std::string DownloadsBaseUrl() const;

    static constexpr size_t MAX_BODY_BYTES = 2 * 1024 * 1024;  // largest request body accepted

private:
    std::unique_ptr<httplib::Server> mHttp;  // the HTTP server
    int mPort = -1;                          // port bound, or -1
};

}  // namespace server
