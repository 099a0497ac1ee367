/*
 * Opens a piece's pop-up in a running game and follows what upgrading, putting on and taking off
 * do here and on the server. A level is raised in the game at once, while the request goes later
 * as one batch: when the window closes, before the piece is put on, or when the game quits. The
 * answer settles the levels, and a refusal or a time-out takes them back. One fixture holds the
 * worn weapon with the means to raise it, the other an armour piece whose batch was cut on the
 * way. Gold, material and pieces must be given on both sides, or the server refuses what the game
 * allows.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/player/HarmedTrips.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

// Enough for the five levels with some to spare: they cost 1680 gold and 8 of the material, as the
// first upgrade test adds up.
constexpr int kGold = 5000;
constexpr int kMaterial = 20;
// The ledger keeps goods under one number, 11 times 10000 plus the type of the item. A type of 7
// would give 110007.
constexpr int64_t kWeaponMaterialKey = 11 * 10000 + static_cast<int>(ItemType::eMaterialWeapon);

/// The worn weapon, with the gold and the material for five levels on both sides.
struct UpgradingWeapon : InHangar {
    // The means come first and the window last, so that the pop-up opens on a weapon that can
    // already be raised. The listener is in place before any click, so no tip is missed.
    UpgradingWeapon() {
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, kGold, false);
        NewPlayer::Give(ItemType::eMaterialWeapon, kMaterial);
        // The server pays from its own ledger when the batch arrives; the gold and the material
        // given to the game above are unknown to it.
        OnServer([](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eGold, 0, kGold);
            ledger.Grant(backend::Holding::eGoods, kWeaponMaterialKey, kMaterial);
        });
        weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
        REQUIRE(weapon);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
        popup = OpenPiece(weapon, EquipGoodPos::eWeapon);
    }

    /// The pieces that the server holds of the weapon's row, at that level.
    static int64_t OnServerAtLevel(const BaseEquipmentData& piece, int level) {
        int64_t count = 0;
        // The level comes from the argument and not from the piece, so the old level can still be
        // asked for after the piece has risen in the game.
        const auto id = static_cast<uint32_t>(piece.mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                              piece.mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + level);
        OnServer([&](backend::Ledger& ledger) {
            count = ledger.Balance(backend::Holding::eEquipment,
                                   backend::EquipmentId(id, static_cast<uint32_t>(piece.mSuitIndex_)));
        });
        return count;
    }

    // Raises five levels one tap at a time and leaves the window open, so nothing has been sent
    // when it returns. The wait outlasts the lock by 0.05 seconds; a tap made sooner would meet a
    // locked button.
    void ClickUpgradeFiveTimes() {
        for (int click = 0; click < 5; ++click) {
            game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
            game.Step();
            // Each click locks the window's buttons while its animation plays.
            CHECK_FALSE(popup->UpgradeButton()->IsInteractable());
            game.RunSeconds(UI_Equip_Popup::kClickLockSeconds + 0.05);
            CHECK(popup->UpgradeButton()->IsInteractable());
        }
    }

    std::shared_ptr<BaseEquipmentData> weapon;
    Handle<UI_Equip_Popup> popup;
    std::vector<int> tips;
};

/// An armour piece from the bag raised one level, whose batch went with a tap on `Btn_Equip` and was cut: the link is
/// made anew, and the window is in reach again while the batch waits for its time-out.
struct ArmourBatchCut : InHangar {
    ArmourBatchCut() {
        // The link has to stand between the game and the server before the batch goes, since it is
        // what will cut it.
        StandBehind(link);
        armor = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue");
        const auto id = static_cast<uint32_t>(armor->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                              armor->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + armor->mLv_);
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, kGold, false);
        NewPlayer::Give(ItemType::eMaterialAmor, kMaterial);
        OnServer([id](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1);
            ledger.Grant(backend::Holding::eGold, 0, kGold);
            ledger.Grant(backend::Holding::eGoods, 11 * 10000 + static_cast<int>(ItemType::eMaterialAmor), kMaterial);
        });
        // The level before the raise, which is the one the server knows and the one the piece must
        // fall back to.
        level = armor->mLv_;
        OpenPiece(armor, EquipGoodPos::eNone);
        game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
        game.RunSeconds(UI_Equip_Popup::kClickLockSeconds + 0.05);
        // The rise is seen in the game alone so far. Without it there would be no batch for the
        // next tap to send.
        REQUIRE(armor->mLv_ == level + 1);
        // Armed at the number of requests gone so far, so the fault meets the next one to go,
        // which is the batch sent by the tap below.
        link.Arm(FaultyLink::Fault::eCut, link.Counts().requests);
        game.Tap("UI_Equip_Popup/Btn_Equip");
        // Long enough for the link to be made anew and the window to be usable, and short of the
        // batch's time-out. The tests start in that gap.
        game.RunSeconds(10);
        REQUIRE(link.Counts().struck);
    }

    FaultyLink link;
    std::shared_ptr<BaseEquipmentData> armor;
    int level = 0;
};

}  // namespace

// The piece's new level is the game's alone until the batch's answer: put on now, it would be named at a level that
// the server never raised.
TEST_CASE_FIXTURE(ArmourBatchCut,
                  "a piece put on again while the batch of its level is lost waits for that batch, and is not put on "
                  "once it is undone") {
    // The first tap on this button sent the batch, and its wear never came about. The second is
    // made while the game still shows the raised level.
    game.Tap("UI_Equip_Popup/Btn_Equip");
    // Runs past the time-out, after which the level is taken back.
    game.RunSeconds(25);
    CHECK(armor->mLv_ == level);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor) != armor);
    // The window would have closed if the piece had gone on, so its being open is a second sign
    // that nothing was worn.
    CHECK(game.IsOpen(UI_Equip_Popup::kName));
    CheckNoDifferences(LedgerDifferences());
    // The cut leaves errors in the log that belong to this test, and they must not count as a
    // failure.
    harmed_trips::ForgiveLinkErrors();
}

// A second batch would name the piece at two levels up, which the server never reaches when the first is lost.
TEST_CASE_FIXTURE(ArmourBatchCut,
                  "a level raised while the batch of the one before is lost takes nothing, and the window's close "
                  "sends nothing that the server refuses") {
    const int gold = Running<Wallet>().GoldCount();
    // The counter is made after the cut batch has gone, so it counts new upgrade requests alone,
    // and 0 at the end means that no second one was sent.
    const ServedRequests upgrades(PlaneTcp::UpgradeEquipment);
    game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
    game.RunSeconds(UI_Equip_Popup::kClickLockSeconds + 0.05);
    // Still one level up, the one from the fixture, and not two. The unchanged gold shows that the
    // click was turned away before it paid.
    CHECK(armor->mLv_ == level + 1);
    CHECK(Running<Wallet>().GoldCount() == gold);
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    // The window has closed while the batch is still out. The undoing must reach the piece without
    // it.
    game.RunSeconds(15);
    CHECK(upgrades.Count() == 0);
    CHECK(armor->mLv_ == level);
    CheckNoDifferences(LedgerDifferences());
    harmed_trips::ForgiveLinkErrors();
}

// The batch of another piece, gone and answered since, is the latest to have gone: the armour's, lost, is still out.
TEST_CASE_FIXTURE(ArmourBatchCut,
                  "a piece whose lost batch was followed by another piece's still takes no level until its own is "
                  "answered") {
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    const auto weapon = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(weapon);
    // The fixture gave material for armour, so the weapon needs its own on both sides. The gold
    // left over from the fixture pays for its level.
    NewPlayer::Give(ItemType::eMaterialWeapon, kMaterial);
    OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kWeaponMaterialKey, kMaterial); });
    const int weaponLevel = weapon->mLv_;
    const ServedRequests upgrades(PlaneTcp::UpgradeEquipment);
    OpenPiece(weapon, EquipGoodPos::eWeapon);
    game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
    game.RunSeconds(UI_Equip_Popup::kClickLockSeconds + 0.05);
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    // The weapon's batch must have been served before the armour is tried again. A game that
    // looked just at its latest batch would now take the armour for settled.
    REQUIRE(game.RunUntil([&] { return upgrades.Count() == 1; }, 5));
    game.RunSeconds(0.5);

    OpenPiece(armor, EquipGoodPos::eNone);
    game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
    game.RunSeconds(UI_Equip_Popup::kClickLockSeconds + 0.05);
    // The click was turned away: the level is the one raised in the fixture, although another
    // piece's batch has been answered in the meantime.
    CHECK(armor->mLv_ == level + 1);
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    game.RunSeconds(15);
    // Still the weapon's request alone. The armour falls back by itself when its batch times out,
    // and the weapon keeps the level that the server has confirmed.
    CHECK(upgrades.Count() == 1);
    CHECK(armor->mLv_ == level);
    CHECK(weapon->mLv_ == weaponLevel + 1);
    CheckNoDifferences(LedgerDifferences());
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(UpgradingWeapon,
                  "five upgrade clicks are five levels at once, one request when the window closes, and "
                  "the hint at the third click") {
    const int level = weapon->mLv_;
    const int gold = Running<Wallet>().GoldCount();
    ClickUpgradeFiveTimes();
    CHECK(weapon->mLv_ == level + 5);
    // One entry for five clicks: the hint comes once and is not repeated at the fourth or fifth.
    CHECK(tips == std::vector<int>{156});
    // The levels have rising prices, 1680 gold together. The material comes to 8 of the 20 given,
    // so 12 are left.
    CHECK(Running<Wallet>().GoldCount() == gold - (100 + 210 + 320 + 450 + 600));
    CHECK(NewPlayer::CountOf(ItemType::eMaterialWeapon) == kMaterial - (1 + 1 + 1 + 2 + 3));
    // Nothing went while the player kept upgrading.
    CHECK(OnServerAtLevel(*weapon, level) == 1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EquipPopup");

    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    // The server moves the piece from one id to another, so the new level holds one and the old
    // level none. A piece left at both would have been doubled.
    REQUIRE(game.RunUntil([&] { return OnServerAtLevel(*weapon, level + 5) == 1; }, 10));
    CHECK(OnServerAtLevel(*weapon, level) == 0);
    game.RunSeconds(1);
    CHECK(weapon->mLv_ == level + 5);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(UpgradingWeapon, "levels raised in a window left open reach the server when the game quits") {
    const int level = weapon->mLv_;
    ClickUpgradeFiveTimes();
    REQUIRE(game.IsOpen(UI_Equip_Popup::kName));
    // The window is not closed first, so the quitting itself has to send the levels.
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
    // The weapon held here is from the run before. Its row and suit still name the piece, and the
    // level is given apart.
    CHECK(OnServerAtLevel(*weapon, level + 5) == 1);
    CHECK(OnServerAtLevel(*weapon, level) == 0);
    REQUIRE(game.RunUntil(
        [&] {
            // The new run has made its own pieces, so the worn one is fetched afresh and shows
            // what the server's record brought back.
            const auto worn = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
            return worn && worn->mLv_ == level + 5;
        },
        10));
}

TEST_CASE_FIXTURE(UpgradingWeapon, "the stat line grows at a level-up without leaving the list's edge") {
    const Handle<Node> window = popup->GetNode();
    const Rect list = Named<UiRect>(window, "Stats").ScreenRect();
    // The line is kept by reference, so each reading below gives its place at that moment, while
    // its start is stored as a number before the click.
    const auto& line = Named<UiRect>(window, "Text_TMP_StatsDesc");
    const float start = line.ScreenRect().x;
    game.Tap("UI_Equip_Popup/Btn_Equip_Upgrade");
    // The line is at its largest half a second after the click.
    game.RunSeconds(0.5);
    // Confirms that the line really is enlarged now; at its normal size the checks of its edge
    // would mean nothing.
    CHECK(line.GetNode().LocalScale().x > 1.1f);
    CHECK(line.ScreenRect().x >= list.x);
    // The tolerance is a share of the value: at a place of 200 about 2 either way. Growing from
    // its middle would move the left edge by more.
    CHECK(line.ScreenRect().x == doctest::Approx(start).epsilon(0.01));
}

TEST_CASE_FIXTURE(UpgradingWeapon,
                  "the stat line gives the next level's gain after the value, in brackets in Japanese") {
    // Nothing is upgraded here, so the same two numbers hold for both languages.
    const int attack = weapon->GetAtkValue(0), gain = weapon->GetChangeValue();
    const struct {
        std::string_view language, line;
    } cases[] = {
        {"English", "Attack {0} +{1} at the next level"},
        {"JA", "攻撃力 {0}（次のレベルで+{1}）"},
    };
    for (const auto& [language, line] : cases) {
        CAPTURE(language);
        UseLanguage(language);
        // The window is closed and opened again after the change of language, so that its line is
        // put together in the new one.
        popup->Close();
        game.WaitUntilGone(UI_Equip_Popup::kName);
        popup = OpenPiece(weapon, EquipGoodPos::eWeapon);
        CHECK(game.Read("UI_Equip_Popup/Text_TMP_StatsDesc") == Format(line, attack, gain));
    }
    // Put back for the tests that follow and read English texts.
    UseLanguage("English");
}

TEST_CASE_FIXTURE(UpgradingWeapon, "a refused batch gives the levels, the gold and the material back") {
    // Empties the server's gold and leaves the game's. The clicks are then allowed here, and the
    // batch is turned down there.
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0));
    });
    const int level = weapon->mLv_;
    const int gold = Running<Wallet>().GoldCount();
    ClickUpgradeFiveTimes();
    // Must be in place before the window closes, since the closing sends the batch and the refusal
    // is logged as an error.
    const ExpectedError refused("Not enough gold");
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    // All five levels go back at once, as they went in one batch. The gold and the material have
    // to return in full with them.
    REQUIRE(game.RunUntil([&] { return weapon->mLv_ == level; }, 10));
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialWeapon) == kMaterial);
    CHECK(OnServerAtLevel(*weapon, level) == 1);
}

// Levels raised on a piece that is no longer in the bag would take gold and material for nothing the game holds.
TEST_CASE_FIXTURE(UpgradingWeapon,
                  "an open pop-up goes when the server's record, taken after a lost answer, makes the bag anew") {
    // A piece that the game holds and the server does not: the record's bag is another.
    NewPlayer::Give(tables::Chip::kTable, "SalvageWhite");
    // Counts from here on, so the login's own fetch is not in it and 1 means the fetch that the
    // lost answer caused.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    NetHost::Current().OnReplyLost();
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CHECK_FALSE(game.IsOpen(UI_Equip_Popup::kName));
    // The slot holds a new object now, though it is the same weapon to the player. A pop-up kept
    // open would still point to the old one.
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon) != weapon);
    CheckNoDifferences(LedgerDifferences());
}

// The server serves the fetch before the change: its record still has the slot as it was.
TEST_CASE_FIXTURE(InHangar,
                  "a piece put on while the record fetched after a lost answer is on its way stays on, and the next "
                  "record has it") {
    const auto armor = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue");
    const auto id = static_cast<uint32_t>(armor->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                          armor->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + armor->mLv_);
    OnServer(
        [id](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1); });
    // Both counters are made while the server is still on, so they see the fetches and the change
    // in full.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    const ServedRequests changes(PlaneTcp::ChangeEquipment);
    // The link is being made anew, to a server that answers once it is on again: the fetch waits in the queue.
    Server()->SetEnabled(false);
    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Disconnect();
    tcp->TryReconnect();
    // Tells the game that an answer was lost, which makes it ask for the record again. With the
    // server off, that request has to wait.
    NetHost::Current().OnReplyLost();
    REQUIRE(game.RunUntil([&tcp] { return tcp->IsAwaitingReply(); }, 1));
    OpenPiece(armor, EquipGoodPos::eNone);
    game.Tap("UI_Equip_Popup/Btn_Equip");
    // The piece is on in the game at once, before the server has heard of it. The record on its
    // way does not have it.
    REQUIRE(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor) == armor);
    Server()->SetEnabled(true);
    REQUIRE(game.RunUntil([&] { return changes.Count() == 1 && !tcp->IsAwaitingReply(); }, 10));
    game.RunSeconds(2);
    // One fetch served before the change and one after it. The first must not take the piece off
    // again, and the second confirms it.
    CHECK(fetches.Count() == 2);
    CHECK(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor) == armor);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(UpgradingWeapon,
                  "a held upgrade button repeats after half a second and then every 0.3 s, without "
                  "the hint") {
    const int level = weapon->mLv_;
    const auto rect = popup->UpgradeButton()->GetComponent<UiRect>();
    REQUIRE(rect);
    game.PutFinger(rect->ScreenRect().Center());
    // 0.45 seconds is just short of the half second, so a hold has raised nothing yet.
    game.RunSeconds(0.45);
    CHECK(weapon->mLv_ == level);
    // At 0.55 seconds the first level has come. The repeats follow at 0.8 and 1.1, so 1.15
    // seconds, after the next wait, gives three levels.
    game.RunSeconds(0.1);
    CHECK(weapon->mLv_ == level + 1);
    game.RunSeconds(0.6);
    CHECK(weapon->mLv_ == level + 3);
    // Lifting the finger must not count as a click of its own; the level is still three up a
    // second later.
    game.LiftFinger();
    game.RunSeconds(1);
    CHECK(weapon->mLv_ == level + 3);
    // Three levels were raised, as many as bring the hint by clicking, but a held button does not
    // call for it.
    CHECK(tips.empty());
}

TEST_CASE_FIXTURE(InHangar,
                  "a worn piece opened from the bag comes off the slot that wears it, here and on the server") {
    const auto armour = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 3);
    // The slot is filled here and in the server's record by hand, so the tap on the button below
    // is the first change to travel.
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eArmor, armour, false);
    OnServerRecord([&](PlaneTcp::Person& record) {
        ::EquipedEQ& worn = *record.add_equipedeqs();
        worn.set_pos(static_cast<uint32_t>(EquipGoodPos::eArmor));
        // The record names what is worn by kind and row, without adding the level as the ledger's
        // ids do.
        worn.set_itemid(static_cast<uint32_t>(armour->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                              armour->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor));
    });
    // As a cell of the bag opens it: outside a slot.
    OpenPiece(armour, EquipGoodPos::eNone);
    // The window was opened outside a slot, so it has to find out by itself which slot wears the
    // piece.
    game.Tap("UI_Equip_Popup/Btn_Unequip");
    game.WaitUntilGone(UI_Equip_Popup::kName);
    game.RunSeconds(1);
    CHECK_FALSE(Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor));
    CHECK_FALSE(armour->mEquiped_);
    // Starts at a value that the count cannot give, so a callback that did not run would fail the
    // check for 0.
    int wornThere = -1;
    OnServerRecord([&](PlaneTcp::Person& record) {
        wornThere = static_cast<int>(std::ranges::count_if(record.equipedeqs(), [](const auto& worn) {
            return worn.pos() == static_cast<uint32_t>(EquipGoodPos::eArmor);
        }));
    });
    CHECK(wornThere == 0);
}

TEST_CASE_FIXTURE(InHangar, "a piece shown from a reward offers nothing to do, no costs and no gain per level") {
    const auto piece = NewPlayer::Give(tables::Armor::kTable, "AlloyBlue", 3);
    const auto popup = OpenPiece(piece, EquipGoodPos::eNone, true);
    // The groups are looked up by name and must be there but switched off, so the costs and the
    // buttons are hidden together with what they belong to.
    for (const char* hidden : {"BtnGroup", "MaterialGroup", "Btn_Dismantle", "Btn_Recast"}) {
        CAPTURE(hidden);
        CHECK(popup->GetNode().FindDescendant(hidden)->IsActiveSelf() == false);
    }
    const std::string stat = game.Read("UI_Equip_Popup/Text_TMP_StatsDesc");
    // The gain is written out from the game's own text 28 with this piece's number, and that exact
    // wording must not be found in the line.
    CHECK(stat.find(Format(Tips::GetShowText(28), piece->GetChangeValue())) == std::string::npos);
    game.Tap("UI_Equip_Popup/Btn_Equip_Close");
    game.WaitUntilGone(UI_Equip_Popup::kName);
}

#include "support/ui/WindowCheck.h"

TEST_CASE_FIXTURE(UpgradingWeapon, "the piece's stats fill their box, which ends under its last line") {
    const Handle<Node> panel = popup->GetNode().FindDescendant("Stats");
    REQUIRE(panel);
    const Handle<Node> lines = panel->Find("Content");
    REQUIRE(lines);
    // Two measures of emptiness: the bare part of the whole box, and the tallest single gap. A
    // small share alone would still allow one wide gap.
    CHECK(BareShare(*panel, *lines) < 0.15f);
    CHECK(TallestBareBand(*panel) < 40.f);
    // No line is cut by the box's foot.
    CHECK(lines->GetComponent<UiRect>()->Height() <= panel->GetComponent<UiRect>()->Height() + 1.f);
    // The costs close up under the box.
    const Rect box = panel->GetComponent<UiRect>()->ScreenRect();
    const Rect costs = popup->GetNode().FindDescendant("MaterialGroup")->GetComponent<UiRect>()->ScreenRect();
    // The y axis points up, so the gap runs from the box's foot down to the top of the costs: a
    // foot at 500 and a top at 440 leave 60, within the limit.
    CHECK(box.Min().y - costs.Max().y < 80.f);
}
