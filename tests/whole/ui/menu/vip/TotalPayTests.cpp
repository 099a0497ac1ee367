/*
 * Checks the spending event in its two windows, the carousel of tiers and the ladder, along with
 * the helpers in total_pay that write prices and remaining time. RunEvent sets up the event
 * record, the amount paid and the claimed tiers, and has to run before a window opens. Claims then
 * travel from a tap through the scripted server's answer back to the tier's buttons, covering
 * success, refusal and a repeated tap. The last two tests work in a whole hangar session instead,
 * for the pop-up queue and for the first-pay gift that the window offers.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string_view>

#include "data/Tables.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "tables/TotalPayTier.h"
#include "ui/menu/home/Page_PlayOfferButtons.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/vip/TotalPayTiers.h"
#include "ui/menu/vip/UI_OfferGift_TotalPay_New.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;

/// The event of all players, running for six more days, with three tiers, and what the player paid in it.
void RunEvent(float paid, std::vector<int> claimed = {}) {
    auto pay = std::make_shared<TotalPay>();
    const int64_t now = Calendar::GetTimeStamp(true);
    // A day already gone and six still to come, so the event is running whatever the clock says.
    pay->set_starttime(static_cast<uint64_t>(now - kDayMillis));
    pay->set_endtime(static_cast<uint64_t>(now + 6 * kDayMillis));
    // Each tier gives diamonds and gold, so it has two goods; the row test and the ladder's part
    // heights count on that. The prices of the tiers are not set here: the tests read them from
    // the TotalPayTier table.
    for (const int gems : {60, 150, 300}) {
        RewardItems& tier = *pay->add_totalpayrewards();
        tier.set_diamond(static_cast<uint32_t>(gems));
        tier.set_gold(5000);
    }
    Running<TimedOffers>().mTotalPayData = pay;
    // The event for all players is the one wanted, so the amount and the claims below go into the
    // counters without "New" in their names.
    Manager<PersonFields>().mIsNewUser7Day = false;
    Manager<EventCounters>().mTotalPayUsd_ = paid;
    Manager<EventCounters>().mTotalPayRewardGettedIndexs_ = std::move(claimed);
    Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(now);
}

/// The spending event that the world runs for this player, whose time the events' list gives too, with what the player
/// paid in it; a made-up one where none runs.
void PaidInOwnEvent(float paid, std::vector<int> claimed) {
    if (!total_pay::ActiveRecord()) return RunEvent(paid, std::move(claimed));
    // New players have a counter of their own for what they paid, so the amount must go to the one
    // that belongs to the running event. Claimed() gives a reference to the matching list, which
    // is replaced in place.
    EventCounters& counters = Manager<EventCounters>();
    (total_pay::IsNewUser() ? counters.mNewTotalPayUsd : counters.mTotalPayUsd_) = paid;
    total_pay::Claimed() = std::move(claimed);
}

Handle<UI_OfferGift_TotalPay_New> OpenTiers() {
    return UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_TotalPay_New>(
        UI_OfferGift_TotalPay_New::NAME);
}

// As the play page's spending button opens it, with the second tier reached, once the carousel has eased to it.
const AddToGallery kTiers{"UI_OfferGift_TotalPay_New",
                          {.open =
                               [](Journey&) {
                                   // Tier 0 is already claimed, which leaves the second as the
                                   // tier to show.
                                   PaidInOwnEvent(5.f, {0});
                                   const auto window = OpenTiers();
                                   return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                               },
                           .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(2); }}};

// Gives the cell at a position counted from 0, after checking that the window has built it, so
// call it once game time has run. The reference points into the window's own component and must
// not be used after the window closes.
ItemImgSAComponent& Tier(const UI_OfferGift_TotalPay_New& window, size_t position) {
    REQUIRE(position < window.mCells.size());
    return *window.mCells[position]->GetComponent<ItemImgSAComponent>();
}

}  // namespace

TEST_CASE_FIXTURE(TaskServer, "reached tiers offer their claim; the next shows what is missing and how far it is") {
    // Both prices come from the table, so the expected difference and bar value follow it if the
    // tiers are repriced.
    const float second = Cell(tables::TotalPayTier::Usd, 1);
    const float third = Cell(tables::TotalPayTier::Usd, 2);
    // Paying exactly the second tier's price reaches tiers 0 and 1 and leaves tier 2 open.
    RunEvent(second);
    const auto window = OpenTiers();
    REQUIRE(window);
    game.RunSeconds(1);
    REQUIRE(window->mTotalPayRewardDataList.size() == 3);
    CHECK(total_pay::Rate() == doctest::Approx(1.f));
    // A total on a threshold reaches it.
    for (const size_t reached : {0u, 1u}) {
        CHECK(Tier(*window, reached).Btn_Claim->GetNode().IsActive());
        CHECK_FALSE(Tier(*window, reached).Text_NeedBuyNum->GetNode().IsActive());
    }
    const ItemImgSAComponent& open = Tier(*window, 2);
    CHECK_FALSE(open.Btn_Claim->GetNode().IsActive());
    CHECK(open.Text_NeedBuyNum->GetText().find(total_pay::PriceText(third - second)) != std::string::npos);
    // The bar shows the share already paid: one minus the missing part over the tier's whole
    // price, which equals second / third here.
    CHECK(open.Slider_NeedBuy->Value() == doctest::Approx(1.f - (third - second) / third));
    CHECK(window->mIndex_ == 0);
    for (const size_t tier : {0u, 1u, 2u})
        CHECK(EveryTileFramed(*Tier(*window, tier).GetNode().FindDescendant("Others")));
    // At the first tier there is nothing to the left to move to, so just the right arrow shows.
    CHECK_FALSE(window->Btn_Left->GetNode().IsActive());
    CHECK(window->Btn_Right->GetNode().IsActive());

    // The claim takes what the server sends, shows it and moves on to the next open tier.
    answer = [this](const ScriptedServer::Request& sent) {
        if (sent.header.handler() != PlaneTcp::GetTotalPayReward) return;
        PlaneTcp::RespGetTotalPayReward reply;
        reply.mutable_reward()->set_diamond(60);
        server->Reply(sent, reply);
    };
    Tier(*window, 0).Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([&] { return UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"); }));
    // The claim is recorded by the time the reward window is up, and the carousel has moved on to
    // tier 1, which is reached but unclaimed.
    CHECK(total_pay::IsClaimed(0));
    CHECK(Tier(*window, 0).Btn_Received->GetNode().IsActive());
    CHECK(window->mIndex_ == 1);
    // A second tap sends nothing again.
    Tier(*window, 0).Btn_Claim->OnClick();
    game.RunSeconds(0.5);
    // Half a second gives a wrongly sent second request time to arrive before the requests are
    // counted.
    CHECK(Count(PlaneTcp::GetTotalPayReward) == 1);
    // The reward window would cover the tiers, so it is closed, and given a second to go, before
    // the picture is taken and the window is checked for faults.
    if (const auto got = UI_Manager::GetInstance()->GetWindow<UI_GotItem>("UI_GotItem")) got->Close(true);
    game.RunSeconds(1);
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_OfferGift_TotalPay_New_claimed.png");
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

TEST_CASE_FIXTURE(TaskServer, "a tier's goods stand in one row of cells of one size, its first award first") {
    RunEvent(0.f);
    const auto window = OpenTiers();
    REQUIRE(window);
    game.RunSeconds(1);
    const ItemImgSAComponent& tier = Tier(*window, 0);
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    // The first award's cell is the measure for the rest: its place, its size and its right edge.
    const Rect first = rectOf(tier.Key_Item->GetNode());
    std::vector<Rect> cells;
    // The cells share one parent with Key_Item; inactive siblings are left out.
    for (const Handle<Node>& cell : tier.Key_Item->GetNode().Parent()->Children())
        if (cell->IsActiveSelf()) cells.push_back(rectOf(*cell));
    // Diamonds and gold, the two goods that RunEvent gives each tier.
    REQUIRE(cells.size() == 2);
    CHECK(cells[0].x == doctest::Approx(first.x));
    // Starting at or past the first cell's right edge rules out an overlap, and the equal y below
    // keeps both in one row.
    CHECK(cells[1].x >= first.Max().x);
    CHECK(cells[1].y == doctest::Approx(first.y));
    CHECK(cells[1].width == doctest::Approx(first.width));
    CHECK(cells[1].height == doctest::Approx(first.height));
}

TEST_CASE_FIXTURE(TaskServer,
                  "a tier's card ends under its goods, with its claim or what is still to pay right below") {
    // Exactly the first tier's price, so tier 0 offers its claim while tier 1 still names an
    // amount.
    RunEvent(Cell(tables::TotalPayTier::Usd, 0));
    const auto window = OpenTiers();
    REQUIRE(window);
    game.RunSeconds(1);
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    // The first tier is reached and shows its claim, the second what is missing; y runs up the screen.
    for (const size_t position : {0u, 1u}) {
        CAPTURE(position);
        const ItemImgSAComponent& tier = Tier(*window, position);
        const Rect goods = rectOf(tier.Key_Item->GetNode());
        const Node& under = position == 0 ? tier.Btn_Claim->GetNode() : tier.Text_NeedBuyNum->GetNode();
        REQUIRE(under.IsActive());
        // As y grows upwards, goods.y is the bottom of the goods and Max().y the top of what
        // stands below. The gap between them must lie from 8 to 64: neither touching nor drifting
        // away.
        CHECK(goods.y - rectOf(under).Max().y <= 64);
        CHECK(goods.y - rectOf(under).Max().y >= 8);
        // The distance from the bottom of the claim or text to the bottom of the card, which must
        // not leave more than 48 of empty card.
        CHECK(rectOf(under).y - rectOf(*tier.GetNode().FindDescendant("Card")).y <= 48);
    }
}

TEST_CASE_FIXTURE(TaskServer, "a tier tapped again before the server answers is sent and paid once") {
    RunEvent(Cell(tables::TotalPayTier::Usd, 0));
    // Claims are kept here and not answered, which holds the tier between its tap and its reply
    // for as long as the test needs.
    std::vector<ScriptedServer::Request> held;
    answer = [&](const ScriptedServer::Request& sent) {
        if (sent.header.handler() == PlaneTcp::GetTotalPayReward) held.push_back(sent);
    };
    const auto window = OpenTiers();
    game.RunSeconds(1);
    Tier(*window, 0).Btn_Claim->OnClick();
    game.RunSeconds(0.5);
    // The first claim is still waiting, so this tap must not send another; the count below stays
    // at 1.
    Tier(*window, 0).Btn_Claim->OnClick();
    game.RunSeconds(0.5);
    CHECK(Count(PlaneTcp::GetTotalPayReward) == 1);
    REQUIRE_FALSE(held.empty());
    PlaneTcp::RespGetTotalPayReward reply;
    reply.mutable_reward()->set_diamond(60);
    // The answer to the one held request completes the claim as usual, showing that the ignored
    // second tap did not spoil it.
    server->Reply(held.front(), reply);
    REQUIRE(game.RunUntil([] { return total_pay::IsClaimed(0); }));
    CHECK(Tier(*window, 0).Btn_Received->GetNode().IsActive());
}

TEST_CASE_FIXTURE(TaskServer, "a failed claim leaves the tier as it was, and every tier claimed opens on the first") {
    // The highest price is paid and all three tiers are claimed, so there is no open tier to move
    // to and the index stays at 0.
    RunEvent(Cell(tables::TotalPayTier::Usd, 2), {0, 1, 2});
    auto window = OpenTiers();
    game.RunSeconds(1);
    CHECK(window->mIndex_ == 0);
    CHECK(Tier(*window, 2).Btn_Received->GetNode().IsActive());
    // The first window has to be gone before the event is replaced, since the second half opens
    // the same window by the same name.
    window->Close(true);
    game.RunSeconds(0.5);

    RunEvent(Cell(tables::TotalPayTier::Usd, 0));
    answer = [this](const ScriptedServer::Request& sent) {
        if (sent.header.handler() == PlaneTcp::GetTotalPayReward) server->Refuse(sent, 1007);
    };
    window = OpenTiers();
    game.RunSeconds(1);
    // Declared before the tap, so that it is already in place when the refusal with code 1007
    // comes back.
    const ExpectedError refused("error code:1007");
    Tier(*window, 0).Btn_Claim->OnClick();
    // This wait ends once the request has been sent; the second that follows lets the refusal
    // arrive and be handled before the tier is checked.
    REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::GetTotalPayReward) == 1; }));
    game.RunSeconds(1);
    CHECK_FALSE(total_pay::IsClaimed(0));
    // The tier keeps its claim button after a refusal, so the player can try again, and no reward
    // window appears.
    CHECK(Tier(*window, 0).Btn_Claim->GetNode().IsActive());
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"));
}

TEST_CASE_FIXTURE(TaskServer, "the time left reads in its two largest units") {
    // Each unit held to its figure, and the two units to each other, by no-break spaces.
    const auto text = [](int index, int value) {
        return Format(engine::WithNoBreakSpaces(Tips::GetShowText(index)), value);
    };
    // One day, one hour and one second: the second is a third unit and is dropped. Texts 23 to 26
    // stand for days, hours, minutes and seconds.
    CHECK(total_pay::RemainingText(86'400 + 3600 + 1) == text(23, 1) + "\u00A0" + text(24, 1));
    // The smaller unit is left out when it is zero, so a full day reads as the day alone, and a
    // full hour likewise.
    CHECK(total_pay::RemainingText(86'400) == text(23, 1));
    CHECK(total_pay::RemainingText(3600) == text(24, 1));
    CHECK(total_pay::RemainingText(59) == text(26, 59));
    // 125 seconds are 2 minutes and 5 seconds.
    CHECK(total_pay::RemainingText(125) == text(25, 2) + "\u00A0" + text(26, 5));
}

TEST_CASE_FIXTURE(TaskServer,
                  "what was paid is written as the shop writes its prices, cents only where there are any") {
    // Whole amounts go without cents, and amounts with cents take two digits, so 0.5 becomes
    // "$0.50" and not "$0.5". Zero still reads "$0".
    const std::pair<float, std::string_view> cases[] = {{5.f, "$5"},        {4.99f, "$4.99"}, {0.5f, "$0.50"},
                                                        {14.97f, "$14.97"}, {100.f, "$100"},  {0.f, "$0"}};
    for (const auto& [amount, written] : cases) {
        CAPTURE(amount);
        CHECK(total_pay::PriceText(amount) == written);
    }
    // The window's own line of what was paid.
    RunEvent(5.f);
    const auto window = OpenTiers();
    REQUIRE(window);
    game.RunSeconds(1);
    const std::string paid = window->Text_Title_TotalPayNum->GetText();
    CHECK(paid.find("$5") != std::string::npos);
    // "$5" is also found inside "$5.00", so the check above needs this one to prove that the cents
    // are left off.
    CHECK(paid.find("$5.00") == std::string::npos);
}

#include "ui/menu/vip/UI_OfferGift_TotalPay.h"

namespace {

// Opened by its name: the ladder form of the tiers, with the second reached.
const AddToGallery kLadder{"UI_OfferGift_TotalPay", {.open = [](Journey&) {
                               PaidInOwnEvent(5.f, {0});
                               return OpenByName(UI_OfferGift_TotalPay::NAME);
                           }}};

}  // namespace

TEST_CASE_FIXTURE(TaskServer, "the ladder's bar gives each tier a part by the goods of the one before it") {
    // The first argument is the tier's index and the second the number of goods before it. The
    // first tier takes 70; after it, 1, 4 and 7 goods give 129, 233 and 337, so three more goods
    // add 104.
    CHECK(UI_OfferGift_TotalPay::SegmentHeight(0, 0) == 70.f);
    CHECK(UI_OfferGift_TotalPay::SegmentHeight(1, 1) == 129.f);
    CHECK(UI_OfferGift_TotalPay::SegmentHeight(2, 4) == 233.f);
    CHECK(UI_OfferGift_TotalPay::SegmentHeight(3, 7) == 337.f);

    // The second tier's price is paid exactly, so the bar must end on a boundary between two
    // parts.
    RunEvent(Cell(tables::TotalPayTier::Usd, 1));
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_TotalPay>(UI_OfferGift_TotalPay::NAME);
    REQUIRE(window);
    game.RunSeconds(1);
    REQUIRE(window->mPayRewardDataList.size() == 3);
    // Two tiers reached, and the third's part filled by none: a total on a threshold fills its whole part.
    const float sum = 70.f + 129.f + 129.f;
    // The parts are 70 for the first tier and 129 for each of the others, as two goods stand
    // before them. Two of three parts filled is 199 / 328, about 0.61.
    CHECK(window->Slider_TotalPay->Value() == doctest::Approx((70.f + 129.f) / sum));
    CHECK(window->Text_TotalPay_NextNum->GetNode().IsActiveSelf());
    // The tiers run down the list, so the bar fills from its top and stops at the chest of the last tier reached.
    const Rect bar = window->Slider_TotalPay->GetComponent<UiRect>()->ScreenRect();
    const Rect fill = window->Slider_TotalPay->GetNode().Find("Fill")->GetComponent<UiRect>()->ScreenRect();
    std::vector<Rect> chests;
    // The chests are gathered in the order of the node tree, which the index 1 below takes as the
    // order of the tiers.
    for (const auto& tier : window->GetNode().GetComponentsInChildren<Bg_TotalPay_UnclaimedSAComponent>())
        chests.push_back(tier->GetNode().Find("Chest")->GetComponent<UiRect>()->ScreenRect());
    REQUIRE(chests.size() == 3);
    // y runs up the screen, so y + height is the top edge: the fill and the bar must share it,
    // within a small tolerance.
    CHECK(fill.y + fill.height == doctest::Approx(bar.y + bar.height).epsilon(0.01));
    // The lower end of the fill has to fall between the bottom and the top of the second tier's
    // chest.
    CHECK(fill.y >= chests[1].y);
    CHECK(fill.y <= chests[1].y + chests[1].height);
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

// Both pop-ups are asked for while their event runs, but get their turn after it has ended. The
// test uses no shared fixture, because each case builds a hangar session of its own.
TEST_CASE("a spending or epic lotto event that ends before its pop-up's turn in the queue opens no window on it") {
    struct Case {
        std::string_view window;
        /// Runs the event for its last half minute, and asks for its pop-up.
        std::function<void(Page_PlayOfferButtons&, uint64_t now)> pop;
    };
    const Case cases[]{
        {UI_OfferGift_TotalPay_New::NAME,
         [](Page_PlayOfferButtons& page, uint64_t now) {
             auto pay = std::make_shared<TotalPay>();
             pay->set_starttime(now - kDayMillis);
             // Thirty seconds are left: enough to be accepted when the pop-up is asked for, and
             // less than the 35 for which the queue is held.
             pay->set_endtime(now + 30'000);
             pay->add_totalpayrewards()->set_diamond(60);
             Running<TimedOffers>().mTotalPayData = pay;
             Manager<PersonFields>().mIsNewUser7Day = false;
             page.AutoPopTotalPay();
         }},
        {"UI_OfferGift_LootEpic",
         [](Page_PlayOfferButtons& page, uint64_t now) {
             auto lotto = std::make_shared<EpicLotto>();
             lotto->set_starttime(now - kDayMillis);
             lotto->set_endtime(now + 30'000);
             Running<TimedOffers>().mEpicLotto = lotto;
             page.AutoEpicLotto();
         }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.window);
        // Built anew in each pass, so the event and the queue of one case do not reach the next.
        InHangar menu;
        const auto page = Page_PlaySAComponent::Current();
        REQUIRE(page);
        // The pop-up is asked for while another one is held open, so it has to wait in the queue
        // instead of opening at once.
        QueueBehindHeldPopUp(menu.game, [&] {
            c.pop(*page->GetComponent<Page_PlayOfferButtons>(), static_cast<uint64_t>(Calendar::GetTimeStamp(true)));
        });

        // The player reads the pop-up that came first until the event is over.
        menu.game.RunSeconds(35);
        // Removing the settings window, which was holding the queue, gives the waiting pop-up its
        // turn; two seconds are left for it to open if it wrongly would.
        UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
        menu.game.RunSeconds(2);
        CHECK_FALSE(menu.game.IsOpen(c.window));
        // The date update window must stay away as well: an ended event is dropped without any
        // window in its place.
        CHECK_FALSE(UI_Manager::Find<UI_Date_Update>());
    }
}

// The first-pay gift offered from the ladder is the gift's one showing: a start's login takes that mark as the server
// holds it, so the mark goes to the server too, or the next start would pop the gift up again.
TEST_CASE("the first-pay gift offered from the ladder tells the server, and a login does not offer it again") {
    InHangar menu;
    InHangar::ReachStage(3);
    RunEvent(0.f);
    Running<EquipmentBag>().mFirstPayGiftEquipTag_ = 1;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    // Starts out as not yet shown, so the checks after the tap prove that the offer itself set the
    // mark.
    Manager<PersonFields>().IsHaveShowSpecialKAC = false;
    const auto window = OpenTiers();
    REQUIRE(window);
    menu.game.RunSeconds(1);
    // With nothing paid yet, the way to buying leads to the first-pay gift, whose window is looked
    // for below.
    window->Btn_GotoBuy->OnClick();
    menu.game.RunSeconds(1);
    CHECK(Manager<PersonFields>().IsHaveShowSpecialKAC);
    REQUIRE(UI_Manager::Find<UI_OfferGift_SpecialGift_Comet_New>());
    // The local flag alone would not show that the server was told, so the mark is read again from
    // the record that a new login receives.
    const std::optional<PlaneTcp::Person> record = FreshLoginRecord();
    REQUIRE(record);
    CHECK(record->teachtags().ishaveshowspecialkac());
}
