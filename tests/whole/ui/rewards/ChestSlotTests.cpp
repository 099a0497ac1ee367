#include <doctest/doctest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/rewards/TimeLimitBox.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"
#include "ui/rewards/TimedChestSlots.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/rewards/UI_UnlockChest.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

using enum TimeLimitBoxState;

namespace {

constexpr int kSupplyBox = 0;
constexpr int kNotEnoughGemsTip = 7;

/// The play page of a player whose boxes the game's own server has booked, as a settled battle books them.
struct ChestSlotPage : PlayPageFixture {
    /// A box in the slot, locked, or waiting since `started` (Unix s). The next login brings it to the page.
    static void Book(int slot, int kind, int wait, std::optional<int64_t> started = {}) {
        InHangar::OnServer([&](backend::Ledger& ledger) {
            ledger.SetCounter(fmt::format("timedBox.{}.kind", slot), kind + 1);
            ledger.SetCounter(fmt::format("timedBox.{}.cost", slot), wait);
            ledger.SetCounter(fmt::format("timedBox.{}.state", slot), started ? 1 : 0);
            ledger.SetCounter(fmt::format("timedBox.{}.start", slot), started.value_or(0));
            ledger.SetCounter(fmt::format("timedBox.{}.queued", slot), 0);
        });
    }
    /// The device's slots, of the running game that the last login started.
    static TimedChests::BoxMap& Slots() { return Running<TimedChests>().mTimeLimitBoxDic_; }
    static int64_t ServerSeconds() { return Engine::Current().Options().clock->UtcMillis() / 1000; }
    /// Gems, here and on the server.
    static void SetGems(int gems) {
        InHangar::OnServer([gems](backend::Ledger& ledger) {
            const int64_t held = ledger.Balance(backend::Holding::eDiamond);
            if (held < gems) ledger.Grant(backend::Holding::eDiamond, 0, gems - held);
            if (held > gems) ledger.Spend(backend::Holding::eDiamond, 0, held - gems);
        });
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, gems - Running<Wallet>().DiamondCount(), false);
    }
    static int64_t StaminaOnServer() {
        int64_t stamina = 0;
        InHangar::OnServer([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
        return stamina;
    }
    void LogInAgain() {
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        REQUIRE(
            game.RunUntil([] { return UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0; }, 20));
        game.RunSeconds(1);
    }
    /// Every box slot taken, the play page open at the next login, and its start button tapped, which brings the
    /// full slots' notice before anything is sent: its button, `button`, is on show.
    void StartWithEverySlotTaken(std::string_view button) {
        for (int slot = 0; slot < 4; ++slot) Book(slot, kSupplyBox, 3600);
        LogInAgain();
        OpenPage(true);
        game.Tap("Btn_StartGame");
        game.WaitFor("UI_Tips_ChestSlotFilled/" + std::string(button));
    }
};

/// The box window's last two taps: the currency comes on show, then the got-items window, which is closed.
void TapBoxToItsEnd(Journey& game) {
    game.Tap("UI_OpenTimeLimitBox/Panel");
    game.RunSeconds(1.5);
    REQUIRE(UI_Manager::Find<UI_OpenTimeLimitBox>()->ShowsCurrency());
    game.Tap("UI_OpenTimeLimitBox/Panel");
    game.WaitFor(UI_GotItem::NAME);
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
}

/// The box window of the slot, as a tap on the slot opens it.
Handle<UI_UnlockChest> TapSlot(Journey& game, int slot) {
    game.Tap("Slot" + std::to_string(slot));
    game.WaitFor(UI_UnlockChest::NAME);
    game.RunSeconds(0.5);
    return UI_Manager::Find<UI_UnlockChest>();
}

}  // namespace

TEST_CASE("a box's price is its gems for each started ten minutes, and its wait is told in one unit") {
    NewPlayer game;
    TimeLimitBox box;
    box.Init(kSupplyBox);
    for (const auto& [seconds, times] : std::vector<std::pair<int, int>>{{1500, 3}, {600, 1}, {601, 2}, {1, 1}}) {
        CAPTURE(seconds);
        CHECK(chest_slots::GemPrice(box, seconds) == times * box.mCostDiamond_);
    }
    for (const auto& [seconds, unit, value] :
         std::vector<std::tuple<int, int, int>>{{7200, 0, 2}, {5400, 1, 90}, {45, 2, 45}, {300, 1, 5}, {3600, 0, 1}}) {
        CAPTURE(seconds);
        CHECK(chest_slots::CostTimeOf(seconds).unit == unit);
        CHECK(chest_slots::CostTimeOf(seconds).value == value);
    }
    // Base 300 and 40 a rank, 10 either way a rank: at rank index 9, 600 to 800.
    Running<PlayerProgress>().mRankLevel_ = 9;
    CHECK(chest_slots::RewardRange(box) == std::pair{600, 800});
}

TEST_CASE("a paid-off queued box stays ready, and the running one goes on") {
    NewPlayer game;
    TimedChests& chests = Running<TimedChests>();
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    for (int i = 0; i < 3; ++i) chests.AddTimeLimitBoxToStorage(kSupplyBox);
    Running<SeasonPass>().mHasPassToken_ = true;
    chests.UnlockTimeLimitBox(0);
    chests.QueueTimeLimitBox(1);
    chests.TimeLimitBoxTimingOver(1);
    CHECK(chests.mTimeLimitBoxDic_.at(0)->mState_ == eTiming);
    CHECK_FALSE(chests.mTimeLimitBoxDic_.at(1)->mQueueTag_);
    game.Clock().Advance(std::chrono::hours(2));
    chests.TimeLimitBoxTimingOver(0);
    CHECK(chests.mTimeLimitBoxDic_.at(1)->mState_ == eReadyOpen);
    CHECK(chests.mTimeLimitBoxDic_.at(2)->mState_ == eLocked);
}

TEST_CASE_FIXTURE(ChestSlotPage, "the play page's box slots unlock, pay off and queue their boxes on the server") {
    std::vector<int> tips;
    const auto watchTips = [&] { Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); }); };
    // The first box ever waits 5 seconds.
    Book(0, kSupplyBox, 5);
    LogInAgain();
    watchTips();
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = false;
    OpenPage(true);
    Screenshot().Keep("ChestSlots");

    // Its first unlock ends the hint.
    const auto first = TapSlot(game, 0);
    REQUIRE(first);
    CHECK(first->Chest_Unlock->IsActiveSelf());
    game.Tap("Chest_Unlock/Btn_Unlock");
    game.WaitUntilGone(UI_UnlockChest::NAME);
    CHECK(Manager<TutorialFlags>().mTimeLimitBoxTipsTag_);
    CHECK(Slots().at(0)->mState_ == eTiming);
    game.RunSeconds(7);
    CHECK(Slots().at(0)->mState_ == eReadyOpen);

    // A supply box with 25 minutes left asks 3 times its 15 gems, here and on the server.
    Book(1, kSupplyBox, 3600, ServerSeconds() - int64_t{35} * 60);
    LogInAgain();
    watchTips();
    OpenPage(true);
    TimeLimitBox& second = *Slots().at(1);
    CHECK(second.mState_ == eTiming);
    const auto now = TapSlot(game, 1);
    REQUIRE(now->Chest_UnlockNow->IsActiveSelf());
    const auto panel = now->Chest_UnlockNow->GetComponent<Chest_UnlockNowSAComponent>();
    CHECK(panel->mOpenCost == 45);
    Screenshot().Keep("UI_UnlockChest_Now");
    // Too few gems: the tip, and nothing else.
    SetGems(44);
    game.Tap("Chest_UnlockNow/Btn_UnlockNow");
    game.Step(2);
    CHECK(tips == std::vector<int>{kNotEnoughGemsTip});
    CHECK(second.mState_ == eTiming);
    // The tip offers the gem shop.
    CHECK(UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem", true));
    game.RunSeconds(0.5);
    SetGems(45);
    game.Tap("Chest_UnlockNow/Btn_UnlockNow");
    game.WaitUntilGone(UI_UnlockChest::NAME);
    CHECK(second.mState_ == eReadyOpen);
    CHECK(Running<Wallet>().DiamondCount() == 0);

    // With the pass, a box queued behind an unlocking one starts when that one is paid off.
    Book(2, kSupplyBox, 3600);
    Book(3, kSupplyBox, 3600);
    InHangar::OnServer([](backend::Ledger& ledger) {
        const backend::PassSeason season = backend::PassSeason::At(Tables(), ServerSeconds() * 1000);
        backend::SetPassClaims(ledger, season, {.hasToken = true});
    });
    LogInAgain();
    watchTips();
    Running<SeasonPass>().mHasPassToken_ = true;
    OpenPage(true);
    // A pass owner who never unlocked from the plain panel: the pass's panel ends the first-unlock hint too.
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = false;
    const RefreshWatch hintGone("ChestBox_RemoveClickTips");
    const auto token = TapSlot(game, 2);
    REQUIRE(token->Chest_UnlockToken->IsActiveSelf());
    CHECK(
        token->Chest_UnlockToken->FindDescendant("Text_TMP_UnlcokTime_H")->GetComponent<Text>()->GetText().find('1') !=
        std::string::npos);
    game.Tap("Chest_UnlockToken/Btn_Unlock");
    game.WaitUntilGone(UI_UnlockChest::NAME);
    CHECK(Manager<TutorialFlags>().mTimeLimitBoxTipsTag_);
    CHECK(hintGone.Texts().size() == 1);
    CHECK(Slots().at(2)->mState_ == eTiming);
    game.RunSeconds(1.5);
    const auto queue = TapSlot(game, 3);
    REQUIRE(queue->Chest_Queue->IsActiveSelf());
    CHECK(queue->Chest_Queue->FindDescendant("TokenHolder")->IsActiveSelf());
    game.Tap("Btn_Queue");
    REQUIRE(game.RunUntil([&] { return Slots().at(3)->mQueueTag_; }, 5));
    game.Step(2);
    CHECK(queue->Chest_Queue->FindDescendant("TokenHolder_Queued")->IsActiveSelf());
    Screenshot().Keep("UI_UnlockChest_Queue");
    queue->Panel->OnClick();
    game.WaitUntilGone(UI_UnlockChest::NAME);
    SetGems(1000);
    TapSlot(game, 2);
    game.Tap("Chest_UnlockNow/Btn_UnlockNow");
    game.WaitUntilGone(UI_UnlockChest::NAME);
    CHECK(Slots().at(2)->mState_ == eReadyOpen);
    CHECK(Slots().at(3)->mState_ == eTiming);
    CHECK(Running<Wallet>().DiamondCount() == 1000 - 6 * 15);

    // A ready box opens with one tap, leaves its slot, and grants what the server drew.
    game.RunSeconds(1);
    game.Tap("Slot0");
    game.WaitFor("UI_OpenTimeLimitBox");
    CHECK_FALSE(Slots().contains(0));
    const auto opening = UI_Manager::Find<UI_OpenTimeLimitBox>();
    REQUIRE(opening);
    game.RunSeconds(3.5);
    // The tap's hint is written where it reads on the dim alone, not over the page's start button behind it.
    const auto hintClearOfStart = [](std::string_view hint) {
        const std::optional<Rect> letters = LettersOnScreen(*Journey::FindAll(hint).front());
        REQUIRE(letters);
        const Rect start = UiRect::Of(*Journey::FindAll("Start/Btn_StartGame").front()).ScreenRect();
        CHECK_MESSAGE(letters->y >= start.y + start.height, hint);
    };
    hintClearOfStart("UI_OpenTimeLimitBox/Panel/Text_TMP_ClickTips/Label");
    game.Tap("UI_OpenTimeLimitBox/Panel");
    game.RunSeconds(1.5);
    REQUIRE(opening->ShowsCurrency());
    hintClearOfStart("UI_OpenTimeLimitBox/Panel/Text_TMP_CloseTips/Label");
    game.Tap("UI_OpenTimeLimitBox/Panel");
    game.WaitFor(UI_GotItem::NAME);
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    CHECK(InHangar::LedgerDifferences().empty());

    // The next login keeps it all.
    LogInAgain();
    CHECK_FALSE(Slots().contains(0));
    CHECK(Slots().at(1)->mState_ == eReadyOpen);
    CHECK(Slots().at(2)->mState_ == eReadyOpen);
    CHECK(Slots().at(3)->mState_ == eTiming);
    CHECK(Running<Wallet>().DiamondCount() == 1000 - 6 * 15);
}

TEST_CASE_FIXTURE(ChestSlotPage, "a pass owner's box tells its wait in the unit that fits it, as its slot does") {
    const std::vector<std::pair<int, std::string>> waits{
        {5, "Unlocks in 5 s"}, {5400, "Unlocks in 90 min"}, {7200, "Unlocks in 2 h"}};
    for (size_t slot = 0; slot < waits.size(); ++slot) Book(static_cast<int>(slot), kSupplyBox, waits[slot].first);
    InHangar::OnServer([](backend::Ledger& ledger) {
        const backend::PassSeason season = backend::PassSeason::At(Tables(), ServerSeconds() * 1000);
        backend::SetPassClaims(ledger, season, {.hasToken = true});
    });
    LogInAgain();
    Running<SeasonPass>().mHasPassToken_ = true;
    OpenPage(true);
    for (size_t slot = 0; slot < waits.size(); ++slot) {
        CAPTURE(waits[slot].first);
        const auto window = TapSlot(game, static_cast<int>(slot));
        REQUIRE(window->Chest_UnlockToken->IsActiveSelf());
        std::vector<std::string> shown;
        for (const Handle<Text>& text : window->Chest_UnlockToken->GetComponentsInChildren<Text>())
            if (text->GetText().starts_with("Unlocks in")) shown.push_back(text->GetText());
        REQUIRE(shown.size() == 1);
        CHECK(shown.front() == waits[slot].second);
        window->Panel->OnClick();
        game.WaitUntilGone(UI_UnlockChest::NAME);
    }
}

TEST_CASE_FIXTURE(ChestSlotPage,
                  "with every box slot taken, the notice's button starts the battle once, however often "
                  "it is tapped on its way out") {
    StartWithEverySlotTaken("Btn_Ok");
    const int stamina = Running<Wallet>().mStamina_;
    game.RunSeconds(1);
    game.Tap("UI_Tips_ChestSlotFilled/Btn_Ok");
    // A second tap while the notice slides out.
    game.Tap("UI_Tips_ChestSlotFilled/Btn_Ok");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
    CHECK(InHangar::LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(ChestSlotPage,
                  "with every box slot taken, the notice closed takes no stamina on either side, and the next tap "
                  "starts the battle") {
    StartWithEverySlotTaken("Btn_Close");
    // The notice comes before the entry: nothing is taken yet on either side.
    const int stamina = Running<Wallet>().mStamina_;
    const int64_t onServer = StaminaOnServer();
    game.RunSeconds(1);
    game.Tap("UI_Tips_ChestSlotFilled/Btn_Close");
    game.WaitUntilGone("UI_Tips_ChestSlotFilled");
    game.RunSeconds(1);
    CHECK(Running<Wallet>().mStamina_ == stamina);
    CHECK(StaminaOnServer() == onServer);
    game.Tap("Btn_StartGame");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
    CHECK(InHangar::LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(ChestSlotPage,
                  "a box is unlocked and paid off once, however often its button is tapped on the "
                  "window's way out") {
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    Book(0, kSupplyBox, 3600);
    LogInAgain();
    OpenPage(true);
    SetGems(1000);
    TimeLimitBox& box = *Slots().at(0);
    for (const auto& [button, state] : std::vector<std::pair<std::string, TimeLimitBoxState>>{
             {"Chest_Unlock/Btn_Unlock", eTiming}, {"Chest_UnlockNow/Btn_UnlockNow", eReadyOpen}}) {
        CAPTURE(button);
        REQUIRE(TapSlot(game, 0));
        game.Tap(button);
        // The server's answer sends the window out, and the button is tapped again while it goes.
        REQUIRE(game.RunUntil([&] { return box.mState_ == state; }, 5));
        REQUIRE(UI_Manager::Find<UI_UnlockChest>());
        game.Tap(button);
        game.WaitUntilGone(UI_UnlockChest::NAME);
        game.RunSeconds(1);
        CHECK(box.mState_ == state);
    }
    // An hour's wait, less the few seconds since its unlock: six started ten minutes at 15 gems, paid once.
    CHECK(Running<Wallet>().DiamondCount() == 1000 - 6 * 15);
    CHECK(InHangar::LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(ChestSlotPage, "an opened box brings what it holds also when its window goes before the last tap") {
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    // Both ready: their waits ended a minute ago.
    Book(0, kSupplyBox, 5, ServerSeconds() - 60);
    Book(1, kSupplyBox, 5, ServerSeconds() - 60);
    LogInAgain();
    OpenPage(true);
    // Closed as its piece flies out, and with its gold on show: as the shop's way in closes every pop-up.
    for (const auto& [slot, goldShown] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}}) {
        CAPTURE(slot);
        REQUIRE(Slots().at(slot)->mState_ == eReadyOpen);
        game.Tap("Slot" + std::to_string(slot));
        game.WaitFor(UI_OpenTimeLimitBox::NAME);
        game.RunSeconds(0.5);
        if (goldShown) {
            game.RunSeconds(3);
            game.Tap("UI_OpenTimeLimitBox/Panel");
            game.RunSeconds(1.5);
            REQUIRE(UI_Manager::Find<UI_OpenTimeLimitBox>()->ShowsCurrency());
        }
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        game.RunSeconds(1);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
        game.RunSeconds(0.5);
        CheckNoDifferences(InHangar::LedgerDifferences());
    }
}

TEST_CASE_FIXTURE(ChestSlotPage,
                  "a box's gold or gems are counted once when a reply sets the balances before its last tap") {
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    constexpr int kGemBox = 1;
    Book(0, kSupplyBox, 5, ServerSeconds() - 60);
    Book(1, kGemBox, 5, ServerSeconds() - 60);
    constexpr int kGold = 1'000'000;
    InHangar::OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, kGold); });
    LogInAgain();
    OpenPage(true);
    for (const int slot : {0, 1}) {
        CAPTURE(slot);
        REQUIRE(Slots().at(slot)->mState_ == eReadyOpen);
        game.Tap("Slot" + std::to_string(slot));
        game.WaitFor(UI_OpenTimeLimitBox::NAME);
        game.RunSeconds(0.5);
        // A plane bought for gold over the opening: its reply sets gold and gems to the server's, which hold the
        // box's contents already.
        const auto& planes = Running<Roster>().GetAllPlaneDataDic();
        const auto plane = std::ranges::find_if(planes, [](const auto& entry) {
            return !entry.second->mGotTag_ && entry.second->mCostType_ == UnlockType::eGold &&
                   entry.second->mCostVal_ <= Running<Wallet>().GoldCount();
        });
        REQUIRE(plane != planes.end());
        fleet_deals::BuyPlane(plane->second, "buy_plane", {});
        REQUIRE(game.RunUntil([&] { return plane->second->mGotTag_; }, 5));
        game.RunSeconds(3);
        TapBoxToItsEnd(game);
        game.RunSeconds(1);
        CheckNoDifferences(InHangar::LedgerDifferences());
    }
}

// As a battle's settlement whose answer never came leaves them: the server put its boxes into the slots, and into the
// mail once they were full.
TEST_CASE_FIXTURE(ChestSlotPage, "after a lost answer the game takes the boxes of the server's slots and mail") {
    for (int slot = 0; slot < 4; ++slot) Book(slot, kSupplyBox, 3600);
    InHangar::OnServerRecord([](PlaneTcp::Person& record) {
        PlaneTcp::TimeLimitBoxSlot& mailed = *record.add_timelimitboxes();
        mailed.set_slot(-1);
        mailed.set_kind(kSupplyBox);
        mailed.set_opentime(ServerSeconds());
    });
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    NetHost::Current().OnReplyLost();
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CHECK(Slots().size() == 4);
    REQUIRE(Running<TimedChests>().GetEmailTimeBoxList().size() == 1);
    CHECK(Running<TimedChests>().GetEmailTimeBoxList()[0].row == kSupplyBox);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE_FIXTURE(ChestSlotPage,
                  "an answer lost while a box's window is open takes the server's holdings only after "
                  "its last tap, so that what it holds is counted once") {
    Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = true;
    Book(0, kSupplyBox, 5, ServerSeconds() - 60);
    LogInAgain();
    OpenPage(true);
    game.Tap("Slot0");
    game.WaitFor(UI_OpenTimeLimitBox::NAME);
    game.RunSeconds(0.5);
    // Some other request's answer was lost just now: the server's record holds the box's piece and gold already.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    NetHost::Current().OnReplyLost();
    game.RunSeconds(3);
    CHECK(fetches.Count() == 0);
    TapBoxToItsEnd(game);
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
