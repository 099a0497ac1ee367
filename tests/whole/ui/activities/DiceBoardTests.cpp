/*
 * Drives the dice board's window through its throws, chooser, star shop, countdown and advert, and
 * checks what the player is left holding. Cases on OnBoard run on the device alone, with a period
 * written straight into the timed offers, so they can name the face thrown. Cases on OnServerBoard
 * or InHangar throw against the game's own server and mostly end by comparing the game's holdings
 * with the server's. The usual order there is to open the board, wait for its die, throw, wait for
 * the walk to end, then close the reward pop-up before comparing. The offers, wallet and board
 * position are shared state outside the window, so they are set before the window opens or
 * followed by a refresh or a short run.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "app/LocalServer.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/DiceThrow.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Draws.pb.h"
#include "support/Screenshot.h"
#include "support/client/AgedPlayer.h"
#include "support/game/NewPlayer.h"
#include "support/game/ScriptedLogin.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/dice/DiceStarShop.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/dice/DiceForce.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;

/// A player with the dice board running for three more days, on the device alone.
struct OnBoard : ScriptedLogin {
    OnBoard() {
        *SessionFlags::IsUseTcp = false;
        // Past the first week the window takes its period from mDiceConfigData_; with the flag set
        // it would look to the beginners' period, which this fixture leaves alone.
        Manager<PersonFields>().mIsNewUser7Day = false;
        const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
        auto period = std::make_shared<DiceConfigData>();
        period->set_diceactivitystarttime(now - kDayMillis);
        period->set_diceactivityendtime(now + 3 * kDayMillis);
        Running<TimedOffers>().mDiceConfigData_ = period;
        // The sync time is set to the same moment that the period is built around, so the board
        // counts as one day into its run with three days left.
        Manager<Calendar>().mSyncTime_ = now;
    }
    // The flag is static and outlives the fixture, so it is put back here; otherwise later cases
    // that need the server would run on the device alone.
    ~OnBoard() { *SessionFlags::IsUseTcp = true; }

    // Gives the difference between the wanted and the held count, so the player ends with exactly
    // this many whatever came before: with two held, HoldDice(0) gives minus two.
    static void HoldDice(int dice) { NewPlayer::Give(ItemType::eDice, dice - NewPlayer::CountOf(ItemType::eDice)); }
    Handle<UI_FlyingCheckers> Open() {
        const auto window = UI_Manager::Open<UI_FlyingCheckers>();
        game.RunSeconds(0.6);
        REQUIRE(window);
        // The handle is tested after the wait, so a window that opened and was gone again within
        // the 0.6 seconds fails here too.
        return window;
    }
};

/// The regular board as the game's own server's calendar runs it, to a player past the first week, and gems for two
/// throws. The player is told so by the server's login, as is the server's time: a clock moved on alone would leave
/// the game on the time and the flag of its last login, with the board's run days ahead of it.
struct OnServerBoard : InHangar {
    OnServerBoard() {
        {
            // The inner block ends the database's life before the game runs on and logs in again.
            // The chapter passed to AgeOnServer is the one just loaded, so only the player's age
            // changes.
            backend::Database db(ServerStore());
            const std::string uuid = BackEnd::UUID();
            AgeOnServer(db, uuid, kEightDaysMillis, backend::Accounts::LoadRecord(db, uuid).stage().chapter());
        }
        game.RunSeconds(1);
        game.Relaunch();
        // The menu scene alone is not enough: the login must also be through, since the first-week
        // flag checked next comes with it.
        REQUIRE(game.RunUntil(
            [] { return Scenes::CurrentName() == SceneTransitions::kMenuScene && *OperationFrame::IsLogin; }, 60));
        REQUIRE_FALSE(Manager<PersonFields>().mIsNewUser7Day);
        game.CloseInterruptions(1.5);
        // The start on the server does not reach the game by itself. The timed refresh asks for
        // it, and the reply fills mDiceConfigData_, which is why the wait comes after both calls.
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("DiceBoard");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mDiceConfigData_ != nullptr; }, 10));
        // A throw costs 50 gems, so 100 pay for two; the cases below count on this sum when they
        // expect 50 or 100 at the end.
        GiveGems(100);
    }
};

// Gives the item type behind a reward's base record. A record of another kind casts to null and
// ends the case here instead of being read through.
ItemType TypeOf(const std::shared_ptr<BaseItemData>& record) {
    const auto item = std::dynamic_pointer_cast<ItemData>(record);
    REQUIRE(item);
    return item->mItemType_;
}

}  // namespace

TEST_CASE_FIXTURE(OnBoard,
                  "from cell 17 a throw of five walks over the start to cell 2, with its key and a lap's stars") {
    HoldDice(1);
    Manager<DiceBoard>().mDiceActivityGridStartPos_ = 17;
    const auto window = Open();
    REQUIRE(window->Cells() == 20);
    // The face is handed in, so the walk is known beforehand. On 20 cells, five steps from 17 are
    // 18, 19, then 20 which wraps to 0, then 1 and 2.
    window->OnThrow(5);
    CHECK(window->ThrowInProgress());
    game.RunSeconds(2);
    CHECK(window->LastSteps() == std::vector{18, 19, 0, 1, 2});
    CHECK(window->CurrentCell() == 2);
    // Two rewards are due, in this order: the key of the cell landed on, then the 500 stars for
    // having passed the start. Cells merely walked over add nothing.
    REQUIRE(window->LastLocalRewards().size() == 2);
    CHECK(TypeOf(window->LastLocalRewards()[0]) == ItemType::eKeyGood);
    CHECK(TypeOf(window->LastLocalRewards()[1]) == ItemType::eAdventureStar);
    CHECK(window->LastLocalRewards()[1]->mCount_ == 500);
    const auto popup = UI_Manager::Find<UI_GotItem>();
    REQUIRE(popup);
    CHECK(popup->Shown().size() == 2);
    CHECK_FALSE(window->ThrowInProgress());
    CHECK(NewPlayer::CountOf(ItemType::eDice) == 0);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(0.5);
    // The text is compared with the count held, not with 500, so it holds whatever stars the
    // player had before the lap.
    CHECK(window->Text_Star_Num_1->GetText() == std::to_string(NewPlayer::CountOf(ItemType::eAdventureStar)));
}

TEST_CASE_FIXTURE(
    OnBoard,
    "with no dice the throw's gem price is red on a greyed button while fewer gems are held, and gold on a "
    "live one once enough") {
    HoldDice(0);
    // One gem short is the nearest case on the refusing side; the same window is then given the
    // last gem, so both sides of the limit are tried.
    Running<Wallet>().SetDiamondValue(DiceThrow::kGemPrice - 1);
    const auto window = Open();
    const auto price = window->GetNode().FindDescendant("Text_Gem");
    REQUIRE(price);
    CHECK(price->IsActive());
    CHECK(price->GetComponent<Text>()->GetText() == std::to_string(DiceThrow::kGemPrice));
    const auto red = [&] {
        const Color color = price->GetComponent<Text>()->GetColor();
        // Bounds are used instead of one exact colour. The blue bound means that a pure red
        // without any blue would not count as this red.
        return color.r > 0.9f && color.g < 0.4f && color.b > 0.3f;
    };
    CHECK(red());
    CHECK_FALSE(button_look::LooksAbleToAct(window->Btn_Throw->GetNode()));
    Running<Wallet>().SetDiamondValue(DiceThrow::kGemPrice);
    // The wallet changes while the window stays open, so the price and button must follow it
    // without a reopening; the short run gives them time to.
    game.RunSeconds(0.2);
    CHECK_FALSE(red());
    CHECK(button_look::LooksAbleToAct(window->Btn_Throw->GetNode()));
}

TEST_CASE_FIXTURE(OnBoard, "the tip and the rules give the stars that a lap pays, on the beginners' board too") {
    // Opens the board for one kind of player and returns copies of its two texts, since the window
    // is removed before they are compared. Both kinds share one period, so the first-week flag is
    // all that differs between the two rounds.
    const auto shows = [&](bool beginner) {
        Manager<PersonFields>().mIsNewUser7Day = beginner;
        Running<TimedOffers>().mNewUserDiceConfigData_ = Running<TimedOffers>().mDiceConfigData_;
        const auto window = Open();
        const std::string tip = window->Text_Dice_Tips->GetText();
        const std::string rules = window->Text_Rule->GetText();
        UI_Manager::GetInstance()->RemoveWindowByName(UI_FlyingCheckers::NAME, true);
        game.RunSeconds(0.6);
        return std::pair{tip, rules};
    };
    // The expected numbers come from the constants that the game uses, so a changed price or lap
    // reward must show up in the texts as well.
    const std::string lap = std::to_string(UI_FlyingCheckers::kLapStars);
    for (const bool beginner : {false, true}) {
        CAPTURE(beginner);
        const auto [tip, rules] = shows(beginner);
        CAPTURE(tip);
        CAPTURE(rules);
        CHECK(tip == "Each lap round the board pays " + lap + " stars.");
        CHECK(rules.find("each lap gives " + lap + " stars") != std::string::npos);
        CHECK(rules.find("a roll costs " + std::to_string(DiceThrow::kGemPrice) + " gems") != std::string::npos);
        // A brace left in the rules would mean a placeholder that was never filled in.
        CHECK(rules.find('{') == std::string::npos);
    }
}

TEST_CASE_FIXTURE(OnBoard, "with three dice the throw opens the chooser at one, which holds to what is held") {
    HoldDice(3);
    const auto window = Open();
    // With several dice held, a throw without a face does not start at once: it opens the chooser,
    // and ThrowChosen starts the walk.
    window->OnThrow();
    game.RunSeconds(0.5);
    CHECK_FALSE(window->ThrowInProgress());
    CHECK(window->Panel_FlyingCheckers_ContinuousThrow->GetNode().IsActiveSelf());
    CHECK(window->ChosenDice() == 1);
    const struct {
        const char* typed;
        int chosen;
    } cases[] = {{"0", 1}, {"9", 3}, {"abc", 3}, {"2", 2}};
    // The order matters, as each entry is typed over the last choice. Nought is raised to one,
    // nine is cut to the three held, and letters typed while three is chosen leave three. The two
    // comes last so that the maximum button has something to raise.
    for (const auto& one : cases) {
        CAPTURE(one.typed);
        window->ChooserTyped(one.typed);
        CHECK(window->ChosenDice() == one.chosen);
    }
    window->ChooserMaximum();
    CHECK(window->ChosenDice() == 3);
    // Three dice thrown at once walk three landings and spend the three.
    window->ThrowChosen();
    game.RunSeconds(2.5);
    // For dice thrown at once the steps hold one landing for each die, unlike a single throw,
    // whose steps hold each cell walked.
    CHECK(window->LastSteps().size() == 3);
    CHECK(NewPlayer::CountOf(ItemType::eDice) == 0);
    CHECK_FALSE(window->ThrowInProgress());
}

TEST_CASE_FIXTURE(OnBoard, "the star shop lists its rows by their group and affords what the stars buy") {
    const auto window = Open();
    const auto& rows = Running<ShopCatalogue>().mDiceShopDataList_;
    REQUIRE_FALSE(rows.empty());
    REQUIRE(window->ShopCells().size() == rows.size());
    // Neighbours are compared, from the second cell on. RewardIndex leads from a cell back to its
    // row in the catalogue, whose own order may differ from the shown one; rows of the same group
    // may stand side by side, hence the allowance for equals.
    for (size_t at = 1; at < window->ShopCells().size(); ++at) {
        CHECK(rows[static_cast<size_t>(window->ShopCells()[at - 1]->RewardIndex())].mSortId_ <=
              rows[static_cast<size_t>(window->ShopCells()[at]->RewardIndex())].mSortId_);
    }
    const int price = window->ShopCells()[0]->Price();
    REQUIRE(price > 0);
    // Stars for two and a half of the first row: at a price of 100 this is 250, which buys two and
    // leaves 50 over. The panel's maximum must therefore round down to two.
    SetDiceBoardStars(price * 2 + price / 2);
    window->RefreshUI();
    CHECK(window->ShopCells()[0]->Btn_Redeem->GetNode().IsActiveSelf());
    // The panel opens through a refresh message that carries the row's index as text, and is
    // looked at one step later.
    UI_Manager::Refresh("DiceShopRedeemMore", std::to_string(window->ShopCells()[0]->RewardIndex()));
    game.Step();
    const auto& panel = window->Panel_Redeem_FlyingCheckers;
    REQUIRE(panel->GetNode().IsActiveSelf());
    CHECK(panel->MaxCount() == 2);
    // Five is cut to the two that can be paid for, while text that is no number falls back to one.
    panel->EndEdit("5");
    CHECK(panel->MoreCount() == 2);
    panel->EndEdit("x");
    CHECK(panel->MoreCount() == 1);
    // One star too few for a single piece: the redeem button must give way to its counterpart,
    // after a refresh, since the stars were set behind the window's back.
    SetDiceBoardStars(price - 1);
    window->RefreshUI();
    CHECK_FALSE(window->ShopCells()[0]->Btn_Redeem->GetNode().IsActiveSelf());
    CHECK(window->ShopCells()[0]->Btn_RedeemNot->IsActiveSelf());
}

TEST_CASE_FIXTURE(OnServerBoard,
                  "a throw paid with gems on the game's own server walks by the face and pays what the server booked") {
    // As the hub's timed page goes to it.
    GoTo_EventSAComponent::GoTo(TLActivityType::eDice,
                                static_cast<int64_t>(Running<TimedOffers>().mDiceConfigData_->diceactivityendtime()));
    game.RunSeconds(0.6);
    const auto window = UI_Manager::Find<UI_FlyingCheckers>();
    REQUIRE(window);
    // Without dice the throw is paid in gems, which the sum further down relies on.
    REQUIRE(NewPlayer::CountOf(ItemType::eDice) == 0);
    const int gems = Running<Wallet>().DiamondCount();
    // The die falls onto its floor in the model camera's view, and turns to the face that the server rolled, which the
    // piece walks.
    REQUIRE(game.RunUntil([&] { return window->HasDie() && window->Die()->mIsAssign_; }, 10));
    Screenshot().Keep("UI_FlyingCheckers_Die");
    window->OnThrow();
    REQUIRE(game.RunUntil([&] { return !window->ThrowInProgress(); }, 20));
    // The face is read off the die once the walk has ended, and must agree with the steps taken,
    // so the die shown and the server's roll cannot drift apart unnoticed.
    const int face = window->Die()->DiceRayCast();
    REQUIRE(face >= 1);
    REQUIRE(face <= 6);
    std::vector<int> walked(static_cast<size_t>(face));
    // The piece starts on cell 0, so a face of 4 gives the steps 1, 2, 3, 4 and ends on cell 4.
    std::iota(walked.begin(), walked.end(), 1);
    CHECK(window->LastSteps() == walked);
    CHECK(window->CurrentCell() == face);
    // The day's two free dice came with the throw's reply; the gems paid for it.
    CHECK(NewPlayer::CountOf(ItemType::eDice) == 2);
    CHECK(Running<Wallet>().DiamondCount() == gems - 50);
    REQUIRE(UI_Manager::Find<UI_GotItem>());
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    // The differences are joined into one text so that a failing check prints them, not just their
    // number.
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(InHangar,
                  "in the first week the game's own server runs the beginners' board, and its countdown shows") {
    REQUIRE(Manager<PersonFields>().mIsNewUser7Day);
    const auto board = Running<TimedOffers>().mNewUserDiceConfigData_;
    REQUIRE(board);
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    CHECK(board->diceactivitystarttime() <= now);
    // The throws end a day before the board. With 6 days and 23 hours left of the board, 5 days
    // and 23 hours are left for throwing, which is what the countdown is checked for below.
    CHECK(board->diceactivityendtime() > now + 6 * kDayMillis);
    const auto window = UI_Manager::Open<UI_FlyingCheckers>();
    game.RunSeconds(1.2);
    REQUIRE(window);
    const std::string shown = window->Text_EndTime_FlyingCheckers->GetText();
    CAPTURE(shown);
    CHECK_FALSE(shown.empty());
    CHECK(shown.find('{') == std::string::npos);
    // Play ends a day before the board does, which leaves the last day to the star shop: the time is said to be the
    // throws', and the line says that the shop closes a day later, when the events' list gives the board's own end.
    CHECK(shown.find("5\u00A0d\u00A023\u00A0h") != std::string::npos);
    CHECK(shown.starts_with("Rolls end in "));
    // The numbers and their units are tied by no-break spaces, so an ordinary space in the
    // expected text would not match.
    CHECK(shown.ends_with("\u00A0min, the Star Shop a day later"));
}

TEST_CASE_FIXTURE(InHangar,
                  "a throw from the chooser while it still opens cannot be called off by its close button, nor thrown "
                  "again before its walk ends") {
    REQUIRE(Manager<PersonFields>().mIsNewUser7Day);
    constexpr int kDice = 4;
    Running<Storage>().AddItemToStorage(ItemType::eNewUserDice, kDice, true);
    // The same dice are granted on the server as were just added in the game. With only one side
    // given them, the server would not have the dice to spend and the comparison at the end would
    // differ.
    OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(ItemType::eNewUserDice), kDice);
    });
    const auto window = UI_Manager::Open<UI_FlyingCheckers>();
    game.RunSeconds(1.2);
    REQUIRE(window);
    // The chooser's opening takes a quarter of a second, its closing longer: the close button is tapped after the
    // opening would have ended, while the closing still runs.
    window->OnThrow();
    // Ten steps leave the chooser still opening when the throw is chosen; the six steps that
    // follow bring the tap to sixteen, past the opening's end.
    game.Step(10);
    window->ChooserMaximum();
    window->ThrowChosen();
    REQUIRE(window->ThrowInProgress());
    game.Step(6);
    // The tap goes to a point where the button can really be reached, not to its handler. If no
    // such point exists the case ends here, since the tap would prove nothing.
    const auto close = Pointers::FindReachablePoint(window->Btn_Close_ContinuousThrow->GetNode());
    REQUIRE(close);
    game.TapAt(*close);
    CHECK(window->ThrowInProgress());
    // The dice are spent on the server, and in the game only when the walk ends: a second throw of them would be
    // refused.
    window->ChooserMaximum();
    window->ThrowChosen();
    REQUIRE(game.RunUntil([&] { return !window->ThrowInProgress(); }, 10));
    // Four landings and no more: the second ThrowChosen during the walk must have added nothing.
    CHECK(window->LastSteps().size() == kDice);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(OnServerBoard,
                  "a throw under way is booked as the server books it also when the board goes before its "
                  "walk ends, as a scene change takes every window") {
    REQUIRE(NewPlayer::CountOf(ItemType::eDice) == 0);
    // A throw needs the die in place first, so this waits until the window has one and it is
    // marked as assigned.
    const auto openBoard = [&] {
        const auto window = UI_Manager::Open<UI_FlyingCheckers>();
        REQUIRE(window);
        REQUIRE(game.RunUntil([&] { return window->HasDie() && window->Die()->mIsAssign_; }, 10));
        return window;
    };
    // Takes the board away in mid-throw, then leaves three seconds for an answer still on its way
    // to be booked. The reward pop-up is closed before the two sides are compared.
    const auto takeBoard = [&] {
        UI_Manager::GetInstance()->RemoveWindowByName(UI_FlyingCheckers::NAME);
        game.RunSeconds(3);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
        game.RunSeconds(1);
        CHECK(Join(LedgerDifferences(), "; ") == "");
    };
    // Each subcase runs the whole case afresh with a new fixture, so each begins with 100 gems and
    // no dice.
    SUBCASE("while the die still rolls, with its gems spent and nothing sent") {
        const auto window = openBoard();
        window->OnThrow();
        game.Step(2);
        REQUIRE(window->ThrowInProgress());
        takeBoard();
        // The throw took 50 gems in the game but never reached the server, so the closing must
        // bring them back: 100 less 50, plus 50.
        CHECK(Running<Wallet>().DiamondCount() == 100);
    }
    SUBCASE("before the server answers") {
        const auto window = openBoard();
        // The start cell and the number of cells are copied now, because the window is gone when
        // the distance is worked out.
        const int from = window->CurrentCell();
        const int cells = window->Cells();
        window->OnThrow();
        game.Step(2);
        // As if the die had come to rest: the face goes to the server, and the board goes before the answer. The
        // piece moves by the server's roll, whatever the die showed.
        window->OnDieFace(4);
        takeBoard();
        // Adding the cell count keeps the left side from going negative where the piece passed the
        // start, as the remainder would be negative too: from 17 to 2 on 20 cells is (2 - 17 + 20)
        // % 20, which is 5.
        const int moved = (Manager<DiceBoard>().mDiceActivityGridStartPos_ - from + cells) % cells;
        CHECK(moved >= 1);
        CHECK(moved <= 6);
        // The day's two free dice come with the server's reply, so holding them shows that the
        // answer was taken in without the window.
        CHECK(NewPlayer::CountOf(ItemType::eDice) == 2);
    }
    SUBCASE("during the walk of dice thrown at once") {
        const auto first = openBoard();
        // This first throw, paid with gems, is there to bring the two free dice, without which
        // nothing could be thrown at once.
        first->OnThrow();
        REQUIRE(game.RunUntil([&] { return !first->ThrowInProgress(); }, 20));
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_FlyingCheckers::NAME);
        game.RunSeconds(1);
        REQUIRE(NewPlayer::CountOf(ItemType::eDice) == 2);
        const auto window = openBoard();
        window->OnThrow();
        game.RunSeconds(0.5);
        window->ChooserMaximum();
        window->ThrowChosen();
        // A newly opened board has no steps yet, so their appearing marks that the answer has come
        // and the walk is under way.
        REQUIRE(game.RunUntil([&] { return !window->LastSteps().empty(); }, 10));
        takeBoard();
        // Both dice are spent although the walk was cut short; the spending may not hang on the
        // piece's arrival.
        CHECK(NewPlayer::CountOf(ItemType::eDice) == 0);
    }
}

TEST_CASE_FIXTURE(OnServerBoard, "a throw lands also when the menu first shows its equipment page beneath the board") {
    const auto window = UI_Manager::Open<UI_FlyingCheckers>();
    REQUIRE(window);
    REQUIRE(game.RunUntil([&] { return window->HasDie() && window->Die()->mIsAssign_; }, 10));
    // As the ball's way to a plane that the player lacks takes the menu there a moment after its tap, by which time
    // the player may have gone to the board.
    REQUIRE(Scenes::FindAll<Page_EquipSAComponent>().empty());
    UI_Manager::Find<UI_MainMenu>()->ShowPageByIndex(UI_MainMenu::kEquipPage);
    // The page is made only when first shown, which the check before it made sure had not happened
    // yet, so its appearing is waited for.
    REQUIRE(game.RunUntil([] { return !Scenes::FindAll<Page_EquipSAComponent>().empty(); }, 5));
    game.Step(2);
    window->OnThrow();
    // A die that never came to rest would leave the throw in progress, and the wait would run out
    // after 20 seconds.
    REQUIRE(game.RunUntil([&] { return !window->ThrowInProgress(); }, 20));
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(OnServerBoard,
                  "the start's advert of the board, chosen while the board is open and its die still rolls, gives the "
                  "open board, whose throw lands and is booked") {
    const auto window = UI_Manager::Open<UI_FlyingCheckers>();
    REQUIRE(window);
    REQUIRE(game.RunUntil([&] { return window->HasDie() && window->Die()->mIsAssign_; }, 10));
    window->OnThrow();
    game.Step(2);
    REQUIRE(window->ThrowInProgress());
    // The advert comes in from the play page's queue, over the board that the player opened first.
    const auto advert = UI_Manager::Open<UI_Adv_Activity>();
    REQUIRE(advert);
    advert->InitWithType(UI_Adv_Activity::AdvActivityType::TypeFlyingCheckers);
    game.Step(2);
    // The tap goes through the button as the player's would, so the advert's own way to the board
    // is what is tried.
    game.Tap(advert->Btn_Select->GetNode());
    game.RunSeconds(1);
    // Exactly one board may be open: a second would mean that the advert had opened its own beside
    // or instead of the throwing one.
    CHECK(std::ranges::count(game.OpenWindows(), std::string(UI_FlyingCheckers::NAME)) == 1);
    REQUIRE(game.RunUntil([&] { return !window->ThrowInProgress(); }, 20));
    // One throw paid once: 100 less 50. A throw called off would show 100, one paid twice nothing.
    CHECK(Running<Wallet>().DiamondCount() == 50);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(
    OnBoard, "the board's advert says what the board is and counts down to its end, and hides the time once over") {
    const auto advert = UI_Manager::Open<UI_Adv_Activity>();
    REQUIRE(advert);
    advert->InitWithType(UI_Adv_Activity::AdvActivityType::TypeFlyingCheckers);
    std::string left;
    // The expected time is made by the calendar from the same end, and the call also tells whether
    // any time is left, which the advert's line depends on.
    REQUIRE(
        Manager<Calendar>().GetRemainingTimeStr(Running<TimedOffers>().mDiceConfigData_->diceactivityendtime(), left));
    CHECK(advert->Text_Time->GetNode().IsActive());
    CHECK(advert->Text_Time->GetText() == Format(Localizer::Get("GoTo_EndsIn"), left));
    game.RunSeconds(0.6);
    const Handle<Node> board = advert->GetNode().FindDescendant("FlyingCheckers");
    REQUIRE(board);
    CHECK(board->IsActive());
    const Handle<Node> desc = board->FindDescendant("Desc");
    REQUIRE(desc);
    CHECK(desc->GetComponent<Text>()->GetText() == Localizer::Get("Adv_FlyingCheckers_Desc"));
    // The advert's window holds the pictures of other events too, and finds them even while
    // hidden, so showing the board's picture is not enough: another event's must be off.
    CHECK_FALSE(advert->GetNode().FindDescendant("Steampunk_Chest")->IsActive());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("DiceAdvert");

    // A board that ends in a moment: the count-down goes with it rather than stand at nothing.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // The period is changed in place, with 1.5 seconds left. The advert is set up again to read
    // the new end, shows the time once more, and the three seconds run take it past the end.
    Running<TimedOffers>().mDiceConfigData_->set_diceactivityendtime(now + 1500);
    advert->InitWithType(UI_Adv_Activity::AdvActivityType::TypeFlyingCheckers);
    CHECK(advert->Text_Time->GetNode().IsActive());
    game.RunSeconds(3);
    CHECK_FALSE(advert->Text_Time->GetNode().IsActive());
}

TEST_CASE_FIXTURE(OnBoard, "the piece stands clear of its cell's count and picture along every side of the board") {
    // A cell of each side, and the heading that the piece has after walking onto it.
    for (const auto [cell, heading] :
         {std::pair{0, 0.f}, std::pair{7, 90.f}, std::pair{12, 180.f}, std::pair{17, -90.f}}) {
        CAPTURE(cell);
        // Position and heading are both set before the window opens, as it places the piece from
        // them; the round for cell 12 thus shows it as if it had walked there, turned by 180
        // degrees.
        Manager<DiceBoard>().mDiceActivityGridStartPos_ = cell;
        Manager<DiceBoard>().mLastPlaneAngle_ = heading;
        const auto window = Open();
        const Node& board = window->GetNode();
        const Handle<Node> grid = board.FindDescendant(Format("Item_Grid_{0}", cell));
        const Handle<Node> count = grid->FindDescendant("Text_Cell_Num");
        REQUIRE(count);
        REQUIRE(count->IsActive());
        const std::optional<Rect> letters = LettersOnScreen(*count);
        REQUIRE(letters);
        const Rect plane = board.FindDescendant("Chessman")->Find("Plane")->GetComponent<UiRect>()->ScreenRect();
        INFO("letters from y " << letters->y << " to " << letters->Max().y << ", the plane from " << plane.y << " to "
                               << plane.Max().y);
        CHECK_FALSE(plane.Overlaps(*letters));
        // The piece may touch the corner of the cell's picture, not stand over it.
        const Rect icon = grid->FindDescendant("Icon")->GetComponent<UiRect>()->ScreenRect();
        // The shared width is the smaller right edge less the larger left edge: a plane from 0 to
        // 50 and a picture from 40 to 100 share 10. It is held at nought, as two negative spans
        // would otherwise multiply into an overlap where there is none.
        const float across = std::max(0.f, std::min(plane.Max().x, icon.Max().x) - std::max(plane.x, icon.x));
        const float down = std::max(0.f, std::min(plane.Max().y, icon.Max().y) - std::max(plane.y, icon.y));
        // Less than a tenth of the picture may be covered: for one of 60 by 60 that is under 360,
        // so a shared corner of 10 by 10 passes.
        CHECK(across * down < 0.1f * icon.width * icon.height);
        CHECK_FALSE(icon.Overlaps(*letters));
        // The board is closed before the next round, so that the next opening reads the new cell
        // and heading.
        window->Close();
        game.RunSeconds(0.5);
    }
}

TEST_CASE_FIXTURE(OnBoard, "every cell of the board writes its count at one size, the largest amount of gold too") {
    const auto window = Open();
    std::vector<float> sizes;
    // The loop counts up until no cell of that number is found, and the null handle ends it. A gap
    // in the numbering would end it early, which the count of 20 afterwards catches.
    for (int cell = 0; const Handle<Node> grid = window->GetNode().FindDescendant(Format("Item_Grid_{0}", cell));
         ++cell) {
        const Handle<Node> count = grid->FindDescendant("Text_Cell_Num");
        REQUIRE(count);
        const auto text = count->GetComponent<Text>();
        CAPTURE(text->GetText());
        // A common size could also be had by letting long amounts run out of their box, so each
        // text must fit as well.
        CHECK_FALSE(text->Overflows());
        sizes.push_back(text->FontSize());
    }
    // This has to come before the smallest and largest are taken, which need at least one size to
    // look at.
    REQUIRE(sizes.size() == 20);
    CHECK(std::ranges::min(sizes) == std::ranges::max(sizes));
    CHECK(sizes.front() >= 18.f);
}
