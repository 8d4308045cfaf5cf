/*
 * Runs one fetch per request and hands its result to the polling caller. SendWebRequest picks the
 * route by scheme: a file is read on the calling thread, anything else goes through a fetcher on a
 * worker whose result arrives in a future. Collect moves that result into the request, and the
 * state and result getters call it first, so polling any of them makes progress. The table of
 * installed fetchers is shared by all requests and guarded by a mutex.
 */
#include "engine/net/WebRequest.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <httplib.h>

namespace engine {

namespace {

std::mutex gFetchersMutex;  // guards the table below
// The local static is built on first call, so the table exists whenever a fetcher is installed,
// even during static initialisation. Callers hold gFetchersMutex while they use the reference.
std::map<std::string, WebRequest::Fetcher>& Fetchers() {
    static std::map<std::string, WebRequest::Fetcher> fetchers;
    return fetchers;
}

WebFetchResult FetchFile(const std::string& url) {
    WebFetchResult result;
    const std::string path = url.substr(std::string_view("file://").size());
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        result.error = "no file at " + path;
        return result;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > WebRequest::MAX_BYTES) {
        result.error =
            "the file at " + path + " is larger than " + std::to_string(WebRequest::MAX_BYTES) + " bytes";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A stream that failed to open has its fail bit set without end-of-file and is caught here. An
    // empty file leaves in good, so it succeeds with empty bytes.
    if (!in && !in.eof()) {
        result.error = "could not read " + path;
        return result;
    }
    result.ok = true;
    result.bytes = bytes.str();
    return result;
}

// "http://host[:port]/path" over a plain connection, with time-outs on connecting and reading.
WebFetchResult FetchHttp(const std::string& url) {
    WebFetchResult result;
    const std::string rest = url.substr(std::string_view("http://").size());
    const size_t slash = rest.find('/');
    const std::string hostPort = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = hostPort;
    int port = 80;
    if (const size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
        host = hostPort.substr(0, colon);
        const std::string portText = hostPort.substr(colon + 1);
        // Digits build the number up ("8080" goes 8, 80, 808, 8080). A non-digit, or a further
        // digit once 65536 is reached, sets 65536, which then sticks; this rejects bad text and
        // keeps long digit strings from overflowing int.
        port = 0;
        for (char c : portText)
            port = (c >= '0' && c <= '9' && port < 65536) ? port * 10 + (c - '0') : 65536;
        if (portText.empty() || port < 1 || port > 65535) {
            result.error = "the address \"" + url + "\" has no usable port";
            return result;
        }
    }
    if (host.empty()) {
        result.error = "the address \"" + url + "\" has no host";
        return result;
    }
    httplib::Client client(host, port);
    client.set_connection_timeout(std::chrono::seconds(WebRequest::TIMEOUT_SECONDS));
    client.set_read_timeout(std::chrono::seconds(WebRequest::TIMEOUT_SECONDS));
    size_t received = 0;
    std::string body;
    // The body is taken piece by piece so the limit holds during the download; returning false
    // makes the client abandon the transfer.
    httplib::Result answer = client.Get(path, [&](const char* data, size_t length) {
        received += length;
        if (received > WebRequest::MAX_BYTES) return false;
        body.append(data, length);
        return true;
    });
    // Tested first because a transfer stopped for size also leaves answer without a response,
    // which would otherwise be reported as no answer.
    if (received > WebRequest::MAX_BYTES) {
        result.error = "the file is larger than " + std::to_string(WebRequest::MAX_BYTES) + " bytes";
    } else if (!answer) {
        result.error = "no answer from " + host + ":" + std::to_string(port) + " (" +
                       httplib::to_string(answer.error()) + ")";
    } else if (answer->status != 200) {
        result.error = "the server answered " + std::to_string(answer->status);
    } else {
        result.ok = true;
        result.bytes = std::move(body);
    }
    return result;
}

}  // namespace

// Affects only requests sent afterwards, since SendWebRequest copies its fetcher. Erasing the
// "http" entry brings the built-in one back.
void WebRequest::SetFetcher(const std::string& scheme, Fetcher fetcher) {
    std::lock_guard lock(gFetchersMutex);
    if (fetcher) {
        Fetchers()[scheme] = std::move(fetcher);
    } else {
        Fetchers().erase(scheme);
    }
}

std::string WebRequest::SchemeOf(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    for (char c : url.substr(0, colon))
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    return std::string(url.substr(0, colon));
}

WebRequest::WebRequest(std::string url) : mUrl(std::move(url)) {}

WebRequest::~WebRequest() {
    // Once Collect has taken the result the future is no longer valid, so a finished request is
    // destroyed without waiting.
    if (mFuture.valid()) mFuture.wait();
}

void WebRequest::SendWebRequest() {
    if (mStarted) return;
    mStarted = true;
    const std::string scheme = SchemeOf(mUrl);
    if (scheme == "file") {
        mResult = FetchFile(mUrl);
        mDone = true;
        return;
    }
    // Starts from the built-in fetcher, if there is one, and lets a table entry replace it.
    Fetcher fetcher = scheme == "http" ? Fetcher(&FetchHttp) : Fetcher();
    {
        // The lock covers only the lookup and copy, so a slow fetch does not hold up SetFetcher or
        // other requests.
        std::lock_guard lock(gFetchersMutex);
        auto it = Fetchers().find(scheme);
        if (it != Fetchers().end()) fetcher = it->second;
    }
    if (!fetcher) {
        mResult.error = "no way to fetch the address \"" + mUrl + "\"";
        mDone = true;
        return;
    }
    // The worker gets its own copies of the fetcher and address, so it touches no member of this
    // request. The async policy matters: a deferred task would never report ready to the
    // zero-length wait in Collect.
    mFuture = std::async(std::launch::async, [fetcher, url = mUrl] { return fetcher(url); });
}

void WebRequest::Collect() {
    if (mDone || !mFuture.valid()) return;
    // A zero wait only asks for the state, so polling does not block.
    if (mFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    mResult = mFuture.get();
    // Applies the size limit to installed fetchers too, which need not check it themselves.
    if (mResult.ok && mResult.bytes.size() > MAX_BYTES) {
        mResult =
            WebFetchResult{false, {}, "the file is larger than " + std::to_string(MAX_BYTES) + " bytes"};
    }
    // Upholds the rule that a failed request has no bytes, even if a fetcher returned a partial
    // body.
    if (!mResult.ok) mResult.bytes.clear();
    mDone = true;
}

bool WebRequest::IsDone() {
    Collect();
    return mDone;
}

// False while the fetch is still running, so it means success only once IsDone is true.
bool WebRequest::HasError() {
    Collect();
    return mDone && !mResult.ok;
}

const std::string& WebRequest::GetError() {
    Collect();
    return mResult.error;
}

const std::string& WebRequest::GetBytes() {
    Collect();
    return mResult.bytes;
}

}  // namespace engine
