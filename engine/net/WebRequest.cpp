#include "engine/net/WebRequest.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {

namespace {

std::mutex gFetchersMutex;  // guards the table below
std::map<std::string, WebRequest::Fetcher>& Fetchers() {
    static std::map<std::string, WebRequest::Fetcher> fetchers;
    return fetchers;
}

WebFetchResult FetchFile(const std::string& url) {
    WebFetchResult result;
    const std::string path = url.substr(std::string_view("file://").size());
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        result.error = "no file at " + path;
        return result;
    }
    if (size > WebRequest::MAX_BYTES) {
        result.error =
            "the file at " + path + " is larger than " + std::to_string(WebRequest::MAX_BYTES) + " bytes";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
        result.error = "could not read " + path;
        return result;
    }
    result.ok = true;
    result.bytes = bytes.str();
    return result;
}

}  // namespace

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
    Fetcher fetcher;
    {
        std::lock_guard lock(gFetchersMutex);
        auto it = Fetchers().find(scheme);
        if (it != Fetchers().end()) fetcher = it->second;
    }
    if (!fetcher) {
        mResult.error = "no way to fetch the address \"" + mUrl + "\"";
        mDone = true;
        return;
    }
    mFuture = std::async(std::launch::async, [fetcher, url = mUrl] { return fetcher(url); });
}

void WebRequest::Collect() {
    if (mDone || !mFuture.valid()) return;
    if (mFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    mResult = mFuture.get();
    if (mResult.ok && mResult.bytes.size() > MAX_BYTES) {
        mResult =
            WebFetchResult{false, {}, "the file is larger than " + std::to_string(MAX_BYTES) + " bytes"};
    }
    if (!mResult.ok) mResult.bytes.clear();
    mDone = true;
}

bool WebRequest::IsDone() {
    Collect();
    return mDone;
}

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
