/*
 * Checks what dismantling a piece gives back, and that a dismantle is carried out once or not at
 * all when confirmations, cancelling and changes of equipment overlap. The first test works on
 * Workshop's sums alone; the others go through the detail window and end by comparing the game's
 * books with the server's. A piece has to be granted on both sides under matching ids before its
 * window is opened. Window handles turn false once their window is gone, which lets the tests tell
 * a pop-up that is still closing from one that has closed.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "net/PlaneTcpMgr.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "tables/Weapon.h"
#include "ui/hangar/UI_Equip_Dismantle_Popup.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE_FIXTURE(InHangar, "a raised piece gives back its own goods plus the whole upgrade cost on every entry") {
    const auto worn = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(worn);
    // Builds a new piece of the worn weapon's table and row, so the level can be set freely
    // without touching the one on the plane.
    const auto fresh = [&](int level) {
        auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(worn->mDataTypeIndex_, worn->mDataIndex_);
        REQUIRE(piece);
        piece->mLv_ = level;
        return piece;
    };
    // Level 1 is the baseline. No upgrade has been paid for, so the returns must match the piece's
    // own dismantle list entry by entry.
    const auto low = fresh(1);
    REQUIRE_FALSE(low->mDismantleList_.empty());
    const auto base = Workshop::DismantleReturns(low);
    REQUIRE(base.size() == low->mDismantleList_.size());
    for (size_t i = 0; i < base.size(); ++i) CHECK(base[i]->mCount_ == low->mDismantleList_[i].second);

    for (const int level : {2, 6}) {
        CAPTURE(level);
        const auto raised = fresh(level);
        const Workshop::UpgradeCost spent = Workshop::CalculateEquipmentUpgradeConsumed(raised);
        // Keeps the comparison below from passing merely because the cost came out as zero.
        CHECK(spent.gold > 0);
        const auto returns = Workshop::DismantleReturns(raised);
        REQUIRE(returns.size() == base.size());
        for (size_t i = 0; i < returns.size(); ++i) {
            const bool gold = returns[i]->mItemType_ == ItemType::eGold;
            // The gold entry grows by the gold spent, and any other entry by the whole material
            // count, not by a share. With 10 material spent, two such entries of 3 and 5 would
            // become 13 and 15.
            CHECK(returns[i]->mCount_ == base[i]->mCount_ + (gold ? spent.gold : spent.material));
        }
    }
}

namespace {

/// A piece in the bag, here and on the server (a worn one cannot be dismantled), its detail window, and the
/// dismantle pop-up opened from it.
struct Dismantling {
    std::shared_ptr<BaseEquipmentData> weapon;
    Handle<UI_Equip_Popup> detail;
    Handle<UI_Equip_Dismantle_Popup> popup;
};

Dismantling OpenDismantle(InHangar& hangar) {
    Journey& game = hangar.game;
    InHangar::ReachStage(30);
    // The piece comes from the armor table, although it is kept under the name weapon.
    const auto weapon = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue");
    // Table, row and level are packed into one number, the first two multiplied by their factors.
    // The level is part of the id, so it is built from the piece as given.
    const auto id = static_cast<uint32_t>(weapon->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                          weapon->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + weapon->mLv_);
    InHangar::OnServer(
        [id](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1); });
    // Opened with no slot, as a piece that is not worn, so that the window offers its dismantling.
    const auto detail = hangar.OpenPiece(weapon, EquipGoodPos::eNone);
    game.Tap("Btn_Dismantle");
    game.RunSeconds(0.5);
    const auto popup = UI_Manager::Find<UI_Equip_Dismantle_Popup>();
    REQUIRE(popup);
    return {weapon, detail, popup};
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "dismantling from the detail window closes both and shows what the confirmation listed") {
    const auto [weapon, detail, popup] = OpenDismantle(*this);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Dismantle");
    // A copy, taken before the confirm, because the pop-up is gone by the time the rewards are
    // compared with it.
    const auto listed = popup->Returns();

    popup->Btn_Confirm->OnClick();
    REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
    game.RunSeconds(1);
    // The handles are checked after a further second, since the rewards appear while the pop-up
    // may still be closing.
    CHECK_FALSE(popup);
    CHECK_FALSE(detail);
    const auto got = UI_Manager::Find<UI_GotItem>();
    REQUIRE(got->Shown().size() == listed.size());
    for (size_t i = 0; i < listed.size(); ++i) CHECK(got->Shown()[i] == listed[i]);
    const auto& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    CHECK(std::ranges::find(bag, weapon) == bag.end());

    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "a dismantle confirmed again before its answer or while the pop-up closes is asked once") {
    const auto [weapon, detail, popup] = OpenDismantle(*this);
    popup->Btn_Confirm->OnClick();
    // Pressed again with no time run in between, so the first request cannot have been answered
    // yet.
    popup->Btn_Confirm->OnClick();
    REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
    // The rewards are already shown but the pop-up still exists. This makes sure that the third
    // press really reaches a closing window.
    REQUIRE(popup);
    popup->Btn_Confirm->OnClick();
    game.RunSeconds(1);
    CHECK_FALSE(popup);
    const auto& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    CHECK(std::ranges::find(bag, weapon) == bag.end());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar, "a dismantle pop-up that is cancelled sends nothing when confirmed as it closes") {
    const auto [weapon, detail, popup] = OpenDismantle(*this);
    popup->Cancel();
    // Cancelling only starts the closing. The button can still be pressed, and that press must
    // send nothing.
    REQUIRE(popup);
    popup->Btn_Confirm->OnClick();
    game.RunSeconds(1);
    CHECK_FALSE(popup);
    const auto& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    // The piece is found by its pointer, so it is the same object that is still in the bag and not
    // a like one.
    CHECK(std::ranges::find(bag, weapon) != bag.end());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar,
                  "a weapon put on and dismantled as its window closes stays on the plane, here and on the "
                  "server") {
    InHangar::ReachStage(30);
    const auto spare = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
    const auto id = static_cast<uint32_t>(spare->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                          spare->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + spare->mLv_);
    OnServer(
        [id](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1); });
    // As a cell of the bag opens it: a weapon that nothing wears offers its dismantling.
    OpenPiece(spare, EquipGoodPos::eNone);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    // No time runs between the two taps, so this one reaches the detail window while putting the
    // weapon on is closing it.
    game.Tap("UI_Equip_Popup/Btn_Dismantle");
    game.RunSeconds(1);
    // The pop-up may open or not, and both are accepted. If it opens, its confirm must not take
    // the weapon that is now worn.
    if (const auto popup = UI_Manager::Find<UI_Equip_Dismantle_Popup>()) {
        popup->Btn_Confirm->OnClick();
        game.RunSeconds(2);
    }
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon) == spare);
    const auto& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    // A worn piece stays in the bag's list, so the weapon has to be found both there and in its
    // slot.
    CHECK(std::ranges::find(bag, spare) != bag.end());
    CheckNoDifferences(LedgerDifferences());
}

// The server has the dismantle before the change: its one copy is gone by then, and the dismantle's answer would take
// the piece off the slot that the change had given it.
TEST_CASE_FIXTURE(InHangar,
                  "a weapon whose dismantle is on its way when its pop-up is cancelled cannot be put on, and the "
                  "plane keeps its weapon here and on the server") {
    InHangar::ReachStage(30);
    // Kept to compare at the end: the plane must still wear this very weapon.
    const auto before = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(before);
    const auto spare = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
    const auto id = static_cast<uint32_t>(spare->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                          spare->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + spare->mLv_);
    OnServer(
        [id](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1); });
    const auto detail = OpenPiece(spare, EquipGoodPos::eNone);
    game.Tap("UI_Equip_Popup/Btn_Dismantle");
    game.RunSeconds(0.5);
    // The link is being made anew, to a server that answers once it is on again: the dismantle waits in the queue.
    Server()->SetEnabled(false);
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    tcp->TryReconnect();
    game.Tap("UI_Equip_Dismantle_Popup/Btn_Confirm");
    game.RunSeconds(0.2);
    game.Tap("UI_Equip_Dismantle_Popup/Btn_Close");
    game.WaitUntilGone(UI_Equip_Dismantle_Popup::NAME);
    // The pop-up is closed but the detail window must still be open, or the tap on Btn_Equip would
    // have nothing to reach.
    REQUIRE(detail);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    game.RunSeconds(0.5);
    Server()->SetEnabled(true);
    // Waits until the queued dismantle has been sent and answered. Checking earlier would find the
    // piece still in the bag.
    REQUIRE(game.RunUntil([&tcp] { return !tcp->IsAwaitingReply(); }, 10));
    game.RunSeconds(2);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon) == before);
    CHECK_FALSE(spare->mEquiped_);
    const auto& bag = Running<EquipmentBag>().mAllEquipmentsList_;
    // Closing the pop-up did not call the dismantle back: it was already queued, and it took the
    // piece once the server answered.
    CHECK(std::ranges::find(bag, spare) == bag.end());
    // The piece is gone: its window goes with it.
    CHECK_FALSE(detail);
    CheckNoDifferences(LedgerDifferences());
}
