// Backend benchmarks: 1,000 log-event requests (profile pushes, the commonest write) through the
// in-process transport, and 1,000 over the loopback HTTP server from 8 clients at once. Each
// reports requests per second (items_per_second) and the 99th-percentile latency of one request,
// from its send to its answer's delivery by Poll (p99_us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/backend/HttpTransport.hpp"
#include "server/BackendServer.hpp"
#include "server/HttpServer.hpp"
#include "server/InProcessTransport.hpp"

namespace {

namespace fs = std::filesystem;
using engine::BackendResponse;
using engine::Json;
using Clock = std::chrono::steady_clock;

constexpr int kRequests = 1000;  // requests per iteration
constexpr int kClients = 8;      // loopback clients at once

// A server whose store is a fresh file (as the game's and the executable's are).
std::shared_ptr<server::BackendServer> FileServer(const fs::path& db, const std::string& downloadsBase = {}) {
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
    server::BackendServerOptions options;
    options.databasePath = db.string();
    options.downloadsBaseUrl = downloadsBase;
    return server::BackendServer::Open(options);
}

// One profile push of a realistic size (about 2 KB).
Json ProfilePush(int version) {
    static const std::string profile = [] {
        std::string p = "{\"mGold\":120,\"mSilver\":4500,\"mItems\":[";
        for (int i = 0; i < 100; ++i)
            p += (i ? "," : "") + std::string("{\"uuid\":") + std::to_string(1001 + i) + ",\"qty\":1}";
        return p + "]}";
    }();
    Json data = Json::Object();
    data.Set("eventKey", "STORE_PLAYER");
    data.Set("VERSION", version);
    data.Set("PLAYER_DATA", profile);
    return data;
}

// Sends one request, polls until it is answered; returns the latency in microseconds.
double Roundtrip(engine::BackendTransport& t, const engine::BackendRequest& request, bool yieldWhileWaiting) {
    bool done = false;
    const auto start = Clock::now();
    t.Send(request, [&](const BackendResponse& r) {
        done = true;
        if (r.hasErrors) std::abort();  // a benchmark of failures measures nothing
    });
    while (!done) {
        t.Poll();
        if (!done && yieldWhileWaiting) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Authenticates over the transport and keeps the session on it.
void Authenticate(engine::BackendTransport& t, const std::string& deviceId) {
    Json data = Json::Object();
    data.Set("deviceId", deviceId);
    std::string token;
    bool done = false;
    t.Send({"DeviceAuthenticationRequest", data}, [&](const BackendResponse& r) {
        token = *Json::Parse(r.text).value.Find("authToken")->StringPtr();
        done = true;
    });
    while (!done) {
        t.Poll();
        std::this_thread::yield();
    }
    t.SetSessionToken(token);
}

double P99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(v.size())))];
}

}  // namespace

static void BM_Backend1000LogEventsInProcess(benchmark::State& state) {
    const fs::path db =
        fs::temp_directory_path() / ("nimbo-bench-inprocess-" + std::to_string(::getpid()) + ".sqlite");
    auto server = FileServer(db);
    server::InProcessTransport t(server);
    t.SetDelayFrames(0);  // no scripted delay: the cost of the store and the protocol
    Authenticate(t, "bench-inprocess-device");
    std::vector<double> latencies;
    int version = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i)
            latencies.push_back(Roundtrip(t, {"LogEventRequest", ProfilePush(++version)}, false));
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["p99_us"] = P99(latencies);
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
}
BENCHMARK(BM_Backend1000LogEventsInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Backend1000LogEventsLoopback8Clients(benchmark::State& state) {
    const fs::path db =
        fs::temp_directory_path() / ("nimbo-bench-loopback-" + std::to_string(::getpid()) + ".sqlite");
    server::HttpServer http;
    const int port = http.Bind(0);
    if (port < 0) {
        state.SkipWithError("cannot listen on the loopback address");
        return;
    }
    auto backend = FileServer(db, http.DownloadsBaseUrl());
    std::thread serving([&] { http.Serve(backend, {}); });

    std::vector<std::unique_ptr<engine::HttpTransport>> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<engine::HttpTransport>("127.0.0.1", port, 10.0, 1));
        Authenticate(*clients.back(), "bench-loopback-device-" + std::to_string(c));
    }
    std::vector<std::vector<double>> latencies(kClients);
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            threads.emplace_back([&, c] {
                for (int i = 0; i < kRequests / kClients; ++i)
                    latencies[c].push_back(Roundtrip(*clients[c], {"LogEventRequest", ProfilePush(i)}, true));
            });
        }
        for (std::thread& t : threads)
            t.join();
    }
    std::vector<double> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["p99_us"] = P99(all);
    clients.clear();
    http.Stop();
    serving.join();
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
}
BENCHMARK(BM_Backend1000LogEventsLoopback8Clients)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
