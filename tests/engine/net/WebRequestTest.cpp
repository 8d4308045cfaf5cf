// Web requests: files by "file://" address, HTTP from a loopback server, installed fetchers on a
// worker thread, and every failure done with an error and no bytes.
#include "engine/net/WebRequest.hpp"
#include "tests/engine/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using engine::WebRequest;

namespace {

// Waits (bounded) for a request running on a worker.
bool WaitDone(WebRequest& request) {
    // The bound is 5000 sleeps of at least 1 ms, so a request that never completes costs five
    // seconds or more and then fails its test instead of hanging the run.
    for (int i = 0; i < 5000 && !request.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.IsDone();
}

}  // namespace

TEST(WebRequest, FilesAreReadAtOnceAndFailuresCarryAnErrorAndNoBytes) {
    const TempFolder folder;
    const fs::path dir = folder.Dir() / "nimbo_webrequest";
    fs::create_directories(dir);
    // The explicit length 3 keeps the zero byte, where a plain C string would end after "a". The
    // temporary stream closes at the end of this statement, so the bytes are written out before a
    // request reads them.
    std::ofstream(dir / "data.bin", std::ios::binary) << std::string("a\0b", 3);
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"file://" + (dir / "data.bin").string(), true},
        {"file://" + (dir / "none.bin").string(), false},
        {"file://" + dir.string(), false},  // a folder
        {"gopher://somewhere/x", false},    // no fetcher for the scheme
        {"no address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest request(c.url);
        EXPECT_FALSE(request.IsDone());
        request.SendWebRequest();
        // Asserted without WaitDone: each of these cases, failures included, has to be complete
        // when SendWebRequest returns.
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.HasError(), !c.ok);
        EXPECT_EQ(request.GetBytes(), c.ok ? std::string("a\0b", 3) : std::string());
        EXPECT_EQ(request.GetError().empty(), c.ok);
    }
    fs::remove_all(dir);
}

TEST(WebRequest, HttpFetchesComeFromALoopbackServer) {
    httplib::Server http;
    http.Get("/files/ships", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("bundle bytes", "application/octet-stream");
    });
    // Binding before the serving thread starts makes the chosen port known in time to build the
    // addresses.
    const int port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind blocks until stop() is called, so it needs a thread of its own.
    std::thread serving([&] { http.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    {
        // The inner scope destroys the requests while the server is still running.
        WebRequest found(base + "/files/ships");
        found.SendWebRequest();
        ASSERT_TRUE(WaitDone(found));
        EXPECT_FALSE(found.HasError()) << found.GetError();
        EXPECT_EQ(found.GetBytes(), "bundle bytes");

        // No handler matches this path, so the server answers 404; a completed exchange with such
        // a status must still count as an error and give no bytes.
        WebRequest missing(base + "/files/none");
        missing.SendWebRequest();
        ASSERT_TRUE(WaitDone(missing));
        EXPECT_TRUE(missing.HasError());
        EXPECT_TRUE(missing.GetBytes().empty());

        // Ports end at 65535, so this address can't be connected to.
        WebRequest badPort("http://127.0.0.1:99999/x");
        badPort.SendWebRequest();
        ASSERT_TRUE(WaitDone(badPort));
        EXPECT_TRUE(badPort.HasError());
    }
    // stop() has to come before join(), which would otherwise wait for a listener that never
    // returns.
    http.stop();
    serving.join();
}

TEST(WebRequest, AnInstalledFetcherRunsOffTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    // The fetcher holds ranOn by reference, so it must be uninstalled before this test returns.
    WebRequest::SetFetcher("test", [&](const std::string& url) {
        ranOn = std::this_thread::get_id();
        return engine::WebFetchResult{true, "from " + url, ""};
    });
    WebRequest request("test://a");
    request.SendWebRequest();
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.GetBytes(), "from test://a");
    // Read after WaitDone has returned true, when the worker has already stored its id.
    EXPECT_NE(ranOn, caller);
    // An empty function removes the scheme's fetcher. The next request then fails within
    // SendWebRequest, as an unknown scheme does.
    WebRequest::SetFetcher("test", {});
    WebRequest gone("test://a");
    gone.SendWebRequest();
    EXPECT_TRUE(gone.HasError());
}
