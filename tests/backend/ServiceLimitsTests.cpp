// A client that tries to hold the server, or to play a captured session again, against the real server: in a process
// of its own where time and memory are the server's, or in this one where its clocks are the test's.

#include <arpa/inet.h>
#include <doctest/doctest.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/ServerProcess.h"
#include "backend/ServerRig.h"
#include "backend/chat/BrokerFront.h"
#include "backend/chat/ChatBroker.h"
#include "backend/core/RequestBounds.h"
#include "backend/core/TicketDigest.h"
#include "backend/http/HttpGate.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/transport/GameConnection.h"
#include "backend/transport/GameServer.h"
#include "engine/core/scene/Scenes.h"
#include "engine/platform/Folders.h"
#include "game/flow/SavedBattle.h"
#include "net/wire/NetPacket.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Socket.h"
#include "ops/OperationFrame.h"
#include "protocol/Envelope.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "support/BrokerClient.h"
#include "support/TempFolder.h"
#include "support/client/LedgerCheck.h"
#include "support/net/WireClient.h"
#include "support/player/Journey.h"

namespace {

using Wall = std::chrono::steady_clock;
using QN::Core::NetPacket;

double SecondsSince(Wall::time_point start) {
    return std::chrono::duration<double>(Wall::now() - start).count();
}

/// A link that has begun something and never finishes it.
wire::Socket Stalled(int port, std::string_view begun) {
    wire::Socket socket = wire::Socket::Connect("127.0.0.1", port);
    REQUIRE(socket.PollConnect(5000).canWrite);
    REQUIRE(socket.Send(begun).bytes == static_cast<int32_t>(begun.size()));
    return socket;
}

/// Whether the server has ended the link, waiting a little for it.
bool Ended(wire::Socket& socket, const std::function<void()>& pump) {
    std::array<char, 4096> bytes{};
    for (int waited = 0; waited < 5000; ++waited) {
        if (pump) pump();
        if (!socket.Poll(true, false, 1).canRead) continue;
        const auto got = socket.Receive(bytes);
        if (got.bytes == 0 || (got.bytes < 0 && got.error != EAGAIN)) return true;
    }
    return false;
}

uint32_t Gems(const PlaneTcp::RespLoginStepTwo& record) {
    return record.person().diamond();
}

PlaneTcp::RespLoginStepTwo Record(WireClient& client, const std::string& uuid) {
    PlaneTcp::ReqLoginStepTwo step;
    PlaneTcp::RespLoginStepTwo record;
    const auto reply = client.Ask(PlaneTcp::LoginStepTwo, step, uuid);
    REQUIRE(reply);
    REQUIRE(record.ParseFromString(reply->payload));
    return record;
}

/// Logs in, changes the record and reads it back: what an honest player does first; gives the uuid.
std::string LogInAndPlay(WireClient& player) {
    const std::string uuid = player.LogIn();
    PlaneTcp::ReqUpdateTeachVars flags;
    flags.mutable_teachvars()->set_isopenequipmenu(true);
    CHECK_FALSE(player.Ask(PlaneTcp::UpdateTeachVars, flags, uuid)->Refused());
    CHECK(Record(player, uuid).person().teachtags().isopenequipmenu());
    return uuid;
}

std::string Basket(const std::string& uuid, int entries) {
    PlaneTcp::ReqSelfServiceShop basket;
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(uuid);
    QN::Core::SetEnvelope(basket, envelope);
    // Each the first entry, once: a byte apiece, so that a whole frame holds a million of them.
    basket.mutable_selectedindexs()->Resize(entries, 1);
    return basket.SerializeAsString();
}

/// That many asks for the login record of the client's account, in one run of frames to send as the test likes.
std::string LoginRecordAsks(WireClient& client, const std::string& uuid, int count) {
    PlaneTcp::ReqLoginStepTwo step;
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(uuid);
    QN::Core::SetEnvelope(step, envelope);
    std::string asks;
    for (int i = 0; i < count; ++i) asks += client.RequestFrame(PlaneTcp::LoginStepTwo, step.SerializeAsString());
    return asks;
}

/// An honest HTTP request on a link of its own, answered within its time.
void CheckHonestHttpRequest(const std::string& root) {
    httplib::Client http(root);
    http.set_connection_timeout(5);
    http.set_read_timeout(5);
    const auto answer = http.Post("/default/Rank_GetRuntimeRank", "{}", "application/json");
    REQUIRE(answer);
    CHECK(answer->status == 200);
}

}  // namespace

TEST_CASE("a basket of a million entries and forty stalled HTTP links hold no one up: a player logs in and plays") {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    REQUIRE(server.clientSettings.is_object());
    const int port = server.clientSettings["port"];
    const std::string key = server.clientSettings["publicKey"];
    const std::string root = server.clientSettings["httpRoot"];
    const int httpPort = std::stoi(root.substr(root.rfind(':') + 1));

    // More than an address may hold, each with a request line and never the end of its headers.
    std::vector<wire::Socket> stalled;
    for (int i = 0; i < 40; ++i) stalled.push_back(Stalled(httpPort, "PUT /index/getNotice HTTP/1.1\r\nHost: x\r\n"));

    WireClient greedy(port, key, "greedy-device");
    const std::string greedyUuid = greedy.LogIn();
    const uint32_t gemsBefore = Gems(Record(greedy, greedyUuid));
    const std::string frame = greedy.RequestFrame(PlaneTcp::SelfServiceShop, Basket(greedyUuid, 1'040'000));
    REQUIRE(frame.size() <= NetPacket::HEADER_SIZE + 0xFFFFF);
    const auto sent = Wall::now();
    greedy.SendRaw(frame);

    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    CHECK_FALSE(LogInAndPlay(player).empty());
    CheckHonestHttpRequest(root);
    CHECK(SecondsSince(started) < 3);

    const auto refused = greedy.NextReply();
    REQUIRE(refused);
    CHECK(refused->Code() == 400);
    CHECK(SecondsSince(sent) < 3);
    CHECK(Gems(Record(greedy, greedyUuid)) == gemsBefore);
}

TEST_CASE("the game logs in and flies while a million-entry basket and forty stalled HTTP links are under way") {
    Journey game;
    std::vector<wire::Socket> stalled;
    std::optional<WireClient> greedy;
    game.AfterEachLaunch([&] {
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        const backend::ClientSettings settings = server.Settings();
        const int httpPort = std::stoi(settings.httpRoot.substr(settings.httpRoot.rfind(':') + 1));
        for (int i = 0; i < 40; ++i) stalled.push_back(Stalled(httpPort, "PUT /index/getNotice HTTP/1.1\r\n"));
        greedy.emplace(settings.port, settings.publicKey, "greedy-device", [&server] { server.Poll(); });
        const std::string uuid = greedy->LogIn();
        greedy->SendRaw(greedy->RequestFrame(PlaneTcp::SelfServiceShop, Basket(uuid, 1'040'000)));
    });
    const auto started = Wall::now();
    game.Begin();
    REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin && Manager<SavedBattle>().mBattleDataInitTag_; }, 60));
    game.RunSeconds(5);
    CHECK(game.IsOpen("UI_InGame"));
    MESSAGE("logged in and in battle after ", SecondsSince(started), " s");
    CHECK(SecondsSince(started) < 30);
    const auto refused = greedy->NextReply();
    REQUIRE(refused);
    CHECK(refused->Code() == 400);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CONTRAIL_THREAD_SANITIZER
#endif
#endif
#ifdef CONTRAIL_THREAD_SANITIZER
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

TEST_CASE("two hundred links that each hold most of a 1 MiB frame cost the server no more than an address's share") {
    const TempFolder folder;
    // Under the address sanitizer, freed blocks wait in its quarantine before they are used again: what they hold is
    // the sanitizer's, not the server's, and would count hundreds of MiB of frames long let go.
    const ServerProcess server(folder.Path(), {}, {"ASAN_OPTIONS=quarantine_size_mb=0"});
    REQUIRE(server.clientSettings.is_object());
    const int port = server.clientSettings["port"];
    const std::string key = server.clientSettings["publicKey"];
    const size_t before = server.ResidentBytes();
    REQUIRE(before > 0);

    const std::string whole = wire::FrameBytes(NetPacket::TYPE_DATA, std::string(0xFFFFF, 'x'));
    const std::string_view most(whole.data(), whole.size() - 1);
    std::vector<std::unique_ptr<WireClient>> holders;
    int turnedAway = 0;
    for (int i = 0; i < 200; ++i) {
        try {
            auto holder = std::make_unique<WireClient>(port, key, "holder-" + std::to_string(i));
            holder->SendRaw(most);
            holders.push_back(std::move(holder));
        } catch (const std::runtime_error&) {
            ++turnedAway;
        }
    }
    // Let it read what is on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const size_t after = server.ResidentBytes();
    MESSAGE("resident before ", before >> 20, " MiB, after ", after >> 20, " MiB; ", turnedAway, " turned away");
    // The thread sanitizer keeps shadow memory beside every byte that the server touches, several times its size.
    if (!kThreadSanitizer) CHECK(after < before + backend::GameServer::kMostBytesPerAddress + (size_t{16} << 20));

    // A player who finishes what they send still gets in, in place of a link that waits.
    WireClient player(port, key, "honest-device");
    CHECK_FALSE(player.LogIn().empty());
}

namespace {

/// The back end in this process, served while a client waits, on clocks that the test moves.
struct ClockedServer {
    ClockedServer()
        : server({.dataFolder = folder.Path(),
                  .assetFolder = engine::InstallFolder() / "assets",
                  .clock = [this] { return utc; },
                  .heartbeatClock = [this] { return steady; },
                  .keys = TestServerKeys()}) {}

    WireClient Client(const std::string& device) {
        WireClient client(Settings().port, Settings().publicKey, device, Pump());
        client.utcMillis = [this] { return utc; };
        return client;
    }
    std::function<void()> Pump() {
        return [this] { server.Poll(); };
    }
    backend::ClientSettings Settings() const { return server.Settings(); }
    int64_t Gems(const std::string& uuid) {
        backend::Database db(folder.Path() / "backend" / "store.sqlite");
        return backend::Ledger(db, uuid, utc).Balance(backend::Holding::eDiamond);
    }
    void GiveGems(const std::string& uuid, int64_t gems) {
        backend::Database db(folder.Path() / "backend" / "store.sqlite");
        db.InTransaction([&] { backend::Ledger(db, uuid, utc).Grant(backend::Holding::eDiamond, 0, gems); });
    }

    const TempFolder folder;
    int64_t utc = TestEngine::kStartUtcMillis;
    int64_t steady = 0;
    backend::Backend server;
};

}  // namespace

TEST_CASE_FIXTURE(ClockedServer, "a captured session played again on new links executes nothing, now or a day later") {
    WireClient player = Client("captured-device");
    const std::string uuid = player.LogIn();
    GiveGems(uuid, 100000);
    PlaneTcp::ReqSelfServiceShop basket;
    basket.add_selectedindexs(0 * 1000 + 1);
    const auto bought = player.Ask(PlaneTcp::SelfServiceShop, basket, uuid);
    REQUIRE(bought);
    REQUIRE_MESSAGE(!bought->Refused(), "refused with ", bought->Code());
    const int64_t paid = Gems(uuid);
    REQUIRE(paid < 100000);
    const std::string captured = player.Sent();

    wire::Socket replay;
    SUBCASE("at once: the handshake was taken before, and the link is closed") {
        replay = Stalled(Settings().port, captured);
        CHECK(Ended(replay, Pump()));
    }
    SUBCASE("after the day: the handshake is forgotten, and each request is refused for its age") {
        utc += backend::kFreshMillis + 60'000;
        replay = Stalled(Settings().port, captured);
        for (int i = 0; i < 200; ++i) server.Poll();
    }
    CHECK(Gems(uuid) == paid);

    // The device itself reconnects with the same session key, wrapped anew, and is served.
    WireClient again = Client("captured-device");
    CHECK(again.LogIn() == uuid);
}

TEST_CASE_FIXTURE(ClockedServer,
                  "a request stamped longer ago than the world's day is refused, whatever the server's own clock") {
    WireClient player = Client("slow-clock-device");
    const std::string uuid = player.LogIn();
    player.utcMillis = [this] { return utc - backend::kFreshMillis - 60'000; };
    PlaneTcp::ReqLoginStepTwo step;
    CHECK(player.Ask(PlaneTcp::LoginStepTwo, step, uuid)->Code() == 408);
    player.utcMillis = [this] { return utc + 3'600'000; };
    CHECK_FALSE(player.Ask(PlaneTcp::LoginStepTwo, step, uuid)->Refused());

    // An operator who moves the server's days ahead does not put the devices' clocks wrong.
    server.ShiftClock(int64_t{3} * backend::kFreshMillis);
    player.utcMillis = [this] { return utc; };
    CHECK_FALSE(player.Ask(PlaneTcp::LoginStepTwo, step, uuid)->Refused());
    WireClient another = Client("slow-clock-device");
    CHECK(another.LogIn() == uuid);
}

TEST_CASE_FIXTURE(
    ClockedServer,
    "a link that does not finish its handshake, its login or a frame in time is closed; an idle one stays") {
    // A device that has played before is logged in by its handshake, as when it comes back after a lost link.
    Client("returning-device").LogIn();
    WireClient returning = Client("returning-device");
    wire::Socket shy =
        Stalled(Settings().port, wire::FrameBytes(NetPacket::TYPE_HANDSHAKE, std::string(200, ' ')).substr(0, 50));
    wire::Socket oversized = Stalled(Settings().port, wire::FrameBytes(NetPacket::TYPE_DATA, "x"));
    WireClient idle = Client("idle-device");
    idle.LogIn();
    WireClient anonymous = Client("anonymous-device");
    WireClient slow = Client("slow-device");
    slow.LogIn();
    slow.SendRaw(wire::FrameBytes(NetPacket::TYPE_DATA, std::string(1000, 'x')).substr(0, 500));
    // Before its handshake a link may send nothing but one, of a handshake's size.
    CHECK(Ended(oversized, Pump()));

    const auto after = [this](int64_t millis) {
        steady = millis;
        server.Poll();
        return server.ConnectionCount();
    };
    static_assert(backend::GameServer::kLoginMillis <= backend::GameServer::kHandshakeMillis);
    CHECK(after(backend::GameServer::kLoginMillis - 1000) == 5);
    CHECK(after(backend::GameServer::kHandshakeMillis + 1000) == 3);
    CHECK(Ended(shy, Pump()));
    CHECK(anonymous.WaitForClose());
    CHECK(after(backend::GameServer::kFrameMillis + 1000) == 2);
    CHECK(slow.WaitForClose());
    PlaneTcp::ReqLoginStepTwo step;
    CHECK_FALSE(idle.Ask(PlaneTcp::LoginStepTwo, step, idle.LogIn())->Refused());
    CHECK_FALSE(returning.LogIn().empty());
}

TEST_CASE("a request's lists are measured at every depth, and a long one is found without walking its entries") {
    PlaneTcp::ReqSelfServiceShop basket;
    basket.mutable_selectedindexs()->Resize(backend::kMostListEntries, 1);
    CHECK(backend::ListsWithin(basket));
    basket.add_selectedindexs(1);
    CHECK_FALSE(backend::ListsWithin(basket));

    PlaneTcp::ReqUploadPersonData upload;
    upload.mutable_person()->mutable_gettedplane()->Resize(backend::kMostListEntries + 1, 0);
    CHECK_FALSE(backend::ListsWithin(upload));
}

TEST_CASE_FIXTURE(ClockedServer, "an HTTP request that trickles in is cut off when its time is up, however steadily") {
    const std::string root = Settings().httpRoot;
    wire::Socket slow = Stalled(std::stoi(root.substr(root.rfind(':') + 1)), "P");
    const std::string rest = "UT /index/getNotice HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(200, 'a');
    const auto started = Wall::now();
    bool ended = false;
    for (size_t sent = 0; sent < rest.size() && !ended; ++sent) {
        if (slow.Poll(true, false, 100).canRead) {
            std::array<char, 256> bytes{};
            const auto got = slow.Receive(bytes);
            ended = got.bytes == 0 || (got.bytes < 0 && got.error != EAGAIN);
        }
        if (!ended) ended = slow.Send(std::string_view(&rest[sent], 1)).bytes <= 0;
    }
    CHECK(ended);
    const double seconds = SecondsSince(started);
    CHECK(seconds > backend::HttpGate::kRequestMillis / 1000.0 - 1);
    CHECK(seconds < backend::HttpGate::kRequestMillis / 1000.0 + 3);
}

namespace {

/// 127.a.b.c as the socket calls take it.
in_addr_t Loopback(uint32_t a, uint32_t b, uint32_t c) {
    return htonl((127u << 24) | (a << 16) | (b << 8) | c);
}

/// Starts a link from one loopback address to another's port, without waiting for it; -1 when none can be made.
/// Only system calls, so that a child process may make them.
int LinkFrom(in_addr_t from, int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock < 0) return -1;
    const int yes = 1;
    ::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = from;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        ::close(sock);
        return -1;
    }
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = Loopback(0, 0, 1);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 && errno != EINPROGRESS) {
        ::close(sock);
        return -1;
    }
    return sock;
}

/// The same, once it is connected; -1 when it is not within the time.
int ConnectedFrom(in_addr_t from, int port) {
    const int sock = LinkFrom(from, port);
    pollfd ready{sock, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    if (sock >= 0 && ::poll(&ready, 1, 5000) == 1 && ::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
        error == 0) {
        return sock;
    }
    if (sock >= 0) ::close(sock);
    return -1;
}

/// As many descriptors as the system lets this process have.
void RaiseDescriptorLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

/// Whether the peer ends the link within the time.
bool EndedWithin(int sock, int millis) {
    const auto deadline = Wall::now() + std::chrono::milliseconds(millis);
    std::array<char, 4096> bytes{};
    while (Wall::now() < deadline) {
        pollfd ready{sock, POLLIN, 0};
        if (::poll(&ready, 1, 50) != 1) continue;
        const ssize_t got = ::recv(sock, bytes.data(), bytes.size(), 0);
        if (got == 0 || (got < 0 && errno != EAGAIN)) return true;
    }
    return false;
}

/// A child process that opens links with `open` and holds them, so that their number is not bound by this process's
/// descriptors (nor by a library of it that takes none past the first 1024); it tells how many it holds, and ends with
/// this object or with the test's process.
class HeldByChild {
public:
    explicit HeldByChild(const std::function<int()>& open) {
        int ends[2];
        REQUIRE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
        mPid_ = ::fork();
        REQUIRE(mPid_ >= 0);
        if (mPid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The test's own handlers would report the child's end as the test's.
            ::signal(SIGTERM, SIG_DFL);
            ::close(ends[0]);
            for (const int control : Controls()) ::close(control);
            RaiseDescriptorLimit();
            const int held = open();
            ::write(ends[1], &held, sizeof held);
            char stop = 0;
            while (::read(ends[1], &stop, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ends[1]);
        mControl_ = ends[0];
        Controls().push_back(mControl_);
        REQUIRE(::read(mControl_, &mHeld_, sizeof mHeld_) == static_cast<ssize_t>(sizeof mHeld_));
    }
    HeldByChild(const HeldByChild&) = delete;
    HeldByChild& operator=(const HeldByChild&) = delete;
    ~HeldByChild() {
        std::erase(Controls(), mControl_);
        ::close(mControl_);
        ::kill(mPid_, SIGKILL);
        ::waitpid(mPid_, nullptr, 0);
    }
    int Held() const { return mHeld_; }

private:
    /// The other children's ends, which a new child does not keep.
    static std::vector<int>& Controls() {
        static std::vector<int> controls;
        return controls;
    }
    pid_t mPid_ = -1;
    int mControl_ = -1;
    int mHeld_ = 0;
};

/// Links opened to a port from many addresses, each sending nothing, held by child processes. The children end with
/// this, or with the test's process.
class IdleFlood {
public:
    IdleFlood(int port, int links, int perAddress) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const int perChild = static_cast<int>(std::min<rlim_t>(limit.rlim_max - 64, 30'000));
        REQUIRE(perChild > 0);
        for (int first = 0; first < links; first += perChild) {
            const int count = std::min(perChild, links - first);
            mChildren_.push_back(std::make_unique<HeldByChild>([=] {
                int held = 0;
                for (int i = first; i < first + count; ++i) {
                    const auto address = static_cast<uint32_t>(i / perAddress);
                    held += LinkFrom(Loopback(1, address / 250, address % 250 + 1), port) >= 0;
                }
                return held;
            }));
            mHeld_ += mChildren_.back()->Held();
        }
    }
    int Held() const { return mHeld_; }

private:
    std::vector<std::unique_ptr<HeldByChild>> mChildren_;
    int mHeld_ = 0;
};

/// Whether the peer has ended the link, without waiting.
bool EndedNow(int sock) {
    pollfd ready{sock, POLLIN, 0};
    if (::poll(&ready, 1, 0) != 1) return false;
    std::array<char, 4096> bytes{};
    const ssize_t got = ::recv(sock, bytes.data(), bytes.size(), 0);
    return got == 0 || (got < 0 && errno != EAGAIN);
}

/// Links from many addresses that each send a request line and then a byte of headers now and then, never their end,
/// and come again at once when the server ends them: on a thread of their own until the end of the test.
class Slowloris {
public:
    Slowloris(int port, int addresses, int perAddress) : mLinks_(static_cast<size_t>(addresses * perAddress)) {
        mThread_ = std::thread([this, port, perAddress] {
            auto lastByte = Wall::now();
            while (!mStop_) {
                const bool trickle = Wall::now() - lastByte > std::chrono::milliseconds(500);
                if (trickle) lastByte = Wall::now();
                for (size_t i = 0; i < mLinks_.size(); ++i) {
                    Link& link = mLinks_[i];
                    if (link.sock >= 0 && link.begun && EndedNow(link.sock)) {
                        ::close(link.sock);
                        link = {};
                    }
                    if (link.sock < 0) {
                        link.sock = LinkFrom(Loopback(3, 0, static_cast<uint32_t>(i) / perAddress + 1), port);
                    } else if (!link.begun) {
                        pollfd ready{link.sock, POLLOUT, 0};
                        int error = 0;
                        socklen_t length = sizeof error;
                        if (::poll(&ready, 1, 0) != 1) continue;
                        ::getsockopt(link.sock, SOL_SOCKET, SO_ERROR, &error, &length);
                        if (error != 0) {
                            ::close(link.sock);
                            link = {};
                            continue;
                        }
                        const std::string_view begun = "PUT /index/getNotice HTTP/1.1\r\nHost: x\r\nX-Slow: ";
                        ::send(link.sock, begun.data(), begun.size(), MSG_NOSIGNAL);
                        link.begun = true;
                        ++mOpened_;
                    } else if (trickle) {
                        ::send(link.sock, "a", 1, MSG_NOSIGNAL);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Slowloris() {
        mStop_ = true;
        mThread_.join();
        for (const Link& link : mLinks_) {
            if (link.sock >= 0) ::close(link.sock);
        }
    }
    /// How many links have begun their requests so far.
    int Opened() const { return mOpened_; }

private:
    struct Link {
        int sock = -1;
        bool begun = false;
    };
    std::vector<Link> mLinks_;
    std::atomic<bool> mStop_ = false;
    std::atomic<int> mOpened_ = 0;
    std::thread mThread_;
};

/// A game link of that device from that address: the handshake and its acknowledgement in one go, and nothing read.
int HandshakenLink(in_addr_t from, int port, const std::string& key, const std::string& device) {
    const int sock = ConnectedFrom(from, port);
    REQUIRE(sock >= 0);
    const std::string hello =
        WireClient::HandshakeFrame(key, device, "k012345678") + wire::FrameBytes(NetPacket::TYPE_HANDSHAKE_ACK);
    REQUIRE(::send(sock, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size()));
    return sock;
}

/// Handshaken game links that never log in, each of a device of its own.
std::vector<int> IdleGameLinks(int port, const std::string& key, in_addr_t from, int count) {
    std::vector<int> links;
    static int made = 0;
    for (int i = 0; i < count; ++i) links.push_back(HandshakenLink(from, port, key, "idle-" + std::to_string(++made)));
    return links;
}

/// Each link's handshake answered, so that none of them waits for its own any more.
void AwaitHandshakes(const std::vector<int>& links) {
    for (const int sock : links) {
        pollfd answered{sock, POLLIN, 0};
        REQUIRE(::poll(&answered, 1, 10'000) == 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

/// A `contrail-server` of its own, with room for the thousands of links that a test holds.
struct OwnServer {
    OwnServer() {
        RaiseDescriptorLimit();
        REQUIRE(server.clientSettings.is_object());
    }
    const TempFolder folder;
    const ServerProcess server{folder.Path()};
    const int port = server.clientSettings.value("port", 0);
    const std::string key = server.clientSettings.value("publicKey", std::string());
    const std::string root = server.clientSettings.value("httpRoot", std::string());
    const int httpPort = root.empty() ? 0 : std::stoi(root.substr(root.rfind(':') + 1));
};

}  // namespace

TEST_CASE_FIXTURE(
    OwnServer,
    "an honest player logs in, chats and plays beside 20,000 idle broker links, 512 idle game links and a "
    "slowloris on HTTP") {
    REQUIRE_FALSE(server.brokerUrl.empty());
    const int brokerPort = std::stoi(server.brokerUrl.substr(server.brokerUrl.rfind(':') + 1));

    // A link that never logs in, and twelve that announce logins of 256 MiB.
    const int idle = ConnectedFrom(Loopback(0, 0, 1), brokerPort);
    REQUIRE(idle >= 0);
    std::vector<int> huge;
    for (int i = 0; i < 12; ++i) {
        huge.push_back(ConnectedFrom(Loopback(0, 0, 1), brokerPort));
        REQUIRE(huge.back() >= 0);
        // The longest length that a packet may announce.
        ::send(huge.back(), "\x10\xff\xff\xff\x7f\x00\x04MQTT", 11, MSG_NOSIGNAL);
    }
    const auto flooded = Wall::now();
    const IdleFlood flood(brokerPort, 20'000, 100);
    MESSAGE(flood.Held(), " idle broker links opened in ", SecondsSince(flooded), " s");
    CHECK(flood.Held() == 20'000);
    const Slowloris slowloris(httpPort, 9, 40);
    const auto slowStarted = Wall::now();
    while (slowloris.Opened() < 9 * 40 && SecondsSince(slowStarted) < 30) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    MESSAGE(slowloris.Opened(), " slow HTTP links begun in ", SecondsSince(slowStarted), " s");
    // A whole address's share on the honest player's own, and the rest of the server's from eight others.
    std::vector<int> idleGame = IdleGameLinks(port, key, Loopback(0, 0, 1), backend::GameServer::kMostLinksPerAddress);
    for (uint32_t address = 1; address <= 8; ++address) {
        const auto more = IdleGameLinks(port, key, Loopback(2, 0, address), 56);
        idleGame.insert(idleGame.end(), more.begin(), more.end());
    }
    REQUIRE(idleGame.size() == backend::GameServer::kMostLinks);

    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    const std::string uuid = LogInAndPlay(player);
    PlaneTcp::ReqLoginStepOne one;
    PlaneTcp::RespLoginStepOne session;
    REQUIRE(session.ParseFromString(player.Ask(PlaneTcp::LoginStepOne, one, uuid)->payload));
    MESSAGE("logged in and played in ", SecondsSince(started), " s");

    const auto chatting = Wall::now();
    const std::string hall = "3017:hall:1";
    BrokerClient chat(server.brokerUrl, "3017:" + uuid, "3017", session.loginstamp());
    REQUIRE(chat.IsConnected());
    REQUIRE(chat.Subscribe(hall));
    MqttMsg line;
    line.set_type(MqttMsg::Types::Chat);
    line.set_sender(uuid);
    line.set_content("hello");
    line.set_messageuuid(uuid + "-hello");
    chat.Publish(hall, line.SerializeAsString());
    CHECK(chat.WaitFor([&](const auto& received) { return !received.empty(); }));
    MESSAGE("in the chat and heard in ", SecondsSince(chatting), " s");

    // A packet over the broker's bound ends its sender's link, and no one else's.
    WireClient loud(port, key, "loud-device");
    const std::string loudUuid = loud.LogIn();
    PlaneTcp::RespLoginStepOne loudSession;
    REQUIRE(loudSession.ParseFromString(loud.Ask(PlaneTcp::LoginStepOne, one, loudUuid)->payload));
    BrokerClient shouting(server.brokerUrl, "3017:" + loudUuid, "3017", loudSession.loginstamp());
    REQUIRE(shouting.IsConnected());
    line.set_sender(loudUuid);
    line.set_content(std::string(backend::ChatBroker::kMostPacketBytes, 'a'));
    shouting.Publish(hall, line.SerializeAsString());
    for (int waited = 0; waited < 100 && shouting.IsConnected(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    CHECK_FALSE(shouting.IsConnected());
    CHECK(chat.IsConnected());

    double longest = 0;
    for (int i = 0; i < 5; ++i) {
        const auto asked = Wall::now();
        CheckHonestHttpRequest(root);
        longest = std::max(longest, SecondsSince(asked));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    MESSAGE("the longest of five HTTP requests took ", longest, " s beside ", slowloris.Opened(), " slow links");
    CHECK(longest < 1);

    // The front refuses a login of that size at its header, and ends a link that never logs in within its time.
    for (const int sock : huge) CHECK(EndedWithin(sock, 1000));
    CHECK(EndedWithin(idle, static_cast<int>(backend::BrokerFront::kLoginMillis) + 2000));
    for (const int sock : huge) ::close(sock);
    ::close(idle);
    for (const int sock : idleGame) ::close(sock);
}

TEST_CASE_FIXTURE(
    OwnServer,
    "a client of one HTTP link keeps it beside a flood from other addresses, however late it sends its request") {
    constexpr uint32_t kAddresses = 4;
    const auto flood = [&](size_t count, std::vector<int>& links) {
        for (size_t i = 0; i < count; ++i)
            links.push_back(LinkFrom(Loopback(4, 0, static_cast<uint32_t>(links.size()) % kAddresses + 1), httpPort));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    // The whole share of links taken by others, each waiting on its peer.
    std::vector<int> others;
    flood(backend::HttpGate::kMostLinks, others);
    // The honest link comes in, and is slow to say anything, as on a busy machine.
    const int honest = ConnectedFrom(Loopback(0, 0, 1), httpPort);
    REQUIRE(honest >= 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // More than the whole share again: each newcomer closes a link that waits, of the addresses that hold the most.
    flood(backend::HttpGate::kMostLinks + 32, others);
    const std::string_view request =
        "POST /default/Rank_GetRuntimeRank HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
        "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
    REQUIRE(::send(honest, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()));
    std::string answer;
    std::array<char, 4096> bytes{};
    const auto deadline = Wall::now() + std::chrono::seconds(10);
    while (Wall::now() < deadline && answer.find("\r\n\r\n") == std::string::npos) {
        pollfd ready{honest, POLLIN, 0};
        if (::poll(&ready, 1, 50) != 1) continue;
        const ssize_t got = ::recv(honest, bytes.data(), bytes.size(), 0);
        if (got <= 0) break;
        answer.append(bytes.data(), static_cast<size_t>(got));
    }
    CHECK(answer.starts_with("HTTP/1.1 200"));
    ::close(honest);
    for (const int sock : others) {
        if (sock >= 0) ::close(sock);
    }
}

TEST_CASE_FIXTURE(OwnServer, "the links that one account's device holds beyond its newest give way to a newcomer") {
    WireClient owner(port, key, "squatter-device");
    owner.LogIn();
    // Its device is logged in by each handshake, so none of these waits for a login: the whole server's share, from
    // nine addresses, held by one account.
    std::vector<int> links;
    for (uint32_t address = 1; links.size() + 1 < backend::GameServer::kMostLinks; address = address % 9 + 1) {
        links.push_back(HandshakenLink(Loopback(2, 0, address), port, key, "squatter-device"));
    }
    AwaitHandshakes(links);

    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    LogInAndPlay(player);
    CHECK(SecondsSince(started) < 3);
    // The account's oldest link went for it; its newest stands.
    CHECK(owner.WaitForClose());
    CHECK_FALSE(EndedWithin(links.back(), 100));
    for (const int sock : links) ::close(sock);
}

TEST_CASE_FIXTURE(
    OwnServer,
    "a server full of links that each logged in with a new account still lets in a client of another address") {
    const auto made = Wall::now();
    std::vector<std::string> devices;
    for (size_t i = 0; i < backend::GameServer::kMostLinks; ++i) {
        devices.push_back("account-" + std::to_string(i));
        WireClient(port, key, devices.back()).LogIn();
    }
    MESSAGE(devices.size(), " accounts made in ", SecondsSince(made), " s");
    // Each account's device is logged in by its handshake: the whole server, from eight addresses' full shares.
    std::vector<int> links;
    for (size_t i = 0; i < devices.size(); ++i) {
        const auto address = static_cast<uint32_t>(i / backend::GameServer::kMostLinksPerAddress + 1);
        links.push_back(HandshakenLink(Loopback(2, 0, address), port, key, devices[i]));
    }
    AwaitHandshakes(links);

    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    LogInAndPlay(player);
    CHECK(SecondsSince(started) < 3);
    // One link of the busiest address went for it, and nothing else.
    const auto ended = std::ranges::count_if(links, [](int sock) {
        std::array<char, 4096> bytes{};
        ssize_t got = 0;
        while ((got = ::recv(sock, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        }
        return got == 0 || errno != EAGAIN;
    });
    CHECK(ended == 1);
    for (const int sock : links) ::close(sock);
}

namespace {

/// An MQTT 3.1.1 login, as a player's chat sends it.
std::string MqttLogin(const std::string& clientId, const std::string& user, const std::string& password) {
    const auto text = [](const std::string& word) {
        return std::string{static_cast<char>(word.size() >> 8), static_cast<char>(word.size() & 0xFF)} + word;
    };
    const std::string body =
        text("MQTT") + std::string("\x04\xC2\x00\x3c", 4) + text(clientId) + text(user) + text(password);
    std::string packet = "\x10";
    for (size_t length = body.size(); length > 0 || packet.size() == 1; length /= 128) {
        packet += static_cast<char>((length % 128) | (length >= 128 ? 0x80 : 0));
        if (length < 128) break;
    }
    return packet + body;
}

}  // namespace

TEST_CASE_FIXTURE(OwnServer,
                  "broker links that each log in with an account of their own leave the back end room for a player") {
    const int brokerPort = std::stoi(server.brokerUrl.substr(server.brokerUrl.rfind(':') + 1));
    constexpr int kAccounts = 12'000;
    {
        backend::Database db(folder.Path() / "data" / "backend" / "store.sqlite");
        db.InTransaction([&] {
            for (int i = 0; i < kAccounts; ++i) {
                db.Execute("INSERT INTO accounts (uuid, device, registered_ms, last_login_ms) VALUES (?, ?, 0, 0)",
                           {"squatter-" + std::to_string(i), "squatter-device-" + std::to_string(i)});
                db.Execute("INSERT INTO http_sessions (uuid, digest, issued_ms) VALUES (?, ?, 0)",
                           {"squatter-" + std::to_string(i), backend::TicketDigest("ticket-" + std::to_string(i))});
            }
        });
    }
    // Held by a child process: the chat library of the honest player below takes no descriptor past the first 1024.
    const HeldByChild flood([&] {
        std::vector<int> links;
        for (int i = 0; i < kAccounts; ++i) {
            const auto address = static_cast<uint32_t>(i / backend::BrokerFront::kMostLinksPerAddress);
            const int sock = ConnectedFrom(Loopback(6, address / 250, address % 250 + 1), brokerPort);
            if (sock < 0) continue;
            const std::string login =
                MqttLogin("3017:squatter-" + std::to_string(i), "3017", "ticket-" + std::to_string(i));
            ::send(sock, login.data(), login.size(), MSG_NOSIGNAL);
            links.push_back(sock);
        }
        const auto standing = [&] {
            return static_cast<int>(std::ranges::count_if(links, [](int sock) {
                std::array<char, 4096> bytes{};
                ssize_t got = 0;
                while ((got = ::recv(sock, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
                }
                return got < 0 && errno == EAGAIN;
            }));
        };
        // A busy broker's front may still be closing the links past its bound: counted until it has, or a minute.
        int count = 0;
        for (int tries = 0; tries < 60; ++tries) {
            ::sleep(1);
            count = standing();
            if (count <= static_cast<int>(backend::BrokerFront::kMostLinks)) break;
        }
        return count;
    });
    const int standing = flood.Held();
    MESSAGE(standing, " of ", kAccounts, " links stand");
    CHECK(standing <= static_cast<int>(backend::BrokerFront::kMostLinks));
    // Before, some ten thousand of them used up the back end's descriptors, and no one could reach the game server.
    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    const std::string uuid = LogInAndPlay(player);
    CHECK(SecondsSince(started) < 3);
    // The broker may still be settling the flood's last logins on a busy machine; the game's chat tries again after a
    // refused link, and so does this player, a few times.
    std::unique_ptr<BrokerClient> chat;
    int attempts = 0;
    while (attempts++ < 5 && !(chat && chat->IsConnected())) {
        chat = std::make_unique<BrokerClient>(server.brokerUrl, "3017:" + uuid, "3017", player.SessionTicket());
    }
    MESSAGE("the chat linked at attempt ", attempts - 1, ", ", SecondsSince(started), " s after the login began");
    REQUIRE(chat->IsConnected());
    CHECK(chat->Subscribe("3017:hall:1"));
}

TEST_CASE_FIXTURE(
    OwnServer, "an HTTP request ends within its bytes, however fast its headers come, and costs the server no more") {
    const size_t before = server.ResidentBytes();
    REQUIRE(before > 0);
    std::vector<int> links;
    for (uint32_t address = 1; address <= 8; ++address) {
        const int sock = ConnectedFrom(Loopback(7, 0, address), httpPort);
        REQUIRE(sock >= 0);
        links.push_back(sock);
        const std::string_view line = "PUT /index/getNotice HTTP/1.1\r\nHost: x\r\n";
        REQUIRE(::send(sock, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size()));
    }
    // Headers without end, as fast as the links take them: before, these grew the server by 2.7 GiB.
    std::string headers;
    for (int i = 0; i < 4096; ++i) headers += "X-" + std::to_string(i) + ": " + std::string(40, 'v') + "\r\n";
    const auto start = Wall::now();
    size_t sent = 0;
    while (SecondsSince(start) < 2) {
        for (const int sock : links) {
            const ssize_t took = ::send(sock, headers.data(), headers.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (took > 0) sent += static_cast<size_t>(took);
        }
    }
    const size_t after = server.ResidentBytes();
    MESSAGE((sent >> 20), " MiB of headers sent; resident before ", (before >> 20), " MiB, after ", (after >> 20),
            " MiB");
    if (!kThreadSanitizer) CHECK(after < before + (size_t{32} << 20));
    for (const int sock : links) CHECK(EndedWithin(sock, 1000));

    CheckHonestHttpRequest(root);
    for (const int sock : links) ::close(sock);
}

TEST_CASE_FIXTURE(OwnServer, "one account's thousands of requests on hundreds of links hold up only that account") {
    WireClient owner(port, key, "greedy-device");
    // The login record, each time: a millisecond or so of the server's one thread.
    const std::string asks = LoginRecordAsks(owner, owner.LogIn(), 200);
    // Links of its device, logged in by their handshakes, each from an address of its own; their replies are never
    // read.
    std::vector<int> links;
    for (uint32_t i = 0; i < 200; ++i) {
        links.push_back(HandshakenLink(Loopback(8, i / 200, i % 200 + 1), port, key, "greedy-device"));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const int sock : links) ::send(sock, asks.data(), asks.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Before, each link's read was served whole, a pass over all of them took most of a minute, and the player's
    // handshake waited for it. Now a turn over the links serves one frame each: some 3 s here, and some 15 s on a
    // busy machine or under the sanitizers, well short of that minute.
    const auto started = Wall::now();
    WireClient player(port, key, "honest-device");
    LogInAndPlay(player);
    MESSAGE("logged in and played in ", SecondsSince(started), " s");
    CHECK(SecondsSince(started) < 30);
    for (const int sock : links) ::close(sock);
}

namespace {

/// A subscription to one topic, as a client that never reads sends it after its login.
std::string MqttSubscribe(const std::string& topic) {
    const std::string body = std::string("\x00\x01", 2) + static_cast<char>(topic.size() >> 8) +
                             static_cast<char>(topic.size() & 0xFF) + topic + std::string(1, '\0');
    return std::string(1, '\x82') + static_cast<char>(body.size()) + body;
}

/// A session ticket of a new account, from its game login.
std::string TicketOf(int port, const std::string& key, const std::string& device, std::string& uuid) {
    WireClient game(port, key, device);
    uuid = game.LogIn();
    PlaneTcp::ReqLoginStepOne one;
    PlaneTcp::RespLoginStepOne session;
    REQUIRE(session.ParseFromString(game.Ask(PlaneTcp::LoginStepOne, one, uuid)->payload));
    return session.loginstamp();
}

}  // namespace

TEST_CASE_FIXTURE(OwnServer, "a chat link that never reads what its rooms say is closed, and its room talks on") {
    const int brokerPort = std::stoi(server.brokerUrl.substr(server.brokerUrl.rfind(':') + 1));
    const std::string hall = "3017:hall:1";
    std::string deafUuid;
    const std::string deafTicket = TicketOf(port, key, "deaf-device", deafUuid);
    // Small buffers on its side, so that the broker's lines soon wait on it.
    const int deaf = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    ::setsockopt(deaf, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(brokerPort));
    where.sin_addr.s_addr = Loopback(0, 0, 1);
    REQUIRE(::connect(deaf, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0);
    const std::string hello = MqttLogin("3017:" + deafUuid, "3017", deafTicket) + MqttSubscribe(hall);
    REQUIRE(::send(deaf, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size()));

    // Fifty players each say their ten lines at once, of some 1.7 KiB each, and one a second after: more than the
    // system's buffers on the way hold.
    std::vector<std::unique_ptr<BrokerClient>> talkers;
    std::vector<std::string> uuids;
    for (int i = 0; i < 50; ++i) {
        std::string uuid;
        const std::string ticket = TicketOf(port, key, "talker-" + std::to_string(i), uuid);
        talkers.push_back(std::make_unique<BrokerClient>(server.brokerUrl, "3017:" + uuid, "3017", ticket));
        REQUIRE(talkers.back()->Subscribe(hall));
        uuids.push_back(uuid);
    }
    const auto said = Wall::now();
    const auto stalledBy = said + std::chrono::milliseconds(backend::BrokerFront::kStallMillis + 3000);
    size_t lines = 0;
    for (int round = 0; Wall::now() < stalledBy; ++round) {
        for (size_t i = 0; i < talkers.size(); ++i) {
            MqttMsg line;
            line.set_type(MqttMsg::Types::Chat);
            line.set_sender(uuids[i]);
            line.set_content(std::string(120, 'a'));
            line.set_messageuuid(uuids[i] + "-" + std::to_string(round) + std::string(1500, 'u'));
            talkers[i]->Publish(hall, line.SerializeAsString());
            ++lines;
        }
        if (round >= 9) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    CHECK(talkers.front()->WaitFor([&](const auto& heard) { return heard.size() >= lines; }));
    // What the link holds unread is read only now, after the front's time for it: it ends with the link's end.
    CHECK(EndedWithin(deaf, 3000));
    ::close(deaf);

    // Those who read stay, and are heard.
    for (const auto& talker : talkers) CHECK(talker->IsConnected());
    MqttMsg line;
    line.set_type(MqttMsg::Types::Chat);
    line.set_sender(uuids.back());
    line.set_content("still here");
    line.set_messageuuid(uuids.back() + "-last");
    talkers.back()->Publish(hall, line.SerializeAsString());
    CHECK(talkers.front()->WaitFor([&](const auto& heard) { return heard.size() > lines; }));
}

TEST_CASE_FIXTURE(OwnServer,
                  "a game link that never reads its replies is closed in its time, and frees what they held") {
    WireClient deaf(port, key, "deaf-device");
    // Some 2.7 MiB of login records: more than the system's buffers on the way hold, less than a link may keep unsent.
    constexpr int kAsked = 3000;
    const std::string asks = LoginRecordAsks(deaf, deaf.LogIn(), kAsked);
    const size_t before = server.ResidentBytes();
    const auto sent = Wall::now();
    deaf.SendRaw(asks);

    // Beside it, a player is served as ever.
    WireClient player(port, key, "honest-device");
    LogInAndPlay(player);
    CHECK(SecondsSince(sent) < 10);
    // The link's stall is counted from when the system's buffers filled and the server last passed it a reply: some
    // 0.3 s here, far longer under the thread sanitizer. Nothing more comes once they have.
    auto filled = Wall::now();
    for (int unread = -1; SecondsSince(filled) < 2;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (const int now = deaf.Unread(); now != unread) {
            unread = now;
            filled = Wall::now();
        }
    }
    const size_t after = server.ResidentBytes();
    MESSAGE("resident grew by ", after > before ? (after - before) >> 10 : 0, " KiB for the link that never reads");

    std::this_thread::sleep_until(filled + std::chrono::milliseconds(backend::GameConnection::kMostStallMillis + 4000));
    // Only what the system's buffers held comes now, and then the link's end.
    int replies = 0;
    while (deaf.NextReply()) ++replies;
    MESSAGE(replies, " of ", kAsked, " replies came before the link's end");
    // Under the thread sanitizer the server makes its replies so slowly that the system's buffers fill only late, if
    // at all, within this time.
    if (!kThreadSanitizer) CHECK(replies < kAsked);
    WireClient later(port, key, "later-device");
    CHECK_FALSE(LogInAndPlay(later).empty());
}

TEST_CASE_FIXTURE(OwnServer, "HTTP links that never read a bundle each hold a piece of it, and end in their time") {
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::directory_iterator(engine::InstallFolder() / "downloads")) {
        if (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)) largest = entry.path();
    }
    REQUIRE(std::filesystem::file_size(largest) > (size_t{1} << 20));
    const std::string ask = "GET /assets/" + largest.filename().string() + " HTTP/1.1\r\nHost: x\r\n\r\n";
    const size_t before = server.ResidentBytes();
    // Three addresses' shares, each link with a small buffer of its own, so that the server's replies soon wait on it.
    std::vector<int> links;
    for (uint32_t i = 0; i < 3 * backend::HttpGate::kMostLinksPerAddress; ++i) {
        const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = Loopback(9, 0, i / backend::HttpGate::kMostLinksPerAddress + 1);
        REQUIRE(::bind(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0);
        where.sin_port = htons(static_cast<uint16_t>(httpPort));
        where.sin_addr.s_addr = Loopback(0, 0, 1);
        REQUIRE(::connect(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0);
        REQUIRE(::send(sock, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size()));
        links.push_back(sock);
    }
    const auto asked = Wall::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const size_t after = server.ResidentBytes();
    MESSAGE("resident before ", before >> 20, " MiB, after ", after >> 20, " MiB, beside ", links.size(),
            " links that each asked for ", std::filesystem::file_size(largest) >> 10, " KiB");
    // Before, each held the whole bundle twice over: 96 links of a 3 MiB bundle grew the server by 661 MiB.
    if (!kThreadSanitizer) CHECK(after < before + (size_t{32} << 20));

    // An honest client gets the bundle whole meanwhile.
    httplib::Client http(root);
    http.set_read_timeout(5);
    const auto bundle = http.Get("/assets/" + largest.filename().string());
    REQUIRE(bundle);
    std::ifstream file(largest, std::ios::binary);
    CHECK(bundle->body == std::string((std::istreambuf_iterator<char>(file)), {}));

    std::this_thread::sleep_until(asked + std::chrono::milliseconds(backend::HttpGate::kWriteMillis + 2000));
    int ended = 0;
    for (const int sock : links) ended += EndedWithin(sock, 1000);
    CHECK(ended == static_cast<int>(links.size()));
    for (const int sock : links) ::close(sock);
}

namespace {

/// The bundle of the downloads whose size is nearest to `bytes`.
std::filesystem::path BundleNear(size_t bytes) {
    std::filesystem::path nearest;
    const auto distance = [&](const std::filesystem::path& path) {
        const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
        return std::abs(size - static_cast<int64_t>(bytes));
    };
    for (const auto& entry : std::filesystem::directory_iterator(engine::InstallFolder() / "downloads")) {
        if (entry.path().extension() == ".abc" && (nearest.empty() || distance(entry.path()) < distance(nearest)))
            nearest = entry.path();
    }
    REQUIRE_FALSE(nearest.empty());
    return nearest;
}

/// Links that each ask for a bundle and read it as a slow phone does, at 16 KiB a second through a small buffer of
/// their own, on a thread of their own.
class SlowReaders {
public:
    static constexpr size_t kBytesPerSecond = 16 << 10;
    struct Reader {
        int sock = -1;
        /// The whole reply, head and body, once it has come.
        size_t whole = 0;
        size_t got = 0;
        std::string head;
        bool headDone = false;
        bool ended = false;
    };

    /// `asks` is each link's address and bundle.
    explicit SlowReaders(int port, const std::vector<std::pair<in_addr_t, std::filesystem::path>>& asks) {
        for (const auto& [from, bundle] : asks) {
            Reader reader;
            reader.sock = ConnectedFrom(from, port);
            REQUIRE(reader.sock >= 0);
            const int small = 16 << 10;
            ::setsockopt(reader.sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            const std::string ask = "GET /assets/" + bundle.filename().string() + " HTTP/1.1\r\nHost: x\r\n\r\n";
            REQUIRE(::send(reader.sock, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size()));
            reader.whole = std::filesystem::file_size(bundle);
            mReaders_.push_back(std::move(reader));
        }
        mThread_ = std::thread([this] { Read(); });
    }
    SlowReaders(const SlowReaders&) = delete;
    SlowReaders& operator=(const SlowReaders&) = delete;
    ~SlowReaders() {
        Stop();
        for (const Reader& reader : mReaders_) ::close(reader.sock);
    }
    /// Stops reading, and gives what each read.
    const std::vector<Reader>& Stop() {
        mStop_ = true;
        if (mThread_.joinable()) mThread_.join();
        return mReaders_;
    }
    bool Done(size_t reader) const { return mDone_[reader]; }

private:
    void Read() {
        constexpr auto kStep = std::chrono::milliseconds(50);
        std::array<char, kBytesPerSecond / 20> bytes{};
        for (auto next = Wall::now(); !mStop_; next += kStep) {
            for (size_t i = 0; i < mReaders_.size(); ++i) {
                Reader& reader = mReaders_[i];
                if (reader.ended || mDone_[i]) continue;
                const ssize_t got = ::recv(reader.sock, bytes.data(), bytes.size(), MSG_DONTWAIT);
                if (got == 0 || (got < 0 && errno != EAGAIN)) reader.ended = true;
                if (got <= 0) continue;
                const std::string_view piece(bytes.data(), static_cast<size_t>(got));
                if (reader.headDone) {
                    reader.got += piece.size();
                } else {
                    reader.head += piece;
                    const size_t end = reader.head.find("\r\n\r\n");
                    if (end != std::string::npos) {
                        reader.headDone = true;
                        reader.got = reader.head.size() - end - 4;
                        reader.head.resize(end);
                    }
                }
                if (reader.headDone && reader.got >= reader.whole && reader.head.starts_with("HTTP/1.1 200"))
                    mDone_[i] = true;
            }
            std::this_thread::sleep_until(next + kStep);
        }
    }

    std::vector<Reader> mReaders_;
    std::unique_ptr<std::atomic<bool>[]> mDone_ = std::make_unique<std::atomic<bool>[]>(4096);
    std::atomic<bool> mStop_ = false;
    std::thread mThread_;
};

}  // namespace

TEST_CASE_FIXTURE(OwnServer,
                  "an honest HTTP request is answered at once while 1,000 slow phones from 59 addresses read bundles, "
                  "and a phone that slow gets its whole bundle") {
    constexpr size_t kReaders = 1000;
    constexpr uint32_t kAddresses = 59;
    // A bundle that takes a slow phone longer than any one time of the server's, and the largest for the others.
    const std::filesystem::path small = BundleNear((SlowReaders::kBytesPerSecond * 23) / 2);
    const std::filesystem::path large = BundleNear(size_t{64} << 20);
    std::vector<std::pair<in_addr_t, std::filesystem::path>> asks{{Loopback(0, 0, 1), small}};
    for (size_t i = 0; i < kReaders; ++i)
        asks.emplace_back(Loopback(0, 0, static_cast<uint32_t>(i % kAddresses) + 2), large);
    const size_t before = server.ResidentBytes();
    const auto started = Wall::now();
    SlowReaders readers(httpPort, asks);
    MESSAGE(asks.size(), " slow readers asked in ", SecondsSince(started), " s");
    // Once their links stand: the server first fills the system's buffer of each, a thousand at once.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    double longest = 0;
    int asked = 0;
    while (!readers.Done(0) && SecondsSince(started) < 40) {
        const auto at = Wall::now();
        CheckHonestHttpRequest(root);
        longest = std::max(longest, SecondsSince(at));
        ++asked;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const double read = SecondsSince(started);
    const size_t after = server.ResidentBytes();
    const std::vector<SlowReaders::Reader>& done = readers.Stop();
    MESSAGE("the phone read ", done[0].got >> 10, " KiB of ", done[0].whole >> 10, " in ", read, " s; the longest of ",
            asked, " honest requests took ", longest, " s; resident before ", before >> 20, " MiB, after ", after >> 20,
            " MiB");
    CHECK(done[0].got == done[0].whole);
    CHECK(read > 10);
    CHECK(longest < 1);
    // Each of the others was served all along at its own pace, and none was cut for the honest requests.
    size_t slowest = done[1].got;
    for (size_t i = 1; i < done.size(); ++i) {
        CHECK_FALSE(done[i].ended);
        slowest = std::min(slowest, done[i].got);
    }
    MESSAGE("the slowest of the others read ", slowest >> 10, " KiB");
    CHECK(slowest > SlowReaders::kBytesPerSecond * static_cast<size_t>(read) / 2);
    // A link holds a piece of its bundle and its socket, not a thread.
    if (!kThreadSanitizer) CHECK(after < before + (size_t{64} << 20));
}

TEST_CASE_FIXTURE(OwnServer, "a request for many ranges of a bundle gets the bundle once, as its reply says") {
    const std::filesystem::path bundle = BundleNear(size_t{64} << 20);
    std::string ranges = "bytes=0-1023";
    for (int i = 0; i < 800; ++i) ranges += ",0-" + std::to_string(std::filesystem::file_size(bundle) - 1);
    const std::string ask = "HEAD /assets/" + bundle.filename().string() + " HTTP/1.1\r\nHost: x\r\nRange: " + ranges +
                            "\r\nConnection: close\r\n\r\n";
    const int sock = ConnectedFrom(Loopback(0, 0, 1), httpPort);
    REQUIRE(sock >= 0);
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) & ~O_NONBLOCK);
    REQUIRE(::send(sock, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size()));
    std::string answer;
    std::array<char, 4096> bytes{};
    for (ssize_t got = 0; (got = ::recv(sock, bytes.data(), bytes.size(), 0)) > 0;) answer.append(bytes.data(), got);
    ::close(sock);
    CHECK(answer.starts_with("HTTP/1.1 200"));
    CHECK(answer.find("Accept-Ranges: none\r\n") != std::string::npos);
    CHECK(answer.find("Content-Length: " + std::to_string(std::filesystem::file_size(bundle)) + "\r\n") !=
          std::string::npos);
}

namespace {

/// New links to a port as fast as `perSecond` from 127.0.0.2 and on, each address keeping fewer than the server's share
/// open by closing its oldest, and sending nothing: on a thread of its own until the end of the test.
class LinkFlood {
public:
    static constexpr uint32_t kAddresses = 59;

    LinkFlood(int port, int perSecond, size_t keptPerAddress) {
        mThread_ = std::thread([this, port, perSecond, keptPerAddress] {
            std::vector<std::deque<int>> held(kAddresses);
            constexpr auto kStep = std::chrono::milliseconds(10);
            const int perStep = perSecond / 100;
            uint32_t next = 0;
            for (auto at = Wall::now(); !mStop_; at += kStep) {
                for (int i = 0; i < perStep; ++i, next = (next + 1) % kAddresses) {
                    std::deque<int>& own = held[next];
                    if (own.size() >= keptPerAddress) {
                        ::close(own.front());
                        own.pop_front();
                    }
                    const int sock = LinkFrom(Loopback(0, 0, next + 2), port);
                    if (sock >= 0) own.push_back(sock);
                    mOpened_ += sock >= 0;
                }
                std::this_thread::sleep_until(at + kStep);
            }
            for (const auto& own : held) {
                for (const int sock : own) ::close(sock);
            }
        });
        mStarted_ = Wall::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    LinkFlood(const LinkFlood&) = delete;
    LinkFlood& operator=(const LinkFlood&) = delete;
    ~LinkFlood() {
        mStop_ = true;
        mThread_.join();
    }
    /// New links a second so far.
    double Rate() const { return mOpened_ / SecondsSince(mStarted_); }

private:
    std::atomic<bool> mStop_ = false;
    std::atomic<int> mOpened_ = 0;
    Wall::time_point mStarted_;
    std::thread mThread_;
};

/// Reads an MQTT login's answer: whether it accepted the login within the time.
bool LoginAccepted(int sock, int millis) {
    std::string answer;
    std::array<char, 64> bytes{};
    const auto deadline = Wall::now() + std::chrono::milliseconds(millis);
    while (Wall::now() < deadline && answer.size() < 4) {
        pollfd ready{sock, POLLIN, 0};
        if (::poll(&ready, 1, 50) != 1) continue;
        const ssize_t got = ::recv(sock, bytes.data(), bytes.size(), 0);
        if (got <= 0) return false;
        answer.append(bytes.data(), static_cast<size_t>(got));
    }
    return answer.size() >= 4 && answer[0] == '\x20' && answer[3] == '\0';
}

}  // namespace

TEST_CASE_FIXTURE(OwnServer,
                  "a phone whose handshake and login come two seconds after its link gets in beside 5,000 new links a "
                  "second from 59 addresses, on the game server and the chat broker") {
    constexpr int kSlowMillis = 2000;
    SUBCASE("the game server") {
        const LinkFlood flood(port, 5000, backend::GameServer::kMostLinksPerAddress - 1);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto started = Wall::now();
            WireClient phone(port, key, "slow-phone-" + std::to_string(attempt), {},
                             std::chrono::milliseconds(kSlowMillis));
            CHECK_FALSE(LogInAndPlay(phone).empty());
            MESSAGE("in and playing ", SecondsSince(started), " s after its link, beside ", flood.Rate(),
                    " new links a second");
        }
    }
    SUBCASE("the chat broker") {
        REQUIRE_FALSE(server.brokerUrl.empty());
        const int brokerPort = std::stoi(server.brokerUrl.substr(server.brokerUrl.rfind(':') + 1));
        std::vector<std::pair<std::string, std::string>> players;
        for (int i = 0; i < 3; ++i) {
            std::string uuid;
            const std::string ticket = TicketOf(port, key, "slow-chatter-" + std::to_string(i), uuid);
            players.emplace_back(uuid, ticket);
        }
        const LinkFlood flood(brokerPort, 5000, backend::BrokerFront::kMostLinksPerAddress - 1);
        for (const auto& [uuid, ticket] : players) {
            const int sock = ConnectedFrom(Loopback(0, 0, 1), brokerPort);
            REQUIRE(sock >= 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMillis));
            const std::string login = MqttLogin("3017:" + uuid, "3017", ticket);
            REQUIRE(::send(sock, login.data(), login.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(login.size()));
            CHECK(LoginAccepted(sock, 5000));
            MESSAGE("a login two seconds after its link, beside ", flood.Rate(), " new links a second");
            ::close(sock);
        }
    }
}

TEST_CASE_FIXTURE(OwnServer,
                  "twelve players behind one address who each play keep their links beside a stranger's idle accounts "
                  "that fill the server, and a thirteenth gets in") {
    std::vector<std::unique_ptr<WireClient>> players;
    std::vector<std::string> uuids;
    for (int i = 0; i < 12; ++i) {
        players.push_back(std::make_unique<WireClient>(port, key, "household-" + std::to_string(i)));
        uuids.push_back(LogInAndPlay(*players.back()));
    }
    const auto playAll = [&] {
        for (size_t i = 0; i < players.size(); ++i) CHECK(Record(*players[i], uuids[i]).has_person());
    };
    // The stranger's accounts, each logged in by its device's handshake on a link that then does nothing: the rest of
    // the server, from 59 other addresses, and then twenty more.
    constexpr size_t kMore = 20;
    const size_t filling = backend::GameServer::kMostLinks - players.size();
    std::vector<std::string> devices;
    for (size_t i = 0; i < filling + kMore; ++i) {
        devices.push_back("stranger-" + std::to_string(i));
        WireClient(port, key, devices.back()).LogIn();
    }
    std::vector<int> idle;
    for (size_t i = 0; i < filling; ++i)
        idle.push_back(HandshakenLink(Loopback(0, 0, static_cast<uint32_t>(i % 59) + 2), port, key, devices[i]));
    AwaitHandshakes(idle);
    for (size_t i = filling; i < devices.size(); ++i) {
        playAll();
        idle.push_back(HandshakenLink(Loopback(0, 0, static_cast<uint32_t>(i % 59) + 2), port, key, devices[i]));
        AwaitHandshakes({idle.back()});
    }
    // Every player of the household still plays, and one more of it comes in.
    playAll();
    WireClient thirteenth(port, key, "household-13");
    CHECK_FALSE(LogInAndPlay(thirteenth).empty());
    playAll();
    const auto ended = std::ranges::count_if(idle, [](int sock) {
        std::array<char, 4096> bytes{};
        ssize_t got = 0;
        while ((got = ::recv(sock, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        }
        return got == 0 || errno != EAGAIN;
    });
    // The stranger's own idle links made the room, one for each newcomer.
    CHECK(ended == static_cast<long>(kMore + 1));
    for (const int sock : idle) ::close(sock);
}

namespace {

/// Accounts with session tickets straight in the store, as many as a test needs at once: "<prefix><i>", whose ticket
/// is "ticket-<prefix><i>".
void AccountsInStore(const std::filesystem::path& data, const std::string& prefix, int count) {
    backend::Database db(data / "backend" / "store.sqlite");
    db.InTransaction([&] {
        for (int i = 0; i < count; ++i) {
            const std::string uuid = prefix + std::to_string(i);
            db.Execute("INSERT INTO accounts (uuid, device, registered_ms, last_login_ms) VALUES (?, ?, 0, 0)",
                       {uuid, "device-" + uuid});
            db.Execute("INSERT INTO http_sessions (uuid, digest, issued_ms) VALUES (?, ?, 0)",
                       {uuid, backend::TicketDigest("ticket-" + uuid)});
        }
    });
}

/// A chat link of the account from the address, logged in; -1 when its login is not accepted.
int ChatLogin(in_addr_t from, int port, const std::string& uuid) {
    const int sock = ConnectedFrom(from, port);
    if (sock < 0) return -1;
    const std::string login = MqttLogin("3017:" + uuid, "3017", "ticket-" + uuid);
    ::send(sock, login.data(), login.size(), MSG_NOSIGNAL);
    if (LoginAccepted(sock, 10'000)) return sock;
    ::close(sock);
    return -1;
}

}  // namespace

TEST_CASE_FIXTURE(OwnServer,
                  "twelve chat players behind one address who each joined a room keep their links beside a "
                  "stranger's idle logins that fill the broker's front, and a thirteenth gets in") {
    const int brokerPort = std::stoi(server.brokerUrl.substr(server.brokerUrl.rfind(':') + 1));
    constexpr int kHousehold = 13;
    constexpr int kMore = 20;
    constexpr int kFilling = static_cast<int>(backend::BrokerFront::kMostLinks) - (kHousehold - 1);
    AccountsInStore(folder.Path() / "data", "stranger-", kFilling + kMore);
    AccountsInStore(folder.Path() / "data", "household-", kHousehold);
    // Eight from each of the stranger's addresses, each logged in and then silent; a batch at a time, so that none
    // waits long for its login.
    const auto strangers = [&](int first, int count) {
        return [=] {
            int held = 0;
            for (int i = first; i < first + count; ++i) {
                const auto address = static_cast<uint32_t>(i / 8);
                held += ChatLogin(Loopback(6, address / 250, address % 250 + 1), brokerPort,
                                  "stranger-" + std::to_string(i)) >= 0;
            }
            return held;
        };
    };
    const HeldByChild filling(strangers(0, kFilling));
    REQUIRE(filling.Held() == kFilling);
    // The household's players log in and each joins the world room.
    std::vector<int> household;
    for (int i = 0; i + 1 < kHousehold; ++i) {
        household.push_back(ChatLogin(Loopback(0, 0, 1), brokerPort, "household-" + std::to_string(i)));
        REQUIRE(household.back() >= 0);
        const std::string join = MqttSubscribe("3017:hall:1");
        REQUIRE(::send(household.back(), join.data(), join.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(join.size()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // More of the stranger's logins, each of which closes a link for itself, and then one more of the household.
    const HeldByChild more(strangers(kFilling, kMore));
    CHECK(more.Held() == kMore);
    const int thirteenth = ChatLogin(Loopback(0, 0, 1), brokerPort, "household-" + std::to_string(kHousehold - 1));
    CHECK(thirteenth >= 0);
    for (const int sock : household) {
        std::array<char, 4096> bytes{};
        ssize_t got = 0;
        while ((got = ::recv(sock, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        }
        CHECK((got < 0 && errno == EAGAIN));
        ::close(sock);
    }
    if (thirteenth >= 0) ::close(thirteenth);
}
