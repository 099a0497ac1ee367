/*
 * Checks the path that requests and pushes share: the envelope put on a request, the choice
 * between success and failure handler, and the pushes that change the running data. FrameRig sends
 * one sample request whose handlers note their outcome as text, so that a test can compare the
 * order of the answers. The envelope, the fallbacks and the room parameter are read straight from
 * OperationFrame, without a connection. Pushes are tried over the wire and also by calling their
 * handlers with a hand-made header, whose status decides whether the data is applied.
 */
#include "game/session/SessionFlags.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TimedOffers.h"
#include "net/http/BackEnd.h"
#include "ops/OperationFrame.h"
#include "ops/OpsRig.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Notices.pb.h"

using Config = NetHost::Config;
using SendMode = OperationFrame::SendMode;

namespace {

struct FrameRig : OpsRig {
    /// Asks for an avatar, and notes "head N" or "error N".
    void AskForHead(uint32_t index, SendMode mode = SendMode::eConnectingUI) {
        PlaneTcp::ReqChangeHeadPhoto request;
        *request.mutable_reqbase() = OperationFrame::ReqBase();
        request.set_headindex(index);
        // Both handlers write to the rig's own list through this, so the rig has to outlive the
        // answer.
        OperationFrame::Send<PlaneTcp::RespChangeHeadPhoto>(
            request, [this](auto*, auto& reply, auto&) { outcomes.push_back(Format("head {0}", reply.headindex())); },
            [this](auto*, auto& error, auto&) { outcomes.push_back(Format("error {0}", error.code())); }, mode);
    }
    static PlaneTcp::RespChangeHeadPhoto Head(uint32_t index) {
        PlaneTcp::RespChangeHeadPhoto reply;
        reply.set_headindex(index);
        return reply;
    }
    Lines outcomes;
};

// Makes a header with nothing but the status set, for handing straight to a push handler.
QN::Core::Message::MessageHeader HeaderWith(QN::Core::Message::MessageStatus status) {
    QN::Core::Message::MessageHeader header;
    header.set_msgstatus(status);
    return header;
}

}  // namespace

TEST_CASE_FIXTURE(FrameRig, "the envelope carries the player, the versions, the clock and a fresh token") {
    host.config[Config::eAppId] = "4242";
    BackEnd::UUID("player-7");
    const PlaneTcp::ReqBase first = OperationFrame::ReqBase();
    const PlaneTcp::ReqBase second = OperationFrame::ReqBase();

    CHECK(first.uuid() == "player-7");
    CHECK(first.appid() == "4242");
    CHECK(first.appversion() == "1.0 beta");
    CHECK(first.apiversion() == 38001);
    // The engine's start is in milliseconds and the envelope carries whole seconds, hence the
    // division.
    CHECK(first.timestamp() == TestEngine::kStartUtcMillis / 1000);
    CHECK(first.syncversion() == host.SyncVersion());
    CHECK(first.platform() == 0);
    CHECK(first.token().size() == 24);
    // No frame runs between the two envelopes, so the token has to change with the call and not
    // merely with the frame.
    CHECK(first.token() != second.token());
}

TEST_CASE_FIXTURE(FrameRig, "the app id and the configuration version stand in for what the SDK lacks") {
    struct Case {
        std::string sdk;
        bool useTcp;
        std::string appId, jsonVersion;
    };
    // The "_" value gives way to 3017 as app id only while TCP is in use and is otherwise passed
    // on as it stands, yet as configuration version it turns empty in both modes. A real value
    // such as "12" passes through both functions unchanged.
    for (const auto& [sdk, useTcp, appId, jsonVersion] : {
             Case{"_", true, "3017", ""},
             Case{"_", false, "_", ""},
             Case{"", false, "3017", ""},
             Case{"12", true, "12", "12"},
         }) {
        CAPTURE(sdk);
        CAPTURE(useTcp);
        // One value goes into both settings, so each case covers the two fallbacks with the same
        // input.
        host.config[Config::eAppId] = host.config[Config::eJsonVersion] = sdk;
        SessionFlags::IsUseTcp = useTcp;
        CHECK(OperationFrame::Appid() == appId);
        CHECK(OperationFrame::DefaultJsonVersion() == jsonVersion);
    }
    host.config[Config::eCountry] = "de";
    CHECK(OperationFrame::Country() == "DE");
}

TEST_CASE_FIXTURE(FrameRig, "a reply reaches the success handler, an error the failure handler after its tip") {
    Connect();
    AskForHead(3);
    const auto asked = Next();
    CHECK(asked.header.handler() == PlaneTcp::ChangeHeadPhoto);
    CHECK(Parse<PlaneTcp::ReqChangeHeadPhoto>(asked).headindex() == 3);
    CHECK(host.connectingShown);
    server->Reply(asked, Head(5));
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 1; }));
    CHECK_FALSE(host.connectingShown);

    const ExpectedError logged("error code:");
    AskForHead(4, SendMode::eQuiet);
    const auto quiet = Next();
    // The request has reached the server and is still unanswered, so a quiet send shows no sign of
    // connecting even while it waits.
    CHECK_FALSE(host.connectingShown);
    server->Refuse(quiet, 43, "u9");
    AskForHead(6);
    server->Refuse(Next(), 68);
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 3; }));
    CHECK(outcomes == Lines{"head 5", "error 43", "error 68"});
    // Both refusals reached the failure handler, but only code 43 left a tip, with the user id
    // from the refusal in it. Code 68 adds none, so the list holds a single entry.
    CHECK(host.tips == Lines{"43\n<size=20>(UID:u9)</size>"});
}

TEST_CASE_FIXTURE(FrameRig, "an argument out of range is logged under the operation's name") {
    const ExpectedError logged("[PlaneTcpOp] [BuyPlane] Arguments Error!!!");
    OperationFrame::LogArgumentsError("BuyPlane");
}

TEST_CASE_FIXTURE(FrameRig, "init registers the pushes once per reset, and they change the running data") {
    OperationFrame::Init();
    CHECK(*OperationFrame::IsInit);
    // Connect is not called in this test: after Init, running the game for 2.1 s is enough for the
    // connection to be up.
    game.RunSeconds(2.1);
    REQUIRE(tcp->IsConnect());

    PlaneTcp::NotifySupplyGift gift;
    gift.set_dailysupplyitemindex(3);
    gift.set_dailysupplyitemcount(40);
    server->Push(PlaneTcp::Nt_SupplyGift, gift);
    REQUIRE(game.RunUntil([] { return Running<OfferLists>().mDailySupplyItemCount == 40; }));
    CHECK(Running<OfferLists>().mDailySupplyItemIndex == 3);

    // No carnival is running, so the spending total has nowhere to go.
    PlaneTcp::NotifyRebate rebate;
    rebate.set_consumedgem(70);
    OperationFrame::OnNotifyRebate(nullptr, rebate);
    const auto ok = HeaderWith(QN::Core::Message::Success);
    OperationFrame::OnNotifyRebate(&ok, rebate);
    // With a carnival in place the same call stores the 70. The two calls before it, one of them
    // with a null header, only had to return without one.
    Running<TimedOffers>().mGemCarnivalData = std::make_shared<GemCarnival>();
    OperationFrame::OnNotifyRebate(&ok, rebate);
    CHECK(Running<TimedOffers>().mGemCarnivalData->comsumedgem() == 70);

    const auto failed = HeaderWith(QN::Core::Message::Error);
    gift.set_dailysupplyitemcount(1);
    // The message now carries 1 but its header reports an error, so the 40 from the earlier push
    // has to stay.
    OperationFrame::OnNotifySupplyGift(&failed, gift);
    CHECK(Running<OfferLists>().mDailySupplyItemCount == 40);

    // Reset lowers the flag and the next Init raises it again, so the pair can be repeated.
    OperationFrame::Reset();
    CHECK_FALSE(*OperationFrame::IsInit);
    OperationFrame::Init();
    CHECK(*OperationFrame::IsInit);
}

TEST_CASE("a pvp room's push names its members apart by commas, each hyphenated uuid whole") {
    struct Case {
        std::vector<std::string> uuids;
        std::string parameter;
    };
    for (const auto& [uuids, parameter] : {
             Case{{"a", "b", "c"}, "12|a,b,c|1"},
             Case{{"0f3e2a10-9b1c-4d2e-8f00-1a2b3c4d5e6f", "c", "c"}, "12|0f3e2a10-9b1c-4d2e-8f00-1a2b3c4d5e6f,c,c|1"},
             Case{{}, "12||1"},
         }) {
        PlaneTcp::RespNotifyPvpRoom push;
        push.set_roomid(12);
        push.set_action(1);
        for (const auto& uuid : uuids) push.add_uuid(uuid);
        // The text is room id, members and action with bars between them. Room 12 with action 1
        // and no members keeps both bars, "12||1", and a member listed twice is written twice.
        CHECK(OperationFrame::PvpRoomParameter(push) == parameter);
    }
}
