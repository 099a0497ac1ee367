/*
 * Buys a drawing from its tab and follows the purchase from the chosen target through the server's
 * answer to the wallet, the forging's progress and the tab's look. The fixture spawns the tab with
 * three targets and a price of 300 gems, and the scripted server answers only when a test tells it
 * to. A request is therefore taken with Next before it can be answered or refused. Tips are
 * collected from the start, because a purchase without a target shows itself by a tip alone.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/hangar/Forging.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/hangar/forge/Drawing_1SAComponent.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

/// A drawing of three weapons, priced in gems, in a canvas of its own and against a scripted server.
struct Drawing : OpsRig {
    Drawing() {
        Connect();
        // The same number is passed to Init, is sent as the forging type and marks the forged bit.
        choice.mDataIndex_ = 2;
        choice.mCostItem = ItemData::Create(ItemType::eDiamond, 300);
        for (const char* row : {"PulseBlue", "ScatterBlue", "LanceBlue"})
            choice.mSelectTargetList.push_back(NewPlayer::Give(tables::Weapon::kTable, row));
        // The tab is spawned under a canvas, with a sibling count of its own that the order check
        // below relies on.
        const Handle<Node> canvas = game.Spawn(R"(<Node name="Event" size="720 1280"><Canvas/></Node>)");
        tab = game.Spawn(R"(<Include path="Events/Drawing_1" name="Tab"/>)", canvas)
                  ->GetComponent<Drawing_1SAComponent>();
        REQUIRE(tab);
        tab->Init(choice, 2);
        game.Step(2);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    ForgingEnergy::ForgingTypeData choice;
    Handle<Drawing_1SAComponent> tab;
    std::vector<int> tips;
};

}  // namespace

TEST_CASE_FIXTURE(Drawing, "a drawing is bought for its chosen target, and is then marked and inert") {
    REQUIRE(tab->Targets().size() == 3);
    tab->Buy();
    // With no target chosen, Buy shows this tip and sends nothing.
    CHECK(tips == std::vector<int>{133});
    CHECK(server->requests.empty());

    tab->Targets()[1]->SrcType->OnClick();
    CHECK(tab->SelectedIndex() == 1);
    CHECK(tab->Targets()[1]->Icon_Confirm->IsActiveSelf());
    // The running data's drawings name the price that a purchase takes.
    auto& drawings = Running<ForgingEnergy>().mForgingDatasList_;
    // Makes room for index 2, where the tab's own drawing has to stand.
    drawings.resize(3);
    drawings[2] = choice;
    // More than the price, so that what is left can tell a payment of 300 from any other.
    Running<Wallet>().SetDiamondDebug(1000);
    tab->Buy();
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqForgingTwoEnter>(sent);
    const BaseEquipmentData& target = *choice.mSelectTargetList[1];
    CHECK(request.forgingtype() == 2);
    // The piece is packed into one number, the row in the low 16 bits and the type above them: row
    // 5 of type 1 gives 5 + 65536 = 65541.
    CHECK(request.equipindex() == (target.mDataIndex_ | (target.mDataTypeIndex_ << 16)));
    PlaneTcp::RespForgingTwoEnter reply;
    reply.set_progress(40);
    reply.set_diamondcount(120);
    server->Reply(sent, reply);
    ForgingProgress& forging = Manager<ForgingProgress>();
    // The reply is handled while the game runs, so the test waits for the group before it reads
    // the other fields.
    REQUIRE(game.RunUntil([&] { return forging.mCurrentForgingGroupIndex == 2; }));
    // Forged drawings are kept as bits, so drawing 2 alone gives 4.
    CHECK(forging.mForgedIndex == 1 << 2);
    CHECK(forging.mCurrentForgingItem == request.equipindex());
    CHECK(forging.mCurrentForgingProgress == 40.f);
    // The reply's gem count is stored as the discount; it is not what the purchase takes from the
    // wallet.
    CHECK(forging.mCurrentForgingDiscount == 120);
    const int paid = Running<Wallet>().DiamondCount();
    // The price comes from the running data: 1000 - 300 leaves 700, and the 120 of the reply plays
    // no part.
    CHECK(paid == 1000 - 300);

    // The play page asks for the forging's state by repeating its drawing and piece: nothing more is paid.
    bool answered = false;
    PlaneTcpOp::ForgingTwoEnter(2, request.equipindex(), [&](bool ok, int, int) { answered = ok; });
    // The repeated request does reach the server, so an unchanged wallet below is not due to a
    // call that was dropped.
    const auto query = Next();
    PlaneTcp::RespForgingTwoEnter state;
    state.set_progress(40);
    server->Reply(query, state);
    REQUIRE(game.RunUntil([&] { return answered; }));
    CHECK(Running<Wallet>().DiamondCount() == paid);

    // The event's window draws its tabs again.
    tab->Init(choice, 2);
    game.Step(2);
    // The completed mark takes the place of the buy button.
    CHECK(tab->Btn_Completed_Drawing->IsActiveSelf());
    CHECK_FALSE(tab->Btn_Buy_Drawing->GetNode().IsActiveSelf());
    // A bought drawing moves behind its siblings, to the last place under its parent.
    CHECK(tab->GetNode().SiblingIndex() == tab->GetNode().Parent()->ChildCount() - 1);
    tab->Targets()[0]->SrcType->OnClick();
    // The click on another target is ignored, so the choice stays with the one that was bought.
    CHECK(tab->SelectedIndex() == 1);
}

TEST_CASE_FIXTURE(Drawing, "a refused drawing leaves no forging under way; a player short of gems is no fault") {
    tab->Targets()[0]->SrcType->OnClick();
    // No gems were given here, yet the request goes out: it is the server that refuses it.
    tab->Buy();
    const auto sent = Next();
    SUBCASE("short of gems: the refusal's own tip tells it, and it is logged as a warning") {
        // The watch is set up before the refusal, so that it sees the line that the refusal logs.
        const LogWatch warned("error code:1002");
        server->Refuse(sent, 1002);
        game.RunSeconds(1);
        CHECK(warned.Lines().size() == 1);
    }
    SUBCASE("any other refusal stays an error") {
        const ExpectedError refused("error code:43");
        server->Refuse(sent, 43);
        game.RunSeconds(1);
    }
    // Reached after either refusal. A group below 0 means that no forging is under way, and
    // neither the piece nor the forged bits may have been touched.
    CHECK(Manager<ForgingProgress>().mCurrentForgingGroupIndex < 0);
    CHECK(Manager<ForgingProgress>().mCurrentForgingItem == 0);
    CHECK(Manager<ForgingProgress>().mForgedIndex == 0);
}

TEST_CASE_FIXTURE(Drawing, "a drawing priced in anything but gems is not shown") {
    choice.mCostItem = ItemData::Create(ItemType::eGold, 300);
    tab->Init(choice, 2);
    // The whole tab is switched off, not just its button.
    CHECK_FALSE(tab->GetNode().IsActiveSelf());
}

TEST_CASE_FIXTURE(Drawing,
                  "a drawing's buy button names its price in gems, red on a greyed face while the player has fewer") {
    const Node& buy = tab->Btn_Buy_Drawing->GetNode();
    // Finds the text anew on each call, so the checks read what the button holds at that moment.
    const auto price = [&] { return buy.FindDescendant("Text_Price")->GetComponent<Text>(); };
    CHECK(price()->GetText() == "300");
    // Noted while the player is short of gems, to compare with the colour once the price can be
    // paid.
    const Color shortOf = price()->GetColor();
    CHECK_FALSE(button_look::LooksAbleToAct(buy));
    // Gems that come while the event is open, as from the shortage's shop, make it payable without a redraw.
    Running<Wallet>().SetDiamondValue(300);
    // The wallet now holds exactly the price, which is enough. One step without Init must bring
    // the new look.
    game.Step();
    CHECK(price()->GetText() == "300");
    CHECK(price()->GetColor() != shortOf);
    CHECK(button_look::LooksAbleToAct(buy));
    // Drawing the tab again must not bring back the greyed face.
    tab->Init(choice, 2);
    CHECK(button_look::LooksAbleToAct(buy));
}
