/*
 * Claims the daily supply by ticket and by video against a scripted server, and checks the page,
 * the allowances and the day's task afterwards. Open makes the supply claimable and brings up the
 * page, and Grant prepares the server's answer; both come before the click or advert event that
 * sends the claim. The answer arrives over later frames, so tests run the game until the next
 * claim time is stored. That time, kept in DailyAllowances and not in the page, decides whether
 * the supply shows as claimed.
 */
#include <doctest/doctest.h>

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/stage/StageOpening.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/TaskBook.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/activities/DailyGift_ExSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

constexpr int kDailyGiftTab = 2;
// An hour in milliseconds, 60 * 60 * 1000, to match the timestamps that the claims use.
constexpr int64_t kHour = 3'600'000;

struct DailyGift : TaskServer {
    void Open() {
        // The tag and the time are set before the hub opens, so that the page starts with them. A
        // next time of 0 makes the supply claimable now, and as each Open sets it again, a test
        // can open the page a second time after a claim.
        Manager<RemoteSettings>().mRemoteShowDailySupplyTag_ = true;
        Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp = 0;
        hub = UI_Exciting_Activities::OpenAt(kDailyGiftTab, false);
        REQUIRE(hub);
        game.RunSeconds(1);
        page = hub->GetNode().FindDescendant("DailyGift_Ex")->GetComponent<DailyGift_ExSAComponent>();
        REQUIRE(page);
        REQUIRE(page->GetNode().IsActive());
    }
    // Mode 1 is a claim paid with a ticket and mode 0 one earned by a video. The mode is checked
    // when the request arrives, so a claim sent the wrong way fails there.
    void Grant(uint32_t expectedMode, int64_t next, bool ticket) {
        // The values are captured by copy, because the answer runs after Grant has returned.
        answer = [this, expectedMode, next, ticket](const auto& sent) {
            PlaneTcp::ReqGetDailySupplyReward asked;
            asked.ParseFromString(sent.payload);
            CHECK(asked.modeindex() == expectedMode);
            PlaneTcp::RespGetDailySupplyReward granted;
            granted.mutable_reward()->set_diamond(DailyGift_ExSAComponent::kSupplyGems);
            granted.set_newnexttime(next);
            if (ticket) {
                // The ticket's cost comes back in the answer as a reduction. Its item id is 11 *
                // 10000 plus the number of the item type.
                GoodsItem& spent = *granted.mutable_reduce()->add_goods();
                spent.set_itemid(11 * 10000 + static_cast<int>(ItemType::eMovieTicket));
                spent.set_count(1);
            }
            server->Reply(sent, granted);
        };
    }

    Handle<UI_Exciting_Activities> hub;
    Handle<DailyGift_ExSAComponent> page;
};

}  // namespace

TEST_CASE_FIXTURE(DailyGift, "a held ticket pays for the supply at once, which then waits for the server's next time") {
    NewPlayer::Give(ItemType::eMovieTicket, 1);
    Open();
    CHECK(page->Icon_VideoTicketNew->IsActive());
    CHECK(page->Text_VideoTicket_Num->GetText() == "1");
    CHECK(page->Btn_VideoBuy->GetNode().IsActive());
    CHECK(page->Mark_Hint_Daily->IsActive());
    // The picture is saved only when there is a gallery folder; the checks go on either way.
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "DailyGift_Ex.png");
    const std::vector<std::string> faults = WindowFaults(page->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));

    // Created before the click, so that it hears the one refresh that the claim sends to the tab.
    const RefreshWatch tab("CheckDailyGift_Refresh");
    const int gems = Running<Wallet>().DiamondCount();
    const int64_t next = Calendar::GetTimeStamp(true) + 3 * kHour;
    Grant(1, next, true);
    page->Btn_VideoBuy->OnClick();
    REQUIRE(game.RunUntil([&] { return Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp == next; }));
    CHECK(NewPlayer::CountOf(ItemType::eMovieTicket) == 0);
    CHECK(page->Bg_BoughtMask_Video->IsActive());
    CHECK_FALSE(page->Btn_VideoBuy->GetNode().IsActive());
    CHECK(tab.Texts().size() == 1);
    CHECK(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() == gems + DailyGift_ExSAComponent::kSupplyGems);
    // The count-down names the time left; this scripted server sends no time, which reads as 99 hours.
    CHECK(page->Text_Claimed_re_1->GetNode().IsActive());
    const std::string left = page->Text_Claimed_re_1->GetText();
    CHECK(left == (Manager<Calendar>().NetTimeValid() ? left : std::string("Next in 99:00:00")));
    CHECK(left.rfind("Next in ", 0) == 0);
}

TEST_CASE_FIXTURE(DailyGift, "a video watched to its end claims the supply, and a refusal changes nothing") {
    Open();
    CHECK(page->Icon_Video->IsActive());
    {
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        page->OnAdEvent(KeloSdk::AdEventType::RewardAdShowFinished);
        // A count of 1 shows that the request went out. The second after it gives the refusal time
        // to come back, so that the checks below do not pass merely because nothing has arrived.
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::GetDailySupplyReward) == 1; }));
        game.RunSeconds(1);
        CHECK(Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp == 0);
        CHECK(page->Btn_VideoBuy->IsInteractable());
    }
    // Replaces the refusing answer, so the same video event now succeeds. This also shows that a
    // refusal does not block another try.
    Grant(0, Calendar::GetTimeStamp(true) + kHour, false);
    page->OnAdEvent(KeloSdk::AdEventType::RewardAdShowFinished);
    REQUIRE(game.RunUntil([&] { return Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp != 0; }));
    CHECK(page->Bg_BoughtMask_Video->IsActive());
}

TEST_CASE_FIXTURE(DailyGift, "a supply that the server grants after the page has gone is still marked claimed") {
    for (const bool ticket : {false, true}) {
        CAPTURE(ticket);
        if (ticket) NewPlayer::Give(ItemType::eMovieTicket, 1);
        Open();
        // Cleared on each pass, or the flag left by the video claim would already satisfy the
        // ticket's.
        Manager<StageOpening>().mIsGetDailyAdReward = false;
        const RefreshWatch tab("CheckDailyGift_Refresh");
        // The video pass expects a time 1 hour ahead and the ticket pass 2 hours, so one cannot be
        // met by the other's value.
        const int64_t next = Calendar::GetTimeStamp(true) + (ticket ? 2 : 1) * kHour;
        Grant(ticket ? 1 : 0, next, ticket);
        ticket ? page->Btn_VideoBuy->OnClick() : page->OnAdEvent(KeloSdk::AdEventType::RewardAdShowFinished);
        // The window goes straight after the claim is sent, with no frame in between, so the
        // answer finds no page. The stored time, the flag, the refresh and the reward window must
        // therefore not depend on it.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&hub->GetNode()), true);
        REQUIRE(game.RunUntil([&] { return Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp == next; }));
        CHECK(Manager<StageOpening>().mIsGetDailyAdReward);
        CHECK(tab.Texts().size() == 1);
        REQUIRE(UI_Manager::Find<UI_GotItem>());
        // Taken away so that the next pass finds its own reward window and not this one.
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
        game.RunSeconds(0.5);
    }
}

// A ticket stands in for an advert, and the server counts it for the day's task as it takes it.
TEST_CASE_FIXTURE(DailyGift, "a ticket for the supply counts once for the day's task, with the server or without it") {
    // doctest runs the whole case again for each subcase, so this starts as true both times and
    // the second run turns it off.
    bool server = true;
    SUBCASE("with the server") {}
    SUBCASE("without it") {
        server = false;
    }
    *SessionFlags::IsUseTcp = server;
    NewPlayer::Give(ItemType::eMovieTicket, 1);
    Open();
    auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(DailyTaskType::eWatchAD);
    REQUIRE(task);
    // Far from its goal, where the count stops, so that a ticket counted twice shows.
    (*task)->mGoalCount_ = 100;
    const int watched = (*task)->mAchiveCount_;
    // Without the server there is no request to answer; the ticket must be taken and the task
    // counted all the same.
    if (server) Grant(1, Calendar::GetTimeStamp(true) + 3 * kHour, true);
    page->Btn_VideoBuy->OnClick();
    game.RunSeconds(1);
    CHECK(NewPlayer::CountOf(ItemType::eMovieTicket) == 0);
    CHECK((*task)->mAchiveCount_ == watched + 1);
}

TEST_CASE_FIXTURE(DailyGift, "a medal bought while the page is open shows the supply's state again") {
    NewPlayer::Give(ItemType::eMovieTicket, 1);
    Open();
    Grant(1, Calendar::GetTimeStamp(true) + 3 * kHour, true);
    page->Btn_VideoBuy->OnClick();
    REQUIRE(game.RunUntil([&] { return page->Bg_BoughtMask_Video->IsActive(); }));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    game.RunSeconds(0.5);

    // The supply comes free again; the page hears of it with the next medal's purchase.
    Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp = 0;
    // A refresh handler that fails leaves this line in the log, so an empty watch shows that the
    // page took the payload.
    const LogWatch failures("InvokeRefreshEvent error");
    const int medal = Running<ChargePoints>().GetPayIdFromChargeInfoByType(ChargeType::eMedalGoldNew);
    REQUIRE(medal != 0);
    // The payload is the medal's pay id written as text. The page answers by reading the next
    // claim time again, finds 0, and swaps the mask for the button.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(medal));
    CHECK(failures.Lines().empty());
    CHECK_FALSE(page->Bg_BoughtMask_Video->IsActive());
    CHECK(page->Btn_VideoBuy->GetNode().IsActive());
}
