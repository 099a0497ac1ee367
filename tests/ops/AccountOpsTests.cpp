/*
 * Sends the account requests through PlaneTcpOp and follows each one by hand: Next hands over what
 * the server received, the test checks it, then replies or refuses, and runs the engine until the
 * effect shows. Effects appear either in the callback, which writes to the rig's list, or in
 * shared managers such as the wallet. Uploads of the lesson flags are also followed over a hundred
 * seconds, to see when they are repeated and with which values.
 */
#include "data/equipment/BaseEquipmentData.h"
#include "data/profile/PlayerInfo.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "net/http/BackEnd.h"
#include "net/wire/Base64.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "save/PlayerArchive.h"

namespace {

// Connects on construction, so that a test body can send at once.
struct AccountRig : OpsRig {
    AccountRig() { Connect(); }
    Lines heard;
};

}  // namespace

TEST_CASE_FIXTURE(AccountRig, "the record goes up under the uuid that the server named, with the archive gzipped") {
    // The archive and BackEnd both get a different uuid from the one in the call, so a request
    // that took its uuid from either would fail the check below.
    Manager<PlayerArchive>().LoadOrCreateArchieve("held-uuid");
    REQUIRE(Manager<PlayerArchive>().mArchiveData_);
    BackEnd::UUID("held-uuid");
    PlaneTcpOp::UploadPersonData("named-uuid", [this](bool result) { heard.push_back(result ? "true" : "false"); });
    const auto sent = Next();
    CHECK(sent.header.handler() == PlaneTcp::UploadPersonData);
    const auto upload = Parse<PlaneTcp::ReqUploadPersonData>(sent);
    CHECK(upload.reqbase().uuid() == "named-uuid");
    CHECK(upload.has_person());
    const auto archive = wire::FromBase64(upload.uploadcontent());
    REQUIRE(archive);
    REQUIRE(archive->size() > 2);
    // These two bytes open every gzip stream.
    CHECK(archive->substr(0, 2) == "\x1f\x8b");
    server->Reply(sent, PlaneTcp::RespUploadPersonData());
    REQUIRE(game.RunUntil([&] { return !heard.empty(); }));

    // Without an archive the record still goes, with no content beside it.
    Manager<PlayerArchive>().mArchiveData_ = nullptr;
    PlaneTcpOp::UploadPersonData("named-uuid", [this](bool result) { heard.push_back(result ? "true" : "false"); });
    const auto bare = Next();
    CHECK(Parse<PlaneTcp::ReqUploadPersonData>(bare).uploadcontent().empty());
    CHECK(Parse<PlaneTcp::ReqUploadPersonData>(bare).has_person());
    // Set up before the engine runs again, because the error is logged when the refusal is
    // handled.
    const ExpectedError refused("error code:");
    server->Refuse(bare, 43);
    REQUIRE(game.RunUntil([&] { return heard.size() == 2; }));
    CHECK(heard == Lines{"true", "false"});
}

TEST_CASE_FIXTURE(AccountRig, "another player's profile owns the first plane, and reads pieces and levels by number") {
    PlayerInformation player;
    player.set_namestr("Wing");
    player.add_gettedplane(2);
    player.add_gettedplanelv(1);
    EquipedEQ& worn = *player.add_equipedeqs();
    worn.set_pos(0);
    // An item number packs type, index and level as type * 1,000,000 + index * 1000 + level. This
    // one is 3,005,012 and must be read back as 3, 5 and 12.
    worn.set_itemid(3 * 1'000'000 + 5 * 1000 + 12);
    const auto info = PlaneTcpOp::PlayerInfoFrom(player);
    CHECK(info->mNameStr_ == "Wing");
    // The profile lists only plane 2, yet plane 0 has to be owned as well, at level 1.
    CHECK((info->mPlaneDataDic_.at(0).owned && info->mPlaneDataDic_.at(0).level == 1));
    CHECK((info->mPlaneDataDic_.at(2).owned && info->mPlaneDataDic_.at(2).level == 1));
    // An unowned plane still has its entry; at() would throw if it were missing.
    CHECK_FALSE(info->mPlaneDataDic_.at(1).owned);
    const auto piece = info->mEquipedEquipmentDic_.at(EquipGoodPos::eWeapon);
    CHECK(piece->mDataTypeIndex_ == 3);
    CHECK(piece->mDataIndex_ == 5);
    CHECK(piece->mLv_ == 12);

    // A reply without players calls nothing back.
    PlaneTcpOp::GetPlayerInfo("u", [this](bool, auto) { heard.push_back("called"); });
    server->Reply(Next(), PlaneTcp::RespQueryPlayerInformation());
    // There is no callback to wait for, so a second is given in which a wrong one would show.
    game.RunSeconds(1);
    CHECK(heard.empty());
}

TEST_CASE_FIXTURE(AccountRig,
                  "the avatar is the server's, the flags go quietly, and stamina takes the server's clock") {
    PlaneTcpOp::ChangeHeadPhtoto(
        3, [this](bool ok, int index) { heard.push_back(Format("{0} {1}", ok ? "true" : "false", index)); });
    PlaneTcp::RespChangeHeadPhoto head;
    // Differs from the 3 that was asked for, so the callback shows whose number it passes on.
    head.set_headindex(4);
    server->Reply(Next(), head);
    REQUIRE(game.RunUntil([&] { return !heard.empty(); }));
    CHECK(heard == Lines{"true 4"});

    Manager<PersonFields>().mIsCanPopUpRate_ = true;
    PlaneTcpOp::UpdateTeachVars();
    const auto flags = Next();
    CHECK_FALSE(host.connectingShown);
    // The two flags run opposite ways here: true is held above, false goes up.
    CHECK_FALSE(Parse<PlaneTcp::ReqUpdateTeachVars>(flags).teachvars().ispopupratingui());

    PlaneTcpOp::RefreshStamina();
    PlaneTcp::RespRefreshStamina stamina;
    stamina.set_staminacount(17);
    stamina.set_staminatimestamp(99);
    server->Reply(Next(), stamina);
    // The call takes no callback, so the wait is on the wallet itself.
    REQUIRE(game.RunUntil([] { return Running<Wallet>().mStamina_ == 17; }));
    CHECK(Running<Wallet>().mStaminaTimeStamp_ == 99);
}

// A start's login takes the lesson flags as the server holds them, so an upload that the server never heard of would
// close again a menu that a lesson opened.
TEST_CASE_FIXTURE(AccountRig,
                  "an upload of the lesson flags that goes unanswered goes again with the flags of then, while no "
                  "later one has gone") {
    // Reads the server's whole record anew on each call, so the uploads come in the order of
    // arrival, repeats included.
    const auto uploads = [&] {
        std::vector<ScriptedServer::Request> found;
        for (const auto& sent : server->requests)
            if (sent.header.handler() == PlaneTcp::UpdateTeachVars) found.push_back(sent);
        return found;
    };
    TutorialFlags& flags = Manager<TutorialFlags>();
    // The first upload leaves with the menu closed and the flag is opened right after it. Each
    // later digit therefore tells whether a repeat was built from the present flags (1) or sent
    // again as it was (0).
    flags.mEquipMenuOpenTag_ = false;
    PlaneTcpOp::UpdateTeachVars();
    flags.mEquipMenuOpenTag_ = true;
    // The equipment menu flag of each upload, 0 closed and 1 open.
    std::string sent;
    // Which upload gets the reply, counted from 1; 0 means none.
    size_t answered = 0;
    SUBCASE("alone, never answered: three times more") {
        sent = "0111";
    }
    SUBCASE("answered the second time: no more") {
        answered = 2;
        sent = "01";
    }
    SUBCASE("followed by another, never answered: the later alone goes again") {
        // Leaves with the flag already open. Of the expected 01111, the first two digits are the
        // two calls and the last three the repeats of the second; repeats of the first would add
        // more.
        PlaneTcpOp::UpdateTeachVars();
        sent = "01111";
    }
    SUBCASE("refused: not again") {
        const ExpectedError refused("error code:");
        server->Refuse(Next(), 43);
        game.RunSeconds(1);
        sent = "0";
    }
    // The server beats but answers only the upload that the case names; each unanswered one waits out its time.
    for (int second = 0; second < 100; ++second) {
        // Waits until the named upload has arrived and answers that one. Setting the number back
        // to 0 keeps later rounds from answering again.
        if (const auto now = uploads(); answered > 0 && now.size() == answered) {
            server->Reply(now.back(), PlaneTcp::RespUpdateTeachVars());
            answered = 0;
        }
        server->SendFrame(ScriptedServer::NetPacket::TYPE_HEARTBEAT);
        game.RunSeconds(1);
    }
    std::string equipMenu;
    for (const auto& upload : uploads())
        equipMenu += Parse<PlaneTcp::ReqUpdateTeachVars>(upload).teachvars().isopenequipmenu() ? '1' : '0';
    CHECK(equipMenu == sent);
}

TEST_CASE_FIXTURE(AccountRig, "the timed refresh goes without the connecting window, which an ordinary request opens") {
    // The callback gets a pointer to the reply, and null stands for a failure.
    PlaneTcpOp::GetTimedRefreshDatas("{}", [this](const auto* reply) { heard.push_back(reply ? "reply" : "none"); });
    const auto refresh = Next();
    CHECK_FALSE(host.connectingShown);
    server->Reply(refresh, PlaneTcp::RespGetTimedRefreshDatas());
    REQUIRE(game.RunUntil([&] { return heard.size() == 1; }));
    CHECK(heard == Lines{"reply"});
    CHECK_FALSE(host.connectingShown);

    // The contrast shows that the flag does turn true in this rig, so the checks above mean
    // something.
    PlaneTcpOp::ChangeHeadPhtoto(3, [](bool, int) {});
    Next();
    CHECK(host.connectingShown);
}

TEST_CASE_FIXTURE(AccountRig, "a failed timed refresh or notice calls back with nothing") {
    const ExpectedError refused("error code:");
    PlaneTcpOp::GetTimedRefreshDatas("{}", [this](const auto* reply) { heard.push_back(reply ? "reply" : "none"); });
    server->Refuse(Next(), 43);
    // Either a success or a notice would be written as "notice", so "none" needs both to be
    // absent.
    PlaneTcpOp::GetHorseRaceLampInfo(
        [this](bool ok, const auto& notice) { heard.push_back(ok || notice ? "notice" : "none"); });
    server->Refuse(Next(), 43);
    REQUIRE(game.RunUntil([&] { return heard.size() == 2; }));
    CHECK(heard == Lines{"none", "none"});
}
