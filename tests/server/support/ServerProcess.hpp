#pragma once
// Test support: the nimbo_backend executable as a child process on the loopback address, started
// with --port 0 (or a given port, for a restart), its port read from the line it prints once it
// accepts requests; it can be paused (SIGSTOP: a stalled server), resumed and stopped.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace servertest {

class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { Stop(); }

    // Starts the server with the database file and further arguments on the port (0: a free one);
    // true once it said where it listens (within fifteen seconds).
    bool Start(const std::string& db, std::vector<std::string> args = {}, int port = 0) {
        Stop();
        int out[2];
        if (pipe(out) != 0) return false;
        std::vector<std::string> argv = {NIMBO_BACKEND_EXE, "--port", std::to_string(port), "--db", db,
                                         "--log-level",     "error"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        mPid = fork();
        if (mPid == 0) {
            // The child: ends with the test process, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(NIMBO_BACKEND_EXE, raw.data());
            _exit(127);
        }
        close(out[1]);
        if (mPid < 0) {
            close(out[0]);
            return false;
        }
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[128];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        close(out[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        const size_t at = line.find(prefix);
        if (at == std::string::npos) {
            Stop();
            return false;
        }
        mPort = std::stoi(line.substr(at + prefix.size()));
        return true;
    }
    // Ends the process (SIGTERM, then waits for it).
    void Stop() {
        if (mPid <= 0) return;
        kill(mPid, SIGCONT);
        kill(mPid, SIGTERM);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
    }
    // Ends the process at once (SIGKILL), as a crash would.
    void Kill() {
        if (mPid <= 0) return;
        kill(mPid, SIGKILL);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
    }
    void Pause() { kill(mPid, SIGSTOP); }
    void Resume() { kill(mPid, SIGCONT); }
    int Port() const { return mPort; }

private:
    pid_t mPid = -1;  // the child, or -1
    int mPort = 0;    // where it listens
};

}  // namespace servertest
