// The pretend store's desk on contrail-server: it sells anything for nothing, so a server for many clients serves it
// only when its operator asks for it, and says so.

#include <doctest/doctest.h>
#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/ServerProcess.h"
#include "backend/store/Database.h"
#include "engine/platform/Folders.h"
#include "net/wire/Aes.h"
#include "protocol/http/Store.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "support/TempFolder.h"
#include "support/net/WireClient.h"

namespace {

/// The largest gem pack.
constexpr int kGemPack = 20;

/// A device's sale at the server's desk, with the session ticket of its own login: the desk's answer.
RespStoreSale SellToSelf(const ServerProcess& server, const std::string& device) {
    // The port, public key, HTTP root and cipher values all come from the settings of the server
    // under test, so the sale reaches that process and no other.
    WireClient player(server.clientSettings["port"], server.clientSettings["publicKey"], device);
    const std::string uuid = player.LogIn();
    PlaneTcp::ReqLoginStepOne step;
    const auto stamped = player.Ask(PlaneTcp::LoginStepOne, step, uuid);
    // Logging in gives only the uuid; the stamp that the desk takes as a bearer ticket comes from
    // this further request, made under that uuid.
    REQUIRE(stamped);
    PlaneTcp::RespLoginStepOne account;
    REQUIRE(account.ParseFromString(stamped->payload));
    REQUIRE_FALSE(account.loginstamp().empty());

    ReqStoreSale sale;
    sale.mutable_request()->set_uuid(uuid);
    sale.set_billingid(kGemPack);
    // The same key and IV encrypt the sale and decrypt the answer.
    const std::string key = server.clientSettings["httpKey"];
    const std::string iv = server.clientSettings["httpIv"];
    httplib::Client http(server.clientSettings["httpRoot"].get<std::string>());
    const auto answer = http.Put("/store/sell", {{"Authorization", "Bearer " + account.loginstamp()}},
                                 wire::AesEncryptToBase64(sale.SerializeAsString(), key, iv).value(), "text/plain");
    // The result is empty when no response came, so this must hold before the status and body are
    // read.
    REQUIRE(answer);
    // A refused sale is expected to answer 200 too: the refusal is read from the decrypted reply,
    // not from the HTTP status.
    CHECK(answer->status == 200);
    RespStoreSale reply;
    REQUIRE(reply.ParseFromString(wire::AesDecryptFromBase64(answer->body, key, iv).value()));
    return reply;
}

// Counts the receipts in the store's own file while the server still runs. A query without a value
// gives -1, which matches neither expected count.
int64_t Receipts(const TempFolder& folder) {
    backend::Database db(folder.Path() / "data" / "backend" / "store.sqlite");
    return std::stoll(db.QueryText("SELECT CAST(COUNT(*) AS TEXT) FROM store_receipts", {}).value_or("-1"));
}

}  // namespace

TEST_CASE("contrail-server sells at the pretend store's desk only when started with --pretend-store, and says so") {
    {
        // Declared before the server, so it is destroyed after it.
        const TempFolder folder;
        const ServerProcess server(folder.Path());
        REQUIRE(server.clientSettings.is_object());
        const RespStoreSale refused = SellToSelf(server, "player-of-a-real-server");
        CHECK_FALSE(refused.success());
        CHECK(refused.order().empty());
        CHECK(Receipts(folder) == 0);
    }
    {
        // A new folder starts a new store, so the one receipt counted below is this sale's.
        const TempFolder folder;
        const ServerProcess server(folder.Path(), {"--pretend-store"});
        REQUIRE(server.clientSettings.is_object());
        const RespStoreSale sold = SellToSelf(server, "player-of-a-trial-server");
        CHECK(sold.success());
        // For pack 20 the order starts with "20:".
        CHECK(sold.order().starts_with(std::to_string(kGemPack) + ":"));
        CHECK(Receipts(folder) == 1);
    }
    const std::string program = (engine::InstallFolder() / "bin" / "contrail-server").string();
    FILE* help = ::popen((program + " --help").c_str(), "r");
    REQUIRE(help != nullptr);
    std::string text;
    char buffer[512];
    // The buffer has no terminator, so only the bytes read are appended; a read of 0 ends the
    // loop.
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, help)) > 0;) text.append(buffer, got);
    // Zero means that the program exited normally with code 0.
    CHECK(::pclose(help) == 0);
    CHECK(text.find("--pretend-store") != std::string::npos);
    CHECK(text.find("for nothing") != std::string::npos);
}
