/*
 * Checks the pop-up that shows gained goods, and the icons that then fly to the currency counters.
 * Pop opens the window, which grants the goods as it loads them unless told not to, and TapToGoOn
 * turns its pages until the last tap closes it. Currencies enter the wallet at once, but an equal
 * amount stays pending there until their icons land, so the cases compare the wallet's count with
 * Pending at chosen moments. Each case starts a NewPlayer first, since the windows and the running
 * state belong to that game.
 */
#include <doctest/doctest.h>

#include <map>
#include <string>
#include <utility>

#include "data/equipment/CrystalData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/score/BattleScore.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/RewardGrants.h"
#include "protocol/common/Items.pb.h"
#include "support/Gestures.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Crystal.h"
#include "tables/Plane.h"
#include "tables/Weapon.h"
#include "ui/rewards/UI_CollectItem.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

using Goods = UI_GotItem::Goods;

std::shared_ptr<BaseItemData> Item(ItemType type, int count) {
    return ItemData::Create(type, count);
}

// Looks the crystal up by its row's name, so the cases do not depend on row numbers. The count is
// set on the finished record.
std::shared_ptr<BaseItemData> Crystal(std::string_view row, int count = 1) {
    auto crystal = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kNumber,
                                                             TestGame::Row(tables::Crystal::kTable, row));
    crystal->mCount_ = count;
    return crystal;
}

// Opens the window and loads the goods in the same call, so grants can be checked straight after
// it without running a frame. Pass false for addToStorage to stand for an opener that has already
// added them.
Handle<UI_GotItem> Pop(Goods goods, bool addToStorage = true) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
    REQUIRE(window);
    window->InitWithData(std::move(goods), true, addToStorage);
    return window;
}

/// What the counters do not show yet.
int Pending(ItemType type) {
    // The dictionary has no entry for a type with nothing outstanding, and a missing entry counts
    // as 0.
    const int* pending = Running<Wallet>().ItemChangeDict().TryGet(type);
    return pending ? *pending : 0;
}

int Count(ItemType type) {
    return NewPlayer::CountOf(type);
}

/// Taps the window's close button through its handler, as a finger on any part of the screen would.
void TapToGoOn(NewPlayer& game) {
    // Calls the button directly, without asking what lies under a finger. The last case of these
    // covers that path with a real tap. The window must be open when this is called.
    UI_Manager::GetInstance()
        ->GetWindow(UI_GotItem::NAME)
        ->FindDescendant("Btn_Close")
        ->GetComponent<Button>()
        ->Click();
    // Gives the click time to turn the page or remove the window before the caller looks.
    game.RunSeconds(0.1);
}

}  // namespace

TEST_CASE("goods come ten to a page; the last page's tap closes, and only then come the voucher and the redraw") {
    NewPlayer game;
    game.Start();
    // The watch has to exist before the window closes, or it would miss the message.
    RefreshWatch equipRedraw("UpdateEquipUI");
    Goods goods;
    // These 24 and the card make 25 goods, hence pages of 10, 10 and 5. Goods of one type are not
    // merged: each keeps a cell of its own.
    for (int i = 0; i < 24; ++i) goods.push_back(Item(ItemType::eMaterialWeapon, 1));
    goods.push_back(Item(ItemType::eSelfSelectCard, 1));
    const auto window = Pop(goods);
    window->RefreshEquipUIWhenExit();
    game.RunSeconds(1.5);
    CHECK(window->GetNode().FindDescendant("ItemGroup")->ChildCount() == 10);
    // Pictures are kept just when the environment variable is set, so an ordinary run writes none.
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GotItem");

    // The second of these taps follows the first by 0.1 s and must still turn exactly one page.
    // Until the last page is dismissed no redraw may be sent.
    for (const int page : {2, 3}) {
        TapToGoOn(game);
        CAPTURE(page);
        REQUIRE(window);
        CHECK(window->PagesShown() == page);
        CHECK(equipRedraw.Texts().empty());
    }
    game.RunSeconds(1.5);
    CHECK(window->GetNode().FindDescendant("ItemGroup")->ChildCount() == 5);
    TapToGoOn(game);
    // The handle turns false once the window is gone, so it doubles as the check for closing.
    CHECK_FALSE(window);
    CHECK(equipRedraw.Texts().size() == 1);
}

TEST_CASE("an empty set shows one empty page, and the first tap closes it") {
    NewPlayer game;
    game.Start();
    // An empty set must not skip the window, because whoever opened it may be waiting for it to
    // close.
    const auto window = Pop({});
    game.RunSeconds(0.5);
    CHECK(window->GetNode().FindDescendant("ItemGroup")->ChildCount() == 0);
    TapToGoOn(game);
    CHECK_FALSE(window);
}

TEST_CASE("the goods reach storage as the window loads them, unless the opener has added them") {
    for (const bool addToStorage : {true, false}) {
        CAPTURE(addToStorage);
        NewPlayer game;
        game.Start();
        const int gold = Running<Wallet>().GoldCount();
        const int scrolls = Count(ItemType::eMaterialWeapon);
        // Equipment is counted by pieces in the bag, not by a count per type, so the weapon is
        // checked by the size of the list.
        const int pieces = static_cast<int>(Running<EquipmentBag>().mAllEquipmentsList_.size());
        const auto weapon = Storage::CreateBaseItem(tables::Weapon::kNumber, tables::Weapon::row::PulseWhite, 1);
        const auto window = Pop({Item(ItemType::eGold, 300), Item(ItemType::eMaterialWeapon, 4), weapon}, addToStorage);
        CHECK(Running<Wallet>().GoldCount() == gold + (addToStorage ? 300 : 0));
        CHECK(Count(ItemType::eMaterialWeapon) == scrolls + (addToStorage ? 4 : 0));
        CHECK(static_cast<int>(Running<EquipmentBag>().mAllEquipmentsList_.size()) == pieces + (addToStorage ? 1 : 0));
        // The weapon is listed as equipment in both runs, whether or not this window was the one
        // to add it.
        CHECK(window->GetEquipmentData().size() == 1);
        // Loading again must not grant again.
        window->LoadDataList();
        CHECK(Running<Wallet>().GoldCount() == gold + (addToStorage ? 300 : 0));
    }
}

TEST_CASE("a random item is shown as the goods of its one roll, and exactly those are granted") {
    NewPlayer game;
    game.Start();
    Storage& storage = Running<Storage>();
    // Remembers each row's count before the window opens. A row not held yet reads as 0 later,
    // because the map's operator[] inserts a zero.
    std::map<int, int> before;
    for (const auto& item : storage.mAllItemsList_) before[item->mDataIndex_] = item->mCount_;
    const auto window = Pop({Item(ItemType::eRandMaterial, 3)});
    REQUIRE_FALSE(window->Shown().empty());
    std::map<int, int> shown;
    for (const auto& record : window->Shown()) {
        CHECK_FALSE(record->IsRandomItem());
        // Added up, since one roll may show a row in several records. If 5 were held and records
        // of 2 and 1 appear, storage must hold 8.
        shown[record->mDataIndex_] += record->mCount_;
    }
    for (const auto& [row, count] : shown) {
        CAPTURE(row);
        CHECK(storage.GetStorageItemByType(ItemType(row))->mCount_ == before[row] + count);
    }
    // The random item itself must not be stored beside the goods it turned into, so its own count
    // stays as it was.
    CHECK(storage.GetStorageItemByType(ItemType::eRandMaterial)->mCount_ == before[int(ItemType::eRandMaterial)]);
}

TEST_CASE("experience shows the points that its percentage brings, and reaches the rank only as it flies") {
    NewPlayer game;
    game.Start();
    PlayerProgress& progress = Running<PlayerProgress>();
    const int need = progress.GetCurRankUpgradeExp();
    REQUIRE(need > 2);
    const int percent = 1;
    // Rounds up in whole numbers, so a small percentage still brings at least a point: with a need
    // of 250, 1 percent gives (250 + 99) / 100 = 3, not 2.
    const int points = (need * percent + 99) / 100;
    // The window is told not to store anything, so whatever reaches the rank later must come from
    // the flight.
    const auto window = Pop({Item(ItemType::eExp, percent)}, false);
    REQUIRE(window->Shown().size() == 1);
    CHECK(window->Shown()[0]->mCount_ == points);
    // Still 0 with the window open. The points are added after the tap, and 4 seconds leave time
    // for all icons to land.
    CHECK(progress.mRankExp_ == 0);
    game.RunSeconds(0.5);
    TapToGoOn(game);
    game.RunSeconds(4);
    CHECK(progress.mRankExp_ == points);
}

TEST_CASE("crystals come after all other goods, by kind, then level, then row") {
    NewPlayer game;
    game.Start();
    // Given in mixed order on purpose: Ruby3 stands before Ruby1 and a crystal comes first. The
    // gold and the scroll keep the order in which they were given.
    const auto window = Pop({Crystal("Sapphire1"), Item(ItemType::eGold, 5), Crystal("Ruby3"), Crystal("Ruby1"),
                             Crystal("Emerald2"), Item(ItemType::eMaterialWeapon, 1)});
    std::vector<int> rows;
    for (const auto& record : window->Shown()) rows.push_back(record->mDataIndex_);
    // Turns names into row numbers, so the expected list can be read as crystals instead of bare
    // numbers.
    const auto row = [](std::string_view name) { return TestGame::Row(tables::Crystal::kTable, name); };
    CHECK(rows == std::vector<int>{int(ItemType::eGold), int(ItemType::eMaterialWeapon), row("Ruby1"), row("Ruby3"),
                                   row("Emerald2"), row("Sapphire1")});
}

TEST_CASE("keys are counted for the menu's key flight when the window goes") {
    NewPlayer game;
    game.Start();
    RefreshWatch keyFlight("UIMainMenu_ShowFlyKey");
    // Epic keys come in two parts, 2 and 1, and must be counted together as 3. The menu is told
    // once for the whole set, not once per good.
    Pop({Item(ItemType::eKeyEpic, 2), Item(ItemType::eKeyGood, 3), Item(ItemType::eKeyEpic, 1)});
    game.RunSeconds(0.5);
    TapToGoOn(game);
    CHECK(keyFlight.Texts().size() == 1);
    CHECK(Manager<BattleScore>().FlyEpicCount == 3);
    CHECK(Manager<BattleScore>().FlyGoodCount == 3);
}

TEST_CASE("a page's currencies fly when that page is dismissed, and the counters catch up as they land") {
    NewPlayer game;
    game.Start();
    Goods goods;
    // Ten scrolls fill the first page, which leaves the gold alone on the second.
    for (int i = 0; i < 10; ++i) goods.push_back(Item(ItemType::eMaterialWeapon, 1));
    goods.push_back(Item(ItemType::eGold, 200));
    Wallet& wallet = Running<Wallet>();
    const int gold = wallet.GoldCount();
    Pop(goods);
    CHECK(wallet.GoldCount() == gold + 200);
    // Granted at once, but shown only as the coins arrive.
    CHECK(Pending(ItemType::eGold) == 200);
    game.RunSeconds(1.5);
    TapToGoOn(game);
    // The first page held no currency, so dismissing it starts no flight, even though gold waits
    // on the next page.
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME));
    game.RunSeconds(1.5);
    TapToGoOn(game);
    CHECK(UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME));
    game.RunSeconds(4);
    // Pending falls to 0 as the coins land. The wallet itself had its 200 from the moment the
    // window opened.
    CHECK(Pending(ItemType::eGold) == 0);
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME));
}

TEST_CASE("goods whose window is taken away before they fly show on the counters at once, the flown ones only once") {
    NewPlayer game;
    game.Start();
    // doctest runs the body again for each subcase, so each of the two gets a fresh game.
    SUBCASE("never tapped") {
        const auto window = Pop({Item(ItemType::eGold, 2000), Item(ItemType::eDiamond, 50), Item(ItemType::ePower, 5)});
        game.RunSeconds(1.5);
        CHECK(Pending(ItemType::eGold) == 2000);
        // Removes the window as other code might, without a tap. No icons will fly for these
        // goods, so their pending amounts have to be cleared here, or the counters would lag
        // behind the wallet for good.
        UI_Manager::GetInstance()->RemoveWindowByObj(window->GetNode(), true);
        game.RunSeconds(0.2);
        CHECK(Pending(ItemType::eGold) == 0);
        CHECK(Pending(ItemType::eDiamond) == 0);
        CHECK(Pending(ItemType::ePower) == 0);
    }
    SUBCASE("its first page flown, its second taken away") {
        Goods goods;
        // Nine scrolls and the 300 make the first page of ten, so the 100 begins the second.
        for (int i = 0; i < 9; ++i) goods.push_back(Item(ItemType::eMaterialWeapon, 1));
        goods.push_back(Item(ItemType::eGold, 300));
        goods.push_back(Item(ItemType::eGold, 100));
        const auto window = Pop(goods);
        game.RunSeconds(1.5);
        TapToGoOn(game);
        // Just after the tap no coin has landed, so both amounts are still outstanding: 300 + 100.
        CHECK(Pending(ItemType::eGold) == 400);
        game.RunSeconds(0.5);
        // The 300 on their way still land as coins; only the 100 of the page never shown are shown at once.
        const int flying = Pending(ItemType::eGold);
        UI_Manager::GetInstance()->RemoveWindowByObj(window->GetNode(), true);
        // One single frame, so that the change measured next comes from the removal and not from
        // coins landing meanwhile.
        game.Step(1);
        // With 400 pending before the removal this leaves 300. Clearing the whole amount would
        // give 0, and the coins still in the air would then be counted twice.
        CHECK(Pending(ItemType::eGold) == flying - 100);
        game.RunSeconds(4);
        CHECK(Pending(ItemType::eGold) == 0);
    }
}

TEST_CASE("an amount flies as a number of icons that carry equal shares, the last one the remainder too") {
    // In every row icons times each plus remainder gives back the amount, so nothing is lost or
    // added by splitting.
    struct Case {
        ItemType type;
        int amount, icons, each, remainder;
    };
    using enum ItemType;
    // The rows stand on both sides of a change: 10 gold fly as one icon, but 11 as 5 icons of 2
    // with 1 over, and 501 as 6 icons of 83, which is 498, with 3 over. Gold and gems reach 25
    // icons here, and 45 experience uses 20. An amount of 0 must give no icons and must not divide
    // by them.
    const Case cases[] = {
        {eGold, 10, 1, 10, 0},     {eGold, 11, 5, 2, 1},      {eGold, 500, 5, 100, 0},  {eGold, 501, 6, 83, 3},
        {eGold, 2500, 25, 100, 0}, {eGold, 2501, 25, 100, 1}, {eDiamond, 30, 25, 1, 5}, {eDiamond, 3, 3, 1, 0},
        {eExp, 7, 7, 1, 0},        {eExp, 45, 20, 2, 5},      {ePower, 5, 5, 1, 0},     {ePower, 0, 0, 0, 0},
    };
    for (const Case& given : cases) {
        CAPTURE(int(given.type));
        CAPTURE(given.amount);
        const UI_CollectItem::Shares shares = UI_CollectItem::SharesOf(given.type, given.amount);
        CHECK(shares.icons == given.icons);
        CHECK(shares.each == given.each);
        CHECK(shares.remainder == given.remainder);
    }
}

TEST_CASE("gems that the effect adds itself are counted in share by share, and the window closes by itself") {
    NewPlayer game;
    game.Start();
    Wallet& wallet = Running<Wallet>();
    const int gems = wallet.DiamondCount();
    // The last argument lets the effect add the gems itself. The wallet rises at once, and the
    // same 30 become pending until the icons land.
    Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::eDiamond, 30, true, true);
    CHECK(wallet.DiamondCount() == gems + 30);
    CHECK(Pending(ItemType::eDiamond) == 30);
    const auto window = UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME);
    REQUIRE(window);
    // The bar slides in for 0.4 s, and the icons burst for up to 0.7 s and fly for 0.8 s.
    game.RunSeconds(0.5);
    CHECK(Pending(ItemType::eDiamond) == 30);
    game.RunSeconds(0.4);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("CollectItem");
    // This brings the time to 2.1 s, past the 1.9 s that the slowest icon needs by the times
    // above, so all shares have landed while the window is still open.
    game.RunSeconds(1.2);
    CHECK(Pending(ItemType::eDiamond) == 0);
    CHECK(window);
    game.RunSeconds(1);
    CHECK_FALSE(window);
}

TEST_CASE("the bar that slides in with a gain draws each count clear of its icon, however long the count") {
    NewPlayer game;
    game.Start();
    // Counts of seven and six digits make the texts wide, which is where they could run into their
    // icons.
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, 2'000'000, false);
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, 200'000, false);
    Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::eGold, 3000, true, true);
    const auto window = UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME);
    REQUIRE(window);
    game.RunSeconds(0.6);
    for (const auto& [icon, count] :
         {std::pair{"Icon_Coin", "Text_TMP_CoinNum"}, std::pair{"Icon_Gem", "Text_TMP_GemNum"},
          std::pair{"Icon_Sp", "Text_TMP_SpNum"}}) {
        const std::string name = count;
        CAPTURE(name);
        const Handle<Node> picture = window->FindDescendant(icon);
        const Handle<Node> text = window->FindDescendant(count);
        // The extra parentheses are needed: doctest takes a check apart at its operator and does
        // not accept a bare && inside it.
        REQUIRE((picture && text));
        const Rect drawn = picture->GetComponent<UiRect>()->ScreenRect();
        // Measures the letters as drawn, not the text's box, since letters may start elsewhere
        // than their box does.
        const auto letters = LettersOnScreen(*text);
        REQUIRE(letters);
        CHECK(letters->x >= drawn.x + drawn.width);
    }
}

TEST_CASE("the icons land on their counter, whether the bar slides in or stays hidden") {
    for (const bool title : {true, false}) {
        CAPTURE(title);
        NewPlayer game;
        game.Start();
        Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::eGold, 50, title, true);
        const auto window = UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME);
        REQUIRE(window);
        const Handle<Node> start = window->FindDescendant("StartPos");
        const Handle<Node> counter = window->FindDescendant("Icon_Coin");
        REQUIRE((start && counter));
        // Read before the first step, because the node disappears with the window.
        const Vec3 origin = start->Position();
        // Where each icon was last seen before it landed and went back to its pool, against the counter then.
        std::map<const Node*, float> lastMiss;
        float flight = 0.f;
        for (int frame = 0; frame < 180; ++frame) {
            game.Step();
            // The window closes by itself within these frames and takes the start node with it, so
            // the loop has to end there.
            if (!start) break;
            // Read anew every frame, since a bar that slides in carries the counter along.
            const Vec3 target = counter->Position();
            flight = glm::distance(origin, target);
            // An icon that has landed is no longer among the children, so its entry keeps the
            // distance from the last frame in which it was seen.
            for (const Handle<Node>& icon : start->Children())
                lastMiss[&*icon] = glm::distance(icon->Position(), target);
        }
        // 50 gold fly as 5 icons. The exact count makes sure that every one was seen and that none
        // was mistaken for another.
        REQUIRE(lastMiss.size() == 5);
        // The last sighting is shortly before landing, so a tenth of the way is allowed: for a
        // flight of 800 units each icon must have come within 80.
        for (const auto& [icon, miss] : lastMiss) CHECK(miss < flight * 0.1f);
    }
}

TEST_CASE("icons that fly to hidden counters bring in the bar's own when a pop-up opens over the counters") {
    for (const bool popUp : {false, true}) {
        CAPTURE(popUp);
        NewPlayer game;
        game.Start();
        // The third argument is false, so the bar is not brought in with the gain and starts out
        // hidden.
        Manager<CollectPopUps>().ShowItemCollectEffect(ItemType::eGold, 50, false, true);
        const auto window = UI_Manager::GetInstance()->GetWindow(UI_CollectItem::NAME);
        REQUIRE(window);
        const Handle<Node> bar = window->FindDescendant("Background");
        REQUIRE(bar);
        const auto alpha = [&] { return bar->GetComponent<CanvasGroup>()->Alpha(); };
        game.RunSeconds(0.3);
        CHECK(alpha() == 0.f);
        // Opened in mid-flight, when the counters beneath become covered. The bar must then come
        // into view, while the run without a pop-up must leave it hidden.
        if (popUp) Pop({Crystal("Ruby2")});
        game.RunSeconds(0.6);
        if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(Format("CollectItem_Covered{0}", popUp));
        CHECK(alpha() == (popUp ? 1.f : 0.f));
        // In sight, at the top of the screen, whatever the icons' flight.
        const Rect shown = UiRect::Of(*bar).ScreenRect();
        // With y growing upwards, the bar's top edge may pass the screen's by one unit at most,
        // and its bottom edge must lie within two bar heights of the top. This holds for the
        // hidden bar too, as it is in place and merely transparent.
        CHECK(shown.y + shown.height <= Screen::kHeight + 1.f);
        CHECK(shown.y > Screen::kHeight - 2.f * shown.height);
        game.RunSeconds(3);
        CHECK_FALSE(window);
    }
}

TEST_CASE("a server's grant goes through the pop-up once, and what follows it waits until it is dismissed") {
    NewPlayer game;
    game.Start();
    RewardItems set;
    set.set_gold(150);
    const int gold = Running<Wallet>().GoldCount();
    int closed = 0;
    Running<RewardGrants>().AddRewardItems(&set, true, true, [&closed] { ++closed; });
    REQUIRE(UI_Manager::GetInstance()->GetWindow(UI_GotItem::NAME));
    // The grant is made on opening. The same figure is checked again after the tap, so a second
    // grant on closing would be noticed.
    CHECK(Running<Wallet>().GoldCount() == gold + 150);
    game.RunSeconds(0.5);
    // The callback must not run while the window is open, or what follows would appear over it.
    CHECK(closed == 0);
    TapToGoOn(game);
    CHECK(closed == 1);
    CHECK(Running<Wallet>().GoldCount() == gold + 150);
}

TEST_CASE("a plane among the goods is not shown, but it is granted") {
    NewPlayer game;
    game.Start();
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    // Picks a plane that the new player does not own, since a plane already owned could not show
    // that the grant happened. The iterator is used again below to read the same entry.
    const auto missing = std::ranges::find_if(planes, [](const auto& entry) { return !entry.second->mGotTag_; });
    REQUIRE(missing != planes.end());
    const auto plane = Storage::CreateBaseItem(tables::Plane::kNumber, missing->first, 1);
    REQUIRE(plane);
    const auto window = Pop({plane, Item(ItemType::eGold, 10)});
    // Just the gold is shown, so code that counts cells must not take them for all that was
    // granted.
    CHECK(window->Shown().size() == 1);
    CHECK(missing->second->mGotTag_);
}

TEST_CASE("a tap on the words \"Tap anywhere to continue\" goes on, as a tap anywhere else does") {
    NewPlayer game;
    game.Start();
    const auto window = Pop({Item(ItemType::eMaterialWeapon, 1)});
    game.RunSeconds(1.5);
    const Handle<Node> words = window->GetNode().FindDescendant("Text_TMP_Close");
    REQUIRE(words);
    // The words must be visible before the tap, otherwise the point would not test whether they
    // get in its way.
    REQUIRE(words->IsActive());
    const Vec2 point = words->GetComponent<UiRect>()->ScreenRect().Center();
    // The words must let the pointer through to the close button behind them. If they caught it, a
    // tap on the very text that invites one would do nothing.
    CHECK(Pointers::ClickTarget(point) == window->GetNode().FindDescendant("Btn_Close"));
    TapAt(game, point);
    game.RunSeconds(0.1);
    CHECK_FALSE(window);
}
