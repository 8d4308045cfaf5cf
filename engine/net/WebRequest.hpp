#pragma once
// WebRequest: fetches one file by address and keeps its bytes. "file://" addresses (an absolute
// path after the scheme) are read at once; other schemes go to the fetcher installed for them
// ("http" is built in; every fetcher runs on a worker thread), so a caller starts the request and then looks
// at IsDone from the main thread, once per frame, never blocking it.
//
// A failed fetch (no such file, a refused or unknown address, a server error, a file larger than
// MAX_BYTES) is done with HasError true, an error text and no bytes.
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a fetcher delivers.
struct WebFetchResult {
    bool ok = false;    // the whole file arrived
    std::string bytes;  // the file's bytes (empty on failure)
    std::string error;  // what went wrong (empty on success)
};

class WebRequest {
public:
    // Largest file a request accepts (bytes).
    static constexpr size_t MAX_BYTES = size_t(256) << 20;
    // Seconds an HTTP fetch may take to connect, and to wait for each part of the answer.
    static constexpr int TIMEOUT_SECONDS = 20;

    // Fetches one address into a result; runs on a worker thread for schemes other than "file".
    using Fetcher = std::function<WebFetchResult(const std::string& url)>;
    // Installs the fetcher of a scheme, in place of the built-in one for "http"; an empty one
    // removes it. "file" is always read directly.
    static void SetFetcher(const std::string& scheme, Fetcher fetcher);

    explicit WebRequest(std::string url);
    ~WebRequest();  // waits for a fetch still running on its worker
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts the fetch (once; later calls do nothing).
    void SendWebRequest();
    // The fetch has finished (successfully or not). Main thread.
    bool IsDone();
    bool HasError();
    const std::string& GetError();
    // The fetched bytes (empty until done, and on failure).
    const std::string& GetBytes();
    const std::string& GetUrl() const { return mUrl; }

    // The scheme of an address ("file", "http"), or empty when it has none.
    static std::string SchemeOf(std::string_view url);

private:
    void Collect();  // takes the worker's result once it is there

    std::string mUrl;                     // the address
    bool mStarted = false;                // SendWebRequest was called
    bool mDone = false;                   // the result is in
    WebFetchResult mResult;               // the result once done
    std::future<WebFetchResult> mFuture;  // the worker's result while it runs
};

}  // namespace engine
