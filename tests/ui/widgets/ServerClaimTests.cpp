/*
 * Checks that rewards claimed over the link follow the server's reply, not the award tables on the
 * device. Each case sets the player's progress, builds a record and its cell, installs a handler
 * in answer for the requests to come, and clicks the claim button. It then runs the game until
 * mGotTag_ is set and compares the wallet with counts read before the claim. The replies differ
 * from the records on purpose, so a grant from the wrong source shows in the wallet. A refusal, a
 * row that moves on and a lost link are covered as well.
 */
#include <doctest/doctest.h>

#include "data/shop/LevelFund.h"
#include "data/stages/StageAward.h"
#include "game/payments/PaymentHistory.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "support/game/ScriptedLogin.h"
#include "support/net/ScriptedServer.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/FundRow.h"
#include "ui/widgets/cells/LevelFundCell.h"
#include "ui/widgets/cells/Main_LevelBox.h"

namespace {

using OnServer = ScriptedLogin;

}  // namespace

TEST_CASE_FIXTURE(OnServer, "a level box claimed on the server grants what the server sends, and a refusal leaves it") {
    // The player stands exactly at the award's stage and wave, the least progress that still
    // matches it.
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Running<PlayerProgress>().mAchieveWave_ = 5;
    auto award = std::make_shared<StageAward>();
    award->mStage_ = 3;
    award->mWave_ = 5;
    award->mRewardIndex_ = 7;
    award->mAwardList_ = {{11, 4, 300}};
    auto& awards = Running<StageAwards>().GetStageAwardList();
    // The box is given an index, not a record, so the award goes into the running list and is
    // addressed as its last entry.
    awards.push_back(award);
    const auto box = game.Spawn(R"xml(<Node name="Box" size="160"><Canvas/><Main_LevelBox/>
      <Node name="Middle_left"/><Node name="Front_left"/><Node name="Rear_left"/><Node name="Bg_Icon"/>
      <Node name="Text_Level"><Text/></Node><Node name="Box_Reward"/><Node name="clickBtn"><Image/><Button/></Node>
    </Node>)xml")
                         ->GetComponent<Main_LevelBox>();
    box->SetData(static_cast<int>(awards.size()) - 1, 1);
    game.Step();

    {
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        box->clickBtn->OnClick();
        // A refusal changes nothing to wait for, so the case waits until the request has been
        // received and then gives the client a second to handle the answer.
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealChapterProgressNew) == 1; }));
        game.RunSeconds(1);
        CHECK_FALSE(award->mGotTag_);
        CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
        // The chest keeps stand1 while the award is unclaimed and turns to stand2 after the grant.
        CHECK(box->ChestAnimation() == "stand1");
    }

    PlaneTcp::RespDealChapterProgressNew granted;
    granted.mutable_rewarditems()->set_diamond(45);
    // The handler refers to granted and runs during later frames, so the reply has to stay alive
    // until the claim is over.
    answer = [&](const auto& sent) {
        PlaneTcp::ReqDealChapterProgressNew asked;
        asked.ParseFromString(sent.payload);
        // The request carries the award's mRewardIndex_, 7, not its place in the list.
        CHECK(asked.progressindex() == 7);
        server->Reply(sent, granted);
    };
    const int gems = Running<Wallet>().DiamondCount();
    const int gold = Running<Wallet>().GoldCount();
    // This second click gets through because the refusal left the award unclaimed.
    box->clickBtn->OnClick();
    REQUIRE(game.RunUntil([&] { return award->mGotTag_; }));
    game.RunSeconds(0.7);
    CHECK(box->ChestAnimation() == "stand2");
    CHECK(UI_Manager::Find<UI_GotItem>());
    CHECK(Running<Wallet>().DiamondCount() == gems + 45);
    // The record lists 300 in its award, but the reply holds diamonds alone, so unchanged gold
    // shows that the record was not paid out.
    CHECK(Running<Wallet>().GoldCount() == gold);
}

TEST_CASE_FIXTURE(OnServer, "a growth fund grants only the first record that the server sends, once it is bought") {
    // Level 5 is above the fund's 4, so the missing purchase is what holds the first claim back.
    Running<PlayerProgress>().mRankLevel_ = 5;
    const Handle<Node> row = game.Spawn(FundRowXml("LevelFundCell1"));
    auto fund = std::make_shared<LevelFund>();
    fund->mIndex_ = 3;
    fund->mType_ = 1;
    fund->mLevel_ = 4;
    fund->mGenCount_ = 80;
    row->GetComponent<LevelFundCell1>()->SetData(fund);
    game.Step();
    const auto claim = [&] { row->Find("BtnClaim")->GetComponent<Button>()->OnClick(); };

    claim();
    game.RunSeconds(1);
    CHECK(tips == std::vector{118});
    // The unbought fund is stopped on the device: the player gets tip 118 and no request goes out.
    CHECK(Count(PlaneTcp::GetGrowthFundReward) == 0);

    // This flag is the one change to the player's state between the two claims, so it is what
    // turns the tip into a request.
    Manager<PaymentHistory>().mBuyLevelFundTag3_ = true;
    PlaneTcp::RespGetGrowthFundReward granted;
    granted.mutable_rewarditems()->set_diamond(80);
    // The reply holds diamonds and gold, but the fund adds the 80 diamonds and leaves the gold as
    // it was.
    granted.mutable_rewarditems()->set_gold(1000);
    answer = [&](const auto& sent) { server->Reply(sent, granted); };
    const int gems = Running<Wallet>().DiamondCount();
    const int gold = Running<Wallet>().GoldCount();
    // The watch has to exist before the claim to catch the refresh, which must come once.
    RefreshWatch marked("RefreshLevelFundMark");
    claim();
    REQUIRE(game.RunUntil([&] { return fund->mGotTag_; }));
    game.Step();
    CHECK(row->Find("TextClaimed")->IsActiveSelf());
    CHECK(Running<Wallet>().DiamondCount() == gems + 80);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(marked.Texts().size() == 1);
}

#include "ui/widgets/cells/AchievementTaskCell.h"

TEST_CASE_FIXTURE(OnServer, "an honour-road award that the server grants after its row moved on is still claimed") {
    Running<PlayerProgress>().mAchieveStage_ = 3;
    // Both awards belong to stages below the player's 3, so the row can be claimed before and
    // after it moves on.
    const auto award = [](int stage, int index) {
        auto record = std::make_shared<StageAward>();
        record->mStage_ = stage;
        record->mRewardIndex_ = index;
        record->mAwardList_ = {{11, 4, 300}};
        return record;
    };
    const auto first = award(1, 4);
    const auto second = award(2, 5);
    const Handle<Node> node = game.Spawn(R"xml(
    <Node name="Road" size="600 190"><Canvas/><AchievementTaskCellNew/>
      <Node name="Text_RewardTips"><Text text="Reach {0}-{1}"/></Node><Node name="RewardList"><RowLayout/></Node>
      <Node name="Text_Claimed"/><Node name="Btn_Claim" size="100"><Image/><Button/></Node><Node name="Btn_Unclaimed"/>
      <Node name="Bg_Achievement_Claim"/><Node name="Bg_Achievement_Claimed"/>
    </Node>)xml");
    const auto cell = node->GetComponent<AchievementTaskCellNew>();
    cell->SetData(first);
    game.Step(2);
    REQUIRE(node->Find("Btn_Claim")->IsActiveSelf());

    PlaneTcp::RespDealChapterProgressNew granted;
    granted.mutable_rewarditems()->set_diamond(60);
    answer = [&](const auto& sent) { server->Reply(sent, granted); };
    const int gems = Running<Wallet>().DiamondCount();
    cell->Btn_Claim->OnClick();
    // The row changes right after the click, before a frame has run, so the reply arrives when the
    // cell already holds the second award. The claim has to remember its own record; marking the
    // cell's current one would take the second award without paying it.
    cell->SetData(second);
    REQUIRE(game.RunUntil([&] { return first->mGotTag_; }));
    game.Step();
    CHECK(Running<Wallet>().DiamondCount() == gems + 60);
    CHECK_FALSE(second->mGotTag_);
    // The row shows the second award, so the late grant must not switch it to claimed.
    CHECK(node->Find("Btn_Claim")->IsActiveSelf());
    CHECK_FALSE(node->Find("Text_Claimed")->IsActiveSelf());
}

namespace {

constexpr std::string_view kMainTaskCell = R"xml(
    <Node name="Task" size="600 190"><Canvas/><AchievementTaskCell/>
      <Node name="Text_LevelNum"><Text/></Node><Node name="Bg_Complete"/>
      <Node name="Text_RewardTips"><Text text="Reach {0}-{1}"/></Node><Node name="RewardList"><RowLayout/></Node>
      <Node name="Text_Claimed"/><Node name="Btn_Claim" size="100"><Image/><Button/></Node><Node name="Btn_Unclaimed"/>
      <Node name="Bg_Achievement_Claim"/><Node name="Bg_Achievement_Claimed"/>
    </Node>)xml";

/// Stage 1's second award, 300 gold by the table, in a main-task cell of a player at stage 3, who may claim it.
Handle<Node> StageOneAwardCell(NewPlayer& game, const std::shared_ptr<StageAward>& award) {
    Running<PlayerProgress>().mAchieveStage_ = 3;
    award->mStage_ = 1;
    award->mRewardIndex_ = 2;
    award->mAwardList_ = {{11, 4, 300}};
    const Handle<Node> node = game.Spawn(kMainTaskCell);
    node->GetComponent<AchievementTaskCell>()->SetData(award);
    // The cell gets two frames before the callers look at its buttons.
    game.Step(2);
    return node;
}

}  // namespace

TEST_CASE_FIXTURE(OnServer, "a main-task award claims through the server while there is one, and a refusal leaves it") {
    const auto award = std::make_shared<StageAward>();
    const Handle<Node> node = StageOneAwardCell(game, award);
    const auto cell = node->GetComponent<AchievementTaskCell>();
    REQUIRE(node->Find("Btn_Claim")->IsActiveSelf());
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();

    // Refused: nothing is granted on the device, and the award can still be claimed.
    answer = [&](const auto& sent) { server->Refuse(sent, 1005); };
    {
        const ExpectedError refused("error code:");
        cell->Btn_Claim->OnClick();
        // This cell sends DealChapterProgress, while the level box above sends
        // DealChapterProgressNew, so the count must use the right type.
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealChapterProgress) == 1; }));
        game.RunSeconds(0.5);
    }
    CHECK_FALSE(award->mGotTag_);
    CHECK(Running<Wallet>().GoldCount() == gold);

    // Granted: the device adds what the server paid, not its own table's figure.
    PlaneTcp::RespDealChapterProgress granted;
    // The reply pays 40 diamonds while the record says 300 gold: gems + 40 with unchanged gold can
    // come from the server alone.
    granted.mutable_rewarditems()->set_diamond(40);
    answer = [&](const auto& sent) { server->Reply(sent, granted); };
    cell->Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([&] { return award->mGotTag_; }));
    game.Step();
    CHECK(Running<Wallet>().DiamondCount() == gems + 40);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(node->Find("Text_Claimed")->IsActiveSelf());
}

TEST_CASE_FIXTURE(OnServer, "a main-task award claimed while the link is made anew waits for it and is paid once") {
    const auto award = std::make_shared<StageAward>();
    const Handle<Node> node = StageOneAwardCell(game, award);
    const auto cell = node->GetComponent<AchievementTaskCell>();
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    PlaneTcp::RespDealChapterProgress granted;
    granted.mutable_rewarditems()->set_diamond(40);
    // The handler is installed before the link goes down, so it is ready whenever the waiting
    // claim gets through.
    answer = [&](const auto& sent) { server->Reply(sent, granted); };

    server->Close();
    // The client learns of the closed link while the game runs. A click before that would test a
    // claim on a link still thought to be up.
    REQUIRE(game.RunUntil([&] { return !tcp->IsConnect(); }));
    cell->Btn_Claim->OnClick();
    game.Step();
    // Nothing is the device's own: a claim of all awards would be paid the same award again.
    CHECK_FALSE(award->mGotTag_);
    CHECK(Running<Wallet>().GoldCount() == gold);

    // There is no second click: the claim made while offline goes out by itself once the link is
    // back, and the longer limit leaves time for that.
    REQUIRE(game.RunUntil([&] { return award->mGotTag_; }, 10));
    game.Step();
    // One request and one payment show that the waiting claim was not sent again after the new
    // connection.
    CHECK(Count(PlaneTcp::DealChapterProgress) == 1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 40);
    CHECK(Running<Wallet>().GoldCount() == gold);
}
