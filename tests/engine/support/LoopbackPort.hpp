#pragma once
// LoopbackPort: a listening socket of the test's own on a free loopback port that never accepts:
// connects to it succeed while it is open, are refused once it is closed, and stall once its
// accept queue is full (Fill).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

class LoopbackPort {
public:
    explicit LoopbackPort(int backlog = 64) {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = Loopback(0);
        ::bind(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(mFd, backlog);
        socklen_t len = sizeof a;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &len);
        mPort = ntohs(a.sin_port);
    }
    ~LoopbackPort() {
        Close();
        for (int fd : mFillers)
            ::close(fd);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    // Stops listening: later connects are refused.
    void Close() {
        if (mFd >= 0) ::close(mFd);
        mFd = -1;
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }
    // Fills the accept queue (a backlog of 0 holds one connection), so the next connect stalls.
    void Fill() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in a = Loopback(mPort);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 1000);
        mFillers.push_back(fd);
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        return a;
    }

    int mFd = -1;
    int mPort = 0;
    std::vector<int> mFillers;
};
