/*
 * Plays the forge and the suit remake through taps against a test server, covering fusing,
 * fuse-all, recasting, evolution and the remake of red pieces. Pieces are granted to the client
 * and to the server's ledger together, a window is opened and operated, and the bag, the wallet
 * and the layout are read back. Many cases end by comparing the client with the ledger, so a grant
 * made on one side alone would show up there as a difference. Animations and answers take game
 * time, so the order of waits, taps and reads matters throughout. Some cases press buttons
 * directly to close a window before its answer arrives.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/ForgeRules.h"
#include "game/sync/LoginState.h"
#include "game/sync/Tips.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/hangar/forge/UI_Equip_Forge.h"
#include "ui/hangar/forge/UI_Equip_Forge_Pop.h"
#include "ui/hangar/forge/UI_ForgeAll_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using Piece = std::shared_ptr<BaseEquipmentData>;

/// The menu, with pieces given here and on the server alike.
struct InForge : InHangar {
    // Gives the piece to the client first, then grants the same one on the server. The ledger's id
    // packs table, row and level into one number with the level as its lowest part, so copies of
    // one row at levels 1 and 2 are separate entries there.
    static Piece Give(std::string_view row, int level = 1) {
        const Piece piece = NewPlayer::Give(tables::Weapon::kTable, row, level);
        const auto id = static_cast<uint32_t>(piece->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                              piece->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + level);
        OnServer([id](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1);
        });
        return piece;
    }

    // Counts the copies of a row whatever their level, so a mix of levels 1, 2 and 3 adds up to
    // one number.
    static int Owned(std::string_view row) {
        return Running<EquipmentBag>().CountOwnedPieces(tables::Weapon::kNumber,
                                                        NewPlayer::Row(tables::Weapon::kTable, row));
    }

    // The half second lets the window settle before a cell is tapped. Cases give their pieces
    // before this call, so that the list holds them when it opens.
    Handle<UI_Equip_Forge> OpenForge() {
        const auto forge = Open<UI_Equip_Forge>(UI_Equip_Forge::kName);
        game.RunSeconds(0.5);
        return forge;
    }

    /// Taps the list's piece at that place, as the player would.
    void TapCandidate(int index) {
        // Rows hold five places and are named by their first and last index: index 7 gives row 1,
        // so "Cell 5 to 9" and P2.
        const int row = index / 5;
        game.Tap(Format("UI_Equip_Forge/Cell {0} to {1}/P{2}/BackIcon", row * 5, row * 5 + 4, index % 5));
        game.RunSeconds(0.4);
    }

    /// Lets the result play, and takes the goods that came back.
    void FinishResult(std::string_view screenshot = {}) {
        game.WaitFor(UI_Equip_Forge_Pop::kName);
        // Next is tapped only after the reveal; until then the window is still playing its
        // animation.
        REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_Equip_Forge_Pop>()->IsRevealed(); }, 10));
        if (!screenshot.empty() && std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(screenshot);
        game.Tap("UI_Equip_Forge_Pop/Btn_Next");
        game.WaitUntilGone(UI_Equip_Forge_Pop::kName);
        CloseGotItems();
    }

    /// Taps the goods' window away, page by page; a window that opens after it stays.
    void CloseGotItems() {
        game.RunSeconds(0.5);
        // The handle is taken once and the loop tests that handle, not a fresh search. It goes
        // empty when its own window is destroyed, which ends the loop even if another goods window
        // has opened meanwhile. With no window open at the start the loop does not run.
        const Handle<UI_GotItem> got = UI_Manager::Find<UI_GotItem>();
        while (got) {
            game.Tap("UI_GotItem/Btn_Close");
            game.RunSeconds(1);
        }
    }

    /// Whether that node of the open forge is shown.
    static bool Shown(std::string_view node) {
        const auto forge = UI_Manager::Find<UI_Equip_Forge>();
        const Handle<Node> found = forge ? forge->GetNode().FindDescendant(node) : nullptr;
        // Reads the node's own switch, not its parents'. A closed forge or a missing node counts
        // as not shown.
        return found && found->IsActiveSelf();
    }

    // Compares what the client holds with the server's ledger. A case that changes the server
    // alone on purpose cannot end with it.
    void CheckLedger() { CheckNoDifferences(LedgerDifferences()); }
};

}  // namespace

TEST_CASE_FIXTURE(InForge,
                  "three copies fuse through the slots into the next quality at the best level, as the "
                  "server records it") {
    // The levels are given out of order, 1, 4, 2, so that a copy of level 4 in front proves the
    // sorting.
    Give("ScatterWhite", 2);
    Give("PulseBlue", 1);
    Give("PulseBlue", 4);
    Give("PulseBlue", 2);
    const auto forge = OpenForge();
    // The key with three copies comes first, best level first; the lone piece after it.
    const auto& list = forge->Candidates();
    REQUIRE(list.size() >= 4);
    CHECK(list[0]->mLv_ == 4);
    // Places 0 and 2 sharing a key shows that the three copies stand together, with the lone white
    // piece outside them.
    CHECK(forge::FuseKey(*list[0]) == forge::FuseKey(*list[2]));
    CHECK(game.IsOpen(UI_Equip_Forge::kName));

    TapCandidate(0);
    // A piece of another key is locked once a copy is chosen; its own copies stay free.
    const auto lonely =
        std::ranges::find_if(list, [](const Piece& p) { return p->mQualityType_ == QualityType::eWhite; });
    REQUIRE(lonely != list.end());
    CHECK((*lonely)->mForceState_ == static_cast<int>(forge::State::eLocked));
    CHECK(list[1]->mForceState_ == static_cast<int>(forge::State::eFree));
    TapCandidate(1);
    TapCandidate(2);
    CHECK(list[0]->mForceState_ == static_cast<int>(forge::State::eChosen));
    CHECK(Shown("Btn_Forge"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_Fuse");

    // A tap on a slot takes its piece out again.
    game.Tap("UI_Equip_Forge/Forge_Item_3_Pos");
    // With two of the three slots filled the fuse button has to go, and choosing the third copy
    // again brings the fuse back.
    game.RunSeconds(0.2);
    CHECK_FALSE(Shown("Btn_Forge"));
    TapCandidate(2);

    // Read before the fuse, so that the later comparison shows the refund.
    const int gold = Running<Wallet>().GoldCount();
    game.Tap("UI_Equip_Forge/Btn_Forge");
    game.WaitFor(UI_Equip_Forge_Pop::kName);
    // Gives the result panel time to take its place, since its position is measured next. The
    // window stays open until FinishResult taps Next.
    game.RunSeconds(3);
    const Screenshot result;
    result.Keep("Forge_Result");
    // The panel of what changed ends with its last line, with no empty band below it.
    const Handle<Node> info = UI_Manager::Find<UI_Equip_Forge_Pop>()->GetNode().FindDescendant("Info");
    const Rect panel = info->GetComponent<UiRect>()->ScreenRect();
    // Screen y grows upwards, so y is the lower edge. The search starts at the panel's top edge
    // and each visible line pulls it down; what remains above panel.y is the band under the last
    // line.
    float lowest = panel.y + panel.height;
    for (const std::string_view row : {"Info_Item_Forge_Level", "Info_Item_Forge_Base", "Info_Item_Forge_New"}) {
        const Handle<Node> line = info->FindDescendant(row);
        // A hidden line takes no part, since it would report a position where nothing is drawn.
        if (line && line->IsActive()) lowest = std::min(lowest, line->GetComponent<UiRect>()->ScreenRect().y);
    }
    CHECK(lowest - panel.y <= 32);
    // The result holds the whole screen: nothing of the forge's tabs, slots or list shows through beside it.
    CHECK(result.Unlike({Vec2(12, 1180), Vec2(12, 640), Vec2(708, 900), Vec2(708, 160)}, "#050814") == "");
    FinishResult("Forge_Revealed");
    CHECK(Owned("PulseBlue") == 0);
    REQUIRE(Owned("PulsePurple") == 1);
    const auto& bag = Running<EquipmentBag>().GetAllEquipmentList();
    // The REQUIRE on the purple count above guarantees a match here, so the iterator can be
    // dereferenced.
    const auto made = std::ranges::find_if(
        bag, [](const Piece& p) { return p->mDataIndex_ == NewPlayer::Row(tables::Weapon::kTable, "PulsePurple"); });
    CHECK((*made)->mLv_ == 4);
    // The two lower copies' upgrades came back as gold.
    CHECK(Running<Wallet>().GoldCount() > gold);
    // The new piece must be in the open forge's list without reopening the window.
    CHECK(std::ranges::find(forge->Candidates(), *made) != forge->Candidates().end());
    CheckLedger();
}

TEST_CASE_FIXTURE(InForge, "fuse-all sends 23 ticked triples as 10, 10 and 3, each after the goods of the last") {
    // With the starter weapon there are 70 white copies, which make 23 triples and leave one. The
    // levels cycle through 1, 2 and 3, so a triple's best copy is not simply any copy.
    for (int i = 0; i < 69; ++i) Give("PulseWhite", 1 + i % 3);
    const auto forge = OpenForge();
    game.Tap("UI_Equip_Forge/Btn_ForgeAll");
    game.WaitFor(UI_ForgeAll_Popup::kName);
    game.RunSeconds(0.5);
    const auto popup = UI_Manager::Find<UI_ForgeAll_Popup>();
    REQUIRE(popup->Triples().size() == 23);
    // More triples than the frame holds: it keeps its full height, and the list scrolls.
    CHECK(Named<UiRect>(Handle<Node>(&popup->GetNode()), "Panel").ScreenRect().height == doctest::Approx(1120.f));
    // Each triple holds its best copy in front, and predicts its level.
    for (size_t i = 0; i < popup->Triples().size(); ++i) CHECK(popup->Goals()[i]->mLv_ == popup->Triples()[i][0]->mLv_);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_FuseAll");

    game.Tap("UI_ForgeAll_Popup/Btn_Confirm");
    // The numbers are running totals, not batch sizes. The white copies left after each step are
    // 70 - 30 = 40, 70 - 60 = 10 and 70 - 69 = 1.
    for (const int fused : {10, 20, 23}) {
        CAPTURE(fused);
        // The next batch waits for the goods of this one to be taken.
        REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
        // The batch is checked while its goods window is still open, before closing it lets the
        // next one go out.
        game.RunSeconds(2);
        CHECK(Owned("PulseGreen") == fused);
        // The starter weapon is one more copy, left over.
        CHECK(Owned("PulseWhite") == 70 - 3 * fused);
        CloseGotItems();
    }
    // The 23 green pieces make 7 triples more, listed anew.
    game.RunSeconds(0.5);
    REQUIRE(UI_Manager::Find<UI_ForgeAll_Popup>());
    // 23 / 3 gives 7 triples with 2 pieces over. Closing the pop-up leaves them unfused, which is
    // why the forge still lists all 23.
    CHECK(UI_Manager::Find<UI_ForgeAll_Popup>()->Triples().size() == 7);
    game.Tap("UI_ForgeAll_Popup/Btn_Close");
    game.WaitUntilGone(UI_ForgeAll_Popup::kName);
    // The forge lists the 23 new pieces and the left-over copy.
    CHECK(forge->Candidates().size() == 24);
    CheckLedger();
}

TEST_CASE_FIXTURE(InForge, "fuse-all's frame ends below its last triple, with its confirm inside it") {
    // Row, spacing and padding as the prefab lays them out.
    constexpr float kRow = 112.f, kGap = 8.f;
    // i / 3 makes three copies of level 2 and three of level 3. With the starter there are seven,
    // so two triples and one piece over.
    for (int i = 0; i < 6; ++i) Give("PulseWhite", 2 + i / 3);
    OpenForge();
    game.Tap("UI_Equip_Forge/Btn_ForgeAll");
    game.WaitFor(UI_ForgeAll_Popup::kName);
    game.RunSeconds(0.5);
    const auto popup = UI_Manager::Find<UI_ForgeAll_Popup>();
    REQUIRE(popup->Triples().size() == 2);
    const Handle<Node> window(&popup->GetNode());
    // Two rows, one gap between them and one at each end: 2 * 112 + 3 * 8 = 248, within one
    // percent.
    CHECK(Named<UiRect>(window, "ForgeAllPanel").ScreenRect().height ==
          doctest::Approx(2 * kRow + 3 * kGap).epsilon(0.01));
    const Rect frame = Named<UiRect>(window, "Panel").ScreenRect();
    const Rect confirm = Named<UiRect>(window, "Btn_Confirm").ScreenRect();
    // Well under the 1120 that the frame takes when its list has to scroll.
    CHECK(frame.height < 700.f);
    CHECK(confirm.y > frame.y);
    CHECK(confirm.y + confirm.height < frame.y + frame.height);
}

TEST_CASE_FIXTURE(InForge, "a recast takes three pieces of a quality and the day's price, and gives one of the next") {
    ReachStage(7);
    GiveGems(500);
    // Counted before the gifts: three white pieces come in and three go out, so the sum must
    // return to this value whichever copies the taps choose. With one white piece at the start it
    // goes 1, 4, 1.
    const int before = Owned("PulseWhite") + Owned("ScatterWhite") + Owned("LanceWhite");
    Give("PulseWhite");
    Give("ScatterWhite", 3);
    Give("LanceWhite", 2);
    const auto forge = OpenForge();
    game.Tap("UI_Equip_Forge/Btn_Recast");
    game.RunSeconds(0.5);
    REQUIRE(forge->CurrentTab() == UI_Equip_Forge::OperationType::eRecast);
    for (int i = 0; i < 3; ++i) TapCandidate(i);
    // The price and the button depend on the server's weekday, so the case works both out from the
    // forge's rules and can run on any day.
    const int weekday = Manager<LoginState>().mServerDayWeekIndex;
    const int price = forge::RecastPrice(20, weekday);
    const bool discounted = forge::IsRecastDiscountDay(weekday);
    // This stays at the base price of 20 on a discount day too; the day's price is what the button
    // shows and what is paid.
    CHECK(forge->RecastGems() == 20);
    const std::string button = discounted ? "Btn_RecastGem_Off" : "Btn_RecastGem_Normal";
    CHECK(game.Read(discounted ? "Text_RecastGem_Off2" : "Btn_RecastGem_Normal/Text_Price") == std::to_string(price));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_Recast");
    // Read just before paying, so that the gems given earlier do not enter the difference.
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_Equip_Forge/" + button);
    game.WaitFor(UI_Equip_Forge_Pop::kName);
    // The back key does nothing while the pieces fly, and after the reveal it closes without the returned goods.
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK(game.IsOpen(UI_Equip_Forge_Pop::kName));
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_Equip_Forge_Pop>()->IsRevealed(); }, 10));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_RecastRevealed");
    game.PressBack();
    game.WaitUntilGone(UI_Equip_Forge_Pop::kName);
    game.RunSeconds(0.5);
    // Leaving by the back key skips the goods window that Next would have led to, but the price
    // and the pieces must be booked all the same.
    CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    CHECK(Running<Wallet>().DiamondCount() == gems - price);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_RecastDone");
    CHECK(Owned("PulseWhite") + Owned("ScatterWhite") + Owned("LanceWhite") == before);
    const auto& bag = Running<EquipmentBag>().GetAllEquipmentList();
    // The bag held no green piece before, so the one found is the recast's.
    CHECK(std::ranges::count_if(bag, [](const Piece& p) { return p->mQualityType_ == QualityType::eGreen; }) == 1);
    CheckLedger();
}

TEST_CASE_FIXTURE(InForge, "an evolution opens its recipe, asks for both pieces and the cores, and makes the goal") {
    // Stage 14 is enough to use the tab, though the lock's text names stage 15.
    ReachStage(14);
    Give("PulseOrange", 6);
    Give("ScatterOrange", 9);
    OpenForge();
    game.Tap("UI_Equip_Forge/Btn_Evolution");
    game.RunSeconds(0.5);
    game.Tap("UI_Equip_Forge/RecipeList/Btn_Make_Evolution");
    game.RunSeconds(0.5);
    CHECK(Shown("Panel_Evolution_Part2"));
    // Collects the tips in the order shown. The first tap has no piece placed and gives 108; the
    // second has both pieces but no cores and gives 106. Cores are missing both times, so the
    // pieces must be asked for before the cores.
    std::vector<int> tips;
    Running<Tips>().OnTipShown.Add([&](int tip) { tips.push_back(tip); });
    game.Tap("UI_Equip_Forge/Btn_Evolution_Part2");
    TapCandidate(0);
    TapCandidate(1);
    // The goal shows the higher level of the two.
    game.Tap("UI_Equip_Forge/Btn_Evolution_Part2");
    CHECK(tips == std::vector<int>{108, 106});
    // The cores go to both sides, 5 and 5. The server's key comes to 110049, in the same form as
    // the remake card's key further down.
    NewPlayer::Give(ItemType::eEvolution, 5);
    OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, 11 * 10000 + 49, 5); });
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Forge_Evolution");
    game.Tap("UI_Equip_Forge/Btn_Evolution_Part2");
    // Skip shows at once all that the reveal would have faded in.
    game.WaitFor("UI_Equip_Forge_Pop/Btn_Skip");
    game.Tap("UI_Equip_Forge_Pop/Btn_Skip");
    // One frame only: had the skip merely sped up the fade, the lines would not yet be at full
    // alpha.
    game.Step();
    const auto pop = UI_Manager::Find<UI_Equip_Forge_Pop>();
    CHECK(pop->IsRevealed());
    for (const std::string_view line : {"Info_Item_Fail_Level", "Info_Item_Fail_Base"}) {
        CAPTURE(line);
        const Handle<Node> row = pop->GetNode().FindDescendant(line);
        REQUIRE(row);
        const Handle<Node> text = row->FindDescendant("Text_Fail_Before");
        REQUIRE(text);
        CHECK(text->GetComponent<CanvasGroup>()->Alpha() == 1.f);
    }
    FinishResult();
    CHECK(Owned("LanceRed") == 1);
    // The recipe takes exactly the five cores given, so none is left.
    CHECK(NewPlayer::CountOf(ItemType::eEvolution) == 0);
    CHECK_FALSE(Shown("Panel_Evolution_Part2"));
    // Back closes the window once the recipe is gone.
    game.Tap("UI_Equip_Forge/Btn_Back");
    game.WaitUntilGone(UI_Equip_Forge::kName);
    CheckLedger();
}

#include "game/offers/BehaviourOffers.h"
#include "game/state/Storage.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/forge/UI_Equip_Recast.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// A red pulse cannon and two yellow materials, one of its own line and one of the next.
struct Remaking : InForge {
    // The pieces are given before the window gets its data, so that both materials are candidates.
    // The levels 2, 3 and 5 all differ, which lets the result show whose level was kept: the
    // highest one belongs to a material, not to the red piece.
    Remaking() {
        red = Give("PulseRed", 2);
        first = Give("PulseYellow", 3);
        second = Give("ScatterYellow", 5);
        // Opens the remake window on its own, without the forge or the piece's window, so
        // InitWithData has to tell it which piece it works on.
        remake = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Recast>(UI_Equip_Recast::kName);
        REQUIRE(remake);
        remake->InitWithData(red, EquipGoodPos::eNone);
        game.RunSeconds(0.5);
    }

    void PlaceBoth() {
        // Exactly two candidates means that places 0 and 1 are the two materials, in whichever
        // order they are listed.
        REQUIRE(remake->Candidates().size() == 2);
        game.Tap("UI_Equip_Recast/Cell 0 to 4/P0/BackIcon");
        game.Tap("UI_Equip_Recast/Cell 0 to 4/P1/BackIcon");
        game.RunSeconds(0.5);
    }

    /// The result plays, the goods come back, and the piece's window opens again.
    void FinishRemake() {
        FinishResult();
        // FinishResult has already closed one goods window. This call takes away one that opened
        // after it, and does nothing if there is none.
        CloseGotItems();
        game.WaitFor(UI_Equip_Popup::kName);
        game.WaitUntilGone(UI_Equip_Recast::kName);
        // Compares the pointers: the remake changes the red piece in place and does not swap in a
        // new object, so holders of the old pointer see the new level and suit.
        CHECK(UI_Manager::Find<UI_Equip_Popup>()->Data() == red);
        const auto& bag = Running<EquipmentBag>().GetAllEquipmentList();
        CHECK(std::ranges::find(bag, first) == bag.end());
        CHECK(std::ranges::find(bag, second) == bag.end());
        // The highest level of the three.
        CHECK(red->mLv_ == 5);
    }

    // Shared ownership keeps the materials alive after the bag drops them, so searching the bag
    // for them by pointer stays meaningful.
    Piece red, first, second;
    Handle<UI_Equip_Recast> remake;
};

}  // namespace

TEST_CASE_FIXTURE(InForge,
                  "the remake's list owns the page below the counter, its rows from the top, and the bench keeps "
                  "the band of Clear and Remake only while they show") {
    const Piece red = Give("PulseRed", 2);
    // Builds a fresh window for the same red piece, so the page can be measured once without
    // materials and once with them.
    const auto open = [&] {
        const auto remake =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Recast>(UI_Equip_Recast::kName);
        REQUIRE(remake);
        remake->InitWithData(red, EquipGoodPos::eNone);
        game.RunSeconds(0.5);
        return Handle<Node>(&remake->GetNode());
    };
    // Compares heights only; a part may stick out sideways and still count as inside.
    const auto inside = [](const Rect& part, const Rect& whole) {
        return part.y >= whole.y && part.Max().y <= whole.Max().y;
    };
    const auto emptyWord = [](const Handle<Node>& window) {
        const Handle<Node> word = window->FindDescendant("Text_Evolution_empty");
        return word && word->IsActiveSelf();
    };
    // The well runs down the page and stands under the counter, and ends under its last whole row, with no bare band
    // under the rows; what it holds starts at its top.
    constexpr float kRow = 130.f;
    constexpr float kPadding = 16.f;
    // Takes the window and whatever should stand first in the well: the hint when there are no
    // materials, otherwise the first row. It is called again after each change, because a taller
    // bench leaves the well less room.
    const auto ownsPage = [&](const Handle<Node>& window, const Rect& first) {
        const Rect well = Named<UiRect>(window, "MaterialList").ScreenRect();
        const Rect page = Named<UiRect>(window, "Panel_Equip_Recast").ScreenRect();
        CAPTURE(OnScreen(window, "MaterialList"));
        // Less the padding, the well's height must be a whole number of rows. A height of 536
        // gives (536 - 16) / 130 = 4, while 600 gives about 4.49 and fails.
        const float rows = (well.height - kPadding) / kRow;
        CHECK(rows >= 1.f);
        CHECK(std::abs(rows - std::round(rows)) < 0.01f);
        // Since the well stops at a whole row, up to one row's height may stay free between it and
        // the page's foot.
        CHECK(well.y - page.y < kRow + 8.f);
        CHECK(well.Max().y <= Named<UiRect>(window, "Counter").ScreenRect().y);
        CHECK(inside(first, well));
        // Measures from the top edge of the first item to the top edge of the well.
        CHECK(well.Max().y - first.Max().y < 24.f);
    };

    Handle<Node> window = open();
    REQUIRE(emptyWord(window));
    ownsPage(window, Named<UiRect>(window, "Text_Evolution_empty").ScreenRect());
    // The first window has to go before the second is opened, or names such as "Cell 0 to 4" could
    // be looked up in the wrong one.
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    game.RunSeconds(0.5);

    Give("PulseYellow", 3);
    Give("ScatterYellow", 5);
    window = open();
    CHECK_FALSE(emptyWord(window));
    const Handle<Node> row = window->FindDescendant("Cell 0 to 4");
    REQUIRE(row);
    ownsPage(window, UiRect::Of(*row).ScreenRect());
    // With no material in, the bench ends under the count of cores, with no bare band where the buttons will
    // stand; with both in, Clear and Remake stand inside it, under the count.
    const auto gapUnderCores = [&] {
        // Distance from the bench's lower edge up to the lower edge of the count; small when
        // nothing stands between them.
        return Named<UiRect>(window, "Cores").ScreenRect().y - Named<UiRect>(window, "Recipe").ScreenRect().y;
    };
    CHECK(gapUnderCores() < 48.f);
    game.Tap("UI_Equip_Recast/Cell 0 to 4/P0/BackIcon");
    game.Tap("UI_Equip_Recast/Cell 0 to 4/P1/BackIcon");
    game.RunSeconds(0.5);
    // Placing the materials must not send anything off or close the window.
    REQUIRE(game.IsOpen(UI_Equip_Recast::kName));
    for (const char* button : {"Btn_Clear_Recast", "Btn_Recast"}) {
        CAPTURE(button);
        const Rect face = Named<UiRect>(window, button).ScreenRect();
        CHECK(inside(face, Named<UiRect>(window, "Recipe").ScreenRect()));
        // With y growing upwards, the button's top may reach the lower edge of the count but not
        // pass it.
        CHECK(face.Max().y <= Named<UiRect>(window, "Cores").ScreenRect().y);
    }
    // The bench has grown by the band of buttons, so the well must have shrunk to a whole number
    // of rows again.
    ownsPage(window, UiRect::Of(*row).ScreenRect());
}

TEST_CASE_FIXTURE(Remaking, "a remake with two yellow materials and no card takes no cores and changes the suit") {
    PlaceBoth();
    CHECK(remake->CoreCost() == 0);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Remake");
    game.Tap("UI_Equip_Recast/Btn_Recast");
    game.WaitFor(UI_Equip_Forge_Pop::kName);
    game.RunSeconds(6);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Remake_Result");
    FinishRemake();
    // Without a card the player does not name a suit, so the case can only ask that there is one.
    // The case with a card checks the exact index.
    CHECK(red->mSuitIndex_ > 0);
    // Two yellow pieces earn 4 + 4 - 5 points towards a card, as the server counts them.
    CHECK(Manager<BehaviourOffers>().mRecastTimes_ == 3);
    CheckLedger();
}

TEST_CASE_FIXTURE(Remaking, "the remake's count of cores names the cores, held or short") {
    // Before the materials are in, what the recipe asks for; short, the held figure red and the word kept.
    const std::string before = game.Read("UI_Equip_Recast/Text_Evolution_Count");
    CHECK(before.starts_with("Cores "));
    CHECK(before.find('/') != std::string::npos);
    // With no cores held, the 0 is red already, as every other shortfall shows it.
    REQUIRE(NewPlayer::CountOf(ItemType::eEvolution) == 0);
    const auto count = remake->GetNode().FindDescendant("Text_Evolution_Count")->GetComponent<engine::Text>();
    REQUIRE(count);
    // The colour tag closes before the slash, so only the held figure is red and the needed one
    // keeps its colour.
    CHECK(count->GetText().starts_with("Cores <color=#FF0000>0</color>/"));
    PlaceBoth();
    CHECK(game.Read("UI_Equip_Recast/Text_Evolution_Count").starts_with("Cores "));
    // The mark goes around the placeholder and leaves it in the text, so the figure can still be
    // filled in afterwards. The word in front stays outside the tag.
    CHECK(ItemLook::ShortOf("Cores {0}/{1}", "{0}") == "Cores <color=#FF0000>{0}</color>/{1}");
    CHECK(ItemLook::ShortOf("{0}/{1}", "{0}") == "<color=#FF0000>{0}</color>/{1}");
}

TEST_CASE_FIXTURE(Remaking, "a remake with a card spends one and applies the chosen suit") {
    // The server's key for the card, made from the item's type value, so that the client's gift
    // and the server's grant name the same goods.
    constexpr int64_t kCardKey = 11 * 10000 + static_cast<int>(ItemType::eRemakeCard);
    NewPlayer::Give(ItemType::eRemakeCard, 2);
    OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGoods, kCardKey, 2); });
    PlaceBoth();
    // Holding a card turns this tap into a question first. The remake goes out only after the card
    // is accepted, a suit is picked and the last confirmation is tapped.
    game.Tap("UI_Equip_Recast/Btn_Recast");
    game.RunSeconds(0.3);
    game.Tap("UI_Equip_Recast/Btn_Confirm_Use");
    game.RunSeconds(0.3);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Remake_Suits");
    game.Tap("UI_Equip_Recast/Legend_5");
    game.RunSeconds(0.2);
    game.Tap("UI_Equip_Recast/Btn_Retrofit_Coupon");
    game.RunSeconds(0.2);
    // A leftover {0} would mean that the confirmation text was shown without its value filled in.
    CHECK(game.Read("UI_Equip_Recast/Text_Ab").find("{0}") == std::string::npos);
    game.Tap("UI_Equip_Recast/Btn_Confirm_Ab");
    FinishRemake();
    CHECK(red->mSuitIndex_ == 5);
    CHECK(NewPlayer::CountOf(ItemType::eRemakeCard) == 1);
    CheckLedger();
}

// Each press may close one layer only, so every step also checks that what lies beneath is still
// there.
TEST_CASE_FIXTURE(InForge, "the back key closes a rule panel first, then the recipe, then the forge") {
    ReachStage(14);
    OpenForge();
    game.Tap("UI_Equip_Forge/Btn_Info_Fuse");
    game.RunSeconds(0.5);
    CHECK(Shown("Panel_Fuse_Rule"));
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK_FALSE(Shown("Panel_Fuse_Rule"));
    game.Tap("UI_Equip_Forge/Btn_Evolution");
    game.RunSeconds(0.5);
    game.Tap("UI_Equip_Forge/RecipeList/Btn_Make_Evolution");
    game.RunSeconds(0.5);
    CHECK(Shown("Panel_Evolution_Part2"));
    game.PressBack();
    game.RunSeconds(0.2);
    CHECK_FALSE(Shown("Panel_Evolution_Part2"));
    // The press that closed the recipe must not have closed the forge with it.
    CHECK(game.IsOpen(UI_Equip_Forge::kName));
    game.PressBack();
    game.WaitUntilGone(UI_Equip_Forge::kName);
}

#include "game/state/equipment/WornEquipment.h"

TEST_CASE_FIXTURE(InForge, "a worn copy fuses like the others, and the new piece is worn in its place") {
    const Piece starter = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(starter);
    // Makes sure that the two copies given next are of the same row as the worn weapon; otherwise
    // the three would not fuse.
    REQUIRE(starter->mDataIndex_ == NewPlayer::Row(tables::Weapon::kTable, "PulseWhite"));
    Give("PulseWhite");
    Give("PulseWhite");
    OpenForge();
    // Two loose copies and the worn one already count as a triple.
    CHECK(Shown("Btn_ForgeAll"));
    for (int i = 0; i < 3; ++i) TapCandidate(i);
    game.Tap("UI_Equip_Forge/Btn_Forge");
    FinishResult();
    // The slot is read again, because starter still points to the piece that the fuse has used up.
    const Piece worn = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    REQUIRE(worn);
    CHECK(worn->mDataIndex_ == NewPlayer::Row(tables::Weapon::kTable, "PulseGreen"));
    CheckLedger();
}

TEST_CASE_FIXTURE(InForge,
                  "below their stages the two locked tabs look alike, and a short list stands in a grid of empty "
                  "places down to the page's foot") {
    // Nothing is given and no stage is reached, so the tabs stay locked and the list holds just
    // the starting pieces.
    const auto forge = OpenForge();
    const Handle<Node> window(&forge->GetNode());
    REQUIRE(Shown("Bg_Locked"));
    REQUIRE(Shown("Bg_Locked_Evolution"));
    // The same box, veil and padlock on both, though only the evolution tab still opens.
    CHECK(Named<engine::Image>(window, "Btn_Recast").Tint() == Named<engine::Image>(window, "Btn_Evolution").Tint());
    CHECK(Named<engine::Image>(window, "Bg_Locked").GetColor() ==
          Named<engine::Image>(window, "Bg_Locked_Evolution").GetColor());
    // Returns the padlock's offset from its own tab's corner. The tabs stand at different places,
    // so only offsets can be compared. On the way it checks that the veil covers the tab's full
    // size.
    const auto lockIn = [&](std::string_view tab, std::string_view veil) {
        const Rect box = Named<UiRect>(window, tab).ScreenRect();
        const Rect covered = Named<UiRect>(window, veil).ScreenRect();
        // Both veils hold a node called "Lock", so the search starts at the veil and not at the
        // window.
        const Rect lock = Named<UiRect>(Handle<Node>(&Named(window, veil)), "Lock").ScreenRect();
        CHECK(covered.width == doctest::Approx(box.width));
        CHECK(covered.height == doctest::Approx(box.height));
        return std::pair{lock.x - box.x, lock.y - box.y};
    };
    const auto recast = lockIn("Btn_Recast", "Bg_Locked");
    const auto evolution = lockIn("Btn_Evolution", "Bg_Locked_Evolution");
    CHECK(recast.first == doctest::Approx(evolution.first));
    CHECK(recast.second == doctest::Approx(evolution.second));
    // A locked tab's name keeps a gap from its padlock, however long the name is in the player's language.
    for (const auto& [tab, veil] :
         {std::pair{"Btn_Recast", "Bg_Locked"}, std::pair{"Btn_Evolution", "Bg_Locked_Evolution"}}) {
        CAPTURE(tab);
        const Rect lock = Named<UiRect>(Handle<Node>(&Named(window, veil)), "Lock").ScreenRect();
        const Rect name = Named<UiRect>(Handle<Node>(&Named(window, tab)), "Label").ScreenRect();
        // Either side will do, since in a right-to-left language the name stands on the other side
        // of the padlock.
        CHECK((name.x >= lock.Max().x + 4.f || name.Max().x <= lock.x - 4.f));
    }
    // With no piece of three copies neither fuse button shows, and the upper panel ends under its hint, the list
    // rising to meet it.
    REQUIRE_FALSE(Shown("Btn_ForgeAll"));
    const Rect anvil = Named<UiRect>(Handle<Node>(&Named(window, "Panel_Fuse")), "Anvil").ScreenRect();
    const Rect select = Named<UiRect>(window, "Text_TMP_Select").ScreenRect();
    CHECK(select.y - anvil.y < 48.f);
    // From the lower edge of the upper panel down to the top of the list.
    CHECK(anvil.y - Named<UiRect>(window, "FuseList").ScreenRect().Max().y < 24.f);

    // A short list owns the page as a bag does: its well runs to the page's foot, and its few pieces stand in a grid
    // of empty places that runs on down to it. The hint of how pieces fuse is kept for a list with none.
    const Handle<Node> row = window->FindDescendant("Cell 0 to 4");
    REQUIRE(row);
    CHECK_FALSE(Shown("Text_Fuse_empty"));
    const Rect list = Named<UiRect>(window, "FuseList").ScreenRect();
    const Rect page = Named<UiRect>(window, "Panel_Fuse").ScreenRect();
    CHECK(list.y - page.y < 8.f);
    int pieces = 0;
    for (int place = 0; place < 5; ++place) {
        const Handle<Node> at = row->FindDescendant(Format("Place{0}", place));
        REQUIRE(at);
        CHECK(at->IsActiveSelf());
        // A place stays switched on even when empty; the piece's node inside it is on only where
        // there is a piece to show.
        if (at->FindDescendant(Format("P{0}", place))->IsActiveSelf()) ++pieces;
    }
    CHECK(pieces == static_cast<int>(forge->Candidates().size()));
    CHECK(pieces < 5);
    float lowest = list.Max().y;
    int rows = 0;
    // Walks down the rows until one is missing or switched off, looking at no more than 20. The
    // lowest edge found is then compared with the foot of the well.
    for (int first = 0; first < 100; first += 5) {
        const Handle<Node> next = window->FindDescendant(Format("Cell {0} to {1}", first, first + 4));
        if (!next || !next->IsActiveSelf()) break;
        lowest = std::min(lowest, next->GetComponent<UiRect>()->ScreenRect().y);
        ++rows;
    }
    CHECK(rows > 1);
    // Less than a row may be left bare under the last one, or another row of empty places would
    // have fitted.
    CHECK(lowest - list.y < 130.f);
    // The instructor stands clear of the first slot, a margin apart.
    const Rect guide = Named<UiRect>(window, "Guide").ScreenRect();
    const Rect slot = Named<UiRect>(window, "Forge_Item_1_Pos_Frame").ScreenRect();
    constexpr float kClear = 8.f;
    // The guide may stand to the left of the slot, below it or above it, as long as 8 units lie
    // between them in that direction.
    CHECK((guide.Max().x + kClear <= slot.x || guide.Max().y + kClear <= slot.y || guide.y >= slot.Max().y + kClear));
}

TEST_CASE_FIXTURE(InForge, "opened from the showcase, the forge lands on the evolution tab, locked below its stage") {
    const auto forge = OpenForge();
    // The jump to the tab works without the stage being reached: the page is shown, with its lock
    // over it.
    forge->ShowEvolution();
    game.Step(3);
    CHECK(forge->CurrentTab() == UI_Equip_Forge::OperationType::eEvolution);
    CHECK(Shown("Panel_Evolution"));
    CHECK_FALSE(Shown("Panel_Fuse"));
    CHECK(Shown("Evolution_Lock"));
    CHECK(game.Read("UI_Equip_Forge/Text_Evolution_Unlock") == "Evolution unlocks at stage 15.");
}

#include "game/session/TutorialFlags.h"

TEST_CASE_FIXTURE(InForge, "the fuse lesson opens once, with its flag set before it shows") {
    ReachStage(3);
    // Both flags are set by hand, so the case does not depend on what reaching stage 3 has left in
    // them.
    TutorialFlags& flags = Manager<TutorialFlags>();
    flags.mOpenTreasureBoxTag_ = true;
    flags.mEquipComposeTeachTag_ = false;
    Give("PulseWhite");
    Give("PulseWhite");
    OpenForge();
    // Checked while the lesson is still on screen. It is then removed without being played
    // through, and must not return when the forge is opened again.
    CHECK(flags.mEquipComposeTeachTag_);
    CHECK(game.IsOpen("UI_Tutorial_Forge"));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Tutorial_Forge");
    game.Tap("UI_Equip_Forge/Btn_Back");
    game.WaitUntilGone(UI_Equip_Forge::kName);
    OpenForge();
    CHECK_FALSE(game.IsOpen("UI_Tutorial_Forge"));
}

TEST_CASE_FIXTURE(InForge, "when a later batch is refused, the answered fuses stay booked and the forge lists them") {
    // With the starter there are 40 white copies: 13 triples, sent as 10 and 3, and one copy over.
    for (int i = 0; i < 39; ++i) Give("PulseWhite");
    const auto forge = OpenForge();
    game.Tap("UI_Equip_Forge/Btn_ForgeAll");
    game.WaitFor(UI_ForgeAll_Popup::kName);
    game.RunSeconds(0.5);
    REQUIRE(UI_Manager::Find<UI_ForgeAll_Popup>()->Triples().size() == 13);
    game.Tap("UI_ForgeAll_Popup/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
    // Behind the game's back the server loses the white copies, so the second batch is refused.
    const auto white = static_cast<uint32_t>(
        tables::Weapon::kNumber * BaseEquipmentData::kItemIdTableFactor +
        NewPlayer::Row(tables::Weapon::kTable, "PulseWhite") * BaseEquipmentData::kItemIdRowFactor + 1);
    OnServer([white](backend::Ledger& ledger) {
        const backend::Holding kind = backend::Holding::eEquipment;
        // Spends the whole balance, so the server has no white copy left to answer the second
        // batch with.
        ledger.Spend(kind, backend::EquipmentId(white, 0), ledger.Balance(kind, backend::EquipmentId(white, 0)));
    });
    {
        // The refusal is logged as an error, so it is declared as expected, and only for this
        // block. Closing the goods is what sends the second batch, so it has to happen inside.
        const ExpectedError refused("error code:");
        CloseGotItems();
        game.WaitUntilGone(UI_ForgeAll_Popup::kName);
    }
    CHECK(Owned("PulseGreen") == 10);
    const auto& list = forge->Candidates();
    CHECK(std::ranges::count_if(list, [](const Piece& p) { return p->mQualityType_ == QualityType::eGreen; }) == 10);
    // The first batch took 30 of the 40, and the refused one must take nothing on the client. The
    // ledger is not compared here, since the server was changed on purpose.
    CHECK(std::ranges::count_if(list, [](const Piece& p) { return p->mQualityType_ == QualityType::eWhite; }) == 10);
}

TEST_CASE_FIXTURE(Remaking, "a remake answered after its window has closed is still applied as the server made it") {
    PlaceBoth();
    // The request leaves, and the window closes in the same frame.
    remake->GetNode().FindDescendant("Btn_Recast")->GetComponent<Button>()->OnClick();
    remake->Close();
    // The suit appears on the piece only when the answer is applied, so it serves as the signal.
    // With no window left, there is no result to wait for.
    REQUIRE(game.RunUntil([&] { return red->mSuitIndex_ > 0; }, 10));
    const auto& bag = Running<EquipmentBag>().GetAllEquipmentList();
    CHECK(std::ranges::find(bag, first) == bag.end());
    CHECK(red->mLv_ == 5);
    CHECK(Manager<BehaviourOffers>().mRecastTimes_ == 3);
    CheckLedger();
}

#include "game/session/ListSelections.h"

TEST_CASE_FIXTURE(InForge,
                  "fuse-all ticks green to purple results, and leaves yellow, orange and red ones for the player") {
    // Three triples whose results are purple, yellow and red, one on each side of the default
    // limit and one beyond the yellow switch. The starter weapon is alone and adds none.
    for (const char* row : {"PulseBlue", "ScatterPurple", "LanceOrange"})
        for (int i = 0; i < 3; ++i) Give(row);
    OpenForge();
    game.Tap("UI_Equip_Forge/Btn_ForgeAll");
    game.WaitFor(UI_ForgeAll_Popup::kName);
    game.RunSeconds(0.5);
    const auto popup = UI_Manager::Find<UI_ForgeAll_Popup>();
    REQUIRE(popup->Goals().size() == 3);
    // Held by reference, so the check after the switch sees the changed ticks. Entry i belongs to
    // the goal at place i.
    const std::vector<bool>& ticks = Manager<ListSelections>().mForgeSelectedTagList;
    for (size_t i = 0; i < 3; ++i) {
        const QualityType result = popup->Goals()[i]->mQualityType_;
        CAPTURE(static_cast<int>(result));
        // Relies on the qualities being declared in rising order.
        CHECK(ticks[i] == (result <= QualityType::ePurple));
    }
    // The yellow switch ticks the yellow result.
    game.Tap("UI_ForgeAll_Popup/Quality_Yellow");
    game.Step();
    for (size_t i = 0; i < 3; ++i) CHECK(ticks[i] == (popup->Goals()[i]->mQualityType_ <= QualityType::eYellow));
}

TEST_CASE_FIXTURE(InForge, "a red piece's window opens its suit remake") {
    const Piece red = Give("LanceRed", 3);
    OpenPiece(red, EquipGoodPos::eNone);
    game.Tap("UI_Equip_Popup/Btn_Recast");
    game.WaitFor(UI_Equip_Recast::kName);
    game.RunSeconds(0.5);
    // Its materials are the yellow and orange pieces of its own line and the next; none is owned yet.
    CHECK(UI_Manager::Find<UI_Equip_Recast>()->Candidates().empty());
    // The remake window must have been handed the very piece whose window was open.
    CHECK(game.Read("UI_Equip_Recast/Text_Name_Equip_Recast") == red->mName_());
}

TEST_CASE_FIXTURE(InForge, "an offer shows after the two copies it completes, and the list is rebuilt when it goes") {
    Give("ScatterBlue");
    Give("ScatterBlue", 2);
    // Made without Give, so neither the bag nor the server owns it; it is only put on the list of
    // offers.
    const Piece offer = BaseItemData::CreateBaseItem<BaseEquipmentData>(
        tables::Weapon::kNumber, NewPlayer::Row(tables::Weapon::kTable, "ScatterBlue"));
    REQUIRE(offer);
    // Made now, so that it has not run out while the list shows it.
    offer->mPaymentTime_ = Calendar::GetTimeStamp(false);
    // Has to be on the list before the forge opens, so that the first build of the tab includes
    // it.
    Running<EquipmentBag>().GetPaymentEquipmentList().push_back(offer);
    const auto forge = OpenForge();
    REQUIRE(forge->Candidates().size() >= 3);
    CHECK(forge->Candidates()[2] == offer);
    // With a copy chosen, the offer cannot join it.
    TapCandidate(0);
    CHECK(offer->mForceState_ == static_cast<int>(forge::State::eLocked));
    Running<EquipmentBag>().RemovePaymentEquipment(offer);
    // One frame is enough for the removal to reach the open forge; nothing is tapped in between.
    game.Step();
    CHECK(std::ranges::find(forge->Candidates(), offer) == forge->Candidates().end());
    // The rebuilt tab starts with nothing chosen.
    CHECK(std::ranges::all_of(forge->Candidates(), [](const Piece& p) { return p->mForceState_ == 0; }));
}

#include "engine/ui/scroll/RecycleScroller.h"

TEST_CASE_FIXTURE(InForge, "a recast keeps the list where it was, and coming back to the tab starts at the top") {
    ReachStage(7);
    GiveGems(500);
    // Forty copies fill eight rows, enough to make the list scroll, which the REQUIRE on its range
    // confirms.
    for (int i = 0; i < 40; ++i) Give("ScatterWhite", 1 + i % 4);
    const auto forge = OpenForge();
    game.Tap("UI_Equip_Forge/Btn_Recast");
    game.RunSeconds(0.5);
    const Handle<RecycleScroller> list = forge->GetNode().FindDescendant("RecastList")->GetComponent<RecycleScroller>();
    REQUIRE(list->ScrollRange() > 0.f);
    game.Drag("UI_Equip_Forge/RecastList", Vec2(0.f, 240.f), 0.5);
    game.RunSeconds(1);
    const float scrolled = list->ScrollPosition();
    REQUIRE(scrolled > 0.f);
    // Taps a row further down by name, because the first rows may have been dragged out of view.
    for (int i = 0; i < 3; ++i) game.Tap(Format("UI_Equip_Forge/Cell 25 to 29/P{0}/BackIcon", i));
    game.RunSeconds(0.4);
    const bool discounted = forge::IsRecastDiscountDay(Manager<LoginState>().mServerDayWeekIndex);
    game.Tap(discounted ? "UI_Equip_Forge/Btn_RecastGem_Off" : "UI_Equip_Forge/Btn_RecastGem_Normal");
    FinishResult();
    game.RunSeconds(0.5);
    // Allows ten percent, as the list is rebuilt with fewer pieces.
    CHECK(list->ScrollPosition() == doctest::Approx(scrolled).epsilon(0.1));
    game.Tap("UI_Equip_Forge/Btn_Fuse");
    game.RunSeconds(0.3);
    game.Tap("UI_Equip_Forge/Btn_Recast");
    game.RunSeconds(0.3);
    CHECK(list->ScrollPosition() == doctest::Approx(0.f));
    CheckLedger();
}

#include "game/session/TutorialFlags.h"
#include "ui/hangar/Page_EquipSAComponent.h"

TEST_CASE_FIXTURE(InForge, "the equipment page's forge button opens the forge, and a fuse there redraws the page") {
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
    for (int i = 0; i < 3; ++i) Give("LanceGreen");
    game.RunSeconds(0.5);
    game.Tap("Page_Equip/Btn_Merge");
    game.WaitFor(UI_Equip_Forge::kName);
    game.RunSeconds(0.5);
    for (int i = 0; i < 3; ++i) TapCandidate(i);
    game.Tap("UI_Equip_Forge/Btn_Forge");
    FinishResult();
    // Listening starts after the fuse has finished, so what is counted is the redraw sent when the
    // forge closes, and it must come exactly once.
    int heard = 0;
    UI_Manager::Listen(page, "UpdateEquipUI", [&] { ++heard; });
    game.Tap("UI_Equip_Forge/Btn_Back");
    game.WaitUntilGone(UI_Equip_Forge::kName);
    CHECK(heard == 1);
    CHECK(Owned("LanceBlue") == 1);
    CheckLedger();
}

#include "ui/hangar/showcase/UI_Equipment_Display.h"

TEST_CASE_FIXTURE(InForge, "the showcase's legend button closes it and lands on the forge's evolution tab") {
    ReachStage(14);
    const auto showcase = Open<UI_Equipment_Display>(UI_Equipment_Display::kName);
    // The showcase holds back input while a model loads, so the button is tapped after that.
    REQUIRE(game.RunUntil([&] { return !showcase->IsLoading(); }, 10));
    game.RunSeconds(0.3);
    game.Tap("UI_Equipment_Display/Btn_Legende");
    game.WaitFor(UI_Equip_Forge::kName);
    game.WaitUntilGone(UI_Equipment_Display::kName);
    game.RunSeconds(0.2);
    CHECK(UI_Manager::Find<UI_Equip_Forge>()->CurrentTab() == UI_Equip_Forge::OperationType::eEvolution);
    CHECK_FALSE(Shown("Evolution_Lock"));
}

// The page lists the bag as it was when it last redrew, and a piece that it still shows after a fuse has taken it
// would be dismantled, raised or worn on the server as its twin.
TEST_CASE_FIXTURE(InForge, "a fuse answered after its window has gone still redraws the equipment page") {
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Handle<Page_EquipSAComponent> page;
    // Counts in the page's own list, not in the bag, because the two can differ until the page
    // redraws.
    const auto listed = [&](std::string_view row) {
        return std::ranges::count_if(page->BagList(), [&](const auto& item) {
            return item->mDataTypeIndex_ == tables::Weapon::kNumber &&
                   item->mDataIndex_ == NewPlayer::Row(tables::Weapon::kTable, row);
        });
    };
    // The page shows the copies, and the forge is open over it.
    const auto openForge = [&](int copies) {
        for (int i = 0; i < copies; ++i) Give("LanceGreen");
        page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
        game.RunSeconds(0.5);
        REQUIRE(listed("LanceGreen") == copies);
        return OpenForge();
    };
    const auto openForgeAll = [&](int copies) {
        openForge(copies);
        game.Tap("UI_Equip_Forge/Btn_ForgeAll");
        game.WaitFor(UI_ForgeAll_Popup::kName);
        game.RunSeconds(0.5);
    };
    // Presses the button's handler at once, without a frame in between, so that a window can be
    // closed before its request is answered.
    const auto click = [](const Component& window, std::string_view button) {
        window.GetNode().FindDescendant(button)->GetComponent<Button>()->OnClick();
    };
    // Each subcase runs the whole case anew and sets the number of blue pieces that the shared
    // checks at the end expect.
    int fused = 0;
    SUBCASE("the fuse-all pop-up closed before the answer") {
        openForgeAll(6);
        // The request leaves, and the pop-up closes in the same frame.
        const auto popup = UI_Manager::Find<UI_ForgeAll_Popup>();
        click(*popup, "Btn_Confirm");
        popup->Close();
        fused = 2;
        REQUIRE(game.RunUntil([&] { return Owned("LanceBlue") == fused; }, 10));
        game.RunSeconds(0.5);
        game.Tap("UI_Equip_Forge/Btn_Back");
    }
    SUBCASE("the fuse-all pop-up closed while the goods of its first batch show") {
        // 33 copies make 11 triples, so a second batch of one is still due. Closing the pop-up
        // under the goods must keep it from leaving: 10 blue pieces are made and 3 green ones
        // stay.
        openForgeAll(33);
        game.Tap("UI_ForgeAll_Popup/Btn_Confirm");
        REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
        UI_Manager::Find<UI_ForgeAll_Popup>()->Close();
        CloseGotItems();
        fused = 10;
        game.Tap("UI_Equip_Forge/Btn_Back");
    }
    SUBCASE("the forge closed before the answer") {
        const auto forge = openForge(3);
        for (int i = 0; i < 3; ++i) TapCandidate(i);
        click(*forge, "Btn_Forge");
        // The forge is told to close before its answer can arrive, so the redraw cannot depend on
        // the window still being there.
        click(*forge, "Btn_Back");
        fused = 1;
    }
    game.WaitUntilGone(UI_Equip_Forge::kName);
    REQUIRE(game.RunUntil([&] { return Owned("LanceBlue") == fused; }, 10));
    game.RunSeconds(0.5);
    // The page must agree with the bag on the copies left: 0 after the first and third subcases, 3
    // after the second.
    CHECK(listed("LanceGreen") == Owned("LanceGreen"));
    CHECK(listed("LanceBlue") == fused);
    CheckLedger();
}

TEST_CASE_FIXTURE(InForge, "fuse-all confirmed twice before the server's answer fuses its triples once") {
    // With the starter there are seven copies, so two triples, both sent in a single batch.
    for (int i = 0; i < 6; ++i) Give("PulseWhite", 1);
    OpenForge();
    game.Tap("UI_Equip_Forge/Btn_ForgeAll");
    game.WaitFor(UI_ForgeAll_Popup::kName);
    game.RunSeconds(0.5);
    REQUIRE(UI_Manager::Find<UI_ForgeAll_Popup>()->Triples().size() == 2);
    // Must exist before the taps, since it counts the fuse requests that the server handles from
    // here on.
    const ServedRequests batches(PlaneTcp::CompositeEquipment);
    game.TapTwiceInOneFrame("UI_ForgeAll_Popup/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_GotItem>()); }, 10));
    // Leaves time for a second request to be served, so that a count of 1 means it was never sent
    // and not merely late.
    game.RunSeconds(2);
    CHECK(batches.Count() == 1);
    CHECK(Owned("PulseGreen") == 2);
    CHECK(LogWatch::TakeFailures().empty());
    CloseGotItems();
    CheckLedger();
}

#include "engine/ui/layout/Layouts.h"

TEST_CASE_FIXTURE(InForge,
                  "in Arabic the remake's recipe runs from the right: the materials, the arrow, then the piece") {
    // Set before the window is built, so that its first layout is already the mirrored one.
    UseLanguage("AR");
    const Piece red = Give("PulseRed", 2);
    const auto remake = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Recast>(UI_Equip_Recast::kName);
    REQUIRE(remake);
    remake->InitWithData(red, EquipGoodPos::eNone);
    game.RunSeconds(1.5);
    // Completes pending layout work before positions are read.
    Layouts::Flush();
    const auto x = [&](std::string_view name) {
        const Handle<Node> node = remake->GetNode().FindDescendant(name);
        REQUIRE(node);
        return UiRect::Of(*node).ScreenRect().Center().x;
    };
    // The centres must fall from right to left. Reading them pair by pair fixes the whole order of
    // the four.
    CHECK(x("MtEquip1") > x("MtEquip2"));
    CHECK(x("MtEquip2") > x("Arrow"));
    CHECK(x("Arrow") > x("Goal"));
    // The arrow is flipped to point at the piece, and the counter's words stand before its card.
    CHECK(remake->GetNode().FindDescendant("Arrow")->LocalScale().x < 0);
    CHECK(x("Text_RetrofitCard_Tips") > x("Card"));
}

#include "game/sync/EquipmentCatalogue.h"

TEST_CASE_FIXTURE(InForge, "a quality agrees with the name it stands under in each language that inflects it") {
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const Piece cannon = Give("PulseRed");
    REQUIRE(cannon->mNameKey_ == "Weapon.Pulse.Name");
    // Checked before any language is switched, so this is the starting language's word, which does
    // not change with the name.
    CHECK(catalogue.GetQualityNameByType(QualityType::ePurple, cannon->mNameKey_) == "Epic");
    // One expectation: in this language, a piece with this name key gets this word for the
    // quality. In Spanish the blue pulse cannon is "Raro" and the blue lance "Rara", so the same
    // quality has to follow the name.
    struct Case {
        const char* language;
        QualityType quality;
        const char* name;
        const char* word;
    };
    // The first entry spells out Case, from which the list's type is deduced; the plain braces
    // after it depend on that.
    for (const auto& [language, quality, name, word] : {
             // Arabic writes its qualities for an unnamed piece, feminine.
             Case{"AR", QualityType::ePurple, "Weapon.Pulse.Name", "ملحمي"},
             {"AR", QualityType::eBlue, "Weapon.Lance.Name", "نادر"},
             {"AR", QualityType::eGreen, "Crystal.Ruby2.Name", "محسّن"},
             {"AR", QualityType::eYellow, "Armor.Ember.Name", "أسطوري"},
             {"AR", QualityType::ePurple, "Chip.Guard.Name", "ملحمية"},
             {"AR", QualityType::eBlue, "Wingman.Fan.Name", "نادرة"},
             {"AR", QualityType::eGreen, "Armor.Frost.Name", "محسّنة"},
             {"AR", QualityType::eWhite, "Cannon.Silo.Name", "عادية"},
             {"AR", QualityType::eWhite, "Cannon.Beam.Name", "عادي"},
             {"AR", QualityType::ePurple, "", "ملحمية"},
             // Russian, for the neuter "снаряжение".
             {"RU", QualityType::ePurple, "Weapon.Pulse.Name", "Эпическая"},
             {"RU", QualityType::eGreen, "Crystal.Ruby2.Name", "Улучшенный"},
             {"RU", QualityType::eWhite, "Cannon.Spread.Name", "Обычная"},
             {"RU", QualityType::eBlue, "Weapon.Lance.Name", "Редкое"},
             {"RU", QualityType::eRed, "Wingman.Hornet.Name", "Высший"},
             {"RU", QualityType::eYellow, "Item.Booster_CannonBlood2.Name", "Легендарная"},
             {"RU", QualityType::eOrange, "Item.Booster_MissileRain.Name", "Мифический"},
             {"RU", QualityType::ePurple, "", "Эпическое"},
             // The Romance languages, for a masculine piece; a word alike in both genders stands as it is.
             {"FR", QualityType::eGreen, "Armor.Coil.Name", "Améliorée"},
             {"FR", QualityType::eWhite, "Chip.Target.Name", "Commune"},
             {"FR", QualityType::eWhite, "Weapon.Pulse.Name", "Commun"},
             {"FR", QualityType::ePurple, "Crystal.Opal3.Name", "Épique"},
             {"ES", QualityType::eBlue, "Weapon.Lance.Name", "Rara"},
             {"ES", QualityType::eBlue, "Weapon.Pulse.Name", "Raro"},
             {"ES", QualityType::eWhite, "Cannon.Flak.Name", "Común"},
             {"IT", QualityType::eYellow, "Crystal.Amber4.Name", "Leggendaria"},
             {"IT", QualityType::eYellow, "Crystal.Ruby4.Name", "Leggendario"},
             {"IT", QualityType::eWhite, "Cannon.Beam.Name", "Comune"},
             {"PT", QualityType::eOrange, "Wingman.Fan.Name", "Mítica"},
             {"PT", QualityType::eOrange, "Wingman.Ram.Name", "Mítico"},
             {"PT", QualityType::eWhite, "Armor.Alloy.Name", "Comum"},
             // German's quality stands alone, uninflected.
             {"DE", QualityType::ePurple, "Weapon.Pulse.Name", "Episch"},
         }) {
        CAPTURE(language);
        CAPTURE(name);
        // Switches for each row, and the same catalogue object must then answer in the new
        // language.
        UseLanguage(language);
        CHECK(catalogue.GetQualityNameByType(quality, name) == word);
    }
}
