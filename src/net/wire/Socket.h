#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace wire {

/// Owns a non-blocking TCP socket. Errors are errno values, and none raises a signal.
class Socket {
public:
    struct Transfer {
        int32_t bytes = 0;
        int error = 0;
    };
    struct Readiness {
        bool canRead = false;
        bool canWrite = false;
        bool hasError = false;
    };

    Socket() = default;
    explicit Socket(int descriptor) : mDescriptor_(descriptor) {}
    Socket(Socket&& other) noexcept { *this = std::move(other); }
    Socket& operator=(Socket&& other) noexcept;
    ~Socket() { Close(); }

    static bool IsIpLiteral(const std::string& address);
    /// Starts connecting to an IP literal, with Nagle's algorithm off. PollConnect tells how it went.
    static Socket Connect(const std::string& ip, int port);

    explicit operator bool() const { return mDescriptor_ >= 0; }
    int Descriptor() const { return mDescriptor_; }

    /// Connected once it can be written to and has no error.
    Readiness PollConnect(int waitMillis = 0);
    /// Waits for bytes if `toRead`, and for room if `toWrite`.
    Readiness Poll(bool toRead, bool toWrite, int waitMillis = 0) const;
    /// No bytes and no error means that the peer has closed its end.
    Transfer Receive(std::span<char> into);
    Transfer Send(std::span<const char> bytes);

    /// Ends both directions, and wakes a thread that is polling.
    void Shutdown() const;
    void Close();

private:
    int mDescriptor_ = -1;
    bool mConnectFailed_ = false;
};

std::string SocketErrorText(int error);

}  // namespace wire
