// The frame decoder, fed the bytes of a socket cut anywhere: it delivers exactly the whole frames that were sent, and
// stops at the first header that it refuses. The frames that it delivers go out again as the same bytes.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/socket.h>

#include "fuzz/Fuzz.h"
#include "net/wire/FrameStream.h"
#include "net/wire/ServerHandshake.h"

namespace {

using QN::Core::NetPacket;
using wire::FrameStream;
using wire::Socket;

// The two ends of one connected pair: the decoder under test reads or writes at near, and the
// harness plays its peer at far.
struct Pipe {
    Socket near, far;
};

Pipe MakePipe() {
    int ends[2];
    // Both ends are non-blocking because one thread works them: a blocking receive on a drained
    // end would wait for ever.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0) Fail("no socket pair");
    return {Socket(ends[0]), Socket(ends[1])};
}

void SendAll(Socket& socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const Socket::Transfer sent = socket.Send(bytes);
        if (sent.error != 0 || sent.bytes <= 0) Fail("the test's pipe is full");
        bytes.remove_prefix(sent.bytes);
    }
}

std::string ReceiveAll(Socket& socket) {
    std::string received;
    char chunk[4096];
    // Ends at the first receive that brings no bytes, which on an open pair means that it is
    // drained for now.
    for (Socket::Transfer got; (got = socket.Receive(chunk)).bytes > 0;) received.append(chunk, got.bytes);
    return received;
}

/// The bytes that the frames make when they are sent.
std::string Resent(const std::vector<NetPacket>& frames) {
    Pipe pipe = MakePipe();
    FrameStream stream;
    std::string received;
    for (const NetPacket& frame : frames) {
        stream.Queue(frame);
        // Emptying the far end after every write makes room for the next, so a frame larger than
        // the socket's buffer still goes out in parts.
        while (stream.HasUnsent()) {
            if (stream.Write(pipe.near).status != FrameStream::Status::eOpen) Fail("a frame could not be sent");
            received += ReceiveAll(pipe.far);
        }
    }
    return received;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Pipe pipe = MakePipe();
    FrameStream stream;
    std::string sent;
    std::vector<NetPacket> frames;
    bool refused = false;
    while (input.remaining_bytes() > 0 && !refused) {
        // The size is taken from the end of the input and the piece from its front. Two final
        // bytes of 0x01 make 257, so the piece is 1 + 257 = 258 bytes. When two bytes or fewer
        // remain, the size uses them up, the piece is empty and the loop ends.
        const std::string piece = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(1, 4096));
        SendAll(pipe.far, piece);
        sent += piece;
        const FrameStream::Result result = stream.Read(pipe.near, [&](NetPacket frame) {
            if (static_cast<size_t>(frame.Length) != frame.Body.size()) Fail("a frame's length is not its body's");
            frames.push_back(std::move(frame));
        });
        refused = result.status == FrameStream::Status::eBadHeader;
        if (!refused && result.status != FrameStream::Status::eOpen) Fail("the read failed");
    }

    const std::string delivered = Resent(frames);
    // A result longer than what was sent also differs here, so the substr below never starts past
    // the end.
    if (sent.compare(0, delivered.size(), delivered) != 0) Fail("the frames delivered are not those sent");
    // What follows the delivered frames must begin at a header, so parsing it afresh gives a
    // second opinion on why the decoder stopped.
    const std::string_view rest = std::string_view(sent).substr(delivered.size());
    NetPacket next;
    const bool whole = rest.size() >= NetPacket::HEADER_SIZE;
    const bool readable = whole && next.ParseHeaderFromBuffer(rest);
    if (refused && readable) Fail("a readable header was refused");
    // An incomplete tail is no finding: with a Length of 300 and only 10 bytes of body, the
    // decoder is right to wait.
    if (!refused && readable && rest.size() >= NetPacket::HEADER_SIZE + static_cast<size_t>(next.Length)) {
        Fail("a whole frame was kept back");
    }
    if (!refused && whole && !readable) Fail("an unreadable header went unnoticed");
    return 0;
}

std::vector<std::string> Seeds() {
    const std::string handshake = R"({"code":200,"data":{"heartbeat":10}})";
    return {
        wire::FrameBytes(NetPacket::TYPE_HEARTBEAT),
        wire::FrameBytes(NetPacket::TYPE_HANDSHAKE, handshake) + wire::FrameBytes(NetPacket::TYPE_HANDSHAKE_ACK),
        wire::FrameBytes(NetPacket::TYPE_DATA, std::string(300, '\x5A')) + wire::FrameBytes(NetPacket::TYPE_HEARTBEAT),
        wire::FrameBytes(NetPacket::TYPE_DATA, std::string(5000, '\x01')),
    };
}
