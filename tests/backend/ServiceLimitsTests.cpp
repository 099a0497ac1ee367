// A client that tries to hold the server, or to play a captured session again, against the real server: in a process
// of its own where time and memory are the server's, or in this one where its clocks are the test's.

#include <doctest/doctest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/ServerProcess.h"
#include "backend/ServerRig.h"
#include "backend/core/RequestBounds.h"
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
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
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

std::string Basket(const std::string& uuid, int entries) {
    PlaneTcp::ReqSelfServiceShop basket;
    PlaneTcp::ReqBase envelope;
    envelope.set_uuid(uuid);
    QN::Core::SetEnvelope(basket, envelope);
    // Each the first entry, once: a byte apiece, so that a whole frame holds a million of them.
    basket.mutable_selectedindexs()->Resize(entries, 1);
    return basket.SerializeAsString();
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
    const std::string uuid = player.LogIn();
    PlaneTcp::ReqUpdateTeachVars flags;
    flags.mutable_teachvars()->set_isopenequipmenu(true);
    CHECK_FALSE(player.Ask(PlaneTcp::UpdateTeachVars, flags, uuid)->Refused());
    CHECK(Record(player, uuid).person().teachtags().isopenequipmenu());
    httplib::Client http(root);
    http.set_connection_timeout(5);
    http.set_read_timeout(5);
    const auto answer = http.Post("/default/Rank_GetRuntimeRank", "{}", "application/json");
    REQUIRE(answer);
    CHECK(answer->status == 200);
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

TEST_CASE_FIXTURE(ClockedServer,
                  "a link that does not finish its handshake or a frame in time is closed; an idle one stays") {
    wire::Socket shy =
        Stalled(Settings().port, wire::FrameBytes(NetPacket::TYPE_HANDSHAKE, std::string(200, ' ')).substr(0, 50));
    wire::Socket oversized = Stalled(Settings().port, wire::FrameBytes(NetPacket::TYPE_DATA, "x"));
    WireClient idle = Client("idle-device");
    WireClient slow = Client("slow-device");
    slow.SendRaw(wire::FrameBytes(NetPacket::TYPE_DATA, std::string(1000, 'x')).substr(0, 500));
    // Before its handshake a link may send nothing but one, of a handshake's size.
    CHECK(Ended(oversized, Pump()));

    const auto after = [this](int64_t millis) {
        steady = millis;
        server.Poll();
        return server.ConnectionCount();
    };
    CHECK(after(backend::GameServer::kHandshakeMillis - 1000) == 3);
    CHECK(after(backend::GameServer::kHandshakeMillis + 1000) == 2);
    CHECK(Ended(shy, Pump()));
    CHECK(after(backend::GameServer::kFrameMillis + 1000) == 1);
    CHECK(slow.WaitForClose());
    CHECK_FALSE(idle.LogIn().empty());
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
