#include "support/journey/FirstWeekHome.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>

#include "backend/handlers/HomeSeason.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "battle/field/homeland/HL_InitialData.h"
#include "battle/field/homeland/HL_Platform.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/payments/PendingOrders.h"
#include "net/http/BackEnd.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"
#include "ui/homeland/UI_HomeDefense.h"

namespace first_week {
namespace {

/// Something that the player holds has changed since then.
bool Gained(const PlayerMirror& before) {
    const PlayerMirror now = PlayerMirror::OfGame();
    return now.gold != before.gold || now.gems != before.gems || now.bag != before.bag ||
           now.homeUnits != before.homeUnits;
}

using namespace playthrough;

/// The season pass's score as the server keeps it, for the season that the game holds.
int64_t PassScoreOnServer() {
    backend::Database db(ServerStore());
    const backend::Ledger ledger(db, BackEnd::UUID(), 0);
    return ledger.Counter(backend::home_season::PassScoreCounter(Manager<HomelandPass>().mHL_BP_Version_));
}

/// The cannons placed on the server's first deck.
int CannonsOnFirstDeck() {
    const HomelandPlayer base = BaseOnServer().Record();
    for (const HLPlatformConfigData& deck : base.platformarray())
        if (deck.position() == 0) return deck.hl_cannondata_size();
    return 0;
}

/// The ledger agrees with the game after the step.
void CheckLedger(const Diary& diary, std::string_view step) {
    CAPTURE(diary.day);
    CAPTURE(std::string(step));
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

/// The lesson of a first visit, read and tapped through in the middle of the screen, where the defence's lesson cuts
/// out its deck.
void FollowHomeLesson(Journey& game, Diary& diary) {
    for (int step = 0; step < 10 && !Tutoring().empty(); ++step) {
        diary.taught.insert(Tutoring());
        game.RunSeconds(1);
        if (Tutoring().empty()) break;
        game.TapAt(Screen::kRect.Size() / 2.f);
    }
    game.RunSeconds(0.5);
    REQUIRE(Tutoring().empty());
}

/// From the play page's homeland button, through the download of its pictures on the first entry, to the hub.
void EnterHub(Journey& game, Diary& diary) {
    game.RunSeconds(1);
    game.WaitUntilGone("UI_LoadingSpine", 30);
    // What opened over the menu by itself is put away by the back key.
    for (int back = 0; back < 6 && game.OpenWindows().size() > 1 && game.OpenWindows().back() != "UI_MainMenu";
         ++back) {
        game.PressBack();
        game.RunSeconds(1);
    }
    REQUIRE(game.OpenWindows().back() == "UI_MainMenu");
    // However many entries the play page's side column shows, the home base's button, its last, is in reach.
    const bool reachable = game.RunUntil([] { return IsReachable("Btn_HomeEvent"); }, 3);
    if (!reachable) KeepScreen(fmt::format("Week_Day{}_HomeButtonCovered", diary.day));
    REQUIRE(reachable);
    KeepScreen(fmt::format("Week_Day{}_PlayPage", diary.day));
    game.Tap("Btn_HomeEvent");
    const auto isOpen = [&] {
        if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm")) game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        return game.IsOpen("UI_Home_Initial");
    };
    REQUIRE(game.RunUntil(isOpen, 600));
    game.RunSeconds(2);
    FollowHomeLesson(game, diary);
    KeepScreen(fmt::format("Week_Day{}_HomeHub", diary.day));
}

/// Back from the hub to the play page.
void LeaveHub(Journey& game) {
    game.Tap("UI_Home_Initial/Btn_Back");
    game.WaitUntilGone("UI_Home_Initial");
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 30));
    game.RunSeconds(1);
}

/// A thing of the hub's base, touched where it stands on the stage.
void TouchInHub(Journey& game, HL_InitialData::CheckObjectType type, std::string_view window) {
    Handle<HL_InitialCheckObject> thing;
    const auto isBuilt = [&] {
        for (const Handle<HL_InitialData>& data : Scenes::FindAll<HL_InitialData>())
            if (const auto found = data->mCheckObjectDic_.find(type); found != data->mCheckObjectDic_.end())
                thing = found->second;
        return bool(thing);
    };
    REQUIRE(game.RunUntil(isBuilt, 10));
    // A touch that came while the link was being made anew is lost: the player touches the thing again.
    const auto isOpen = [&] { return !Journey::FindAll(window).empty(); };
    for (int touch = 0; touch < 3 && !isOpen(); ++touch) {
        const Vec3 world = Camera::Main()->WorldToScreen(thing->GetNode().Position());
        game.TapAt(Vec2(world.x, world.y));
        (void)game.RunUntil(isOpen, 10);
    }
    game.WaitFor(window, 1);
    game.RunSeconds(1);
}

/// The first deck's defence: a cannon from the store chosen in its list and put on the first free mount that lights
/// up for it.
void LayOut(Journey& game, Diary& diary) {
    game.Tap("UI_Home_Initial/Platform_View");
    game.WaitFor("UI_HomeDefense", 30);
    game.RunSeconds(1.5);
    FollowHomeLesson(game, diary);
    KeepScreen(fmt::format("Week_Day{}_HomeDefence", diary.day));
    const int placed = CannonsOnFirstDeck();
    game.Tap("UI_HomeDefense/Btn_Cannon");
    game.RunSeconds(1);
    game.Tap("UI_HomeDefense/SelectCannon/C0/CannonItem");
    game.WaitFor("UI_HomeCannonPop/Btn_Equip", 10);
    game.RunSeconds(0.5);
    game.Tap("UI_HomeCannonPop/Btn_Equip");
    game.WaitUntilGone("UI_HomeCannonPop");
    game.RunSeconds(1);
    const auto defence = UI_Manager::Find<UI_HomeDefense>();
    REQUIRE(defence);
    REQUIRE(defence->PlatformModel());
    Handle<HL_PlatformItem> mount;
    for (const Handle<HL_PlatformItem>& each : defence->PlatformModel()->mBatteryList_)
        if (!mount && each->IsOutlined() && !each->IsPutCannon()) mount = each;
    REQUIRE(mount);
    const Vec3 world = Camera::Main()->WorldToScreen(mount->GetNode().Position());
    game.TapAt(Vec2(world.x, world.y));
    REQUIRE(game.RunUntil([&] { return CannonsOnFirstDeck() == placed + 1; }, 10));
    KeepScreen(fmt::format("Week_Day{}_HomeLaidOut", diary.day));
    for (int back = 0; back < 3 && game.IsOpen("UI_HomeDefense"); ++back) {
        game.Tap("UI_HomeDefense/Btn_Back");
        game.RunSeconds(1);
    }
    // Back in the hub, which asks for its welcome gift again: when the first entry's ask went unanswered, this
    // answer brings the hub's lesson now, which the player reads and taps through before going on.
    game.WaitFor("UI_Home_Initial", 30);
    game.RunSeconds(2);
    FollowHomeLesson(game, diary);
    diary.met.push_back("home base laid out");
}

/// The raid list's first target, raided with a free raid of the day and flown to its report.
void Raid(Journey& game, Diary& diary) {
    const LogWatch listLost("RespHomelandQueryList>]  Failed");
    game.Tap("UI_Home_Initial/Btn_StartGame");
    REQUIRE(game.RunUntilTapBrings([] { return IsReachable("UI_HomeAtk/Btn_StartGame_Free"); }, 10));
    // The targets come with the list's answer, and the free raid starts only on one of them. A list that the link
    // lost leaves the window loading with none, and the player searches again.
    constexpr int kMostSearches = 3;
    const auto listed = [] { return !Journey::FindAll("Attackable_Player").empty(); };
    for (int searches = 0; !listed(); ++searches) {
        REQUIRE(searches < kMostSearches);
        REQUIRE(game.RunUntil([&] { return listed() || listLost.Count() > searches; }, 30));
        if (!listed()) game.Tap("UI_HomeAtk/Btn_ContinueSearch");
    }
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HomeRaids", diary.day));
    const int passScore = Manager<HomelandPass>().mHL_BattleScore_;
    // The raid is reported once. A report that the link lost earns nothing: the game keeps the pass's score as it
    // was, until a refresh brings the server's.
    const LogWatch unreported("RespVerifyInvadeResult>]  Failed");
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");
    FlyBattleToItsEnd(game, fmt::format("Week_Day{}_HomeRaid", diary.day), true);
    game.WaitFor("UI_Home_Initial", 30);
    game.RunSeconds(1);
    const int scoreNow = Manager<HomelandPass>().mHL_BattleScore_;
    if (unreported.Count() == 0) {
        CHECK(scoreNow == PassScoreOnServer());
    } else {
        CHECK((scoreNow == passScore || scoreNow == PassScoreOnServer()));
        diary.met.push_back("home raid unreported");
    }
    // The report leads back to the raid list over the hub, which the player closes.
    if (game.IsOpen("UI_HomeAtk")) {
        game.PressBack();
        game.WaitUntilGone("UI_HomeAtk");
        game.RunSeconds(1);
    }
    diary.met.push_back("home raid");
}

/// The base's production: a run started, or the finished one collected and the next started.
void Produce(Journey& game, Diary& diary) {
    TouchInHub(game, HL_InitialData::CheckObjectType::eBox, "UI_Home_Idle");
    // A request lost on the link as the window opens brings the network error window over it, which the player
    // answers before collecting or starting.
    (void)game.RunUntil(
        [] { return IsReachable("UI_Home_Idle/Btn_Get_Resource") || IsReachable("UI_Home_Idle/Btn_Start"); }, 10);
    KeepScreen(fmt::format("Week_Day{}_HomeProduction", diary.day));
    if (IsReachable("UI_Home_Idle/Btn_Get_Resource")) {
        const PlayerMirror before = PlayerMirror::OfGame();
        game.Tap("UI_Home_Idle/Btn_Get_Resource");
        game.WaitFor("UI_GotItem", 10);
        game.RunSeconds(1);
        game.Tap("UI_GotItem/Btn_Close");
        game.WaitUntilGone("UI_GotItem");
        game.WaitUntilGone("UI_CollectItem", 20);
        CHECK(PlayerMirror::OfGame().gold > before.gold);
        diary.met.push_back("home production collected");
    }
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Home_Idle/Btn_Start"); }, 5));
    game.Tap("UI_Home_Idle/Btn_Start");
    REQUIRE(game.RunUntilTapBrings([] { return BaseOnServer().Record().endtimestamp() != 0; }, 25));
    diary.met.push_back("home production started");
    game.Tap("UI_Home_Idle/Btn_Back");
    game.WaitUntilGone("UI_Home_Idle");
    game.RunSeconds(1);
}

/// The season pass's paid track, bought at the store from the pass window: its rewards that the score has reached are
/// claimed at once.
void BuyHomePass(Journey& game, Diary& diary) {
    game.Tap("UI_HomeBattlePass/Btn_BuyToken");
    game.WaitFor("UI_Home_BuyToken/Btn_Token", 10);
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_HomePassOffer", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Home_BuyToken/Btn_Token");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    // An answer lost on the link leaves the window open, and a player taps again, which pays nothing twice: with the
    // payment delivered and the pass's own answer lost it asks for the pass; with the payment's answer lost it sends
    // the kept order again.
    const auto answered = [] {
        const auto& orders = Manager<PendingOrders>().mOrderInfos;
        return !orders || orders->empty();
    };
    if (!game.RunUntil([&] { return !game.IsOpen("UI_Home_BuyToken"); }, 30)) {
        diary.met.push_back(answered() ? "home pass asked again" : "home pass order sent again");
        game.Tap("UI_Home_BuyToken/Btn_Token");
    }
    game.WaitUntilGone("UI_Home_BuyToken", 30);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HomePassBought", diary.day));
    // The paid track holds something to claim only once the pass's score on the server has reached its first level:
    // not so when the week's one raid went unreported. The pass is bought all the same.
    if (PassScoreOnServer() < Manager<HomelandPass>().GetHomeLandCehckScore(0)) {
        CHECK(game.RunUntil([] { return !IsReachable("UI_HomeBattlePass/Btn_BuyToken"); }, 10));
        CHECK_FALSE(IsReachable("UI_HomeBattlePass/Btn_ClaimAll"));
        CheckLedger(diary, "the season's pass bought");
        diary.met.push_back("home pass bought before its first level");
        return;
    }
    REQUIRE(game.RunUntil([] { return IsReachable("UI_HomeBattlePass/Btn_ClaimAll"); }, 10));
    game.Tap("UI_HomeBattlePass/Btn_ClaimAll");
    (void)game.RunUntilTapBrings([&] { return IsReachable("UI_GotItem/Btn_Close") || Gained(before); }, 25);
    for (int tap = 0; tap < 5 && game.RunUntil([&] { return IsReachable("UI_GotItem/Btn_Close"); }, 3); ++tap) {
        game.RunSeconds(0.5);
        game.Tap("UI_GotItem/Btn_Close");
        game.RunSeconds(0.5);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gold != before.gold || after.gems != before.gems || after.bag != before.bag ||
           after.homeUnits != before.homeUnits));
    CheckLedger(diary, "the season's pass bought");
    diary.met.push_back("home pass bought");
}

/// The season's pass, from its place on the hub: what the raids' score has reached is claimed.
void LookAtSeason(Journey& game, Diary& diary) {
    TouchInHub(game, HL_InitialData::CheckObjectType::eBattlePass, "UI_HomeBattlePass");
    KeepScreen(fmt::format("Week_Day{}_HomeSeason", diary.day));
    if (IsReachable("UI_HomeBattlePass/Btn_ClaimAll")) {
        const PlayerMirror before = PlayerMirror::OfGame();
        game.Tap("UI_HomeBattlePass/Btn_ClaimAll");
        // A claim that the link lost brings nothing, and the player taps again.
        (void)game.RunUntilTapBrings([&] { return IsReachable("UI_GotItem/Btn_Close") || Gained(before); }, 25);
        for (int tap = 0; tap < 5 && game.RunUntil([&] { return IsReachable("UI_GotItem/Btn_Close"); }, 3); ++tap) {
            game.RunSeconds(0.5);
            game.Tap("UI_GotItem/Btn_Close");
            game.RunSeconds(0.5);
        }
        game.WaitUntilGone("UI_CollectItem", 20);
        const PlayerMirror after = PlayerMirror::OfGame();
        CHECK((after.gold != before.gold || after.gems != before.gems || after.bag != before.bag));
        diary.met.push_back("home season claimed");
    }
    diary.met.push_back("home season");
    BuyHomePass(game, diary);
    game.PressBack();
    game.WaitUntilGone("UI_HomeBattlePass");
    game.RunSeconds(1);
}

/// The player comes back in the evening, after the raider's hour, while its raid may still be avenged.
bool ComeBackInTheEvening(Journey& game, Diary& diary) {
    constexpr int64_t kDay = int64_t{24} * 3600 * 1000;
    constexpr int64_t kHour = int64_t{3600} * 1000;
    const int64_t now = Engine::Current().GetClock().UtcMillis();
    const int64_t evening = now / kDay * kDay + 19 * kHour;
    // Past the evening's revenge, the next one would be on another day of the week.
    if (now > evening + 3 * kHour) return false;
    PutAwayFor(game, now < evening + int64_t{10} * 60 * 1000
                         ? std::chrono::milliseconds(evening - now) + std::chrono::minutes(10)
                         : std::chrono::milliseconds(0));
    FollowLessonsOnReturn(game, diary.taught, fmt::format("Week_Day{}_Evening", diary.day));
    return true;
}

/// The raids on the base, from the hub's defence log: the first whose revenge is open is avenged, flown to its
/// report.
void Avenge(Journey& game, Diary& diary) {
    TouchInHub(game, HL_InitialData::CheckObjectType::eDefenseLog, "UI_HomeAtk");
    REQUIRE(game.RunUntil([] { return !Journey::FindAll("Counterattack_Player").empty(); }, 10));
    KeepScreen(fmt::format("Week_Day{}_HomeRevenge", diary.day));
    diary.met.push_back("home base raided");
    const bool open = game.RunUntil([] { return IsReachable("UI_HomeAtk/Btn_ATK_Now"); }, 3);
    WARN_MESSAGE(open, "no raid on the base could be avenged in the evening");
    if (!open) {
        game.PressBack();
        game.WaitUntilGone("UI_HomeAtk");
        return;
    }
    game.Tap("UI_HomeAtk/Btn_ATK_Now");
    game.WaitFor("UI_HomeDefense", 30);
    game.RunSeconds(1.5);
    FollowHomeLesson(game, diary);
    REQUIRE(game.RunUntil([] { return IsReachable("UI_HomeDefense/Btn_FightBack"); }, 5));
    // As with a raid, a revenge whose report the link lost earns nothing and is not marked on the server.
    const LogWatch unreported("RespVerifyRevengeResult>]  Failed");
    game.Tap("UI_HomeDefense/Btn_FightBack");
    FlyBattleToItsEnd(game, fmt::format("Week_Day{}_HomeRevenge", diary.day), true);
    REQUIRE(game.RunUntil([&] { return game.IsOpen("UI_Home_Initial"); }, 30));
    game.RunSeconds(1);
    // What waits for its server's answer is left to it, and only what lies over the hub then is put away.
    const auto awaitServer = [&] { (void)game.RunUntil([&] { return !game.IsOpen("UI_Tips_Network_Connect"); }, 20); };
    awaitServer();
    for (int back = 0; back < 3 && game.OpenWindows().back() != "UI_Home_Initial"; ++back) {
        game.PressBack();
        game.RunSeconds(1);
        awaitServer();
    }
    // Won and reported, the raid is marked avenged on the server.
    const auto avenged = [] {
        return std::ranges::any_of(BaseOnServer().Record().attackinformation(),
                                   [](const HomelandAttackInformation& raid) { return raid.isrevenged(); });
    };
    (void)game.RunUntil([&] { return unreported.Count() > 0 || avenged(); }, 30);
    if (unreported.Count() > 0) {
        diary.met.push_back("home revenge unreported");
    } else {
        CHECK(avenged());
    }
    diary.met.push_back("home revenge");
}

/// The chest window's opening of the fort chest by its button, its goods shown, and back to the chest window.
void OpenFortChestBy(Journey& game, Diary& diary, std::string_view button) {
    const PlayerMirror before = PlayerMirror::OfGame();
    const auto isOpened = [&] {
        if (IsReachable("UI_OpenFortChest/Btn_SkipAct")) game.Tap("UI_OpenFortChest/Btn_SkipAct");
        return IsReachable("UI_OpenFortChest/Btn_Back");
    };
    // An opening whose request failed leaves the chest standing with no button, and the back key closes it: the
    // player leaves it so and taps the chest's button again.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        if (attempt > 0) {
            game.PressBack();
            game.WaitUntilGone("UI_OpenFortChest");
            game.RunSeconds(1);
        }
        game.Tap(fmt::format("UI_Home_FortChest/{}", button));
        game.WaitFor("UI_OpenFortChest", 10);
        opened = game.RunUntil(isOpened, 20);
    }
    REQUIRE(opened);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_FortChest_{}", diary.day, button));
    // A cannon each time, and the rest in the bag.
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK(after.homeUnits != before.homeUnits);
    CHECK(after.bag != before.bag);
    game.Tap("UI_OpenFortChest/Btn_Back");
    game.WaitUntilGone("UI_OpenFortChest");
    game.RunSeconds(1);
}

/// The fort chest, from the hub's button: opened once for gold and once for gems, whose opening brings a booster.
void OpenFortChest(Journey& game, Diary& diary) {
    game.Tap("UI_Home_Initial/Btn_FortChest");
    game.WaitFor("UI_Home_FortChest", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_FortChest", diary.day));
    OpenFortChestBy(game, diary, "Btn_BuyGoldChest");
    OpenFortChestBy(game, diary, "Btn_BuyGemChest");
    game.Tap("UI_Home_FortChest/Btn_Close");
    game.WaitUntilGone("UI_Home_FortChest");
    game.RunSeconds(1);
    diary.met.push_back("fort chest");
}

/// In the defence, a booster that the chest gave put into the first slot, where it runs.
void UseBooster(Journey& game, Diary& diary) {
    game.Tap("UI_HomeDefense/Booster_Add1");
    REQUIRE(game.RunUntil([] { return IsReachable("UI_HomeDefense/Item_Home_Booster"); }, 5));
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_HomeBoosters", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    const auto isRunning = [] {
        const HomelandPlayer base = BaseOnServer().Record();
        return std::ranges::any_of(base.skillitemarray(), [](uint32_t id) { return id != 0; });
    };
    // A booster whose request the link lost is not running, and its cell still offers it: the player equips it again.
    bool running = false;
    for (int equip = 0; equip < 3 && !running && (equip == 0 || IsReachable("UI_HomeDefense/Item_Home_Booster"));
         ++equip) {
        game.Tap("UI_HomeDefense/Item_Home_Booster");
        game.WaitFor("UI_Home_BoosterPop/Btn_Equip", 10);
        game.RunSeconds(0.5);
        game.Tap("UI_Home_BoosterPop/Btn_Equip");
        game.WaitUntilGone("UI_Home_BoosterPop");
        running = game.RunUntil(isRunning, 10);
    }
    CHECK(running);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HomeBoosterOn", diary.day));
    CHECK(PlayerMirror::OfGame().bag != before.bag);
    diary.met.push_back("home booster");
}

/// In the defence's list of platforms, the first locked one that gems buy, bought; a shortage of gems is met in the
/// gem shop that it opens.
void BuyPlatform(Journey& game, Diary& diary) {
    // The page that is open is left by the back button first.
    if (!IsReachable("UI_HomeDefense/Btn_Platform")) {
        game.Tap("UI_HomeDefense/Btn_Back");
        game.RunSeconds(1);
    }
    game.Tap("UI_HomeDefense/Btn_Platform");
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HomePlatforms", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    bool bought = false;
    for (const Handle<Node>& row : Journey::FindAll("UI_HomeDefense/PlatformItem")) {
        if (bought || !row || !Pointers::FindReachablePoint(*row)) continue;
        game.Tap(row);
        game.RunSeconds(1);
        if (!game.IsOpen("UI_Home_BuyPlatform")) {
            while (game.OpenWindows().back() != "UI_HomeDefense") {
                game.PressBack();
                game.RunSeconds(0.5);
            }
            continue;
        }
        if (!IsReachable("UI_Home_BuyPlatform/Btn_CostGem")) {
            game.Tap("UI_Home_BuyPlatform/Btn_Close");
            game.WaitUntilGone("UI_Home_BuyPlatform");
            continue;
        }
        KeepScreen(fmt::format("Week_Day{}_HomeBuyPlatform", diary.day));
        game.Tap("UI_Home_BuyPlatform/Btn_CostGem");
        game.RunSeconds(1);
        if (game.IsOpen("UI_LackShop_Gem")) {
            REQUIRE(BuyGemsInLackShop(game, fmt::format("Week_Day{}_HomePlatformGems", diary.day)));
            game.Tap("UI_Home_BuyPlatform/Btn_CostGem");
        }
        REQUIRE(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItemInHomeland"); }, 10));
        game.RunSeconds(1);
        KeepScreen(fmt::format("Week_Day{}_HomePlatformBought", diary.day));
        while (game.OpenWindows().back() != "UI_HomeDefense") {
            game.PressBack();
            game.RunSeconds(0.5);
        }
        bought = true;
    }
    REQUIRE(bought);
    CHECK(PlayerMirror::OfGame().homeUnits.size() > before.homeUnits.size());
    diary.met.push_back("home platform bought");
}

/// The first deck's defence, opened from the hub: a booster put in and a platform bought, then back to the hub.
void StrengthenDefence(Journey& game, Diary& diary) {
    game.Tap("UI_Home_Initial/Platform_View");
    game.WaitFor("UI_HomeDefense", 30);
    game.RunSeconds(1.5);
    FollowHomeLesson(game, diary);
    UseBooster(game, diary);
    CheckLedger(diary, "the booster");
    BuyPlatform(game, diary);
    CheckLedger(diary, "the platform");
    for (int back = 0; back < 3 && game.IsOpen("UI_HomeDefense"); ++back) {
        game.Tap("UI_HomeDefense/Btn_Back");
        game.RunSeconds(1);
    }
    game.WaitFor("UI_Home_Initial", 30);
    game.RunSeconds(1);
}

}  // namespace

void LayOutAndRaid(Journey& game, Diary& diary) {
    EnterHub(game, diary);
    CheckLedger(diary, "the hub entered");
    LayOut(game, diary);
    CheckLedger(diary, "the base laid out");
    Raid(game, diary);
    CheckLedger(diary, "the raid");
    Produce(game, diary);
    CheckLedger(diary, "production");
    LeaveHub(game);
}

void DefendAndProduce(Journey& game, Diary& diary) {
    EnterHub(game, diary);
    Produce(game, diary);
    CheckLedger(diary, "production");
    LookAtSeason(game, diary);
    CheckLedger(diary, "the season");
    OpenFortChest(game, diary);
    CheckLedger(diary, "the fort chest");
    StrengthenDefence(game, diary);
    LeaveHub(game);
    const bool evening = ComeBackInTheEvening(game, diary);
    WARN_MESSAGE(evening, "the day's clock was past the evening's revenge");
    if (!evening) return;
    EnterHub(game, diary);
    Avenge(game, diary);
    CheckLedger(diary, "the revenge");
    LeaveHub(game);
}

}  // namespace first_week
