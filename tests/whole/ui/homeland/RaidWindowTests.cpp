// The homeland's raid window, its report and the production window, against the game's own server.

#include <doctest/doctest.h>

#include <optional>
#include <set>

#include <chrono>

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/HomeRaidRules.h"
#include "backend/world/Rivals.h"
#include "data/items/ItemData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/runtime/Settings.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/client/ServerStore.h"
#include "support/game/NewPlayer.h"
#include "support/journey/Playthrough.h"
#include "support/player/HarmedTrips.h"
#include "support/ui/WindowCheck.h"
#include "tables/ComputerBase.h"
#include "ui/homeland/HomeBaseView.h"
#include "ui/homeland/HomeRaidRows.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_HomeAtk.h"
#include "ui/homeland/UI_HomeDefense.h"
#include "ui/homeland/UI_Home_ATK_End.h"
#include "ui/homeland/UI_Home_Idle.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

HomelandStanding& Standing() {
    return Manager<HomelandStanding>();
}

std::vector<Handle<Attackable_PlayerSAComponent>> ShownRows() {
    std::vector<Handle<Attackable_PlayerSAComponent>> rows;
    for (const Handle<Node>& node : Journey::FindAll("Attackable_Player"))
        if (const auto row = node->GetComponent<Attackable_PlayerSAComponent>()) rows.push_back(row);
    return rows;
}

/// A computer's opponent that the server's raid list offers the player today: the server opens a raid only on one.
std::string ListedComputer(Journey& game) {
    std::string target;
    PlaneTcpOp::HomelandQueryList([&](bool ok, int, const std::vector<std::string>& players, auto&&...) {
        if (ok && !players.empty()) target = players.back();
    });
    REQUIRE(game.RunUntil([&] { return !target.empty(); }, 5));
    return target;
}

/// Long enough after a raid's opening for its battle to beat every deck.
constexpr double kWholeRaidSeconds = 29;

/// The raid list opened with that many free raids left today, its five targets shown.
void OpenRaidList(Journey& game, int freeRaids) {
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = freeRaids;
    REQUIRE(homeland_windows::OpenRaids(0));
    REQUIRE(game.RunUntil([] { return ShownRows().size() == 5; }, 10));
}

/// Shown somewhere, or in the window of that name when one is given.
bool IsShown(std::string_view name, std::string_view window = {}) {
    for (const Handle<Node>& node : Journey::FindAll(name)) {
        if (window.empty()) return true;
        for (Handle<Node> up = node; up; up = up->Parent())
            if (up->Name() == window) return true;
    }
    return false;
}

}  // namespace

TEST_CASE("a computer's opponent gets the same base from its number and score, with boosters for eight hours") {
    NewPlayer game;
    const auto made = [](const std::string& uuid, int score) {
        HomelandStanding::HLAttackInfo info{uuid, score, {}, std::make_shared<HomelandPlayer>()};
        Standing().AllAIBoosters.clear();
        UI_HomeAtk::ChangePlayerInfor(info);
        return info;
    };
    // Number 5 above both thresholds: the hard tier, whose second base 105 cubed picks among two.
    const auto hard = made("x_5_dummuy", 99'999);
    const HomelandPlayer& base = *hard.mHomelandPlayer_;
    REQUIRE(base.platformarray_size() == 3);
    const auto links = Links(tables::ComputerBase::kTable, 5);
    for (int deck = 0; deck < 3; ++deck) {
        const HLPlatformConfigData& layout = base.platformarray(deck);
        CHECK(layout.position() == deck);
        CHECK(layout.platform().itemid() == static_cast<uint32_t>(110'000'001 + 1000 * links[deck].row));
        REQUIRE(layout.hl_cannondata_size() == 4);
        const DataLinkList& gun = links[3 + 4 * deck];
        CHECK(layout.hl_cannondata(0).cannon().itemid() ==
              static_cast<uint32_t>(1'000'000 * gun.table + 1000 * gun.row + gun.Value(2)));
        CHECK(layout.hl_cannondata(0).equipbatteryindex() == gun.Value(1) - 1);
        CHECK(layout.boss().level() == links[15 + deck].Value(2));
    }
    // Four boosters on that base: all four run eight hours from now.
    const auto& boosters = Standing().AllAIBoosters.at("x_5_dummuy");
    REQUIRE(boosters.size() == 4);
    for (const auto& booster : boosters)
        CHECK(booster->mEndTime_ == Calendar::GetTimeStamp(true) + int64_t{8} * 3'600'000);
    CHECK(made("x_5_dummuy", 99'999).mHomelandPlayer_->SerializeAsString() == base.SerializeAsString());

    // A cannon's id carries its level, and its slot counts from 1.
    const auto slots = UI_HomeAtk::GetCannonConfigWithTulp({DataLinkList{111, 7, {0, 3, 12}}});
    CHECK(slots.at(0).cannon().itemid() == 111'007'012u);
    CHECK(slots.at(0).equipbatteryindex() == 2);

    // An easy base with one booster: the other slots stay empty. A uuid without a number gets nothing.
    const auto& easy = made("x_1_dummuy", 10);
    CHECK(easy.mHomelandPlayer_->platformarray_size() == 3);
    for (const char* uuid : {"x_abc_dummuy", "dummuy_"}) {
        CAPTURE(uuid);
        CHECK(made(uuid, 10).mHomelandPlayer_->platformarray_size() == 0);
        CHECK_FALSE(Standing().AllAIBoosters.contains(uuid));
    }
}

TEST_CASE("revenge rows tell whether and when revenge is open, and the all-false check") {
    CHECK_FALSE(Counterattack_PlayerSAComponent::IsAllFalse({}));
    CHECK(Counterattack_PlayerSAComponent::IsAllFalse({false, false, false}));
    CHECK_FALSE(Counterattack_PlayerSAComponent::IsAllFalse({true, false, false}));
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the raid list shows five of its eight targets with the first selected, and a "
                  "new search shows five in a new order") {
    OpenRaidList(game, 2);
    CHECK(Standing().mHLAttackInfoDic_.size() == 8);
    CHECK(IsShown("Btn_StartGame_Free", UI_HomeAtk::kName));
    CHECK_FALSE(IsShown("Btn_StartGame", UI_HomeAtk::kName));
    const auto first = ShownRows();
    CHECK(Standing().mCurSelectAtkPlayerUUID_ == first.front()->Uuid());
    CHECK(first.front()->Selected_Atk->IsActiveSelf());
    game.RunSeconds(1);
    Screenshot().Keep("UI_HomeAtk_Raids");

    std::vector<std::string> before;
    for (const auto& [uuid, info] : Standing().mHLAttackInfoDic_) before.push_back(uuid);
    game.Tap("Btn_ContinueSearch");
    game.RunSeconds(1);
    std::vector<std::string> after;
    for (const auto& [uuid, info] : Standing().mHLAttackInfoDic_) after.push_back(uuid);
    CHECK(after.size() == 8);
    CHECK(after != before);
    const auto again = ShownRows();
    REQUIRE(again.size() == 5);
    CHECK(Standing().mCurSelectAtkPlayerUUID_ == after.front());

    // The season's board, with the player's own row under it.
    game.Tap("Btn_Season");
    REQUIRE(game.RunUntil([] { return IsShown("Season_Rank") && !IsShown("Loading", UI_HomeAtk::kName); }, 10));
    game.RunSeconds(1);
    CHECK_FALSE(IsShown("Btn_ContinueSearch", UI_HomeAtk::kName));
    Screenshot().Keep("UI_HomeAtk_Season");
    // The player's own base, through the curtain, in place of the raid window.
    game.Tap("Btn_RankMe");
    game.WaitFor("UI_HomeDefense", 10);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_HomeAtk::kName));

    // Three raids today: only the paid button.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 3;
    homeland_windows::OpenRaids(0);
    game.RunSeconds(1);
    CHECK(IsShown("Btn_StartGame", UI_HomeAtk::kName));
    CHECK_FALSE(IsShown("Btn_StartGame_Free", UI_HomeAtk::kName));

    // Four stamina are too few for a paid raid: the tip, and the energy window 0.8 s on.
    std::vector<int> tips;
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });
    Running<Wallet>().SetEnergyValue(4);
    REQUIRE(game.RunUntil([] { return ShownRows().size() == 5; }, 10));
    game.Tap("UI_HomeAtk/Btn_StartGame");
    CHECK(tips == std::vector<int>{29});
    game.RunSeconds(0.7);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_BuyEnergy_Popup"));
    game.RunSeconds(0.2);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_BuyEnergy_Popup"));
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the raid report shows the change, counts the score, then the loot and the way out") {
    // A raid on a computer's opponent, opened as the raid window opens it, and beaten on two decks of three.
    InHangar::ReachStage(16);
    const std::string target = ListedComputer(game);
    int64_t start = 0;
    PlaneTcpOp::HomelandInvade(target, [&](bool ok, bool, const std::string&, int64_t at) {
        REQUIRE(ok);
        start = at;
    });
    REQUIRE(game.RunUntil([&] { return start != 0; }, 5));
    // The battle, as long as one can be.
    game.RunSeconds(kWholeRaidSeconds);
    Standing().mCurSelectAtkPlayerUUID_ = target;
    Standing().mHLRankScore_ = 0;
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
    Manager<HomelandRaid>().mHLStartGameTime_ = start;
    Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, false};

    REQUIRE(homeland_windows::Open(UI_Home_ATK_End::kName));
    REQUIRE(game.RunUntil([] { return IsShown("Text_My_Score_Add") || IsShown("Btn_Skip"); }, 3));
    CHECK(game.Read("Text_My_Score_Add") == "+30");
    CHECK(game.Read("Text_My_Score") == "0");
    CHECK(Standing().mHLRankScore_ == 30);
    CHECK_FALSE(IsShown("Btn_Skip"));
    REQUIRE(game.RunUntil([] { return IsShown("Btn_Skip"); }, 3));
    CHECK(game.Read("Text_My_Score") == "30");
    Screenshot().Keep("UI_Home_ATK_End");
    CHECK_FALSE(IsShown("Text_My_Score_Add"));
    // Two beaten marks and one held.
    int beaten = 0;
    int held = 0;
    // Every beaten deck wears one sign, whichever of its three pictures it shows.
    std::set<const Sprite*> signs;
    for (const Handle<Node>& mark : Journey::FindAll("Icon_Armor")) {
        const auto armor = mark->GetComponent<Icon_ArmorSAComponent>();
        REQUIRE(armor);
        const bool fell =
            armor->Icon_Win1->IsActiveSelf() || armor->Icon_Win2->IsActiveSelf() || armor->Icon_Win3->IsActiveSelf();
        held += armor->Icon_Fail->IsActiveSelf();
        beaten += fell;
        for (const Node* win : {&*armor->Icon_Win1, &*armor->Icon_Win2, &*armor->Icon_Win3})
            if (win->IsActiveSelf())
                for (const Handle<Image>& image : win->GetComponentsInChildren<Image>(Search::eIncludeInactive))
                    if (image->GetNode().Name() == "Tick") signs.insert(image->GetSprite().get());
        // Each mark says in words what its picture means.
        CHECK(armor->Text_Beaten->IsActiveSelf() == fell);
        CHECK(armor->Text_Held->IsActiveSelf() == !fell);
        const Handle<Node> word = fell ? Handle<Node>(&*armor->Text_Beaten) : Handle<Node>(&*armor->Text_Held);
        CHECK(word->GetComponent<Text>()->GetText() == Localizer::Get(fell ? "HomeAtkEnd_Beaten" : "HomeAtkEnd_Held"));
    }
    CHECK(beaten == 2);
    CHECK(held == 1);
    CHECK(signs.size() == 1);
    // The targets are gone, so that the raid window asks for new ones.
    CHECK(Standing().mHLAttackInfoDic_.empty());
    game.Tap("Btn_Skip");
    REQUIRE(game.RunUntil([] { return Manager<HomelandRaid>().IsNeedShowMainHomelandUI_; }, 2));
}

TEST_CASE_FIXTURE(PlayPageFixture, "a raid report that fails still shows the way out") {
    Standing().mCurSelectAtkPlayerUUID_ = "x_17_dummuy";
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
    Manager<HomelandRaid>().mHLStartGameTime_ = 12345;  // no battle the server opened
    const ExpectedError refused("error code:");
    REQUIRE(homeland_windows::Open(UI_Home_ATK_End::kName));
    REQUIRE(game.RunUntil([] { return IsShown("Btn_Skip"); }, 5));
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid's or a revenge's report that the server answers after its window has closed is kept in the "
                  "game") {
    InHangar::ReachStage(16);
    const int scoreBefore = BaseOnServer().Record().rankscore();
    std::string target;
    std::optional<int64_t> start;
    uint32_t report = PlaneTcp::VerifyInvadeResult;
    SUBCASE("a raid") {
        // On a computer's opponent, two decks of three beaten.
        target = ListedComputer(game);
        PlaneTcpOp::HomelandInvade(
            target, [&](bool ok, bool invaded, const std::string&, int64_t at) { start = ok && !invaded ? at : 0; });
        Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
        Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, false};
    }
    SUBCASE("a revenge") {
        // A rival's raid on the player's base ten minutes ago, whose score the revenge takes back.
        const int64_t now = Calendar::GetTimeStamp(false);
        HomelandAttackInformation raid;
        {
            backend::Database db(ServerStore());
            target = backend::Rivals::ByNumber(db, 0).value().uuid;
            raid.set_uuid(target);
            raid.set_timestamp(now - 600);
            raid.set_endtimestamp(now + 3600);
            raid.set_deltascore(20);
            raid.add_defeatarray(true);
            raid.mutable_gotitem()->set_gold(700);
            raid.mutable_gotitem()->set_diamond(30);
            HomelandPlayer base = BaseOnServer().Record();
            *base.add_attackinformation() = raid;
            backend::HomeBases::Save(db, BackEnd::UUID(), base);
        }
        PlaneTcpOp::HomelandRevenge(target, raid.timestamp(),
                                    [&](bool ok, bool valid, auto, int64_t at) { start = ok && valid ? at : 0; });
        Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eRevenge;
        Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, true};
        report = PlaneTcp::VerifyRevengeResult;
    }
    REQUIRE(game.RunUntil([&] { return start.has_value(); }, 5));
    REQUIRE(*start != 0);
    game.RunSeconds(kWholeRaidSeconds);
    Manager<HomelandRaid>().mHLTargetUUID_.clear();
    Standing().mCurSelectAtkPlayerUUID_ = target;
    Standing().mHLRankScore_ = scoreBefore;
    Manager<HomelandRaid>().mHLStartGameTime_ = *start;
    const ServedRequests reports(report);
    REQUIRE(homeland_windows::Open(UI_Home_ATK_End::kName));
    // The window sends its report as it starts, one frame on, and goes before the answer.
    game.Step();
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_ATK_End::kName, true);
    REQUIRE(game.RunUntil([&] { return reports.Count() == 1; }, 5));
    game.RunSeconds(1);
    CHECK_FALSE(UI_Manager::Find<UI_Home_ATK_End>());
    CHECK(BaseOnServer().Record().rankscore() > scoreBefore);
    CHECK(Standing().mHLRankScore_ == BaseOnServer().Record().rankscore());
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a paid raid whose report's answer is lost after the server booked it: the game takes the server's "
                  "stamina once the link is back") {
    InHangar::ReachStage(16);
    // The day's free raids are gone: the raid takes its stamina on the server as it opens.
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.SetCounter(backend::HomeBases::kRaidsToday, backend::home_raids::kFreeRaidsADay);
    });
    FaultyLink link;
    InHangar::StandBehind(game, link);
    const std::string target = ListedComputer(game);
    std::optional<int64_t> start;
    PlaneTcpOp::HomelandInvade(
        target, [&](bool ok, bool invaded, const std::string&, int64_t at) { start = ok && !invaded ? at : 0; });
    REQUIRE(game.RunUntil([&] { return start.has_value(); }, 5));
    REQUIRE(*start != 0);
    game.RunSeconds(kWholeRaidSeconds);
    Standing().mCurSelectAtkPlayerUUID_ = target;
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
    Manager<HomelandRaid>().mHLStartGameTime_ = *start;
    Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, false};
    const ServedRequests reports(PlaneTcp::VerifyInvadeResult);
    link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    REQUIRE(homeland_windows::Open(UI_Home_ATK_End::kName));
    game.RunSeconds(21);
    REQUIRE(link.Counts().struck);
    game.WaitUntilGone("UI_Tips_Network_Error", 30);
    game.RunSeconds(3);
    REQUIRE(reports.Count() == 1);
    CHECK(IsShown("Btn_Skip"));
    // Before, the game kept the raid's stamina until the next login.
    CheckNoDifferences(CheckLedgerMirrorsGame());
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(PlayPageFixture, "a raid whose target's base did not come can be started again") {
    OpenRaidList(game, 2);
    // A player whom the server does not know: the query of the base is refused, as one that the link lost fails.
    Standing().mCurSelectAtkPlayerUUID_ = "nobody";
    const ExpectedError refused("error code:");
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    const auto start = [] { return Journey::FindAll("UI_HomeAtk/Btn_StartGame_Free").front()->GetComponent<Button>(); };
    CHECK(game.RunUntil([&] { return start()->IsInteractable(); }, 10));
    CHECK(Scenes::CurrentName() != "Scene_Game");
}

TEST_CASE_FIXTURE(PlayPageFixture, "the production window shows what a run yields, and whether revenge is still open") {
    auto& record = Manager<HomelandRecord>();
    Running<PlayerProgress>().mAchieveStage_ = 16;
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    CHECK(IsShown("Btn_Start"));
    CHECK(Journey::FindAll("ExpectItem").size() == 3);
    Screenshot().Keep("UI_Home_Idle_NotStarted");

    // Finished, with losses to a raid whose revenge closes in half an hour.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    const int64_t now = Calendar::GetTimeStamp(false);
    record.mHLLastOfflineRewardTime_ = now - int64_t{9} * 3600;
    record.mHomelandMakeMTEndTime = now - 3600;
    record.mHomelandRealRewardsInfo.clear();
    for (const bool lost : {false, true}) {
        auto part = std::make_shared<HomelandOfflineReward>();
        part->mutable_reward()->set_gold(lost ? 500 : 4000);
        part->set_isdestroy(lost);
        record.mHomelandRealRewardsInfo.push_back(part);
    }
    auto raid = std::make_shared<HomelandAttackInformation>();
    raid->set_uuid("x_3_dummuy");
    raid->set_endtimestamp(now + 1800);
    record.mHLAttackInfoRF_ = {raid};
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    CHECK(IsShown("Result"));
    CHECK(IsShown("Btn_Revenge_Now"));
    CHECK(Journey::FindAll("ResultItem").size() == 2);
    Screenshot().Keep("UI_Home_Idle_Finished");
    // Once that time has passed, the periodic check finds no raid to avenge and stops.
    raid->set_endtimestamp(now - 1);
    game.RunSeconds(2);
    CHECK_FALSE(IsShown("Btn_Revenge_Now"));
    CHECK(IsShown("Icon_Revenge_Timeout"));

    // Twelve conversions: eight boards, the last three on the pass's ground without its lock.
    SharedList<HomelandAttackInformation> raids;
    for (int i = 0; i < 12; ++i) {
        auto entry = std::make_shared<HomelandAttackInformation>();
        entry->set_uuid("x_" + std::to_string(i + 1) + "_dummuy");
        entry->set_timestamp(now - i);
        entry->set_endtimestamp(now + 3600);
        entry->mutable_gotitem()->set_gold(100);
        raids.push_back(entry);
    }
    game.Tap("Btn_Convert_Material");
    game.RunSeconds(1);
    record.mHLAttackOtherInfoRF_ = raids;
    record.mHomeLandBattlePassEndTime = 0;
    UI_Manager::Refresh("UI_Home_Idle_RefreshConvert");
    game.RunSeconds(1);
    CHECK(Journey::FindAll("Convert_Board").size() == 8);
    CHECK(Journey::FindAll("Bg_gold").size() == 3);
    CHECK(Journey::FindAll("Token_Lock").empty());
    Screenshot().Keep("UI_Home_Idle_Boards");
    // None, and no pass: five free boards and three locked ones that offer the pass.
    record.mHLAttackOtherInfoRF_.clear();
    UI_Manager::Refresh("UI_Home_Idle_RefreshConvert");
    game.RunSeconds(1);
    CHECK(Journey::FindAll("Text_Free_Field").size() == 5);
    CHECK(Journey::FindAll("Token_Lock").size() == 3);
    CHECK(Journey::FindAll("Btn_Token").size() == 3);
}

TEST_CASE("the season tab puts the player's own row where the player's score belongs") {
    NewPlayer game;
    const Handle<Node> node =
        game.Spawn(R"xml(<Node name="Screen"><Canvas/><Include path="Windows/Homeland/UI_HomeAtk"/></Node>)xml");
    const auto window = node->GetComponentInChildren<UI_HomeAtk>();
    REQUIRE(window);
    const std::string self = UI_HomeAtk::SelfUUID();
    const auto board = [&](int rows, int ownAt = -1, std::string ownName = "Ace") {
        auto list = std::make_shared<std::vector<std::shared_ptr<RankingShowData>>>();
        for (int k = 0; k < rows; ++k) {
            const bool own = k == ownAt;
            list->push_back(std::make_shared<RankingShowData>(1, 10'000 - 10 * k, own ? ownName : "Rival",
                                                              own ? "DE" : "FR", own ? self : "r" + std::to_string(k),
                                                              0, 0, 0, ""));
        }
        return list;
    };
    window->mPlayerInfo = std::make_shared<PlayerInfo>(1, 10, "Ace", "DE", "");
    const auto place = [&](std::shared_ptr<std::vector<std::shared_ptr<RankingShowData>>> list, int score) {
        window->mRankData_ = std::move(list);
        window->mScore_ = score;
        window->mPlayerData = nullptr;
        window->CheckData();
        window->RefreshSelfInfo(-1, nullptr);
        return node->FindDescendant("Rank_NumMe")->GetComponent<Text>()->GetText();
    };
    // A full board that beats the player: nothing is added, and the place is beyond the board.
    CHECK(place(board(100), 5) == "1000+");
    CHECK(window->mRankData_->size() == 100);
    CHECK(place(board(100), 0) == "-");
    // The player's own row as the board has it stays where it is.
    CHECK(place(board(20, 4), 10'000 - 40) == "5");
    // A row whose name changed is stale: the player goes where the higher score earns, below equal scores.
    CHECK(place(board(20, 10, "Old name"), 9'970) == "5");
    CHECK((*window->mRankData_)[4]->mUuid_ == self);
    // A stale row above the player's score keeps the board's score.
    CHECK(place(board(20, 10, "Old name"), 9'000) == "11");
    CHECK(window->mScore_ == 9'900);
    CHECK(window->mRankData_->size() == 20);
}

namespace {

/// From the play page through the homeland's downloads to the hub's raid window, its five rows shown.
void OpenRaidsFromPlayPage(PlayPageFixture& page) {
    Journey& game = page.game;
    InHangar::ReachStage(16);
    Manager<PersonFields>().mIsHomelandTutor2 = true;
    page.OpenPage(true);
    game.Tap("Btn_HomeEvent");
    // The homeland's pictures come with the game's downloads.
    game.WaitFor("UI_Tips_StartGame_Download");
    game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
    game.WaitFor("UI_Home_Initial", 60);
    game.RunSeconds(2);
    game.Tap("UI_Home_Initial/Btn_StartGame");
    REQUIRE(game.RunUntil([] { return ShownRows().size() == 5; }, 10));
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture, "from the play page a raid is started, fought, reported and counted by the server") {
    OpenRaidsFromPlayPage(*this);
    const std::string target = Standing().mCurSelectAtkPlayerUUID_;
    REQUIRE_FALSE(target.empty());
    const auto raids = UI_Manager::Find<UI_HomeAtk>();
    REQUIRE(raids);
    const Handle<Node> again(&Named<Button>(raids->GetNode(), "Btn_StartGame_Free").GetNode());
    std::optional<Vec2> other;
    for (const Handle<Attackable_PlayerSAComponent>& row : ShownRows()) {
        if (row->mUUID_ == target) continue;
        other = Pointers::FindReachablePoint(row->SrcType->GetNode());
        break;
    }
    REQUIRE(other);
    const std::optional<Vec2> start = Pointers::FindReachablePoint(*again);
    REQUIRE(start);
    game.Tap("Btn_StartGame_Free");
    // Another row tapped while the battle loads lands on the curtain: the base raided stays the one chosen.
    game.WaitFor("UI_LoadingSpine");
    game.TapAt(*other);
    CHECK(Standing().mCurSelectAtkPlayerUUID_ == target);
    // Nor does the start, tapped again, ask for a second raid.
    CHECK_FALSE(Named<Button>(raids->GetNode(), "Btn_StartGame_Free").IsInteractable());
    game.TapAt(*start);
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // Nobody flies the plane: the battle ends with the base unbeaten, and the report comes, of the base raided.
    game.WaitFor(UI_Home_ATK_End::kName, 240);
    REQUIRE(game.RunUntil([] { return IsShown("Btn_Skip"); }, 10));
    CHECK(LogWatch::TakeFailures().empty());
    // No deck fell: no score change, and the targets are asked for anew next time.
    CHECK_FALSE(IsShown("Text_My_Score_Add"));
    CHECK(Standing().mHLAttackInfoDic_.empty());
    Screenshot().Keep("UI_Home_ATK_End_Lost");
    game.Tap("Btn_Skip");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
    game.WaitFor("UI_Home_Initial", 20);

    // The next login hears of the day's raid from the server.
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 0;
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    REQUIRE(game.RunUntil([] { return Manager<HomelandRecord>().mHLFreeEnterGameTimes_ == 1; }, 10));
}

TEST_CASE_FIXTURE(PlayPageFixture, "a raid to avenge counts down to its revenge, which opens for its last four hours") {
    auto& record = Manager<HomelandRecord>();
    const int64_t now = Calendar::GetTimeStamp(false);
    const auto raid = [&](std::string uuid, std::vector<bool> flags, int64_t end, bool revenged) {
        auto entry = std::make_shared<HomelandAttackInformation>();
        entry->set_uuid(std::move(uuid));
        entry->set_timestamp(now - 60);
        entry->set_endtimestamp(end);
        entry->set_isrevenged(revenged);
        entry->set_deltascore(15);
        for (const bool flag : flags) entry->add_defeatarray(flag);
        return entry;
    };
    // The server's order: an avenged one first, then one to avenge, one that beat nothing, and one too late.
    record.mHLAttackInfoRF_ = {raid("x_1_dummuy", {true, true, true}, now + 3600, true),
                               raid("x_2_dummuy", {true, false, false}, now + int64_t{5} * 3600, false),
                               raid("x_3_dummuy", {false, false, false}, now + 3600, false),
                               raid("x_4_dummuy", {true, false, false}, now - int64_t{2} * 3600, false)};
    REQUIRE(homeland_windows::OpenRaids(1));
    REQUIRE(game.RunUntil([] { return Journey::FindAll("Counterattack_Player").size() == 4; }, 10));
    std::vector<Handle<Counterattack_PlayerSAComponent>> rows;
    for (const Handle<Node>& node : Journey::FindAll("Counterattack_Player"))
        rows.push_back(node->GetComponent<Counterattack_PlayerSAComponent>());
    // Not yet avenged and not yet too late first.
    CHECK(rows[0]->mUUID_ == "x_2_dummuy");
    CHECK(rows[1]->mUUID_ == "x_3_dummuy");
    CHECK(rows[2]->mUUID_ == "x_4_dummuy");
    CHECK(rows[3]->mUUID_ == "x_1_dummuy");
    CHECK(rows[0]->Revenge_Prepare->IsActiveSelf());
    CHECK(rows[0]->Text_RP->GetText() == "01:00:00");
    CHECK(rows[0]->Btn_View_CA->GetNode().IsActiveSelf());
    CHECK_FALSE(rows[0]->Btn_ATK_Now->GetNode().IsActiveSelf());
    CHECK(rows[0]->Text_Minus_Score->GetText() == "-15");
    CHECK(rows[1]->Text_NoRevenge->IsActiveSelf());
    CHECK(rows[2]->Text_Timed_Out->IsActiveSelf());
    CHECK(rows[3]->Text_Revenged->IsActiveSelf());
    Screenshot().Keep("UI_HomeAtk_Revenge");
    // An hour on, the revenge is open for four hours.
    rows[0]->mEndTimer = now + int64_t{4} * 3600;
    game.RunSeconds(1.1);
    CHECK(rows[0]->Revenge_Time->IsActiveSelf());
    CHECK(rows[0]->Text_RT->GetText().starts_with("0"));
    CHECK(rows[0]->Btn_ATK_Now->GetNode().IsActiveSelf());
    CHECK_FALSE(rows[0]->Btn_View_CA->GetNode().IsActiveSelf());

    // The defence log leaves out the raids on the production run under way.
    record.mHLDefenceInfoRF_ = {raid("x_5_dummuy", {true, false, false}, 0, false),
                                raid("x_6_dummuy", {false, false, false}, 0, false)};
    record.mHLDefenceInfoRF_[1]->set_timestamp(now - int64_t{10} * 3600);
    record.mHLLastOfflineRewardTime_ = now - 3600;
    record.mHomelandMakeMTEndTime = now + int64_t{7} * 3600;
    game.Tap("Btn_Defense");
    REQUIRE(game.RunUntil([] { return Journey::FindAll("Defense_Player").size() == 1; }, 10));
    const auto row = Journey::FindAll("Defense_Player").front()->GetComponent<Defense_PlayerSAComponent>();
    CHECK(row->mUUID_ == "x_6_dummuy");
    // The marks of its platforms keep clear of the raider's name, however long.
    REQUIRE(game.RunUntil([&] { return !row->Text_DPlayerID->GetText().empty(); }, 10));
    row->Text_DPlayerID->SetText("Player-2147483648");
    game.Step(2);
    const auto name = LettersOnScreen(row->Text_DPlayerID->GetNode());
    REQUIRE(name);
    const Rect marks = row->GetNode().FindDescendant("Marks")->GetComponent<UiRect>()->ScreenRect();
    CHECK_FALSE(name->Overlaps(marks));
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the base's production runs eight hours on the server's clock and is collected once, tapped twice "
                  "in one frame") {
    InHangar::ReachStage(16);
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    game.Tap("Btn_Start");
    REQUIRE(game.RunUntil([] { return IsShown("Text_Make_LeftTime"); }, 5));
    CHECK(game.Read("Text_Make_LeftTime").starts_with("0"));
    const HomelandPlayer running = BaseOnServer().Record();
    CHECK(running.endtimestamp() - running.timestamp() == 8 * 3600);
    CHECK(running.totalofflinereward().gold() == 3'400);

    // Eight hours later the next login finds it finished, and it is collected once.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    game.Clock().Advance(std::chrono::hours(8) + std::chrono::minutes(1));
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    game.RunSeconds(5);
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    const int gold = Running<Wallet>().GoldCount();
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    CHECK(IsShown("Text_Get_Perfect"));
    // Two taps in one frame collect once.
    const ServedRequests claims(PlaneTcp::GetHomelandOfflineReward);
    game.TapTwiceInOneFrame("Btn_Get_Resource");
    game.WaitFor("UI_GotItem");
    CHECK(BaseOnServer().Record().endtimestamp() == 0);
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() >= gold + 3'400; }, 10));
    CHECK(IsShown("Btn_Start"));
    // The second tap sent nothing, and nothing came back to grant or refuse it.
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a run is started once for two taps in one frame, and shows in each production window open") {
    InHangar::ReachStage(16);
    // The material shortage window's way to the production and the hub's crate each open a window of it.
    const Handle<UI_WindowBase> below = homeland_windows::Open(UI_Home_Idle::kName);
    REQUIRE(below);
    game.RunSeconds(1);
    Button& start = Named<Button>(below->GetNode(), "Btn_Start");
    const Vec2 startPoint = Named<engine::UiRect>(below->GetNode(), "Btn_Start").ScreenRect().Center();
    const ServedRequests starts(PlaneTcp::CreateHomelandOfflineReward);
    start.OnClick();
    start.OnClick();
    // The second window comes before the answer to the first.
    const Handle<UI_WindowBase> above = homeland_windows::Open(UI_Home_Idle::kName);
    REQUIRE(above);
    REQUIRE(game.RunUntil([] { return Manager<HomelandRecord>().mHomelandMakeMTEndTime > 0; }, 5));
    game.RunSeconds(1);
    for (const Handle<UI_WindowBase>& window : {below, above}) {
        CHECK_FALSE(Named(window->GetNode(), "Btn_Start").IsActiveSelf());
        CHECK(Named(window->GetNode(), "Text_Make_LeftTime").IsActive());
    }
    // Where the start was, the window on top takes the tap as a player would, and asks for nothing.
    game.TapAt(startPoint);
    game.RunSeconds(1);
    CHECK(starts.Count() == 1);
    CHECK(LogWatch::TakeFailures().empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the raider's raid on the player's base is avenged from the raid window's revenge "
                  "tab, and its report leads back") {
    InHangar::ReachStage(16);
    // A base of one deck, on the server, which the raider strikes when its evening comes.
    {
        backend::Database db(ServerStore());
        HomelandPlayer base = BaseOnServer().Record();
        HLPlatformConfigData& deck = *base.add_platformarray();
        deck.set_position(0);
        deck.mutable_platform()->set_itemid(110'000'001);
        deck.mutable_platform()->set_level(1);
        deck.add_hl_cannondata()->mutable_cannon()->set_itemid(111'000'001);
        backend::HomeBases::Save(db, BackEnd::UUID(), base);
    }
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    // To ten minutes after the raider's next evening, 19:00 on the server's clock.
    constexpr int64_t kDay = int64_t{24} * 3600 * 1000;
    const int64_t now = Engine::Current().GetClock().UtcMillis();
    int64_t evening = now / kDay * kDay + int64_t{19} * 3600 * 1000;
    if (evening <= now) evening += kDay;
    game.Clock().Advance(std::chrono::milliseconds(evening - now) + std::chrono::minutes(10));
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    game.RunSeconds(5);
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    REQUIRE_FALSE(Manager<HomelandRecord>().mHLAttackInfoRF_.empty());
    const std::string raider = Manager<HomelandRecord>().mHLAttackInfoRF_.back()->uuid();
    // The defence's lesson, which any view of a base brings once, was had on an earlier visit.
    Manager<PersonFields>().mIsHomelandTutor3 = true;

    REQUIRE(homeland_windows::OpenRaids(1));
    REQUIRE(game.RunUntil([] { return IsShown("Btn_ATK_Now"); }, 10));
    game.Tap("Btn_ATK_Now");
    game.WaitFor("UI_HomeDefense", 20);
    CHECK(Standing().mCurSelectAtkPlayerUUID_ == raider);
    game.RunSeconds(1.5);
    const std::vector<Handle<Node>> fightBack = Journey::FindAll("UI_HomeDefense/Btn_FightBack");
    REQUIRE_FALSE(fightBack.empty());
    const std::optional<Vec2> revenge = Pointers::FindReachablePoint(*fightBack.front());
    REQUIRE(revenge);
    game.Tap(fightBack.front());
    // Tapped again while the battle loads, it asks for no second revenge.
    game.WaitFor("UI_LoadingSpine");
    REQUIRE(fightBack.front());
    CHECK_FALSE(fightBack.front()->GetComponent<Button>()->IsInteractable());
    game.TapAt(*revenge);
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    game.WaitFor(UI_Home_ATK_End::kName, 240);
    REQUIRE(game.RunUntil([] { return IsShown("Btn_Skip"); }, 10));
    CHECK(LogWatch::TakeFailures().empty());
    game.Tap("Btn_Skip");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
    // The revenge was lost: the raid may still be avenged, and the battle was reported.
    backend::Database db(ServerStore());
    const HomelandPlayer base = backend::HomeBases::Load(db, BackEnd::UUID()).value();
    CHECK_FALSE(base.attackinformation(base.attackinformation_size() - 1).isrevenged());
    CHECK(db.QueryInt("SELECT COUNT(*) FROM home_raids WHERE attacker = ? AND settled = 0", {BackEnd::UUID()}) == 0);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid's converted loot is collected from its board once for two taps, here and on the server") {
    InHangar::ReachStage(16);
    const int64_t now = Calendar::GetTimeStamp(false);
    HomelandAttackInformation loot;
    loot.set_uuid("x_3_dummuy");
    loot.set_timestamp(now - int64_t{5} * 3600);
    loot.set_endtimestamp(now - 3600);
    loot.mutable_gotitem()->set_gold(700);
    {
        HomelandPlayer base = BaseOnServer().Record();
        *base.add_invadeinformation() = loot;
        backend::Database db(ServerStore());
        backend::HomeBases::Save(db, BackEnd::UUID(), base);
    }
    Manager<HomelandRecord>().mHLAttackOtherInfoRF_ = {std::make_shared<HomelandAttackInformation>(loot)};
    const int gold = Running<Wallet>().GoldCount();
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    game.Tap("Btn_Convert_Material");
    game.RunSeconds(1);
    const ServedRequests claims(PlaneTcp::GetHomelandInvadeReward);
    game.TapTwiceInOneFrame("Btn_Get_Convert");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() >= gold + 700; }, 10));
    game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(Running<Wallet>().GoldCount() == gold + 700);
    CHECK(BaseOnServer().Record().invadeinformation().empty());
    CHECK(CheckLedgerMirrorsGame().empty());
}

namespace {

/// From the play page through the hub's raid window to a raid's report, the base left unbeaten.
void FlyRaidToReport(PlayPageFixture& page) {
    Journey& game = page.game;
    OpenRaidsFromPlayPage(page);
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    game.WaitFor(UI_Home_ATK_End::kName, 240);
    REQUIRE(game.RunUntil([] { return IsShown("Btn_Skip"); }, 10));
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid report left under two curtains a few frames apart goes back to the menu once, and a raid "
                  "started there flies") {
    FlyRaidToReport(*this);
    const auto menus = std::make_shared<int>(0);
    const ListenerId counted = Scenes::OnChanged().Add([menus](const std::string&, const std::string& to) {
        if (to == "Scene_MainMenu") ++*menus;
    });
    game.Tap("Btn_Skip");
    // Another way out of the battle, taken two frames later, closes a second curtain. It ends in the frame in which
    // the first one's loading scene comes.
    game.Step(2);
    const Handle<UI_LoadingSpine> second = UI_Manager::Open<UI_LoadingSpine>();
    REQUIRE(second);
    second->ShowClose();
    // As soon as the menu is back the raid window is opened, and its start pressed while the curtains are still up.
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
    const Handle<UI_WindowBase> raids = homeland_windows::OpenRaids(0);
    REQUIRE(raids);
    REQUIRE(game.RunUntil([] { return ShownRows().size() == 5; }, 10));
    game.RunSeconds(0.25);
    const ServedRequests starts(PlaneTcp::HomelandInvade);
    Named<Button>(raids->GetNode(), "Btn_StartGame_Free").OnClick();
    CHECK(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(starts.Count() == 1);
    CHECK(*menus == 1);
    Scenes::OnChanged().Remove(counted);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid that the server has begun is flown though its window was closed before the answer came") {
    InHangar::ReachStage(16);
    OpenRaidList(game, 0);
    Handle<Node> open;
    SUBCASE("from the raid window") {
        // A computer's opponent, whose raid is asked for at once, with no query of its base first.
        for (const auto& [uuid, info] : Standing().mHLAttackInfoDic_)
            if (uuid.ends_with("_dummuy")) Standing().mCurSelectAtkPlayerUUID_ = uuid;
        REQUIRE(Standing().mCurSelectAtkPlayerUUID_.ends_with("_dummuy"));
        open = &UI_Manager::Find<UI_HomeAtk>()->GetNode();
    }
    SUBCASE("from the view of a target's base") {
        game.Tap("Btn_View_AT");
        game.WaitFor("UI_HomeDefense", 20);
        game.RunSeconds(1.5);
        const auto view = UI_Manager::Find<UI_HomeDefense>();
        REQUIRE(view);
        open = &view->GetNode();
    }
    REQUIRE(open);
    const ServedRequests starts(PlaneTcp::HomelandInvade);
    // The start, and the way back before the server has answered.
    Named<Button>(open, "Btn_StartGame_Free").OnClick();
    Named<Button>(open, "Btn_Back").OnClick();
    CHECK(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(starts.Count() == 1);
    CHECK(Manager<HomelandBoosters>().mHLBattleModeType_ == HomelandBoosters::HLBattleModeType::eAtk);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a base asked to be seen while a raid's battle loads opens nowhere, and the raid flies") {
    InHangar::ReachStage(16);
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = 0;
    const Handle<UI_WindowBase> raids = homeland_windows::OpenRaids(0);
    REQUIRE(raids);
    REQUIRE(game.RunUntil([] { return ShownRows().size() == 5; }, 10));
    const Handle<Attackable_PlayerSAComponent> row = ShownRows().front();
    const ServedRequests starts(PlaneTcp::HomelandInvade);
    Named<Button>(raids->GetNode(), "Btn_StartGame_Free").OnClick();
    game.WaitFor("UI_LoadingSpine");
    // The view clears the pop-ups, the battle's curtain among them, and needs the homeland's stage.
    SUBCASE("a row's view, tapped under the closing curtain") {
        row->Btn_View_AT->OnClick();
    }
    SUBCASE("a row's view, answered in the loading scene") {
        const std::string uuid = row->mUUID_;
        for (int frame = 0; frame < 300 && Scenes::CurrentName() != "Scene_Loading"; ++frame) game.Step(1);
        REQUIRE(Scenes::CurrentName() == "Scene_Loading");
        raid_rows::ViewBase(uuid, home_base_view::kRaidTarget, true, 16, 0, -1);
    }
    CHECK(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    game.RunSeconds(3);
    CHECK(LogWatch::TakeFailures().empty());
    CHECK(starts.Count() == 1);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_HomeDefense"));
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a raid started while another battle's hand-over is under way books nothing, and the battle on its "
                  "way is flown") {
    OpenRaidList(game, 2);
    REQUIRE_FALSE(Standing().mCurSelectAtkPlayerUUID_.empty());
    const ServedRequests raids(PlaneTcp::HomelandInvade);
    // A campaign stage's start waits for its curtain, as one tapped a moment before would.
    playthrough::BeginCampaignHandOver(game);
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    playthrough::CheckCampaignFlown(game);
    CHECK(raids.Count() == 0);
    CHECK(Manager<HomelandRecord>().mHLFreeEnterGameTimes_ == 2);
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the player's own base asked for twice before the answer, or during another battle's hand-over, "
                  "opens one view, or none") {
    OpenRaidList(game, 2);
    const Handle<Attackable_PlayerSAComponent> row = ShownRows().front();
    game.Tap("UI_HomeAtk/Btn_Season");
    REQUIRE(game.RunUntil([] { return IsShown("Btn_RankMe"); }, 10));
    game.RunSeconds(1);
    const ServedRequests asked(PlaneTcp::HomelandQueryPlayer);
    const auto views = [] { return Journey::FindAll("UI_HomeDefense").size(); };
    SUBCASE("two taps in one frame") {
        game.TapTwiceInOneFrame("UI_HomeAtk/Btn_RankMe");
        REQUIRE(game.RunUntil([&] { return views() > 0; }, 20));
        game.RunSeconds(3);
        CHECK(asked.Count() == 1);
        CHECK(views() == 1);
    }
    SUBCASE("a row's view, then the player's own, before the first answer") {
        // The row's tab was left for the season's: its button is pressed as a tap on it before would have.
        const Handle<UI_HomeAtk> raids = UI_Manager::Find<UI_HomeAtk>();
        Named<Button>(row->GetNode(), "Btn_View_AT").OnClick();
        Named<Button>(raids->GetNode(), "Btn_RankMe").OnClick();
        REQUIRE(game.RunUntil([&] { return views() > 0; }, 20));
        game.RunSeconds(3);
        CHECK(asked.Count() == 1);
        CHECK(views() == 1);
    }
    SUBCASE("during a campaign start's wait for its curtain") {
        playthrough::BeginCampaignHandOver(game);
        game.Tap("UI_HomeAtk/Btn_RankMe");
        // The answer comes within the wait, and would clear the pop-ups and draw the homeland's curtain.
        REQUIRE(game.RunUntil([&] { return asked.Count() == 1; }, 5));
        game.RunSeconds(0.5);
        CHECK(battle_hand_over::UnderWay());
        CHECK_FALSE(game.IsOpen("UI_Loading_Home"));
        playthrough::CheckCampaignFlown(game);
        CHECK(views() == 0);
    }
    CHECK(LogWatch::TakeFailures().empty());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "two equal raids bear the same marks in the defence log, and a raider's written-off loot says it "
                  "was avenged") {
    Running<PlayerProgress>().mAchieveStage_ = 16;
    auto& record = Manager<HomelandRecord>();
    const int64_t now = Calendar::GetTimeStamp(false);
    std::vector<backend::Rival> rivals;
    {
        backend::Database store(ServerStore());
        rivals = backend::Rivals::All(store);
    }
    REQUIRE(rivals.size() >= 2);
    record.mHLDefenceInfoRF_.clear();
    for (int raid = 0; raid < 2; ++raid) {
        auto entry = std::make_shared<HomelandAttackInformation>();
        entry->set_uuid(rivals[static_cast<size_t>(raid)].uuid);
        entry->set_timestamp(now - 100 - raid);
        for (const bool fell : {true, true, false}) entry->add_defeatarray(fell);
        record.mHLDefenceInfoRF_.push_back(entry);
    }
    REQUIRE(homeland_windows::OpenRaids(3));
    game.RunSeconds(2);
    std::vector<std::string> marks;
    for (const Handle<Node>& row : Journey::FindAll("Defense_Player")) {
        std::string drawn;
        for (const auto& mark : row->GetComponentsInChildren<Bg_Result_DSAComponent>()) {
            if (!mark->GetNode().IsActive()) continue;
            drawn += mark->Win_D->IsActiveSelf() ? "held " : mark->Lose_D1->IsActiveSelf() ? "fell1 " : "fell2 ";
        }
        marks.push_back(drawn);
    }
    REQUIRE(marks.size() == 2);
    CHECK(marks[0] == marks[1]);
    Screenshot().Keep("UI_HomeAtk_DefenceLog");
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);

    // The raider's side: a board whose victim took its revenge is written off, and says why.
    auto avenged = std::make_shared<HomelandAttackInformation>();
    avenged->set_uuid(rivals[0].uuid);
    avenged->set_timestamp(now - 100);
    avenged->set_endtimestamp(now + 3600);
    avenged->set_isrevenged(true);
    avenged->mutable_gotitem()->set_gold(1020);
    REQUIRE(homeland_windows::Open(UI_Home_Idle::kName));
    game.RunSeconds(1);
    game.Tap("Btn_Convert_Material");
    game.RunSeconds(1);
    record.mHLAttackOtherInfoRF_ = {avenged};
    UI_Manager::Refresh("UI_Home_Idle_RefreshConvert");
    game.RunSeconds(1);
    CHECK(Journey::FindAll("Convert_Board/Btn_Retake").size() == 1);
    CHECK(Journey::FindAll("Convert_Board/Text_Avenged").size() == 1);
    Screenshot().Keep("UI_Home_Idle_Avenged");
}
