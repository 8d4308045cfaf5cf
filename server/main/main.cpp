// nimbo_backend: the game backend's server on the loopback address, with its store in SQLite.
//   nimbo_backend --port N --db FILE [--catalogues DIR] [--catalogue-version KEY] [--downloads DIR]
// It prints "listening on 127.0.0.1:PORT" once it accepts requests (--port 0 picks a free port)
// and serves until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "server/BackendServer.hpp"
#include "server/HttpServer.hpp"

int main(int argc, char** argv) {
    CLI::App app{"nimbo_backend: the game backend's server"};
    int port = 0;
    std::string db;
    std::string catalogues;
    std::string catalogueVersion;
    std::string downloads;
    std::string logLevel = "info";
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free port)")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", db, "SQLite database file")->required();
    app.add_option("--catalogues", catalogues, "folder of the shipped catalogues to store");
    app.add_option("--catalogue-version", catalogueVersion,
                   "version key they are stored under (default: the app's)");
    app.add_option("--downloads", downloads, "folder of the downloadable files");
    app.add_option("--log-level", logLevel, "debug, info, warning, error or none");
    CLI11_PARSE(app, argc, argv);

    engine::LogLevel level = engine::LogLevel::Info;
    if (!engine::Log::ParseLevel(logLevel, level)) {
        engine::Log::Error("--log-level: '" + logLevel + "' is not debug, info, warning, error or none");
        return 2;
    }
    engine::Log::SetConsoleLevel(level);

    // A client that hangs up mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::HttpServer http;
    const int bound = http.Bind(port);
    if (bound < 0) return 1;
    server::BackendServerOptions options;
    options.databasePath = db;
    options.downloadsDir = downloads;
    options.downloadsBaseUrl = http.DownloadsBaseUrl();
    std::shared_ptr<server::BackendServer> backend = server::BackendServer::Open(options);
    if (!backend) return 1;
    if (!catalogues.empty()) {
        const std::string key = catalogueVersion.empty()
                                    ? server::BackendServer::VersionKey(engine::Device::AppVersion())
                                    : catalogueVersion;
        int stored = backend->SeedCatalogues(catalogues, key);
        engine::Log::Info("nimbo_backend: stored " + std::to_string(stored) + " catalogue(s) as version " +
                          key);
    }
    std::thread stopper([&http, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.Stop();
    });
    std::printf("listening on 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    http.Serve(backend, downloads);
    // Serve ended on a signal, or on a failure: wake the signal thread in the second case.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    engine::Log::Info("nimbo_backend: stopped");
    return 0;
}
