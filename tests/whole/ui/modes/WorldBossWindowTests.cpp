/*
 * Plays the world-boss activity on the game's own server: its window over the days of the event,
 * the ranking texts, the coin shop, the entry and whole battles up to their settlement. The
 * fixture starts the event and opens the window by taps, and Week swaps in a window for an event
 * of a chosen age. Coins are read from the server's ledger and from the game's storage, and the
 * purchase and settlement tests compare the changes on both sides. Battles are ended by letting
 * the planes fall, after which the tests wait for the server to close the run before they read a
 * balance.
 */
#include <doctest/doctest.h>

#include "backend/handlers/ItemRows.h"
#include "battle/player/modes/PlayerInWorldBoss.h"
#include "data/activities/WorldBossConversion.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/Calendar.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/sync/Rankings.h"
#include "protocol/common/Activities.pb.h"
#include "support/framework/Language.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/worldboss/WorldBossShop.h"
#include "ui/modes/worldboss/UI_WorldBoss.h"
#include "whole/ui/modes/ActivityWindowFixture.h"

namespace {

// The same number serves as the activity's id, the mode of the battle, the key of the ranking and
// the kind of entry counted on the server.
constexpr int kBossKind = 5;
// A day in milliseconds, the unit of the activity's start and end times.
constexpr int64_t kDay = 86'400'000;

/// The world boss running on the game's own server, its window opened from the activities as a player opens it.
struct BossWindow : ActivityWindowFixture {
    // The event has to run before the tap, since the window is reached through its place among the
    // activities. The second at the end lets the window settle before a test reads it.
    BossWindow() {
        StartEvent("WorldBoss", kBossKind);
        TapActivity("ActivityMap_WorldBoss");
        game.WaitFor("UI_WorldBoss");
        window = UI_Manager::Find<UI_WorldBoss>();
        REQUIRE(window);
        game.RunSeconds(1);
    }

    /// Another window, of an activity of seven days that began this long ago.
    Handle<UI_WorldBoss> Week(int64_t sinceStart) {
        // The old window goes first, and two frames pass, so that the name is free and later reads
        // by path reach the new window.
        UI_Manager::GetInstance()->RemoveWindowByName("UI_WorldBoss", true);
        game.Step(2);
        // A copy is changed, so the schedule keeps the real activity and the server's event is not
        // moved.
        auto activity = std::make_shared<Activity>(*Running<ActivitySchedule>().GetActivityByAcID(kBossKind));
        // For 3 days since the start, the event began 3 days ago and ends 4 days from now.
        const int64_t start = Calendar::GetTimeStamp(true) - sinceStart;
        activity->set_starttime(static_cast<uint64_t>(start));
        activity->set_endtime(static_cast<uint64_t>(start + 7 * kDay));
        window = UI_Manager::Open<UI_WorldBoss>();
        REQUIRE(window);
        // Hands the window the altered activity in place of the scheduled one; its texts and
        // buttons then follow those dates.
        window->OnInit(activity);
        game.RunSeconds(1.5);
        return window;
    }

    bool Shows(std::string_view path) const { return Shown("UI_WorldBoss", path); }
    std::string Read(std::string_view name) const { return game.Read("UI_WorldBoss/" + std::string(name)); }

    Handle<UI_WorldBoss> window;
};

/// The world boss's coins that the player holds on the server, and in the game.
int64_t BossCoinsOnServer() {
    // Opens the store afresh on each call, so the balance is what the server has written by now.
    backend::Database db(ServerStore());
    const backend::Ledger ledger(db, PlayerOnServer(db), Engine::Current().Options().clock->UtcMillis());
    return ledger.Balance(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eWorldBossCoin));
}

// No stack in the storage counts as 0 coins.
int BossCoinsInGame() {
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eWorldBossCoin);
    return stack ? stack->mCount_ : 0;
}

}  // namespace

// Walks one event through its phases by opening a new window for each age: the fight, the last day
// with only the shop, and the time after the end.
TEST_CASE("the world boss's health is the fight's time left, and on its last day only the shop is left") {
    BossWindow menu;
    CHECK(menu.Shows("Btn_StartGame"));
    CHECK(menu.Shows("Text_Atitvity_PlayTime"));
    CHECK_FALSE(menu.Shows("Btn_BuyTime_Gem"));

    // On day 3 of 7 the fight, which ends a day early, has half its time left.
    menu.Week(3 * kDay);
    // The fight lasts 6 of the 7 days, so after 3 days 3/6 of it is left, which reads as 50.00%.
    CHECK(menu.Read("Text_BossHpNum") == "50.00%");
    CHECK(menu.Shows("Bosses/Boss_0"));
    CHECK_FALSE(menu.window->IsBossDown());

    // One minute into the last day: the fight is over while the event itself still has almost a
    // day to run.
    menu.Week(6 * kDay + 60'000);
    CHECK(menu.window->IsBossDown());
    CHECK(menu.Read("Text_BossHpNum") == "0.00%");
    CHECK_FALSE(menu.Shows("Bosses/Boss_0"));
    // The fallen boss is a node of its own under another parent, so both have to be looked at: the
    // standing one hidden, the fallen one shown.
    CHECK(menu.Shows("BossesDown/Boss_0"));
    for (const std::string_view gone :
         {"Btn_StartGame", "Btn_Energy_Start", "Btn_BuyTime_Gem", "Text_Atitvity_PlayTime"})
        CHECK_FALSE(menu.Shows(gone));
    CHECK(menu.Shows("Text_Atitvity_Over"));
    CHECK(menu.Shows("Btn_OverRedeem"));
    menu.game.Tap("UI_WorldBoss/Btn_OverRedeem");
    CHECK(menu.Shows("Panel_Redeem"));
    // The back key closes the shop before the window.
    menu.game.PressBack();
    CHECK_FALSE(menu.Shows("Panel_Redeem"));
    CHECK(menu.game.IsOpen("UI_WorldBoss"));

    // After its end the window says so, and goes with the notice.
    menu.Week(7 * kDay + 2000);
    // Two seconds past the end of the seventh day, when the shop's day is over too.
    CHECK(menu.window->IsEndActivity());
    CHECK(menu.Read("Text_Time") == "This event has ended.");
    menu.game.WaitFor("UI_Date_Update");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Date_Update", true);
    // The test removes the notice alone; the boss window has to close by itself after it.
    REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_WorldBoss>(); }, 3));
}

TEST_CASE("the world boss shows the player's place and best damage as the board and the device know them") {
    BossWindow menu;
    Rankings& rankings = Running<Rankings>();
    // `ranked` is the place on the board, empty for none, and `best` is the score that the device
    // remembers, 0 for none. The last two texts are what the window should show for the pair.
    struct Case {
        const char* name;
        std::optional<int> ranked;
        int best;
        std::string place, damage;
    };
    for (const Case& row : {Case{"never scored", std::nullopt, 0, "-", "-"},
                            Case{"scored, not on the board", std::nullopt, 1234567, "1000+", "1234567"},
                            Case{"on the board", 17, 1234567, "17", "1,235K"}}) {
        CAPTURE(row.name);
        // Both sources are emptied first, so that no row inherits a place or a score from the one
        // before.
        rankings.RemoveSelfRankInfoByIndex(kBossKind);
        rankings.mExRankDataDic_.erase(kBossKind);
        if (row.best != 0) rankings.mExRankDataDic_[kBossKind] = {.mHighestScore_ = row.best};
        // With a place on the board the damage is shortened to thousands and rounded, 1234567 to
        // 1,235K; with the device's score alone it is written out in full.
        if (row.ranked) rankings.mAllSelfRankInfo[kBossKind] = {.mHighestScore_ = row.best, .mRank_ = *row.ranked};
        // The window rereads the rankings on this event; changing the data alone would leave the
        // old texts standing.
        UI_Manager::Refresh("RefreshRank");
        menu.game.Step();
        CHECK(menu.Read("Text_Rank_Num") == row.place);
        CHECK(menu.Read("Text_TotalDamage_Num") == row.damage);
    }
    // Beyond the board, Arabic says so as its readers write it ("outside the first 1000"), not with a sign that reads
    // as a gain, nor "after 1000", which no reader writes of a place.
    UseLanguage("AR");
    // The last row's score stays on the device, so taking away the place alone gives the player
    // who has scored but is not on the board.
    rankings.RemoveSelfRankInfoByIndex(kBossKind);
    UI_Manager::Refresh("RefreshRank");
    menu.game.Step();
    CHECK(AsRead(menu.Read("Text_Rank_Num")) == "خارج أول 1000");
    // Put back, as other tests compare their texts in English.
    UseLanguage("English");
}

TEST_CASE("a shop row's event opens the count panel, also for an index that is no number") {
    BossWindow menu;
    // The second value cannot be read as a number; the panel has to open for it all the same.
    for (const char* parameter : {"2", "x"}) {
        CAPTURE(parameter);
        UI_Manager::Refresh("WorldBossRedeemMore", parameter);
        menu.game.Step();
        CHECK(menu.Shows("Panel_Redeem_More"));
        // Hidden again, so that the second pass cannot succeed on the panel that the first one
        // opened.
        UI_Manager::GetInstance()->GetWindow("UI_WorldBoss")->FindDescendant("Panel_Redeem_More")->SetActive(false);
    }
}

TEST_CASE("a coin-shop purchase that the server answers after the world-boss window has closed still counts") {
    BossWindow menu;
    constexpr int kCoins = 1000;
    // The coins are given to both sides: the game's are needed for the panel to allow a purchase,
    // the server's for it to accept one.
    Running<Storage>().AddItemToStorage(ItemType::eWorldBossCoin, kCoins, false);
    InHangar::OnServer([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eWorldBossCoin), kCoins);
    });
    UI_Manager::Refresh("WorldBossRedeemMore", "0");
    menu.game.Step();
    const Handle<Node> panel =
        UI_Manager::GetInstance()->GetWindow("UI_WorldBoss")->FindDescendant("Panel_Redeem_More");
    REQUIRE(panel);
    const Handle<Panel_Redeem_MoreSAComponent> more = panel->GetComponent<Panel_Redeem_MoreSAComponent>();
    // At least one piece has to be affordable and in stock, or the purchase below would have
    // nothing to send.
    REQUIRE(more->MaxCount() >= 1);
    // Kept from the shelf and not from the window, so its remaining count can still be read when
    // the window is gone.
    const auto good = WorldBossShelfOfWeek().at(0);
    const int left = good->mRemainConversionCount_;
    const int64_t onServer = BossCoinsOnServer();
    const int inGame = BossCoinsInGame();

    more->Buy();
    // Removed straight after the purchase, with no frame in between, so the answer arrives when
    // there is no window left to receive it.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_WorldBoss", true);
    // The game's own coins fall when the answer has been dealt with, which makes them the sign to
    // wait for.
    REQUIRE(menu.game.RunUntil([&] { return BossCoinsInGame() < inGame; }, 10));
    menu.game.RunSeconds(0.5);
    // One piece was bought, so the server takes its price once and the stock goes down by one.
    CHECK(BossCoinsOnServer() == onServer - good->mConsumeCount_);
    CHECK(good->mRemainConversionCount_ == left - 1);
}

// First tries to enter with too little stamina, then taps twice with enough, and flies the one
// battle that results until the server has closed it.
TEST_CASE("a world-boss entry is sent once, with stamina tested first, and its battle is flown to its settlement") {
    BossWindow menu;
    // Set before the window is made again, so that the window comes up with the entry that is paid
    // in stamina.
    Manager<CurrentBattle>().mIsUseEnergy_ = true;
    menu.Week(kDay);
    REQUIRE(menu.Shows("Btn_Energy_Start"));
    const int64_t before = ActivityWindowFixture::EntriesOnServer(kBossKind);
    // One less than the price of 5, which shows in the fall from 20 to 15 further down.
    Running<Wallet>().mStamina_ = 4;
    menu.game.Tap("UI_WorldBoss/Btn_Energy_Start");
    menu.game.RunSeconds(0.5);
    CHECK(menu.Tipped(29));
    // The tip comes first and the offer to buy energy follows later: not yet open after half a
    // second, open after a full one.
    CHECK_FALSE(menu.game.IsOpen("UI_BuyEnergy_Popup"));
    menu.game.RunSeconds(0.5);
    CHECK(menu.game.IsOpen("UI_BuyEnergy_Popup"));
    // The shortage is caught before anything is sent, so the server has counted no entry.
    CHECK(ActivityWindowFixture::EntriesOnServer(kBossKind) == before);
    // The player leaves the energy offer, and the sale that the shortage brought up behind it.
    for (const char* offer : {"UI_BuyEnergy_Popup", "UI_OfferGift_FlashSale"})
        if (menu.game.IsOpen(offer)) UI_Manager::GetInstance()->RemoveWindowByName(offer, true);
    menu.game.Step(2);

    Running<Wallet>().mStamina_ = 20;
    // The tip's toast goes first, as a player would let it.
    REQUIRE(menu.game.RunUntil([&] { return !menu.game.IsOpen("UI_Tips_Common"); }, 5));
    menu.game.Tap("UI_WorldBoss/Btn_Energy_Start");
    // The second tap falls before the first is answered. Two entries would leave 10 stamina and a
    // count of two; one leaves 15 and a count of one.
    menu.game.Tap("UI_WorldBoss/Btn_Energy_Start");
    REQUIRE(menu.game.RunUntil([] { return Running<Wallet>().mStamina_ == 15; }, 5));
    CHECK(ActivityWindowFixture::EntriesOnServer(kBossKind) == before + 1);
    const auto button = menu.window->GetNode().FindDescendant("Btn_Energy_Start")->GetComponent<Button>();
    // The button stays locked after the entry is accepted, so no further tap can start another
    // while the battle is being loaded.
    CHECK_FALSE(button->IsInteractable());
    CHECK(Manager<CurrentBattle>().mActivityModeType_ == kBossKind);
    // The curtain is not there yet when the stamina has been taken; it follows shortly after.
    CHECK_FALSE(menu.CurtainOpen());
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 2));
    Manager<CurrentBattle>().mIsUseEnergy_ = false;
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));

    // Flown to its end, the last plane down; the server books the settlement.
    Pilot pilot(menu.game);
    // Makes the pilot fly into harm, since the fight has to end with the loss of the planes.
    pilot.SeekHarm(true);
    // The comma runs FollowLesson at each poll and drops its result; only the open game-over
    // window ends the flight.
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    CHECK(Manager<WorldBossRun>().AtkWorldBossDamage() > 0);
    // The counter returns to 0 when the server has settled the run, which happens some time after
    // the game-over window opens.
    REQUIRE(menu.game.RunUntil([] { return CounterOnServer("activity.open") == 0; }, 30));
}

// Follows the damage of one real battle from the fight to the window, then checks that neither a
// refresh of the activities nor a newly made window loses it.
TEST_CASE("back from a world-boss fight, the menu shows the boss with the week's damage as the best, and its board") {
    BossWindow menu;
    menu.game.Tap("UI_WorldBoss/Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    Pilot pilot(menu.game);
    pilot.SeekHarm(true);
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    const int damage = Manager<WorldBossWeek>().mAllAtkWorldBossDamage_;
    // A fight without damage would make the comparisons below meaningless, so it stops the test
    // here.
    REQUIRE(damage > 0);
    menu.game.LiftFinger();
    REQUIRE(playthrough::LeaveSettlement(menu.game));
    REQUIRE(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_Ranking"); }, 10));
    CHECK(menu.game.IsOpen("UI_Daily_Activities"));
    // Leaving the settlement has to bring back the whole path of windows: the activities, the boss
    // and, over them, the ranking.
    REQUIRE(menu.game.IsOpen("UI_WorldBoss"));
    CHECK(menu.Read("Text_TotalDamage_Num") == std::to_string(damage));

    // The server's next list of activities leaves the best as it is: the boss's window opened again still shows it.
    TimedRefreshInfoManager::GetInstance()->Execute();
    menu.game.RunSeconds(2);
    // The window is thrown away and reached again through the activities, so the number cannot be
    // a leftover text of the old one.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    menu.game.Step(2);
    menu.TapActivity("ActivityMap_WorldBoss");
    menu.game.WaitFor("UI_WorldBoss");
    menu.game.RunSeconds(1);
    CHECK(menu.Read("Text_TotalDamage_Num") == std::to_string(damage));
}

// Sets the planes to the top level on both sides, keeps them from harm until more than 650 coins
// are picked up, then ends the battle and compares the coins picked up with those booked by the
// server and held by the game.
TEST_CASE("a strong fleet's long world-boss fight is paid every coin that its damage dropped") {
    BossWindow menu;
    // Every plane at the top level, here and on the server: some 100,000 damage a second.
    constexpr int kTopLevel = 100;
    for (const auto& [row, plane] : Running<Roster>().mAllPlaneDataDic_) {
        plane->mGotTag_ = true;
        plane->mLv_ = kTopLevel;
    }
    // Levels written directly do not update the planes' derived values; this marks them to be
    // worked out again before the battle.
    Running<Roster>().SetPlaneAbUpdateDirty();
    // The server needs the levels as well, because it judges for itself how much damage the fleet
    // could have done.
    InHangar::OnServer([](backend::Ledger& ledger) {
        for (const auto& [row, plane] : Running<Roster>().mAllPlaneDataDic_)
            ledger.SetLevel(backend::Holding::ePlane, static_cast<int64_t>(row), kTopLevel);
    });
    const int64_t onServer = BossCoinsOnServer();
    const int inGame = BossCoinsInGame();

    menu.game.Tap("UI_WorldBoss/Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // Unharmed, the fleet fights on past the 600 coins that a run was once held to, some four minutes of fire.
    menu.game.AfterEachFrame([] {
        for (const Handle<PlayerInWorldBoss>& plane : Scenes::FindAll<PlayerInWorldBoss>())
            plane->mBeAttackProtectTimer_ = 1.f;
    });
    const auto picked = [] { return Running<BattleDrops>().GetPlayerGoldInBattleScene(); };
    // Stops as soon as more than 650 coins are held, and gives up after 400 seconds of play.
    for (int second = 0; second < 400 && picked() <= 650; ++second) menu.game.RunSeconds(1);
    // The comparison is worth something only past the 600 coins named above.
    REQUIRE(picked() > 650);
    // Then the whole fleet goes down at once.
    menu.game.AfterEachFrame({});
    // The hook is cleared before this, so nothing renews the planes' protection while they go
    // down.
    for (const Handle<PlayerInWorldBoss>& plane : Scenes::FindAll<PlayerInWorldBoss>()) plane->SetHp(0);
    menu.game.WaitFor("UI_GameOver");
    REQUIRE(menu.game.RunUntil([] { return CounterOnServer("activity.open") == 0; }, 30));
    // The server's counter drops before the game has dealt with the answer; this second lets the
    // coins reach the storage.
    menu.game.RunSeconds(1);

    // Read again at the end, since coins may still have been picked up between the loop and the
    // last plane's fall.
    const int coins = picked();
    CHECK(BossCoinsOnServer() - onServer == coins);
    CHECK(BossCoinsInGame() - inGame == coins);
}

// The opposite of the long fight: the game believes it has a coin, the server allows none, and the
// server's word decides.
TEST_CASE("a world-boss fight that the server pays no coin grants none in the game either") {
    BossWindow menu;
    const int64_t onServer = BossCoinsOnServer();
    const int inGame = BossCoinsInGame();
    menu.game.Tap("UI_WorldBoss/Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // The scene is current before its planes exist. Without this wait the loop below could find
    // none to bring down, and the battle would not end.
    REQUIRE(menu.game.RunUntil([] { return !Scenes::FindAll<PlayerInWorldBoss>().empty(); }, 10));
    // A coin picked up, and the whole fleet down before its guns could have done the damage that drops one, as the
    // server reckons the time since the entry.
    Running<BattleDrops>().mPlayerGoldInBattleScene_ = 1;
    for (const Handle<PlayerInWorldBoss>& plane : Scenes::FindAll<PlayerInWorldBoss>()) plane->SetHp(0);
    menu.game.WaitFor("UI_GameOver");
    REQUIRE(menu.game.RunUntil([] { return CounterOnServer("activity.open") == 0; }, 30));
    menu.game.RunSeconds(1);

    CHECK(BossCoinsOnServer() == onServer);
    // The game must not pay out its own count of 1: its storage may change only by what the server
    // has granted.
    CHECK(BossCoinsInGame() == inGame);
}
