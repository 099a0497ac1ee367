/*
 * Plays the epic wheel's window against the game's own local server and checks what the player
 * sees, what the game counts and what the server's ledger holds. The shared fixture starts the
 * event on that server and brings it to the game; a test then opens the window, presses its
 * buttons and runs the game until the reward panel shows, closing that panel before it spins
 * again. Most cases end by comparing the game's holdings with the ledger, so tickets handed out
 * for a test go to both sides. The cases that break a spin off, by a closed window, a lost answer
 * or a dead link, rest on the same comparison.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/calendar/Calendar.h"
#include "backend/ledger/Ledger.h"
#include "data/activities/GrandTotalAward.h"
#include "data/items/ItemData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "game/offers/EventCounters.h"
#include "game/session/GameNetHost.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/NetHost.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/Differences.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "ui/activities/tasks/UI_Task_Popup.h"
#include "ui/draws/LootEpicCells.h"
#include "ui/draws/UI_OfferGift_LootEpic.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

// Table * 10000 + row, so 110024 for row 24 of table 11: the ledger's key for the item that
// GiveTickets puts into the game's storage as (11, 24).
constexpr int64_t kTicket = 11 * 10000 + 24;
/// Ten stamina, as an event names a prize: table * 1000000 + row * 1000 + amount.
constexpr uint32_t kStaminaPrize = 11 * 1000000 + 6 * 1000 + 10;

/// The epic treasure started on the game's own server, and come to the game with the next timed refresh.
struct InLootEpic : InHangar {
    // The event has to run on the server before the refresh asks for it. The wait then ends the
    // test early if the event doesn't reach the game within ten seconds, as the window has nothing
    // to show without it.
    InLootEpic() {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("EpicLotto");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mEpicLotto != nullptr; }, 10));
    }
    // Grants the tickets twice, to the game's storage and to the server's ledger. With one side
    // left out, the server would refuse a spin that the game offers, or the comparison of holdings
    // would find a difference. It is static so that a test without this fixture can call it too.
    static void GiveTickets(int count) {
        Running<Storage>().AddBaseItemToStorage(Storage::CreateBaseItem(11, 24, count), false);
        OnServer([count](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kTicket, count); });
    }
    // The storage may have no stack of tickets at all, which counts as none.
    static int Tickets() {
        const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eLottoTicket);
        return stack ? stack->mCount_ : 0;
    }
    static bool Shown(const Handle<Button>& button) { return button->GetNode().IsActiveSelf(); }
    /// A gem spin's button as it reads for the gems held: its price red and its face greyed while they are too few.
    static void CheckGemPrice(const Button& button, int price) {
        const bool payable = Running<Wallet>().DiamondCount() >= price;
        CAPTURE(price);
        CAPTURE(payable);
        const Text& label = *button.GetNode().Find("Price")->GetComponent<Text>();
        CHECK(label.GetText() == std::to_string(price));
        // Red must show exactly when the gems are too few, so the check fails both for a missing
        // warning and for a false one: at a price of 540, 539 gems must give red and 540 must not.
        CHECK((label.GetColor().r > 0.6f && label.GetColor().g < 0.35f) != payable);
        CHECK(button_look::LooksAbleToAct(button.GetNode()) == payable);
    }
    /// Ten spins, made on the server by two five-gem runs, which reach the first chest.
    void SpinTen(UI_OfferGift_LootEpic& window) {
        for (int run = 0; run < 2; ++run) {
            // Each run costs 540 gems, so the caller gives 1080 first. The reward panel must open
            // and be closed again before the next run is pressed.
            window.Btn_Turn_5_Gem->OnClick();
            REQUIRE(game.RunUntil([&] { return window.Panel_GetReward->IsActiveSelf(); }, 30));
            game.RunSeconds(1);
            window.CloseRewardsUI();
            game.RunSeconds(1);
        }
    }
};

}  // namespace

TEST_CASE_FIXTURE(InLootEpic,
                  "the epic wheel spins once for a ticket and five times for gems, and grants what it lists") {
    GiveTickets(3);
    const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    CHECK(window->mWheelItemDataList.size() == 10);
    CHECK(window->mMaxGrandCount == 120);
    // Three tickets: one spin for a ticket, five for gems.
    CHECK(Shown(window->Btn_Turn_1));
    CHECK_FALSE(Shown(window->Btn_Turn_1_Gem));
    CHECK_FALSE(Shown(window->Btn_Turn_5));
    CHECK(Shown(window->Btn_Turn_5_Gem));
    // Five spins together cost 540 gems, less than five single ones at 120, which would come to
    // 600.
    CheckGemPrice(*window->Btn_Turn_5_Gem, 540);
    Screenshot().Keep("UI_OfferGift_LootEpic");

    window->Btn_Turn_1->OnClick();
    REQUIRE(game.RunUntil([&] { return window->Panel_GetReward->IsActiveSelf(); }, 15));
    game.RunSeconds(1);
    const auto panel = window->Panel_GetReward->GetComponent<Panel_GetRewardSAComponent>();
    CHECK(panel->CellCount() >= 1);
    // Three tickets less the one spent leave two. This is a lower bound, since the draw is not
    // fixed and may add to the stack.
    CHECK(Tickets() >= 2);
    CHECK(window->Text_TurnTime_Num->GetText() == "1/120");
    Screenshot().Keep("UI_OfferGift_LootEpic_Once");
    window->CloseRewardsUI();
    game.RunSeconds(1);
    CHECK_FALSE(window->Panel_GetReward->IsActiveSelf());

    // Tops the wallet up to 541 whatever it held: with 100 gems it gives 441. One gem is then left
    // after the run, plus any that the run wins.
    GiveGems(540 - Running<Wallet>().DiamondCount() + 1);
    const int gems = Running<Wallet>().DiamondCount();
    window->Btn_Turn_5_Gem->OnClick();
    REQUIRE(game.RunUntil([&] { return window->BBg->IsActiveSelf(); }, 10));
    REQUIRE(game.RunUntil([&] { return window->Panel_GetReward->IsActiveSelf(); }, 30));
    game.RunSeconds(2);
    // The single spin for a ticket and the five for gems count towards the same chests: 1 + 5 = 6.
    CHECK(window->Text_TurnTime_Num->GetText() == "6/120");
    CHECK(Manager<EventCounters>().mGrandTotalTimes_ == 6);
    CHECK(panel->CellCount() >= 5);
    Screenshot().Keep("UI_OfferGift_LootEpic_Five");
    window->CloseRewardsUI();
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() >= gems - 540);
    // What is left after the five spins pays neither again, and both gem buttons say so.
    CheckGemPrice(*window->Btn_Turn_1_Gem, 120);
    CheckGemPrice(*window->Btn_Turn_5_Gem, 540);
    CHECK(LedgerDifferences().empty());
}

TEST_CASE_FIXTURE(InLootEpic,
                  "the epic wheel's prizes stand in rows that keep apart, above the buttons that spin again") {
    const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    // Nine prizes fill the three rows: four, four and one.
    std::vector<std::shared_ptr<BaseItemData>> prizes;
    // The prizes are made here and handed straight to the window, so the layout is tested with a
    // fixed number of cells and no draw. The amounts run from 2260 to 2268, so each label has four
    // digits.
    for (int prize = 0; prize < 9; ++prize) prizes.push_back(ItemData::CreateGoldItem(2260 + prize));
    window->GetRewards(prizes, true);
    game.RunSeconds(4);
    Node& panel = *window->Panel_GetReward;
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    std::vector<std::pair<int, Rect>> cells;
    for (int row = 1; row <= 3; ++row) {
        const Handle<Node> holder = panel.FindDescendant("GetReward_List_1" + std::to_string(row));
        REQUIRE(holder->IsActive());
        for (const Handle<Node>& cell : holder->Children()) cells.emplace_back(row, rectOf(*cell));
    }
    REQUIRE(cells.size() == 9);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("UI_OfferGift_LootEpic_Nine");
    const Rect again = rectOf(*panel.FindDescendant("Again"));
    for (const auto& [row, cell] : cells) {
        CAPTURE(row);
        // Screen y grows upwards, so a cell's y is its lower edge and Max().y an upper edge. Each
        // cell's lower edge must lie at or above the button's top, and at least 8 above the top of
        // every cell in the next row. The third row has no next row and is held only against the
        // button.
        CHECK(cell.y >= again.Max().y);
        for (const auto& [otherRow, other] : cells)
            if (otherRow == row + 1) CHECK(cell.y - other.Max().y >= 8.f);
    }
    window->CloseRewardsUI();
    game.RunSeconds(1);
}

TEST_CASE_FIXTURE(InLootEpic, "the epic wheel's chest bar shares itself equally among the chests") {
    const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    // Needs 10, 30, 50, 80 and 120.
    CHECK(window->ProgressOf(0) == doctest::Approx(0.f));
    // Each of the five chests takes a fifth of the bar, however far apart their needs are. Ten
    // spins fill the first fifth; 20 is halfway from 10 to 30, so it adds half a fifth: 0.2 + 0.1
    // = 0.3.
    CHECK(window->ProgressOf(10) == doctest::Approx(0.2f));
    CHECK(window->ProgressOf(20) == doctest::Approx(0.3f));
    CHECK(window->ProgressOf(120) == doctest::Approx(1.f));
    // Weights in the table's order decide the local draw.
    int start = 0;
    // Each segment owns as many consecutive draws as its weight, and start is the sum of the
    // weights before it. Weights of 5 and 3 would give draws 0 to 4 to segment 0 and 5 to 7 to
    // segment 1. Testing the first and last draw of each range catches a boundary that is off by
    // one; a weight of 0 would fail, as it leaves no draw to own.
    for (int segment = 0; segment < 10; ++segment) {
        CHECK(window->GetRandIndex(start) == segment);
        start += window->mWheelItemRatioList[static_cast<size_t>(segment)];
        CHECK(window->GetRandIndex(start - 1) == segment);
    }
}

TEST_CASE_FIXTURE(InLootEpic, "a chest of the epic wheel's spins previews its goods until reached, then opens once") {
    GiveGems(1080);
    auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    // A reference into the window's own list, so it must not be used once that window has closed;
    // the end of the test asks the new window for its first chest instead.
    const auto& first = window->mGrandTotalRewardItems.front();
    // Not reached: the preview shows the chest's goods.
    first->BtnBox->OnClick();
    game.RunSeconds(0.5);
    CHECK(window->ActivityChest_Reward->IsActiveSelf());
    CHECK(window->ActivityChest_Reward->ChildCount() == static_cast<int>(first->mData->mAwardList_.size()));

    SpinTen(*window);
    // Two runs of five meet the first chest's need of 10 exactly, so this also tests that reaching
    // the need is enough.
    CHECK(Manager<EventCounters>().mGrandTotalTimes_ == 10);
    CHECK(first->Look() == Icon_TurnChestSAComponent::kReady);
    first->BtnBox->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GotItem>() != nullptr; }, 10));
    CHECK(first->mGotTag);
    CHECK(first->Look() == Icon_TurnChestSAComponent::kOpened);
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    CHECK(LedgerDifferences().empty());
    // Opened, it stays so when the window comes again after the server's next refresh.
    window->Close();
    game.Step(2);
    TimedRefreshInfoManager::GetInstance()->Execute();
    game.RunSeconds(2);
    const auto& opened = Manager<EventCounters>().mGrandTotalGettedIndexs_;
    // Chests are recorded by their index from 0, so 0 stands for the first one.
    CHECK(std::ranges::find(opened, 0) != opened.end());
    CHECK(Manager<EventCounters>().mGrandTotalTimes_ == 10);
    window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    CHECK(window->mGrandTotalRewardItems.front()->mGotTag);
}

TEST_CASE_FIXTURE(InLootEpic,
                  "an answer lost while an opened chest's goods wait to show takes the server's holdings only once "
                  "they are shown, so that they are counted once") {
    GiveGems(1080);
    const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    SpinTen(*window);
    const auto& first = window->mGrandTotalRewardItems.front();
    REQUIRE(first->Look() == Icon_TurnChestSAComponent::kReady);
    first->BtnBox->OnClick();
    // The server has answered and booked the chest's goods; their pop-up, which grants them, is a moment away. The
    // window goes meanwhile, and some other request's answer is lost.
    REQUIRE(game.RunUntil([&] { return first->mGotTag; }, 10));
    // If the pop-up were already open, the goods would no longer be waiting and the rest would
    // prove nothing.
    REQUIRE(UI_Manager::Find<UI_GotItem>() == nullptr);
    window->Close();
    // Counts the requests by which the game takes the server's holdings afresh. Those holdings
    // already include the chest's goods, so a fetch before the pop-up would bring them once and
    // the pop-up would then add them again. Hence none may be served while the goods wait, and one
    // must follow after they are shown.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    NetHost::Current().OnReplyLost();
    game.RunSeconds(0.5);
    CHECK(fetches.Count() == 0);
    game.WaitFor(UI_GotItem::NAME);
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InLootEpic,
                  "the epic wheel's five spins bring their goods also when the window goes before they end") {
    GiveGems(1080);
    // Gone before the server answers, and while the wheel turns, as a scene change takes every window.
    for (const bool turning : {false, true}) {
        CAPTURE(turning);
        const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
        game.RunSeconds(0.5);
        // With turning false, the window closes with no frame run after the press, so the answer
        // finds it gone. With turning true, the wait for BBg puts the close in the middle of the
        // run.
        window->Btn_Turn_5_Gem->OnClick();
        if (turning) REQUIRE(game.RunUntil([&] { return window->BBg->IsActiveSelf(); }, 10));
        window->Close();
        game.RunSeconds(2);
        // Clears a pop-up that may be left, so that the second pass doesn't start beneath it.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
        game.RunSeconds(1);
        CheckNoDifferences(LedgerDifferences());
    }
}

TEST_CASE_FIXTURE(InLootEpic, "a spin or a run that ends with the link down still brings what the server drew") {
    // The platform's word on the link, which the wheel asks for as it stops.
    struct Link final : GameNetHost {
        bool up = true;
        bool IsNetworkConnected() override { return up; }
    };
    // Shared between the test and the installed host, so setting up here changes what the wheel is
    // told.
    const auto link = std::make_shared<Link>();
    NetHost::Install(link);
    for (const bool run : {false, true}) {
        CAPTURE(run);
        // Pays for two presses of the same button: one whose wheel stops with the link down, and
        // one after it is back.
        run ? GiveGems(2 * 540) : GiveTickets(2);
        const auto window = Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
        game.RunSeconds(0.5);
        const Handle<Button> button = run ? window->Btn_Turn_5_Gem : window->Btn_Turn_1;
        button->OnClick();
        REQUIRE(game.RunUntil([&] { return window->isTurning; }, 10));
        // The link drops only while the wheel turns, so the spin itself has begun normally and
        // just its end finds no link. The reward panel then stays shut.
        link->up = false;
        REQUIRE(game.RunUntil([&] { return !window->isTurning; }, 30));
        CHECK_FALSE(window->Panel_GetReward->IsActiveSelf());
        // The link is back, and the next spin is answered before the window goes: the first spin's goods are kept.
        link->up = true;
        button->OnClick();
        REQUIRE(game.RunUntil([&] { return window->Panel_GetReward->IsActiveSelf(); }, 30));
        game.RunSeconds(1);
        // The panel has opened for the second spin only, so goods lost from the first would show
        // here as a difference.
        CheckNoDifferences(LedgerDifferences());
        window->Close();
        game.RunSeconds(1);
    }
}

// Uses the plain hangar, as InLootEpic would start the event in its constructor, before the row
// could be changed. The fixture's steps are therefore repeated below, after the change.
TEST_CASE("a stamina prize of the epic wheel, drawn over the task window, is the game's as it is the server's") {
    InHangar menu;
    Journey& game = menu.game;
    backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
    // The event names stamina for the wheel's two piece segments, as an operator may; the shipped calendar names
    // none. The row changes before anything asks for the event.
    auto* row = const_cast<backend::CalendarRow*>(server.Events().Row("EpicLotto"));
    REQUIRE(row);
    // The record is copied, changed and then put in the row's place, so the one that the row held
    // before stays as it was. The cast to a reference throws if the row holds another kind of
    // event.
    auto record = std::make_shared<EpicLotto>(dynamic_cast<const EpicLotto&>(*row->record));
    record->clear_tableequipments();
    for (int piece = 0; piece < 2; ++piece) record->add_tableequipments(kStaminaPrize);
    row->record = record;
    server.StartEventNow("EpicLotto");
    TimedRefreshInfoManager::GetInstance()->Execute();
    REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mEpicLotto != nullptr; }, 10));
    // Enough for the loop's limit of ten runs at five tickets each.
    InLootEpic::GiveTickets(50);
    UI_Manager::Open<UI_Task_Popup>();
    game.RunSeconds(0.5);
    const auto window = menu.Open<UI_OfferGift_LootEpic>(UI_OfferGift_LootEpic::NAME);
    game.RunSeconds(0.5);
    const auto panel = window->Panel_GetReward->GetComponent<Panel_GetRewardSAComponent>();
    const auto serverStamina = [] {
        int64_t stamina = 0;
        InHangar::OnServer([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
        return stamina;
    };
    // Both sides are compared by how much they change from here, not by their totals. A single
    // stamina prize must raise each by 10.
    const int64_t gameBefore = Running<Wallet>().mStamina_;
    const int64_t serverBefore = serverStamina();
    int won = 0;
    // What a run draws isn't known beforehand, so the loop spins until some stamina comes, ten
    // runs at most. One run may win it more than once, which is why the amounts are summed.
    for (int run = 0; run < 10 && won == 0; ++run) {
        window->Btn_Turn_5->OnClick();
        REQUIRE(game.RunUntil([&] { return window->Panel_GetReward->IsActiveSelf(); }, 30));
        game.RunSeconds(2);
        for (const auto& item : panel->mItemDataList)
            if (item->mItemType_ == ItemType::ePower) won += item->mCount_;
        window->CloseRewardsUI();
        game.RunSeconds(1.5);
    }
    REQUIRE(won > 0);
    REQUIRE(game.IsOpen("UI_Task_Popup"));
    CHECK(Running<Wallet>().mStamina_ - gameBefore == serverStamina() - serverBefore);
    CHECK(Running<Wallet>().mStamina_ - gameBefore == won);
    // And so it stays once the windows have gone.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_OfferGift_LootEpic::NAME, true);
    game.RunSeconds(1);
    game.Tap("UI_Task_Popup/Btn_Close");
    game.WaitUntilGone("UI_Task_Popup");
    game.RunSeconds(2);
    // Checked again because a prize that a closing window granted a second time would raise the
    // game's stamina but not the server's.
    CHECK(Running<Wallet>().mStamina_ - gameBefore == serverStamina() - serverBefore);
}
