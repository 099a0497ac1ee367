/*
 * Tests the TCP clients alone, without the session above them, against the scripted server. The
 * rig makes a client through the factory, hooks up its three callbacks and connects. After that
 * each step updates the client and then runs one game frame. Results and bodies go into concurrent
 * queues and losses into an atomic, because the threaded client may report from another thread.
 * The time limits are counted in game time, so most cases step a fixed number of frames.
 */
#include <thread>

#include "net/TcpRig.h"
#include "net/link/TcpClientFactory.h"

using QN::Core::ConnectResultCode;

namespace {

/// One bare client against the scripted server.
struct ClientRig {
    void Connect(std::string_view kind = "ST", const std::string& address = "127.0.0.1") {
        client = QN::Core::TcpClientFactory::CreateInstance(kind);
        // The callbacks are set before Connect, so that no early result is missed.
        client->OnConnectResult = [this](ConnectResultCode code) { results.Enqueue(code); };
        client->OnDisconnect = [this] { ++losses; };
        client->OnRecvNetPacket = [this](NetPacket packet) { bodies.Enqueue(packet.Body); };
        client->Connect(address, server->Port());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            client->OnUpdate();
            game.Step();
        }
    }
    /// For what depends on another thread: the frames go slowly enough that no time-out passes first.
    void Await(const std::function<bool()>& condition) {
        // The pauses grow from 0 to 99 ms, about 50 real seconds in all, while 1000 frames are
        // under 17 seconds of game time and stay below the 20 of the connect time-out.
        for (int frame = 0; frame < 1000 && !condition(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(frame / 10));
            Step();
        }
        REQUIRE(condition());
    }

    TestEngine game;
    Handle<ScriptedServer> server = ScriptedServer::Start();
    ConcurrentQueue<ConnectResultCode> results;
    ConcurrentQueue<std::string> bodies;
    std::atomic<int> losses = 0;
    // Declared last and so destroyed first, while the queues its callbacks write to still exist.
    std::unique_ptr<QN::Core::TcpClientBase> client;
};

}  // namespace

TEST_CASE_FIXTURE(ClientRig, "both clients carry the largest frame each way, and report a closed link once") {
    SUBCASE("polled, by host name") {
        Connect("ST", "localhost");
    }
    SUBCASE("threaded") {
        Connect("MT");
    }
    // Each end learns of the link by itself, so both are asked before anything is sent.
    Await([&] { return client->Connected && server->HasClient(); });

    const std::string large(NetPacket::kMaxLength, 'x');
    client->SendPacket(NetPacket::Of(NetPacket::TYPE_DATA, large));
    server->SendFrame(NetPacket::TYPE_DATA, large);
    // A frame without a body must be delivered as well, as an empty string.
    server->SendFrame(NetPacket::TYPE_DATA);
    Await([&] { return bodies.Count() == 2 && server->frames.size() == 1; });
    CHECK((bodies.TryDequeue() == large && server->frames[0].Body == large));
    CHECK(bodies.TryDequeue() == "");

    server->Close();
    Await([&] { return losses > 0; });
    // More frames after the loss, to catch a second report of it.
    Step(5);
    CHECK(losses == 1);
    CHECK_FALSE(client->Connected);
}

TEST_CASE_FIXTURE(ClientRig, "a connect takes a fifth of a second at least, and a refusal is reported") {
    Connect();
    // Twelve frames are a fifth of a second, and the client still counts as connecting although
    // the server is there.
    Step(12);
    CHECK(client->Connecting);
    Step(2);
    CHECK(results.TryDequeue() == ConnectResultCode::Success);

    server->SetRefusing(true);
    Connect();
    Step(2);
    CHECK(results.TryDequeue() == ConnectResultCode::ConnectionRefused);
    // A client connects only once; a second call on it is refused with this message.
    const ExpectedError spent("has create socket");
    client->Connect("127.0.0.1", server->Port());
}

TEST_CASE_FIXTURE(ClientRig, "a connect that is not through after twenty seconds times out") {
    Connect();
    game.RunSeconds(20.1);
    // The client was not updated during the wait, so this single update finds the limit passed and
    // reports it.
    Step();
    CHECK(results.TryDequeue() == ConnectResultCode::TimeOut);
}

TEST_CASE_FIXTURE(ClientRig, "after a reset the client reconnects by itself, without the frames that were half way") {
    Connect();
    Step(20);
    // With the server not reading, the 16 large frames cannot all leave, and some are still on
    // their way when the link breaks.
    server->reading = false;
    for (int i = 0; i < 16; ++i)
        client->SendPacket(NetPacket::Of(NetPacket::TYPE_DATA, std::string(1'000'000, '\xFF')));
    client->SendPacket(NetPacket::Of(NetPacket::TYPE_HEARTBEAT));
    server->SendBytes("\x04\x09\0\0half"s);
    Step(2);

    const ExpectedError reset("receive return SocketException:");
    server->Abort();
    server->reading = true;
    Await([&] { return !server->frames.empty() && server->frames.back().Type == NetPacket::TYPE_HEARTBEAT; });
    server->SendFrame(NetPacket::TYPE_DATA, "whole");
    Step(2);
    // The first body is "whole", so the start of the frame received before the reset was thrown
    // away.
    CHECK(bodies.TryDequeue() == "whole");
    CHECK(server->connections == 2);
    CHECK(losses == 1);
}

TEST_CASE_FIXTURE(ClientRig, "a server that has stopped reading is dropped before the queue grows without bound") {
    Connect();
    Step(20);
    const ExpectedError overflow("send return SocketException:");
    // One frame more than the queue may hold, with no update in between that could send any.
    for (size_t i = 0; i <= wire::FrameStream::kMaxQueuedFrames; ++i) client->SendPacket(NetPacket::Of(1));
    Step();
    CHECK(losses == 1);
}
