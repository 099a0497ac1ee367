#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/core/Accounts.h"
#include "battle/player/Player.h"
#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "data/items/BaseItemData.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/rewards/PassAward.h"
#include "data/rewards/Reward.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/json/Json.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/modes/PvpStanding.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/net/WireClient.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/pass/PB_Bg_Reward_ItemSAComponent.h"
#include "ui/pvp/UI_PvpBattlePass.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "ui/pvp/UI_PvpReward.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/modes/ProvingGroundDetour.h"
#include "whole/ui/pvp/ComputerRival.h"
#include "whole/ui/pvp/RivalState.h"

namespace {

/// A player who has reached the duels, in the menu, on the game's own server.
struct Duelist : ActivityWindowFixture {
    static void EditRecordOnServer(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit) {
        backend::Database db(ServerStore());
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        edit(record);
        backend::Accounts::SaveRecord(db, uuid, record);
    }

    /// Gold, here and on the server.
    static void GiveGold(const std::string& uuid, int gold) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, uuid, Engine::Current().Options().clock->UtcMillis())
                .Grant(backend::Holding::eGold, 0, gold);
        });
    }

    void OpenDuels() {
        TapActivity("ActivityMap_PVP");
        game.WaitFor("UI_PvpMenu");
        game.RunSeconds(0.5);
    }

    /// Gold in the game and on the server alike.
    static void HoldGold(int gold) {
        GiveGold(BackEnd::UUID(), gold);
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, gold, false);
    }

    /// The duel menu's friendly matches, with their stakes.
    /// The room of the match window that a quick start at 1000 gold opens, while a player waits in each of those
    /// rooms (named without the app id), from the time given.
    std::string QuickStartAtThousandWith(const std::vector<std::pair<std::string, int64_t>>& waiting) {
        HoldGold(5000);
        OpenDuels();
        REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
        {
            backend::Database chat(Engine::Current().DataFolder() / "backend" / "chat.sqlite");
            for (const auto& [room, joined] : waiting) {
                chat.Execute("INSERT INTO chat_members (topic, client, joined) VALUES (?, ?, ?)",
                             {*VTChatManager::mAppId_ + ":" + room, "rival-" + room, joined});
            }
        }
        OpenFriendlyMatches();
        game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
        game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
        game.WaitFor("UI_PvpMatch");
        const auto match = UI_Manager::Find<UI_PvpMatch>();
        REQUIRE(match);
        return match->RoomId();
    }

    void OpenFriendlyMatches() {
        game.Tap("UI_PvpMenu/Btn_Friendly_Match");
        game.WaitFor("UI_PvpFriendlyMatch");
        game.RunSeconds(0.5);
    }

    /// With 5,000 gold, the friendly matches opened once the play page has started the chat, and the gold stake
    /// chosen; gives the gold held before any fee.
    int AtTheGoldStake() {
        HoldGold(5000);
        OpenDuels();
        REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
        OpenFriendlyMatches();
        const int gold = Running<Wallet>().GoldCount();
        game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
        return gold;
    }

    /// Quick starts until the computer's rival joins the room (one draw in five gives only the way back, and the
    /// player starts again); each waiting room shows no power of its own while nobody has joined.
    void QuickStartUntilComputerRival() {
        ::QuickStartUntilComputerRival(game, [](const UI_PvpMatch& match) { CHECK_FALSE(match.Figures().power); });
        game.WaitFor("UI_PvpMatch/Bg_PlayerInfo");
    }

    /// Another device on the same server, which the game's frames serve.
    std::unique_ptr<WireClient> Rival() {
        const backend::ClientSettings settings =
            Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Settings();
        auto rival =
            std::make_unique<WireClient>(settings.port, settings.publicKey, "rival-device", [this] { game.Step(); });
        rivalUuid = rival->LogIn();
        GiveGold(rivalUuid, 20'000);
        EditRecordOnServer(rivalUuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(kStage); });
        return rival;
    }

    /// The server's reply to the rival's request, which must come, unrefused, and read as a `Reply`.
    template <class Reply>
    Reply RivalAsks(WireClient& rival, uint32_t handler, google::protobuf::Message& request) {
        const auto answer = rival.Ask(handler, request, rivalUuid);
        REQUIRE(answer);
        REQUIRE_FALSE(answer->Refused());
        Reply reply;
        REQUIRE(reply.ParseFromString(answer->payload));
        return reply;
    }

    /// A room created and left to wait until its way back shows, which another device then joins and pays for: the
    /// entry is paid and the hand-over runs. The room's number, and the rival, who stays to fight.
    std::pair<int, std::unique_ptr<WireClient>> RoomPaidByARival() {
        game.Tap("UI_PvpFriendlyMatch/Btn_CreateRoom");
        game.WaitFor("UI_PvpMatch");
        const auto room = TryParse<int>(game.Read("UI_PvpMatch/Text_Room_Num_1"));
        REQUIRE(room);
        // Nobody comes for a while: the way back shows on every tick from then on, the rival's card up or not.
        game.WaitFor("UI_PvpMatch/Btn_Back", UI_PvpMatch::mMaxWaitingTime_ + 5);
        auto rival = Rival();
        PlaneTcp::ReqJoinPvpRoom join;
        join.set_roomid(*room);
        join.set_costtype(1);
        REQUIRE_FALSE(rival->Ask(PlaneTcp::JoinPvpRoom, join, rivalUuid)->Refused());
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(1);
        REQUIRE_FALSE(rival->Ask(PlaneTcp::PvpEnterCost, pay, rivalUuid)->Refused());
        REQUIRE(game.RunUntil([] { return *PvpMatch::mIsPvpUpdate_; }, 10));
        return {*room, std::move(rival)};
    }

    static std::string State(int wave, int hp) { return RivalState("Rival", wave, hp); }

    /// What a fresh login would give otherwise than the game holds, the stamina of the first battle aside.
    static std::vector<std::string> LedgerDifferences() {
        std::vector<std::string> differences;
        for (std::string& line : CheckLedgerMirrorsGame())
            if (!line.starts_with("stamina:")) differences.push_back(std::move(line));
        return differences;
    }

    std::string rivalUuid;
};

}  // namespace

TEST_CASE_FIXTURE(
    Duelist,
    "the duels show the rank of the score, and every rank reached is claimed at once, its goods in the ranks' "
    "order, once for two taps") {
    const std::string uuid = BackEnd::UUID();
    EditRecordOnServer(uuid, [](PlaneTcp::Person& record) { record.set_pvprankscore(1000); });
    Manager<PvpStanding>().mPvpRankScore_ = 1000;
    // The first rank, of gems, was claimed on its row: the next, of gold, comes first.
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, uuid, Engine::Current().Options().clock->UtcMillis()).SetCounter("pvp.rankClaims", 1);
        });
    }
    Running<PvpCatalogue>().mPvpRankScoreDataList_.at(0)->mGotTag_ = true;
    OpenDuels();
    CHECK(game.Read("UI_PvpMenu/Text_Rank") == "Scout I");
    game.Tap("UI_PvpMenu/Btn_Rank_Reward");
    game.WaitFor("UI_PvpReward");
    game.RunSeconds(0.5);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    // The goods as the ranks give them, lowest rank first, each kind once where it first comes.
    std::vector<std::pair<int, int>> kinds;
    for (const auto& [row, rank] : Running<PvpCatalogue>().mPvpRankScoreDataList_) {
        if (!rank || rank->mGotTag_ || rank->mNeedScore_ > 1000) continue;
        for (const Reward& reward : rank->mAwardList_)
            if (std::ranges::count(kinds, std::pair(reward.table, reward.row)) == 0)
                kinds.emplace_back(reward.table, reward.row);
    }
    REQUIRE(kinds.size() > 1);
    const ServedRequests claims(PlaneTcp::ClaimPvpRankReward);
    game.TapTwiceInOneFrame("UI_PvpReward/Btn_ClaimAll");
    game.WaitFor("UI_GotItem");
    CHECK(Running<Wallet>().GoldCount() == gold + 5000);
    CHECK(Running<Wallet>().DiamondCount() == gems + 100);
    std::vector<std::pair<int, int>> shown;
    for (const auto& item : UI_Manager::Find<UI_GotItem>()->Shown())
        shown.emplace_back(item->mDataTypeIndex_, item->mDataIndex_);
    CHECK(shown == kinds);
    // Once: the server has them claimed, and says so at the next login.
    CHECK(CounterOnServer("pvp.rankClaims") == 0b11111);
    CHECK(LedgerDifferences().empty());
    // The second tap sent nothing, and nothing came back to grant or refuse it.
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(
    Duelist,
    "the duel menu is headed by its rank's badge at full size, its ways to fight stand at its foot, and the "
    "greyed ladder says that it is not open") {
    OpenDuels();
    const Handle<Node> menu = UI_Manager::GetInstance()->GetWindow("UI_PvpMenu");
    REQUIRE(menu);
    const auto place = [&](std::string_view name) {
        const Handle<Node> node = menu->FindDescendant(name);
        REQUIRE(node);
        return UiRect::Of(*node).ScreenRect();
    };
    // The badge's picture fills its place, rather than keeping the small size that it is drawn at.
    CHECK(place("Icon_Rank").height >= 160);
    // The page is filled down to its buttons, which end near its foot, below the pass.
    const Rect body = place("Body");
    const Rect closed = place("Text_LadderClosed");
    CHECK(closed.Min().y - body.Min().y <= 40);
    CHECK(closed.Max().y <= place("Btn_1v1").Min().y);
    CHECK(place("Btn_Friendly_Match").Max().y < place("Bg_LadderPass").Min().y);
    const Handle<Node> why = menu->FindDescendant("Text_LadderClosed");
    CHECK(why->IsActive());
    CHECK(why->GetComponent<Text>()->GetText() == Localizer::Get("Pvp_LadderClosed"));
}

TEST_CASE_FIXTURE(Duelist, "the duel pass's wins of a level are segments sharing its bar, not boxes to tick") {
    OpenDuels();
    game.Tap("UI_PvpMenu/Bg_LadderPass");
    game.WaitFor("UI_PvpBattlePass");
    game.RunSeconds(1);
    const Handle<Node> blocks = UI_Manager::GetInstance()->GetWindow("UI_PvpBattlePass")->FindDescendant("Blocks");
    REQUIRE(blocks);
    const Rect bar = blocks->GetComponent<UiRect>()->ScreenRect();
    std::vector<Rect> segments;
    for (const auto& block : blocks->Children())
        if (block->IsActiveSelf()) segments.push_back(block->GetComponent<UiRect>()->ScreenRect());
    REQUIRE_FALSE(segments.empty());
    float length = 0.f;
    for (const Rect& segment : segments) {
        CHECK(segment.width == doctest::Approx(segments.front().width));
        // Wider than tall, as a piece of a bar is.
        CHECK(segment.width > 1.5f * segment.height);
        length += segment.width;
    }
    CHECK(length > 0.9f * bar.width);
}

TEST_CASE_FIXTURE(Duelist, "the duel pass's claim-all, tapped twice in one frame, claims the won levels once") {
    EditRecordOnServer(BackEnd::UUID(), [](PlaneTcp::Person& record) { record.set_pvpwins(3); });
    Manager<PvpStanding>().mPvpWins_ = 3;
    OpenDuels();
    game.Tap("UI_PvpMenu/Bg_LadderPass");
    game.WaitFor("UI_PvpBattlePass");
    game.RunSeconds(1);
    const ServedRequests claims(PlaneTcp::ClaimPvpPassReward);
    game.ClaimTwiceInOneFrame("UI_PvpBattlePass/Btn_ClaimAll");
    CHECK(claims.Count() == 1);
    CHECK(Running<PvpCatalogue>().mNormalPvpPassBit_ != 0);
    CHECK(CounterOnServer("pvp.passFree") == Running<PvpCatalogue>().mNormalPvpPassBit_);
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist, "the duel pass's claim-all shows the goods that the server granted in the levels' order") {
    EditRecordOnServer(BackEnd::UUID(), [](PlaneTcp::Person& record) { record.set_pvpwins(4); });
    Manager<PvpStanding>().mPvpWins_ = 4;
    // The second and third levels were claimed on their rows: the first pays gold, the fourth gems.
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                .SetCounter("pvp.passFree", 0b0110);
        });
    }
    Running<PvpCatalogue>().mNormalPvpPassBit_ = 0b0110;
    OpenDuels();
    game.Tap("UI_PvpMenu/Bg_LadderPass");
    game.WaitFor("UI_PvpBattlePass");
    game.RunSeconds(1);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_PvpBattlePass/Btn_ClaimAll");
    game.WaitFor("UI_GotItem");
    CHECK(Running<Wallet>().GoldCount() == gold + 1000);
    CHECK(Running<Wallet>().DiamondCount() == gems + 20);
    // The 1,000 gold of the first level, then the 20 gems of the fourth.
    std::vector<int> shown;
    for (const auto& item : UI_Manager::Find<UI_GotItem>()->Shown()) shown.push_back(item->mCount_);
    CHECK(shown == std::vector<int>{1000, 20});
    CHECK(CounterOnServer("pvp.passFree") == 0b1111);
}

TEST_CASE_FIXTURE(Duelist,
                  "a duel pass row's own level, tapped twice in one frame on either track, is claimed once on each") {
    EditRecordOnServer(BackEnd::UUID(), [](PlaneTcp::Person& record) { record.set_pvpwins(1); });
    Manager<PvpStanding>().mPvpWins_ = 1;
    // The season's pass, bought, opens the paid track here and on the server.
    const auto& season = Running<SeasonPass>().mBattlePassConfigBak;
    REQUIRE(season);
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis());
            ledger.SetCounter("pass.claims.season", season->battlepassseason());
            ledger.SetCounter("pass.token", 1);
        });
    }
    Running<PvpCatalogue>().mHasPvpPassToken_ = true;
    OpenDuels();
    game.Tap("UI_PvpMenu/Bg_LadderPass");
    game.WaitFor("UI_PvpBattlePass");
    game.RunSeconds(1);
    const auto window = UI_Manager::Find<UI_PvpBattlePass>();
    REQUIRE(window);
    REQUIRE_FALSE(window->Rows().empty());
    const Handle<PB_Bg_Reward_ItemSAComponent> row = window->Rows().front();
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    const ServedRequests claims(PlaneTcp::ClaimPvpPassReward);

    // The first level pays 1000 gold free and 60 gems on the paid track, each once.
    game.ClaimTwiceInOneFrame(Handle<Node>(&row->Reward_Free->GetNode()));
    CHECK(claims.Count() == 1);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(0.5);
    CHECK(Running<Wallet>().GoldCount() == gold + 1000);
    CHECK(Running<PvpCatalogue>().mNormalPvpPassBit_ == 1);
    CHECK(CounterOnServer("pvp.passFree") == 1);

    game.ClaimTwiceInOneFrame(Handle<Node>(&row->Reward_Token->GetNode()));
    CHECK(claims.Count() == 2);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 60);
    CHECK(Running<PvpCatalogue>().mTokenPvpPassBit_ == 1);
    CHECK(CounterOnServer("pvp.passToken") == 1);
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist,
                  "a room made for 1000 gold takes a rival from another device; both pay, and the winner "
                  "takes 1750") {
    // The chat's own start is another part's.
    VTChatManager::mHasInit = true;
    REQUIRE(*PvpMatch::mHasCloudInit_);
    HoldGold(5000);
    OpenDuels();
    OpenFriendlyMatches();
    // The stake, and what a win brings over it: one figure with its sign, said to be the profit, not the prize.
    CHECK(game.Read("UI_PvpFriendlyMatch/Btn_GoldGame1/Text_EntryFee1") == "Stake 1,000");
    CHECK(game.Read("UI_PvpFriendlyMatch/Btn_GoldGame1/Text_GoldNum1") == "+750");
    CHECK(game.Read("UI_PvpFriendlyMatch/Btn_GoldGame1/Caption") == "If you win");
    const int gold = Running<Wallet>().GoldCount();
    REQUIRE(gold >= 1000);
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
    game.Tap("UI_PvpFriendlyMatch/Btn_CreateRoom");
    game.WaitFor("UI_PvpMatch");
    game.RunSeconds(0.5);
    const auto room = TryParse<int>(game.Read("UI_PvpMatch/Text_Room_Num_1"));
    REQUIRE(room);

    const auto rival = Rival();
    PlaneTcp::ReqJoinPvpRoom join;
    join.set_roomid(*room);
    join.set_costtype(1);
    const auto joined = rival->Ask(PlaneTcp::JoinPvpRoom, join, rivalUuid);
    REQUIRE(joined);
    REQUIRE_FALSE(joined->Refused());
    CHECK(rival->NextPush(PlaneTcp::NotifyPvpRoom));

    // The rival's card, then the stake and the duel.
    game.WaitFor("UI_PvpMatch/Bg_PlayerInfo");
    CHECK(game.Read("UI_PvpMatch/Text_Power_Num") != "0");
    PlaneTcp::ReqPvpEnterCost pay;
    pay.set_costtype(1);
    REQUIRE_FALSE(rival->Ask(PlaneTcp::PvpEnterCost, pay, rivalUuid)->Refused());
    game.WaitFor("UI_InGame", 30);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);

    // The rival goes down at once: the game reads that as its win.
    REQUIRE(game.RunUntil([] { return *PvpMatch::mIsPvpUpdate_ && !PvpMatch::mPvpPlayerInfoDic_->empty(); }, 30));
    PlaneTcp::ReqSetPvpInformation down;
    down.set_roomid(*room);
    down.set_pvpinformation(State(0, 0));
    REQUIRE_FALSE(rival->Ask(PlaneTcp::SetPvpInformation, down, rivalUuid)->Refused());
    game.WaitFor("UI_PvpEnd", 20);
    game.WaitFor("UI_PvpEnd/Title", 20);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000 + 1750);
    // The rival hears that the room is left.
    const auto left = rival->NextPush(PlaneTcp::NotifyPvpRoom);
    REQUIRE(left);
    PlaneTcp::RespNotifyPvpRoom notice;
    REQUIRE(notice.ParseFromString(left->payload));
    CHECK(notice.action() == 2);
    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitUntilGone("UI_PvpEnd");
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist, "a stake's start form asks how to start in full, clear of its close button") {
    AtTheGoldStake();
    game.WaitFor("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.RunSeconds(0.5);
    // The form alone: the stakes behind its veil are not to be read while it asks.
    const Handle<Node> form = Journey::FindAll("UI_PvpFriendlyMatch/Mask1/Form").front();
    CHECK(fmt::format("{}", fmt::join(WindowFaults(*form), "; ")) == "");
}

TEST_CASE_FIXTURE(Duelist,
                  "the four stakes stand in the middle of the friendly match's page, with no empty half under them") {
    HoldGold(5000);
    OpenDuels();
    REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
    OpenFriendlyMatches();
    game.RunSeconds(0.5);
    const auto rectOf = [](std::string_view path) { return UiRect::Of(*Journey::FindAll(path).front()).ScreenRect(); };
    const Rect body = rectOf("UI_PvpFriendlyMatch/Body");
    const Rect upper = rectOf("UI_PvpFriendlyMatch/Btn_GoldGame1");
    const Rect lower = rectOf("UI_PvpFriendlyMatch/Btn_Diamond");
    const Rect caption = rectOf("UI_PvpFriendlyMatch/Text_Choose");
    const float above = body.Max().y - caption.Max().y;
    const float below = lower.y - body.y;
    CHECK(below >= 0.f);
    CHECK(std::abs(above - below) <= 48.f);
    CHECK(caption.y >= upper.Max().y);
    CHECK(fmt::format("{}", fmt::join(WindowFaults(*Journey::FindAll("UI_PvpFriendlyMatch/Body").front()), "; ")) ==
          "");
}

TEST_CASE_FIXTURE(Duelist, "a quick start waits in a room of its own stake, not in one of a stake that begins alike") {
    // Someone waits for a second player at 10000 gold, whose prefix begins with that of 1000.
    CHECK(QuickStartAtThousandWith({{"mCoin10000:1", 1}}).starts_with(*VTChatManager::mAppId_ + ":mCoin1000:"));
}

TEST_CASE_FIXTURE(Duelist,
                  "a quick start searches its stake's rooms by the bare prefix, and joins the last that waits") {
    // Two wait at 1000 gold. The search lists both, and the window takes the last listed; a search that the service
    // could not read would leave the pick to the service, which gives the oldest.
    CHECK(QuickStartAtThousandWith({{"mCoin1000:1", 1}, {"mCoin1000:2", 2}}) ==
          *VTChatManager::mAppId_ + ":mCoin1000:2");
}

TEST_CASE_FIXTURE(Duelist, "the room's notices of its rival are in the player's language") {
    HoldGold(5000);
    OpenDuels();
    OpenFriendlyMatches();
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
    game.Tap("UI_PvpFriendlyMatch/Btn_CreateRoom");
    game.WaitFor("UI_PvpMatch");
    game.RunSeconds(0.5);
    const std::string room = game.Read("UI_PvpMatch/Text_Room_Num_1");
    const std::pair<std::string, std::string> notices[] = {
        {room + "|a-1,b-2|3", "The rival is reconnecting!"},
        {room + "|a-1,b-2|2", "The rival has left the room!"},
        {room + "|a-1", "The room's notice was garbled! [INFO = " + room + "|a-1]"},
    };
    for (const auto& [notice, shown] : notices) {
        CAPTURE(notice);
        UI_Manager::Refresh("NotifyPvpRoom", notice);
        game.RunSeconds(0.2);
        CHECK(game.IsOpen("UI_Tips_Common"));
        std::vector<std::string> tips;
        for (const auto& tip : Journey::FindAll("UI_Tips_Common"))
            if (const auto label = tip->GetComponentInChildren<Text>()) tips.push_back(label->GetText());
        CAPTURE(Join(tips, " / "));
        CHECK(std::ranges::find(tips, shown) != tips.end());
        game.RunSeconds(3);
    }
}

TEST_CASE_FIXTURE(Duelist, "a quick start that nobody joins brings the computer's rival, whose pool pays the win") {
    HoldGold(5000);
    OpenDuels();
    // The play page has started the chat.
    REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
    OpenFriendlyMatches();
    const int gold = Running<Wallet>().GoldCount();
    const int pool = Manager<PvpStanding>().mPvpCoinPool_;
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
    QuickStartUntilComputerRival();
    game.WaitFor("UI_InGame", 30);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
    CHECK(Manager<PvpStanding>().mPvpCoinPool_ == pool + 1000);

    // Once the duel has run as long as a win against the computer takes at least, the computer's plane goes down.
    REQUIRE(game.RunUntil([] { return PvpMatch::mPvpPlayerInfoDic_->TryGet(PvpMatch::kRobotKey) != nullptr; }, 30));
    plane::SetInvincible(true);
    // The computer's plane is held level with the player's, so that neither leads, until a win against it can come.
    for (int tick = 0; tick < 60; ++tick) {
        PvpMatch::mRobbotPvpInfo_->mCurWave_ = Manager<CurrentBattle>().GetCurrentWaveIndex();
        game.RunSeconds(0.5);
    }
    REQUIRE_FALSE(game.IsOpen("UI_PvpEnd"));
    PvpMatch::mRobbotPvpInfo_->mPlayerHp_ = 0;
    game.WaitFor("UI_PvpEnd", 10);
    game.WaitFor("UI_PvpEnd/Title", 20);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000 + 1750);
    CHECK(Manager<PvpStanding>().mPvpCoinPool_ == pool + 1000 - 1750);
    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitUntilGone("UI_PvpEnd");
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist, "a duel whose entry fee the server refuses starts nothing and leaves the way back open") {
    HoldGold(5000);
    // The server's books hold no gold: the game, which thinks it holds enough, asks for the entry and is refused.
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis());
            ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold));
        });
    }
    OpenDuels();
    REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
    OpenFriendlyMatches();
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
    const ExpectedError refused("ReqPvpEnterCost");
    QuickStartUntilComputerRival();
    // The computer's rival came and the fee was asked for: no duel starts, and the player may leave the room.
    REQUIRE(game.RunUntil([&] { return refused.Count() > 0; }, 10));
    game.RunSeconds(5);
    CHECK_FALSE(game.IsOpen("UI_InGame"));
    game.Tap("UI_PvpMatch/Btn_Back");
    game.WaitUntilGone("UI_PvpMatch");
    CHECK(game.IsOpen("UI_PvpFriendlyMatch"));
}

TEST_CASE_FIXTURE(Duelist, "a stake spent while its start form stays open opens its shop in place of a room") {
    struct Case {
        const char* stake;
        const char* start;
        ItemType currency;
        backend::Holding holding;
        const char* shop;
    };
    const Case cases[] = {
        {"Btn_Diamond", "Btn_QuickStart", ItemType::eDiamond, backend::Holding::eDiamond, "UI_LackShop_Gem"},
        {"Btn_GoldGame1", "Btn_CreateRoom", ItemType::eGold, backend::Holding::eGold, "UI_RescueGoldCoins"},
    };
    const auto change = [](const Case& c, bool grant, int amount) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis());
            grant ? ledger.Grant(c.holding, 0, amount) : ledger.Spend(c.holding, 0, amount);
        });
        Running<Wallet>().ChangeGoldOrDiamond(c.currency, grant ? amount : -amount, false);
    };
    for (const Case& c : cases) {
        SUBCASE(c.start) {
            change(c, true, 20'000);
            OpenDuels();
            REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit && *PvpMatch::mHasCloudInit_; }, 30));
            OpenFriendlyMatches();
            game.Tap(std::string("UI_PvpFriendlyMatch/") + c.stake);
            REQUIRE(Shown("UI_PvpFriendlyMatch", "Mask1"));
            // Another window, laid over the start form, spends what the stake needs.
            const Wallet& wallet = Running<Wallet>();
            change(c, false, c.currency == ItemType::eDiamond ? wallet.DiamondCount() : wallet.GoldCount());
            game.Tap(std::string("UI_PvpFriendlyMatch/") + c.start);
            game.RunSeconds(2);
            CHECK(game.IsOpen(c.shop));
            CHECK_FALSE(game.IsOpen("UI_PvpMatch"));
        }
    }
}

TEST_CASE_FIXTURE(Duelist,
                  "a paid room left during its hand-over still fights its duel to the end, and no other room "
                  "opens meanwhile") {
    const int gold = AtTheGoldStake();
    const ServedRequests fees(PlaneTcp::PvpEnterCost);
    const auto [room, rival] = RoomPaidByARival();
    // The room's notice of its members, heard again, asks no second fee.
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
    const int paid = fees.Count();
    UI_Manager::Refresh("NotifyPvpRoom", std::to_string(room) + "|" + BackEnd::UUID() + "," + rivalUuid + "|1");
    // The player leaves the room and starts quickly at once.
    game.WaitFor("UI_PvpMatch/Btn_Back", 2);
    game.Tap("UI_PvpMatch/Btn_Back");
    game.WaitUntilGone("UI_PvpMatch");
    game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.RunSeconds(0.5);
    CHECK_FALSE(game.IsOpen("UI_PvpMatch"));

    // The duel that was paid for is fought, and ends.
    game.WaitFor("UI_InGame", 30);
    CHECK(fees.Count() == paid);
    REQUIRE(game.RunUntil([] { return *PvpMatch::mIsPvpUpdate_ && !PvpMatch::mPvpPlayerInfoDic_->empty(); }, 30));
    CHECK(*PvpMatch::mRoomId_ == std::to_string(room));
    PlaneTcp::ReqSetPvpInformation down;
    down.set_roomid(room);
    down.set_pvpinformation(State(0, 0));
    REQUIRE_FALSE(rival->Ask(PlaneTcp::SetPvpInformation, down, rivalUuid)->Refused());
    game.WaitFor("UI_PvpEnd/Title", 20);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000 + 1750);
    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitUntilGone("UI_PvpEnd");
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist,
                  "two quick-start rooms whose computer rivals come in the same tick pay one entry fee, for the one "
                  "duel that is fought") {
    const int gold = AtTheGoldStake();
    const ServedRequests fees(PlaneTcp::PvpEnterCost);
    // Two taps before the first room has come: each finds a room of its own, and both rooms count the same ticks.
    game.TapTwiceInOneFrame("UI_PvpFriendlyMatch/Btn_QuickStart");
    REQUIRE(game.RunUntil([] { return Journey::FindAll("UI_PvpMatch").size() == 2; }, 10));
    std::vector<Handle<UI_PvpMatch>> rooms;
    for (const Handle<Node>& room : Journey::FindAll("UI_PvpMatch")) rooms.push_back(room->GetComponent<UI_PvpMatch>());
    game.RunSeconds(UI_PvpMatch::mMaxWaitingTime_ - 2);
    // The computer's rival comes to a room by a draw of the game's stream; the stream is led past the draws that
    // would send either room's player back, so that the rival comes to both.
    const auto bothDrawRivals = [] {
        RandomSource ahead = Random::Source();
        return UI_PvpMatch::RobotDraw(ahead.Range(0, 100)) != 0 && UI_PvpMatch::RobotDraw(ahead.Range(0, 100)) != 0;
    };
    for (int frame = 0; frame < 300 && rooms[0] && rooms[1] && rooms[0]->IsWaiting(); ++frame) {
        while (!bothDrawRivals()) Random::Range(0, 100);
        game.Step(1);
    }
    // The room that asked hands over; the other takes no rival and may be left.
    REQUIRE(rooms[0]);
    REQUIRE(rooms[1]);
    const auto left = [](const Handle<UI_PvpMatch>& room) {
        return room->GetNode().FindDescendant("Btn_Back")->IsActive();
    };
    CHECK(left(rooms[0]) != left(rooms[1]));
    game.WaitFor("UI_InGame", 30);
    game.RunSeconds(3);
    CHECK(fees.Count() == 1);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(
    Duelist,
    "an advert that the play page asks for during a paid duel's hand-over does not open, so nothing in it "
    "can start another battle in place of the duel") {
    proving_ground_detour::OpenFirstLevel();
    const int gold = AtTheGoldStake();
    QuickStartUntilComputerRival();
    REQUIRE(game.RunUntil([] { return *PvpMatch::mIsEnteringBattle_; }, 10));
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
    CHECK_FALSE(proving_ground_detour::Follow(game));
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().IsActivity(ActivityType::ePvp));
    CHECK_FALSE(Manager<CurrentBattle>().IsTrialFieldActivity());
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
}

TEST_CASE_FIXTURE(Duelist, "a paid room left during its hand-over lets no campaign battle start in place of its duel") {
    // A stage that comes with the game, so that nothing waits for a download.
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    const int stamina = Running<Wallet>().mStamina_;
    const int gold = AtTheGoldStake();
    const auto [room, rival] = RoomPaidByARival();
    // The player leaves the room, backs out to the play page and taps its start within the three seconds.
    game.WaitFor("UI_PvpMatch/Btn_Back", 2);
    game.Tap("UI_PvpMatch/Btn_Back");
    for (int press = 0; press < 4 && (game.IsOpen("UI_PvpFriendlyMatch") || game.IsOpen("UI_PvpMenu")); ++press) {
        game.RunSeconds(0.2);
        game.PressBack();
    }
    game.RunSeconds(0.2);
    game.Tap("UI_Daily_Activities/Btn_Back");
    game.RunSeconds(0.2);
    REQUIRE(*PvpMatch::mIsEnteringBattle_);
    const ServedRequests entries(PlaneTcp::NormalLevelEnterNew);
    game.Tap("Btn_StartGame");

    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().IsActivity(ActivityType::ePvp));
    CHECK(Running<Wallet>().mStamina_ == stamina);
    CHECK(entries.Count() == 0);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
}

TEST_CASE_FIXTURE(Duelist,
                  "a room whose entry fee was asked as the game starts over from the splash keeps no later room from "
                  "its duel") {
    AtTheGoldStake();
    game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.WaitFor("UI_PvpMatch");
    const auto match = UI_Manager::Find<UI_PvpMatch>();
    REQUIRE(match);
    const auto restart = UI_Manager::Open<UI_Date_Update>(UILayer::kTopMost);
    REQUIRE(restart);
    game.RunSeconds(0.5);
    const ServedRequests fees(PlaneTcp::PvpEnterCost);
    // The computer's rival comes, and the fee's request waits for the next frame to leave: the new day's restart in
    // this one drops it with the link.
    match->UpdatePlayerInfo("", true);
    restart->GetNode().FindDescendant("Btn_Date_Update")->GetComponent<Button>()->OnClick();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() != "Scene_MainMenu"; }, 10));
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    game.CloseInterruptions(3);
    REQUIRE(fees.Count() == 0);

    // Back in the game, the next room whose computer rival comes asks its fee and begins its duel. The room that
    // the restart took still counts its computer rival, which the next room's start forgets.
    AtTheGoldStake();
    PvpMatch::mIsAddPvpRobbot_ = false;
    QuickStartUntilComputerRival();
    CHECK(game.RunUntil([] { return *PvpMatch::mIsEnteringBattle_; }, 10));
    CHECK(fees.Count() == 1);
}

TEST_CASE_FIXTURE(Duelist, "a friend joins a room by the ten digits of its number, as its maker was shown them") {
    const int gold = AtTheGoldStake();
    // Another device made the room, under a number of ten digits, as most that the server draws are.
    const auto rival = Rival();
    PlaneTcp::ReqCreatePvpRoom create;
    create.set_costtype(1);
    const auto room = RivalAsks<PlaneTcp::RespCreatePvpRoom>(*rival, PlaneTcp::CreatePvpRoom, create);
    constexpr int64_t kTenDigits = 1'830'629'505;
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            db.Execute("PRAGMA defer_foreign_keys = ON");
            db.Execute("UPDATE pvp_rooms SET id = ? WHERE id = ?", {kTenDigits, int64_t{room.roomid()}});
            db.Execute("UPDATE pvp_members SET room = ? WHERE room = ?", {kTenDigits, int64_t{room.roomid()}});
        });
    }
    game.Tap("UI_PvpFriendlyMatch/Btn_JoinRoom");
    game.Tap("UI_PvpFriendlyMatch/InputName");
    game.Type(std::to_string(kTenDigits));
    CHECK(game.Read("UI_PvpFriendlyMatch/InputName/Value") == std::to_string(kTenDigits));
    game.Tap("UI_PvpFriendlyMatch/Btn_Enter");
    game.WaitFor("UI_PvpMatch", 10);
    CHECK(game.Read("UI_PvpMatch/Text_Room_Num") == std::to_string(kTenDigits));
    CHECK(rival->NextPush(PlaneTcp::NotifyPvpRoom));
    game.WaitFor("UI_PvpMatch/Bg_PlayerInfo");
    PlaneTcp::ReqPvpEnterCost pay;
    pay.set_costtype(1);
    REQUIRE_FALSE(rival->Ask(PlaneTcp::PvpEnterCost, pay, rivalUuid)->Refused());
    game.WaitFor("UI_InGame", 30);
    CHECK(Running<Wallet>().GoldCount() == gold - 1000);
}

TEST_CASE_FIXTURE(Duelist, "a room that its maker leaves by the way back is gone on the server: nobody joins it") {
    AtTheGoldStake();
    game.Tap("UI_PvpFriendlyMatch/Btn_CreateRoom");
    game.WaitFor("UI_PvpMatch");
    const auto room = TryParse<int>(game.Read("UI_PvpMatch/Text_Room_Num_1"));
    REQUIRE(room);
    game.WaitFor("UI_PvpMatch/Btn_Back", UI_PvpMatch::mMaxWaitingTime_ + 5);
    game.Tap("UI_PvpMatch/Btn_Back");
    game.WaitUntilGone("UI_PvpMatch");
    game.RunSeconds(1);
    // A friend told the number comes too late: the room holds nobody to wait for.
    const auto rival = Rival();
    PlaneTcp::ReqJoinPvpRoom join;
    join.set_roomid(*room);
    join.set_costtype(1);
    CHECK(RivalAsks<PlaneTcp::RespJoinPvpRoom>(*rival, PlaneTcp::JoinPvpRoom, join).roomid() == -1);
}

TEST_CASE_FIXTURE(Duelist,
                  "two planes down at once at one wave leave nobody the winner: both stakes come back, the end says "
                  "so, and no star stands over either player") {
    const int gold = AtTheGoldStake();
    const auto [room, rival] = RoomPaidByARival();
    game.WaitFor("UI_InGame", 30);
    PlaneTcp::ReqSetPvpInformation state;
    state.set_roomid(room);
    state.set_pvpinformation(State(0, 100));
    REQUIRE_FALSE(rival->Ask(PlaneTcp::SetPvpInformation, state, rivalUuid)->Refused());
    const auto own = [] { return PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEnd::UUID()); };
    REQUIRE(game.RunUntil([&] { return *PvpMatch::mIsPvpUpdate_ && own() && PvpMatch::mPvpPlayerInfoDic_->size() > 1; },
                          30));
    // Both planes go down in the same moment, at the wave where the player is.
    const int wave = (*own())->mCurWave_;
    state.set_pvpinformation(State(wave, 0));
    REQUIRE_FALSE(rival->Ask(PlaneTcp::SetPvpInformation, state, rivalUuid)->Refused());
    Manager<CurrentBattle>().mPlayer_->SetHp(0);
    game.WaitFor("UI_PvpEnd", 20);
    // The game took it for its loss; the rival's game does the same a moment later.
    Json lost = json::Parse(State(wave, 0));
    json::Put(lost, "OverTag", 2);
    state.set_pvpinformation(json::Compact(lost));
    REQUIRE_FALSE(rival->Ask(PlaneTcp::SetPvpInformation, state, rivalUuid)->Refused());

    game.WaitFor("UI_PvpEnd/Bg_NobodyWon", 20);
    game.WaitFor("UI_PvpEnd/Title_StakeBack", 10);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK_FALSE(game.IsOpen("UI_PvpEnd/Bg_Loss"));
    CHECK_FALSE(game.IsOpen("UI_PvpEnd/Bg_win"));
    CHECK_FALSE(game.IsOpen("UI_PvpEnd/Clearance_1p"));
    CHECK_FALSE(game.IsOpen("UI_PvpEnd/Clearance_2p"));
    CHECK(UI_Manager::Find<UI_PvpEnd>()->Outcome() == UI_PvpEnd::Verdict::eNobodyWon);
    Screenshot().Keep("DuelEnd_NobodyWon");
    // The rival's settlement gives its stake back too.
    PlaneTcp::ReqPvpEndGet settle;
    settle.set_costtype(1);
    const auto back = RivalAsks<PlaneTcp::RespPvpEndGet>(*rival, PlaneTcp::PvpEndGet, settle);
    CHECK(back.increase().gold() == 1000);
    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitUntilGone("UI_PvpEnd");
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(Duelist, "the medal pass names the level that its wins fill towards, as the pass's rows number it") {
    // No win yet, and the first level's wins, which begin the second.
    const auto& levels = Running<PvpCatalogue>().mPvpBattlePassDic_;
    REQUIRE(levels.size() > 1);
    const int first = levels.begin()->second->mNeedWins_;
    for (const auto& [wins, level] : {std::pair{0, std::string("1")}, std::pair{first, std::string("2")}}) {
        CAPTURE(wins);
        Manager<PvpStanding>().mPvpWins_ = wins;
        OpenDuels();
        CHECK(game.Read("UI_PvpMenu/Text_TMP_Pass_Level_Num") == level);
        game.Tap("UI_PvpMenu/Bg_LadderPass");
        game.WaitFor("UI_PvpBattlePass");
        game.RunSeconds(1);
        CHECK(game.Read("UI_PvpBattlePass/Text_TMP_Level") == level);
        for (const char* window : {"UI_PvpBattlePass", "UI_PvpMenu", "UI_Daily_Activities"}) {
            UI_Manager::GetInstance()->RemoveWindowByName(window, true);
            game.WaitUntilGone(window);
        }
    }
}

TEST_CASE_FIXTURE(Duelist, "the first tap on each stake's card asks how to start") {
    HoldGold(20'000);
    {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                .Grant(backend::Holding::eDiamond, 0, 500);
        });
    }
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, 500, false);
    OpenDuels();
    REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
    // As soon as the page shows, as a player who knows the stake taps.
    game.Tap("UI_PvpMenu/Btn_Friendly_Match");
    game.WaitFor("UI_PvpFriendlyMatch");
    game.Tap("UI_PvpFriendlyMatch/Btn_Diamond");
    game.RunSeconds(0.5);
    CHECK_FALSE(Journey::FindAll("UI_PvpFriendlyMatch/Mask1").empty());
    game.Tap("UI_PvpFriendlyMatch/Btn_Close_Mask1");
    game.RunSeconds(0.5);
    for (const char* card : {"Btn_Diamond", "Btn_GoldGame1", "Btn_GoldGame2", "Btn_GoldGame3"}) {
        CAPTURE(std::string(card));
        game.Tap(std::string("UI_PvpFriendlyMatch/") + card);
        game.RunSeconds(0.5);
        CHECK_FALSE(Journey::FindAll("UI_PvpFriendlyMatch/Mask1").empty());
        game.Tap("UI_PvpFriendlyMatch/Btn_Close_Mask1");
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(Duelist,
                  "a duel rank not yet reached is marked with the growth fund's word for a level not reached") {
    Manager<PvpStanding>().mPvpRankScore_ = 0;
    std::string language = "English";
    SUBCASE("English") {}
    SUBCASE("Japanese") {
        language = "JA";
    }
    CAPTURE(language);
    UseLanguage(language);
    OpenDuels();
    game.Tap("UI_PvpMenu/Btn_Rank_Reward");
    game.WaitFor("UI_PvpReward");
    game.RunSeconds(0.5);
    const Handle<UI_PvpReward> window = UI_Manager::Find<UI_PvpReward>();
    REQUIRE(window);
    int marked = 0;
    const auto visit = [&](const auto& self, const Node& node) -> void {
        if (node.Name() == "Btn_Unclaimed" && node.IsActive()) {
            ++marked;
            // "In progress" would say the rank is being played for; the fund's rows name the same state so.
            CHECK(node.GetComponent<Text>()->GetText() == Localizer::Get("LevelFund_NotYet"));
        }
        for (const Handle<Node>& child : node.Children()) self(self, *child);
    };
    visit(visit, window->GetNode());
    CHECK(marked > 0);
    UseLanguage("English");
}
