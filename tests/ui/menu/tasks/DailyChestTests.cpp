/*
 * Tests the chests that open as the day's points grow, from placing a cell to the goods in the
 * wallet. Each test sets the points and the claimed list, spawns cells from rows, then clicks a
 * chest or calls GetRewards as a claim-all would. A click on a ready chest sends a request that
 * `answer` grants or refuses; the grant updates the claimed list, the row's goods and the pop-ups.
 * Timed events can replace the goods of the fourth chest with a ticket or dice, shown in a window
 * of their own. Game time has to run between steps, because pop-ups and gems arrive late.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/offers/ActivityCounts.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "support/net/ScriptedServer.h"
#include "ui/menu/tasks/Icon_ActivityChestSAComponent.h"
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/rewards/UI_GotItem_HaveDesc.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// In milliseconds, 3,600 seconds times 1,000, to match the time stamps it is added to.
constexpr int64_t kHour = 3'600'000;

int64_t Now() {
    return Calendar::GetTimeStamp(true);
}

/// Today's points, and a bar of chests to put them against.
struct DailyChests : TaskServer {
    // The rows below are chosen around these 40 points: a need of 60 is out of reach, 40 is just
    // reached, and 30 or 20 is passed. The claimed list is emptied so that a row's index can be
    // used afresh.
    DailyChests() {
        Manager<DailyActivity>().mDailyTaskActiveValue = 40;
        Manager<DailyActivity>().mDailyTaskRewardIndexes.clear();
    }

    // The last number of a reward is its count, so the default row holds twenty gems. The index is
    // what requests and the claimed list use, and it need not match the position given to Spawn.
    static std::shared_ptr<DailyExpAward> Row(int index, int need, std::vector<Reward> goods = {{11, 5, 20}}) {
        auto row = std::make_shared<DailyExpAward>();
        row->mIndex_ = index;
        row->mNeedExp_ = need;
        row->mAwardList_ = std::move(goods);
        return row;
    }

    // Position, not the row's index, tells a cell which place it has in the bar, and so whether an
    // event changes its goods. The step after InitWithData lets the cell settle before a test
    // reads it.
    template <class Cell>
    Handle<Cell> Spawn(std::string_view prefab, std::shared_ptr<DailyExpAward> row, int position) {
        const auto cell = Place<Cell>(prefab);
        cell->InitWithData(std::move(row), position);
        game.Step();
        return cell;
    }

    // Sets the reply for later claims; the numbers are captured by value because the handler runs
    // after this call has returned. With no gems the reward part of the reply is left unset, as
    // for a chest whose ticket replaces its goods.
    void Grant(int gems, int total) {
        answer = [this, gems, total](const auto& sent) {
            PlaneTcp::ReqDealDailyTaskProgress asked;
            asked.ParseFromString(sent.payload);
            // Kept so that a test can check which row the cell asked for.
            asked_.push_back(static_cast<int>(asked.progressindex()));
            PlaneTcp::RespDealDailyTaskProgress granted;
            if (gems > 0) granted.mutable_rewarditems()->set_diamond(gems);
            granted.set_totalexpcount(total);
            server->Reply(sent, granted);
        };
    }

    // The event began an hour ago and ends in an hour, so it is running for the whole of a test.
    void RunEpicLotto() {
        auto lotto = std::make_shared<EpicLotto>();
        lotto->set_starttime(Now() - kHour);
        lotto->set_endtime(Now() + kHour);
        Running<TimedOffers>().mEpicLotto = lotto;
    }
    static std::shared_ptr<DiceConfigData> Dice(int64_t start, int64_t end) {
        auto dice = std::make_shared<DiceConfigData>();
        dice->set_diceactivitystarttime(start);
        dice->set_diceactivityendtime(end);
        return dice;
    }

    std::vector<int> asked_;
};

// Stops the test if the window or its data is missing, before either is read through.
ItemType TypeOf(const Handle<UI_GotItem_HaveDesc>& window) {
    REQUIRE(window);
    REQUIRE(window->mData);
    return window->mData->mItemType_;
}

}  // namespace

TEST_CASE_FIXTURE(DailyChests, "a chest short of its points only asks for its preview, claimed or not") {
    const RefreshWatch preview("ExpRewards_Info_Pop");
    Manager<DailyActivity>().mDailyTaskRewardIndexes = {7};
    // Row 7 is in the claimed list and row 8 is not; the positions 1 and 2 play no part in that.
    const auto claimed = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(7, 60), 1);
    const auto open = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(8, 60), 2);
    CHECK(claimed->IsGot());
    CHECK_FALSE(open->ReadyToGet());
    claimed->BtnBox->OnClick();
    open->BtnBox->OnClick();
    game.RunSeconds(0.5);
    // Each preview carries the row's index, in the order of the clicks. The claimed chest previews
    // too, since its 60 points are not reached.
    CHECK(preview.Texts() == std::vector<std::string>{"7", "8"});
    CHECK(Count(PlaneTcp::DealDailyTaskProgress) == 0);
    CHECK_FALSE(open->Img_Glow->GetNode().IsActive());
    CHECK_FALSE(open->Mark_Hint_Claim_TotalReward->IsActive());
    CHECK(claimed->Icon_Got->GetNode().IsActive());
    CHECK(claimed->Text_NewActivity_Chest->GetText() == "60");
}

TEST_CASE_FIXTURE(DailyChests, "a ready chest claims on the server, and a refusal leaves it claimable") {
    // The need equals the 40 points, so this also pins that a chest is ready at its threshold and
    // not one point later. Index 2 and position 1 differ on purpose: the request has to carry the
    // 2.
    const auto chest = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(2, 40), 1);
    CHECK(chest->ReadyToGet());
    CHECK(chest->Img_Glow->GetNode().IsActive());
    CHECK(chest->Mark_Hint_Claim_TotalReward->IsActive());
    {
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        chest->BtnBox->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealDailyTaskProgress) == 1; }));
        // The extra second gives a wrongly booked claim or a late pop-up time to show itself.
        game.RunSeconds(1);
        CHECK(chest->ReadyToGet());
        CHECK(Manager<DailyActivity>().mDailyTaskRewardIndexes.empty());
        CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    }

    // The watches start after the refused claim, so they count what the granted one sends.
    const RefreshWatch total("CheckDailyExp_Net");
    const RefreshWatch hide("ExpRewards_Info_Hide");
    const int gems = Running<Wallet>().DiamondCount();
    // The 35 gems differ from the row's 20, so the wallet shows which of the two was paid. The 55
    // comes back as the text of the refresh with the new total.
    Grant(35, 55);
    chest->BtnBox->OnClick();
    REQUIRE(game.RunUntil([&] { return chest->IsGot(); }));
    CHECK(asked_ == std::vector{2});
    CHECK(total.Texts() == std::vector<std::string>{"55"});
    CHECK(hide.Texts().size() == 1);
    CHECK(Manager<DailyActivity>().mDailyTaskRewardIndexes == std::vector{2});
    // What the server granted replaces the table's goods, and shows 0.3 s later.
    REQUIRE(chest->GetData()->mAwardList_.size() == 1);
    CHECK(chest->GetData()->mAwardList_[0].count == 35);
    CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(0.4);
    CHECK(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 35);
    CHECK(chest->Icon_Got->GetNode().IsActive());
    CHECK_FALSE(chest->Img_Glow->GetNode().IsActive());

    // A claim-all afterwards adds the index once.
    CHECK(chest->GetRewards(false).size() == 1);
    // The server's claim had already listed index 2; a second entry would count the chest twice.
    CHECK(Manager<DailyActivity>().mDailyTaskRewardIndexes == std::vector{2});
}

TEST_CASE_FIXTURE(DailyChests,
                  "the fourth chest gives the epic ticket after the pop-up of its claim, later in a claim-all") {
    RunEpicLotto();
    // True stands for a claim of one chest and false for its part in a claim-all, where the ticket
    // is due later. The waits below, 0.35 and 0.45 seconds, follow that difference.
    for (const bool single : {true, false}) {
        CAPTURE(single);
        Manager<DailyActivity>().mDailyTaskRewardIndexes.clear();
        const auto fourth = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(3, 30), 3);
        const auto other = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(1, 20), 1);
        // The other chest's goods are shown first, so that a pop-up is already open when the
        // ticket falls due.
        const Handle<UI_WindowBase> popup = Manager<CollectPopUps>().ShowGotItemPop(other->GetRewards(false));
        // The ticket has its own window and is not returned, so a claim-all would not list it
        // among the merged goods.
        CHECK(fourth->GetRewards(single).empty());
        game.RunSeconds(single ? 0.35 : 0.45);
        // The wait is over but the ticket is still held back, because the pop-up stands open.
        // Closing it lets the ticket through within 0.2 seconds.
        CHECK_FALSE(UI_Manager::Find<UI_GotItem_HaveDesc>());
        REQUIRE(popup);
        UI_Manager::GetInstance()->RemoveWindowByObj(popup->GetNode(), true);
        game.RunSeconds(0.2);
        const auto ticket = UI_Manager::Find<UI_GotItem_HaveDesc>();
        CHECK(TypeOf(ticket) == ItemType::eLottoTicket);
        CHECK(ticket->mData->mCount_ == 1);
        // Closed by hand, or the next pass would find this window and take it for its own.
        UI_Manager::GetInstance()->RemoveWindowByObj(ticket->GetNode(), true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE_FIXTURE(DailyChests,
                  "a chest whose cell goes before the server answers is still claimed, with its goods or the ticket") {
    RunEpicLotto();
    for (const int position : {1, DailyActivityChest::kEventChest}) {
        CAPTURE(position);
        const bool event = position == DailyActivityChest::kEventChest;
        Manager<DailyActivity>().mDailyTaskRewardIndexes.clear();
        const int gems = Running<Wallet>().DiamondCount();
        const auto chest =
            Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(position, 30), position);
        // The event chest's ticket takes the place of its goods: the server lists none beside it.
        Grant(event ? 0 : 35, 55);
        // The cell is destroyed right after the click, before the reply comes. The claim therefore
        // cannot rest on the cell being alive when it is answered.
        chest->BtnBox->OnClick();
        chest->GetNode().Parent()->Destroy();
        game.Step();
        REQUIRE_FALSE(chest);
        REQUIRE(game.RunUntil([] { return !Manager<DailyActivity>().mDailyTaskRewardIndexes.empty(); }));
        // The booking has to happen without the cell, and for the row that was asked, once.
        CHECK(Manager<DailyActivity>().mDailyTaskRewardIndexes == std::vector{position});
        game.RunSeconds(0.5);
        if (event) {
            // An event chest without goods must not open an empty pop-up beside its ticket.
            CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
            const auto ticket = UI_Manager::Find<UI_GotItem_HaveDesc>();
            CHECK(TypeOf(ticket) == ItemType::eLottoTicket);
            UI_Manager::GetInstance()->RemoveWindowByObj(ticket->GetNode(), true);
        } else {
            const auto popup = UI_Manager::Find<UI_GotItem>();
            REQUIRE(popup);
            game.RunSeconds(1);
            CHECK(Running<Wallet>().DiamondCount() == gems + 35);
            UI_Manager::GetInstance()->RemoveWindowByObj(popup->GetNode(), true);
        }
        game.RunSeconds(0.2);
    }
}

TEST_CASE_FIXTURE(DailyChests, "with both events the new chest previews two dice and grants the ticket") {
    RunEpicLotto();
    // The dice have 30 hours left, so nothing but the ticket can keep them from being granted.
    Running<TimedOffers>().mDiceConfigData_ = Dice(Now() - kHour, Now() + 30 * kHour);
    const auto fourth = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(3, 30), 3);
    // Inactive nodes are searched too, so the check reads the cell's data whether or not the item
    // is on show.
    const auto preview = fourth->RewardPos_1->GetComponentInChildren<ItemNormal>(Search::eIncludeInactive);
    REQUIRE(preview);
    CHECK(preview->GetItemData()->mItemType_ == ItemType::eDice);
    CHECK(preview->GetItemData()->mCount_ == 2);
    // The preview shows dice, yet the claim gives the ticket: with both events running, preview
    // and grant choose differently.
    CHECK(fourth->GetRewards(true).empty());
    game.RunSeconds(0.5);
    CHECK(TypeOf(UI_Manager::Find<UI_GotItem_HaveDesc>()) == ItemType::eLottoTicket);
}

TEST_CASE_FIXTURE(DailyChests, "the dice go to the fourth chest of the new bar, but not in the board's last day") {
    const int before = Manager<ActivityCounts>().mTrackDiceGetDay_New;
    Manager<PersonFields>().mIsNewUser7Day = true;
    // With 30 hours left, more than a day, the dice still replace the goods. The second half of
    // the test leaves 20 hours, less than a day, and the chest falls back to its own gems.
    Running<TimedOffers>().mNewUserDiceConfigData_ = Dice(Now() - kHour, Now() + 30 * kHour);
    const auto fourth = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(3, 30), 3);
    CHECK(fourth->GetRewards(true).empty());
    game.RunSeconds(0.5);
    const auto dice = UI_Manager::Find<UI_GotItem_HaveDesc>();
    CHECK(TypeOf(dice) == ItemType::eNewUserDice);
    CHECK(dice->mData->mCount_ == 2);
    CHECK(Manager<ActivityCounts>().mTrackDiceGetDay_New == before + 1);
    // The event carries the count after this grant, so the counter has to be raised before it is
    // tracked.
    CHECK(Tracked("Newflight_activity") == std::vector<std::string>{Format("text,Flight_Task,value,{0}", before + 1)});
    UI_Manager::GetInstance()->RemoveWindowByObj(dice->GetNode(), true);
    game.RunSeconds(0.2);

    Running<TimedOffers>().mNewUserDiceConfigData_ = Dice(Now() - kHour, Now() + 20 * kHour);
    // Row 3 was claimed above; it is taken off the list so that the late chest starts unclaimed.
    Manager<DailyActivity>().mDailyTaskRewardIndexes.clear();
    const auto late = Spawn<Icon_NewActivity_ChestSAComponent>("GPO_Icon_NewActivity_Chest", Row(3, 30), 3);
    CHECK(late->RewardPos_1->GetComponentInChildren<ItemNormal>(Search::eIncludeInactive)->GetItemData()->mItemType_ ==
          ItemType::eDiamond);
    // Without an event the chest returns its own goods, where the dice chest returned none.
    CHECK(late->GetRewards(false).size() == 1);
}

TEST_CASE_FIXTURE(DailyChests, "the older chest stays shut, springs open when reached, and stays open once claimed") {
    Manager<DailyActivity>().mDailyTaskActiveValue = 10;
    const auto chest = Spawn<Icon_ActivityChestSAComponent>("GPO_Icon_ActivityChest", Row(4, 40), 4);
    const auto figure = chest->GetNode().FindDescendant("Chest_Figure")->GetComponent<SkeletonGraphic>();
    CHECK(figure->Skin() == "golden");
    CHECK(chest->AnimationState() == Icon_ActivityChestSAComponent::eLocked);
    // The clips run in order: bx1 while shut, bx2 as it springs open, bx3 while it waits open, and
    // bx5 once claimed.
    CHECK(figure->CurrentClip() == "bx1");

    Manager<DailyActivity>().mDailyTaskActiveValue = 40;
    // The points are written without telling the cell, so the test asks for the refresh itself.
    // Passing true comes with the opening clip, which gives way to bx3 within a second.
    chest->RefreshExpStatus(true);
    CHECK(figure->CurrentClip() == "bx2");
    game.RunSeconds(1);
    CHECK(figure->CurrentClip() == "bx3");

    const RefreshWatch tips("Page_Play_CheckTaskTips");
    chest->GetRewards(false);
    chest->RefreshExpStatus(false);
    CHECK(figure->CurrentClip() == "bx5");
    CHECK(tips.Texts().size() == 1);
    // Claimed outranks the points: even at 0 of 40 the chest must not fall back to its shut clip.
    Manager<DailyActivity>().mDailyTaskActiveValue = 0;
    chest->RefreshExpStatus(false);
    CHECK(figure->CurrentClip() == "bx5");
}
