#include <arpa/inet.h>
#include <doctest/doctest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "backend/ServerProcess.h"
#include "engine/platform/Folders.h"
#include "net/wire/NetPacket.h"
#include "net/wire/ServerHandshake.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "support/TempFolder.h"
#include "support/net/WireClient.h"

namespace {

/// Whether someone listens on that loopback port.
bool Accepts(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool accepted = ::connect(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    ::close(sock);
    return accepted;
}

/// The port of a "scheme://host:port" root.
int PortOf(const std::string& root) {
    return std::stoi(root.substr(root.rfind(':') + 1));
}

/// A port of the loopback that this test listens on itself, for as long as it lives.
struct HeldPort {
    HeldPort() : sock(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        REQUIRE(::bind(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0);
        REQUIRE(::listen(sock, 1) == 0);
        REQUIRE(::getsockname(sock, reinterpret_cast<sockaddr*>(&where), &length) == 0);
        port = ntohs(where.sin_port);
    }
    ~HeldPort() { ::close(sock); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    int sock;
    int port = 0;
};

/// Runs contrail-server on the folder until it stops by itself; answers its exit status and what it wrote to its
/// error output.
std::pair<int, std::string> RunToEnd(const std::filesystem::path& folder, const std::vector<std::string>& options) {
    const std::filesystem::path install = engine::InstallFolder();
    const std::string program = (install / "bin" / "contrail-server").string();
    std::vector<std::string> words{program, "--data-dir", (folder / "data").string(), "--assets",
                                   (install / "assets").string()};
    words.insert(words.end(), options.begin(), options.end());
    int errors[2];
    REQUIRE(::pipe(errors) == 0);
    const pid_t pid = ::fork();
    REQUIRE(pid >= 0);
    if (pid == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errors[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    ::close(errors[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

}  // namespace

TEST_CASE("two clients on one contrail-server keep separate accounts, and a broken one ends only its own link") {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    REQUIRE(server.clientSettings.is_object());
    const int port = server.clientSettings["port"];
    const std::string key = server.clientSettings["publicKey"];
    CHECK(server.clientSettings["host"] == "127.0.0.1");
    for (const char* secret : {"data/backend/keys.json", "client.json"}) {
        CAPTURE(secret);
        CHECK((std::filesystem::status(folder.Path() / secret).permissions() & std::filesystem::perms::all) ==
              (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));
    }

    WireClient first(port, key, "device-one");
    WireClient second(port, key, "device-two");
    const std::string one = first.LogIn();
    const std::string two = second.LogIn();
    CHECK(one != two);

    PlaneTcp::ReqUpdateTeachVars flags;
    flags.mutable_teachvars()->set_isopenequipmenu(true);
    REQUIRE_FALSE(first.Ask(PlaneTcp::UpdateTeachVars, flags, one)->Refused());
    // Naming the other's account is refused; so is any request before a login on a new device.
    const auto stolen = second.Ask(PlaneTcp::UpdateTeachVars, flags, one);
    REQUIRE(stolen);
    CHECK(stolen->Code() == 403);
    WireClient stranger(port, key, "device-three");
    PlaneTcp::ReqLoginStepTwo early;
    CHECK(stranger.Ask(PlaneTcp::LoginStepTwo, early, one)->Code() == 401);

    PlaneTcp::ReqLoginStepTwo step;
    PlaneTcp::RespLoginStepTwo record;
    REQUIRE(record.ParseFromString(first.Ask(PlaneTcp::LoginStepTwo, step, one)->payload));
    CHECK(record.person().teachtags().isopenequipmenu());
    REQUIRE(record.ParseFromString(second.Ask(PlaneTcp::LoginStepTwo, step, two)->payload));
    CHECK_FALSE(record.person().teachtags().isopenequipmenu());

    // A frame of a type that does not exist ends that client's link, and the others go on.
    stranger.SendRaw(wire::FrameBytes(9, "x"));
    CHECK(stranger.WaitForClose());
    second.SendRaw(wire::FrameBytes(QN::Core::NetPacket::TYPE_DATA, "not enciphered"));
    CHECK(second.WaitForClose());
    WireClient garbled(port, key, "device-two");
    CHECK_FALSE(garbled.AskBytes(PlaneTcp::LoginStepTwo, "\xff\xff\xff").has_value());
    CHECK_FALSE(first.Ask(PlaneTcp::LoginStepTwo, step, one)->Refused());

    // The same device, once more: the same account.
    WireClient again(port, key, "device-two");
    CHECK(again.LogIn() == two);
}

TEST_CASE("contrail-server starts a named event now, on a clock moved ahead, and refuses a name it does not know") {
    const TempFolder folder;
    const auto before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ServerProcess server(folder.Path(), {"--start-event", "LuckyChest", "--shift-clock", "3d12h"});
    REQUIRE(server.clientSettings.is_object());
    WireClient client(server.clientSettings["port"], server.clientSettings["publicKey"], "device-one");
    const std::string uuid = client.LogIn();
    PlaneTcp::ReqLoginStepTri step;
    PlaneTcp::RespLoginStepTri last;
    REQUIRE(last.ParseFromString(client.Ask(PlaneTcp::LoginStepTri, step, uuid)->payload));
    const int64_t shift = int64_t{84} * 3600;
    CHECK(last.loginstampint() >= before + shift);
    CHECK(last.loginstampint() < before + shift + 600);
    REQUIRE(last.syncdata().luckychestconfig30s_size() == 1);
    const LuckyChestConfig30& chest = last.syncdata().luckychestconfig30s(0);
    CHECK(chest.starttime() >= before + shift);
    CHECK(chest.endtime() - chest.starttime() == 3 * 86'400);

    for (const std::vector<std::string>& options : {std::vector<std::string>{"--start-event", "NoSuchEvent"},
                                                    std::vector<std::string>{"--shift-clock", "soon"}}) {
        CAPTURE(options[1]);
        const TempFolder other;
        ServerProcess refused(other.Path(), options);
        CHECK(refused.ExitStatus() != 0);
    }
}

TEST_CASE("contrail-server started again on the ports it was given keeps them all, its chat broker's too") {
    const TempFolder folder;
    // The first start takes free ports and says which; the second is given them.
    std::vector<std::string> ports;
    int game = 0;
    for (int start = 0; start < 2; ++start) {
        CAPTURE(start);
        ServerProcess server(folder.Path(), ports);
        REQUIRE(server.clientSettings.is_object());
        REQUIRE_FALSE(server.brokerUrl.empty());
        const int broker = PortOf(server.brokerUrl);
        if (start == 0) {
            game = server.clientSettings["port"];
            ports = {"--port",        std::to_string(game),
                     "--http-port",   std::to_string(PortOf(server.clientSettings["httpRoot"])),
                     "--broker-port", std::to_string(broker)};
        } else {
            CHECK(server.clientSettings["port"] == game);
            CHECK(PortOf(server.clientSettings["httpRoot"]) == std::stoi(ports[3]));
            CHECK(broker == std::stoi(ports[5]));
        }
        CHECK(Accepts(broker));
        WireClient client(game, server.clientSettings["publicKey"], "device-one");
        CHECK(!client.LogIn().empty());
    }
}

TEST_CASE("contrail-server that cannot listen on a port it was given says which and why, and stops") {
    const HeldPort held;
    for (const std::string option : {"--port", "--http-port"}) {
        CAPTURE(option);
        const TempFolder folder;
        const auto [status, errors] = RunToEnd(folder.Path(), {option, std::to_string(held.port)});
        CHECK(status != 0);
        CHECK(errors.find("127.0.0.1:" + std::to_string(held.port)) != std::string::npos);
        CHECK(errors.find(std::strerror(EADDRINUSE)) != std::string::npos);
    }
}
