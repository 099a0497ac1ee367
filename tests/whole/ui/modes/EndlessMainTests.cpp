/*
 * Plays the endless mode's window on a running game: its entries, board, sweeps and chests, and
 * runs that are killed, quit or resumed. The fixture reaches the window by taps from the play
 * page, after an optional callback has set up the game's state. Game and server hold separate
 * records, so tests that open chests or pay set up both sides. Answers arrive only while the game
 * runs, which makes the steps and waits between a tap and its check part of the test. Several
 * tests take a window away before the answer and then compare the game with the server.
 */
#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ranges>

#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/sweep/SweepData.h"
#include "game/offers/FreeChests.h"
#include "game/session/Calendar.h"
#include "game/session/GameNetHost.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/DailyAllowances.h"
#include "net/NetHost.h"
#include "ops/OperationFrame.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/Differences.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "support/ui/WindowCheck.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/modes/endless/UI_Endless_Main.h"
#include "ui/modes/endless/UI_Endless_OpenChest.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/menu/play/LessonMeanwhile.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

EndlessRecord& Record() {
    return Manager<EndlessRecord>();
}

/// A player who has reached the endless mode, with its window opened from the events map of the play page.
struct EndlessWindow : PlayPageFixture {
    // The callback runs after the stage is set and before the page opens, so a language or a chest
    // that it sets is there when the windows are built. The default is an empty function, which
    // must be tested before the call.
    explicit EndlessWindow(const std::function<void()>& before = {}) {
        Running<PlayerProgress>().mAchieveStage_ = 10;
        FrontierOnServer();
        if (before) before();
        page = OpenPage(true);
        OpenWindow();
    }

    /// From the events map of the play page.
    void OpenWindow() {
        game.Tap("Btn_DailyActivities");
        game.WaitFor("UI_Daily_Activities");
        game.RunSeconds(1);
        game.Tap("UI_Daily_Activities/ActivityMap_Endless");
        game.WaitFor("UI_Endless_Main");
        window = UI_Manager::Find<UI_Endless_Main>();
        REQUIRE(window);
        // Which button shows depends on the entries left, so either will do. While a sweep runs or
        // waits for collection neither shows, which is why the sweep test adds its sweep after the
        // window is open.
        REQUIRE(game.RunUntil([this] { return Shown("Btn_StartGame") || Shown("Btn_Activity_Buy_Gem"); }, 10));
    }

    /// Starts a run from the window and flies its first seconds, its starting cards taken.
    void StartRun() {
        // Such a player has taken crystals before, and meets no lesson of them.
        Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        PlaneTcpOp::UpdateTeachVars();
        game.Tap("UI_Endless_Main/Btn_StartGame");
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
        // Twenty rounds of half a second make at least 10 s of flight. Each card taken adds half a
        // second, and the inner loop goes on until no card is offered, since several can follow
        // one another.
        for (int step = 0; step < 20; ++step) {
            game.RunSeconds(0.5);
            while (game.TakeStartingCard()) game.RunSeconds(0.5);
        }
    }

    /// By its name, or by names apart by "/" of which each lies below the last.
    bool Shown(std::string_view path) const {
        // Both chests have a child named Text_Open, so one name is not always enough:
        // "GoldChest/Text_Open" finds GoldChest below the window first, then Text_Open below that.
        Handle<Node> node = window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
        for (const auto part : std::views::split(path, '/')) {
            if (!node) break;
            node = node->FindDescendant(std::string_view(part.begin(), part.end()));
        }
        // A window that is gone or a name that is not found reads as not shown, so a CHECK_FALSE
        // on this also passes for a node that does not exist.
        return node && node->IsActive();
    }

    Handle<Page_PlaySAComponent> page;
    Handle<UI_Endless_Main> window;
};

/// The endless run that the server holds open for the player, or 0.
int64_t OpenRunOnServer() {
    return CounterOnServer("endless.open");
}

/// One bronze chest, in the game's storage.
void OneBronzeChest() {
    // Changes the game alone. The tests that open a chest also call BronzeChestOnServer, as the
    // server grants a chest's goods from its own store.
    Running<Storage>().AddItemToStorage(ItemType::eBronzeChest, 1, true);
    Manager<FreeChests>().CheckChestData();
}

/// The same chest on the server; with `firstOpened`, the player has opened the first one already.
void BronzeChestOnServer(bool firstOpened) {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    // The chest and its counter are written in one transaction, so the server cannot see the new
    // chest without the mark that the first was opened.
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        ledger.Grant(backend::Holding::eGoods, 110'000 + 21, 1);
        // This counter decides how the chest begins: without it the chest is the first one and
        // ready at once, with it the chest has to count its hour down.
        if (firstOpened) ledger.SetCounter("ever.endless.chest.firstBronze", 1);
    });
}

// The tests vary only the score, the id and the name. The id decides whether a row is the player's
// own: the board compares it with the login's id.
std::shared_ptr<RankingShowData> Row(int score, std::string uuid, std::string name = "Rival") {
    return std::make_shared<RankingShowData>(0, score, std::move(name), "DE", std::move(uuid), 0, 0, 0, std::string());
}

/// Opens the bronze chest's window from the endless window's chest, and lets it settle.
/// What the window opens with for a player in the language whose best run is 20 waves: the player's own record.
std::function<void()> BestOfTwentyIn(std::string_view language) {
    // Captures the view, not the text, so the text must outlive the callback. The callers pass
    // literals, which do.
    return [language] {
        UseLanguage(language);
        // The scores made in these tests share the second argument, 600, so the waves alone order
        // them: 30 above 20 above 10.
        Record().EndlessHightestScore(EndlessRecord::ConvertEndlessScore(20, 600));
    };
}

/// A full board of better runs, which leaves the player's place beyond it.
void FillBoardAbove(EndlessWindow& menu) {
    std::vector<std::shared_ptr<RankingShowData>> rows;
    for (int k = 0; k < UI_Endless_Main::kBoardRows; ++k)
        rows.push_back(Row(EndlessRecord::ConvertEndlessScore(30, 600), "r" + std::to_string(k)));
    menu.window->CheckData(&rows);
    menu.game.RunSeconds(0.5);
}

// The window is required here, so callers can use the handle at once. The handle does not keep the
// window alive: it turns false when the window is removed, and later tests rely on that.
Handle<UI_Endless_OpenChest> OpenChestWindow(EndlessWindow& menu) {
    menu.game.Tap("UI_Endless_Main/EndlessChest/SrcType");
    menu.game.WaitFor("UI_Endless_OpenChest");
    const auto chest = UI_Manager::Find<UI_Endless_OpenChest>();
    REQUIRE(chest);
    menu.game.RunSeconds(0.5);
    return chest;
}

/// Opens the bronze chest's window on a chest that counts its hour down (the first chest is opened already, so this
/// one counts from the server's first look), and watches a video on it to its end.
Handle<UI_Endless_OpenChest> WatchVideoOnCountingChest(EndlessWindow& menu) {
    // The server's chest and the finished lesson are both set before the window opens again. With
    // the first chest opened and the lesson over, nothing makes this chest ready early, so it
    // really counts down.
    BronzeChestOnServer(true);
    Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
    // The window opens again, so that the server starts the chest's hour.
    menu.window->Close();
    menu.game.RunSeconds(0.5);
    // The fixture's own window handle is not moved to this new window, so Shown must not be used
    // after this helper; its callers look at the returned chest window and at the managers.
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Endless_Main");
    menu.game.WaitFor("UI_Endless_Main");
    menu.game.RunSeconds(1);
    // With no time left the chest would be ready already, and the video would have nothing to take
    // off.
    REQUIRE(Manager<FreeChests>().RemainingBronzeChestTime() > 0);
    REQUIRE(Running<Storage>().GetMovieTicketCount() == 0);
    const auto chest = OpenChestWindow(menu);
    REQUIRE(chest->Btn_UnlockVideo->GetNode().IsActive());
    // The button is clicked directly and the SDK's events are raised by hand, in the order of a
    // played video. No game time passes after them, so on return the server's answer is still to
    // come: a caller can wait for it or close the window first.
    chest->Btn_UnlockVideo->OnClick();
    // The video is shown, and then it finishes.
    (*KeloSdkListener::OnAdEvent)(KeloSdk::AdEventType::RewardAdShown, 0, "freevideo", 0);
    (*KeloSdkListener::OnAdEvent)(KeloSdk::AdEventType::RewardAdShowFinished, 0, "freevideo", 0);
    return chest;
}

}  // namespace

TEST_CASE("the endless window shows the day's entry and starts a run from its button") {
    EndlessWindow menu;
    CHECK(menu.Shown("Text_Remaining"));
    // Looks for the digit alone, so the wording around the count is free to change.
    CHECK(menu.game.Read("UI_Endless_Main/Text_Remaining").find('1') != std::string::npos);
    CHECK_FALSE(menu.Shown("Btn_Activity_Buy_Gem"));
    CHECK(menu.Shown("Btn_Sweep"));
    // A new player has not flown far enough to sweep.
    CHECK(menu.Shown("Bg_Lock"));
    // Its tap only says when it opens, so it is drawn as a button that cannot act, as the other modes' locked sweeps.
    CHECK_FALSE(
        button_look::LooksAbleToAct(Named<Node>(UI_Manager::GetInstance()->GetWindow("UI_Endless_Main"), "Btn_Sweep")));
    menu.game.Tap("UI_Endless_Main/Btn_Sweep");
    menu.game.Step();
    CHECK(menu.game.IsOpen("UI_Tips_Common"));
    CHECK_FALSE(menu.game.IsOpen("UI_Sweep_SelectPlane"));

    // The mode's own start reads as the other modes' do, not as the play page's big call.
    CHECK(menu.game.Read("UI_Endless_Main/Btn_StartGame/Label") == "Fly");
    menu.game.Tap("UI_Endless_Main/Btn_StartGame");
    // The entry goes when the server agrees, and the scene changes later, so the waits stand in
    // this order.
    REQUIRE(menu.game.RunUntil([] { return Record().EndlessRemainingTimes() == 0; }, 5));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
}

TEST_CASE("with the free entry used, the endless window offers the entry for gems") {
    EndlessWindow menu;
    // The window is already open and is not told of the change: one step is enough for it to
    // follow the record from the free start to the one for gems.
    Record().EndlessRemainingTimes(0);
    menu.game.Step();
    CHECK_FALSE(menu.Shown("Btn_StartGame"));
    CHECK(menu.Shown("Btn_Activity_Buy_Gem"));
    CHECK(menu.Shown("Text_BuyTime"));
    // Gems in the game alone are enough here, as the test stops at the confirming window and
    // nothing is charged.
    Running<Wallet>().SetDiamondValue(EndlessEntry::kEntryGems);
    menu.game.Tap("UI_Endless_Main/Btn_Activity_Buy_Gem");
    menu.game.WaitFor("UI_Activity_BuyPlayTime");
}

TEST_CASE("the endless board takes the player's own row by the best score, after equal scores") {
    EndlessWindow menu;
    const std::string self = NetHost::Current().LoginUuid();
    const int best = EndlessRecord::ConvertEndlessScore(20, 600);
    const int higher = EndlessRecord::ConvertEndlessScore(30, 600);
    const int lower = EndlessRecord::ConvertEndlessScore(10, 600);
    // Each subcase starts again from this local best of 20 waves, and only the rows of the board
    // differ.
    Record().EndlessHightestScore(best);

    SUBCASE("inserted after the equal score, before the lower") {
        // With rows of 30, 20 and 10 waves, the player's 20 goes behind the equal 20 of "b" and
        // before the 10 of "c". That gives the order a, b, player, c, so the player's index is 2.
        const std::vector rows{Row(higher, "a"), Row(best, "b"), Row(lower, "c")};
        menu.window->CheckData(&rows);
        REQUIRE(menu.window->RankRows().size() == 4);
        CHECK(menu.window->RankRows()[2]->mUuid_ == self);
        CHECK(menu.window->PlayerRankIndex() == 2);
    }
    SUBCASE("a stale own row with an old name is replaced by a fresh one") {
        // The board still has the player at 10 waves while the local best is 20. The old row goes
        // and a new one comes in behind the 30, so there are still two rows and not three.
        const std::vector rows{Row(higher, "a"), Row(lower, self, "Old name")};
        menu.window->CheckData(&rows);
        REQUIRE(menu.window->RankRows().size() == 2);
        CHECK(menu.window->RankRows()[1]->mUuid_ == self);
        CHECK(menu.window->RankRows()[1]->mScore_ == best);
    }
    SUBCASE("a higher score on the board raises the local best") {
        // Here the board knows more than the game: its 30 waves replace the local 20, and the row
        // must not be lowered or doubled.
        const std::vector rows{Row(higher, self, "Old name")};
        menu.window->CheckData(&rows);
        CHECK(Record().EndlessHightestScore() == higher);
        CHECK(menu.window->RankRows().size() == 1);
    }
    SUBCASE("a full board with no lower score leaves the player off it") {
        std::vector<std::shared_ptr<RankingShowData>> rows;
        // With 30 waves in each of the 100 rows, the player's 20 finds no lower row to go before.
        // The board keeps its 100 rows, and the index takes the value for a player beyond it.
        for (int k = 0; k < UI_Endless_Main::kBoardRows; ++k) rows.push_back(Row(higher, "r" + std::to_string(k)));
        menu.window->CheckData(&rows);
        CHECK(menu.window->RankRows().size() == 100);
        CHECK(menu.window->PlayerRankIndex() == UI_Endless_Main::kOffBoard);
    }
}

TEST_CASE("in Arabic a place beyond the board stands in words on one line of the player's row, at a size to read") {
    EndlessWindow menu(BestOfTwentyIn("AR"));
    FillBoardAbove(menu);
    const Text& place = Named<Text>(Handle<Node>(&menu.window->GetNode()), "Text_Rank_Num");
    CHECK(AsRead(place.GetText()) == "خارج أول 1000");
    // A text too long for its place would break into a second line or be drawn smaller. The line
    // count catches the first, and the font size the second.
    CHECK(place.Layout().lines.size() == 1);
    CHECK(place.Layout().fontSize >= 22.f);
    // The language is put back because other tests compare English texts, such as "Fly" on the
    // start button.
    UseLanguage("English");
}

// The place beside the best run's time would read as part of its line ("Wave 23 00:12:34 Beyond the top 1000").
TEST_CASE("the player's place reads with its word, in a frame apart from the best run's time, in every language") {
    for (const std::string_view language : {"English", "AR", "JA", "DE", "RU"}) {
        CAPTURE(language);
        // Each language gets a new fixture, so the texts are laid out afresh and no row or size is
        // left over from the language before.
        EndlessWindow menu(BestOfTwentyIn(language));
        FillBoardAbove(menu);
        const Handle<Node> window(&menu.window->GetNode());
        const Handle<Node> place = window->FindDescendant("SelfRow")->FindDescendant("Place");
        REQUIRE(place);
        const auto frame = place->GetComponent<Image>();
        REQUIRE(frame);
        CHECK(frame->IsEnabled());
        const Rect box = place->GetComponent<UiRect>()->ScreenRect();
        // Half a unit of slack on each side allows for rounding. For a box from 100 to 300,
        // letters from 99.5 to 300.5 still count as inside.
        const auto inside = [&](const Rect& letters) {
            return letters.x >= box.x - 0.5f && letters.x + letters.width <= box.x + box.width + 0.5f &&
                   letters.y >= box.y - 0.5f && letters.y + letters.height <= box.y + box.height + 0.5f;
        };
        for (const std::string_view name : {"Text_Place", "Text_Rank_Num"}) {
            CAPTURE(name);
            // Measures the letters and not the node's rectangle, since a text can run out of its
            // rectangle while the rectangle itself stays inside the frame.
            const auto letters = LettersOnScreen(*place->FindDescendant(name));
            REQUIRE(letters);
            CHECK(inside(*letters));
        }
        const auto time = LettersOnScreen(*window->FindDescendant("SelfRow")->FindDescendant("WaveTime"));
        REQUIRE(time);
        // The time's letters are held against the whole frame, not against the letters in it, so
        // the time may not even touch the frame's empty border.
        CHECK_FALSE(time->Overlaps(box));
        UseLanguage("English");
    }
}

TEST_CASE("the first bronze chest is ready at once, and a chest whose timer has not started shows no time") {
    // Both chests are in the storage before the window opens, so it is built with them.
    EndlessWindow menu([] {
        Running<Storage>().AddItemToStorage(ItemType::eBronzeChest, 1, true);
        Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 1, true);
        Manager<FreeChests>().CheckChestData();
    });
    // The server's record of the gold chest's timer says that it has not started.
    Manager<DailyAllowances>().mGoldChestTimeStamp = -1;
    Manager<FreeChests>().CheckChestData();
    // Slightly more than a second, so that a time redrawn once a second has been redrawn with the
    // new stamp.
    menu.game.RunSeconds(1.1);
    // Two stamps with different meanings: 0 is the first bronze chest, ready at once, while -1 is
    // a timer that has not started. The second must show dashes and not a time worked out from -1.
    CHECK(Manager<DailyAllowances>().mBronzeChestTimeStamp == 0);
    CHECK(menu.Shown("EndlessChest/Text_Open"));
    CHECK_FALSE(menu.Shown("EndlessChest/Text_TMP_UnlcokTime"));
    CHECK(menu.Shown("GoldChest/Text_TMP_UnlcokTime"));
    CHECK(menu.game.Read("UI_Endless_Main/GoldChest/Text_TMP_UnlcokTime") == "--:--:--");
}

TEST_CASE("while an endless sweep runs the window shows its count-down, and once it is done only its collection") {
    EndlessWindow menu;
    auto sweep = std::make_shared<SweepData>();
    const int64_t now = Calendar::GetTimeStamp(false);
    SUBCASE("running") {
        // Started 100 s ago and lasting 400 s, the sweep has 300 s left. After the 1.1 s below,
        // one whole second has gone, and the count-down reads 299.
        sweep->Init(0, now - 100, 400, SweepType::ST_endless, 0);
        // The sweep must be in the list before the refresh, which has the open window draw it.
        Running<Sweeps>().AddSweepData(0, sweep);
        UI_Manager::Refresh("RefreshSweepShowUI");
        menu.game.RunSeconds(1.1);
        CHECK(menu.Shown("Sweep_Countdown"));
        CHECK_FALSE(menu.Shown("Btn_Sweep_ClaimReward"));
        CHECK(menu.game.Read("UI_Endless_Main/Text_Sweep_Countdown").find(Calendar::GetTimeStrAuto(299)) !=
              std::string::npos);
        // The day's entries read between the chests and the sweep's bar, touching neither.
        const Handle<Node> window = UI_Manager::GetInstance()->GetWindow("UI_Endless_Main");
        const Rect entries = Named<UiRect>(window, "Text_Remaining").ScreenRect();
        CHECK_FALSE(entries.Overlaps(Named<UiRect>(window, "Chests").ScreenRect()));
        CHECK_FALSE(entries.Overlaps(Named<UiRect>(window, "Sweep_Countdown").ScreenRect()));
    }
    SUBCASE("finished") {
        // Started 500 s ago and lasting 400 s, the sweep ended 100 s ago, so its reward waits to
        // be collected.
        sweep->Init(0, now - 500, 400, SweepType::ST_endless, 0);
        Running<Sweeps>().AddSweepData(0, sweep);
        UI_Manager::Refresh("RefreshSweepShowUI");
        menu.game.Step();
        CHECK_FALSE(menu.Shown("Sweep_Countdown"));
        CHECK(menu.Shown("Btn_Sweep_ClaimReward"));
    }
    // Checked after both subcases: a sweep, running or finished, takes the place of both starts
    // and of the sweep button, while the day's entries stay in view.
    CHECK_FALSE(menu.Shown("Btn_StartGame"));
    CHECK_FALSE(menu.Shown("Btn_Activity_Buy_Gem"));
    CHECK_FALSE(menu.Shown("Btn_Sweep"));
    CHECK(menu.Shown("Text_Remaining"));
}

TEST_CASE("the endless window's entry for gems, once confirmed, pays the gems and starts the run") {
    EndlessWindow menu;
    Record().EndlessRemainingTimes(0);
    // The gems are given on the server this time, because the purchase is confirmed and the server
    // has to take the price.
    GiveGemsOnServer(EndlessEntry::kEntryGems);
    const int gems = Running<Wallet>().DiamondCount();
    menu.game.Step();
    menu.game.Tap("UI_Endless_Main/Btn_Activity_Buy_Gem");
    menu.game.WaitFor("UI_Activity_BuyPlayTime");
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_Activity_BuyPlayTime/Btn_BuyPlayTime");
    // Waits for the exact balance, so a wrong price fails here by running out of time, before the
    // scene is looked at.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems - EndlessEntry::kEntryGems; }, 5));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
}

TEST_CASE("a chest whose timer runs out while the window is open is drawn ready at that tick") {
    EndlessWindow menu([] {
        // The value 1 marks the chest lesson as over, so the lesson does not interfere with the
        // timer.
        Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
        Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 1, true);
    });
    FreeChests& chests = Manager<FreeChests>();
    // The stamp is when the timer began. Now, less the opening time, plus 2 leaves 2 s: after the
    // 1.1 s below the chest still counts, and it becomes ready within the 4 s allowed after that.
    Manager<DailyAllowances>().mGoldChestTimeStamp =
        Calendar::GetTimeStamp(false) - chests.mGoldChestData().mOpenSeconds + 2;
    chests.CheckChestData();
    menu.game.RunSeconds(1.1);
    CHECK_FALSE(menu.Shown("GoldChest/Text_Open"));
    CHECK(menu.Shown("GoldChest/Text_TMP_UnlcokTime"));
    REQUIRE(menu.game.RunUntil([&] { return menu.Shown("GoldChest/Text_Open"); }, 4));
    CHECK_FALSE(menu.Shown("GoldChest/Text_TMP_UnlcokTime"));
}

TEST_CASE("an endless chest costs its price per started minute, and opening the ready one plays it and spends it") {
    EndlessWindow menu(OneBronzeChest);
    BronzeChestOnServer(false);
    const auto chest = OpenChestWindow(menu);
    CHECK(chest->Btn_Open->GetNode().IsActive());
    CHECK_FALSE(chest->Btn_UnlockGem->GetNode().IsActive());

    const int64_t bronze = Manager<DailyAllowances>().mBronzeChestTimeStamp;
    const int64_t now = Calendar::GetTimeStamp(false);
    // A started minute costs a whole one: 61 s left are two started minutes and cost 2 gems, while
    // exactly 60 s are one and cost 1.
    for (const auto [left, gems] : {std::pair{61, 2}, std::pair{60, 1}}) {
        // The timer lasts 3600 s, so a start at now - 3600 + 61 leaves 61 s. The price is worked
        // out from the stamp at each call, so no refresh is needed between the two.
        Manager<DailyAllowances>().mBronzeChestTimeStamp = now - 3600 + left;
        CHECK(chest->GetGemCount() == gems);
    }
    // The first chest's own stamp goes back and the window is drawn again, or the chest would
    // still be counting when Btn_Open is tapped.
    Manager<DailyAllowances>().mBronzeChestTimeStamp = bronze;
    chest->RefreshUI();
    menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
    // The window can go while the test waits, so the handle is tested before its members are read.
    REQUIRE(menu.game.RunUntil([&] { return chest && chest->Chest_Opened->IsActive(); }, 5));
    // The opening view, in the middle of its "open", for the gallery beside the window's own picture.
    menu.game.RunSeconds(0.45);
    CHECK_FALSE(chest->Chest_Open->IsActive());
    // The picture is written only when the environment names a folder; other runs leave no file
    // behind.
    if (const char* gallery = std::getenv("CONTRAIL_GALLERY")) {
        std::filesystem::create_directories(gallery);
        Screenshot().Save(std::filesystem::path(gallery) / "UI_Endless_OpenChest_Opening.png");
    }
    // The window closes by itself once the opening has played. The count is read after that, when
    // the chest must be spent.
    REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Endless_OpenChest>(); }, 10));
    CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
}

// The first chest opened ends the chest lesson. A start's login reads the lessons and then the record's blob, and
// both must say so, or every start would run the lesson again and open the next bronze chest at once.
TEST_CASE("the endless chest lesson, ended by the first chest opened, stays over after the next start") {
    EndlessWindow menu(OneBronzeChest);
    BronzeChestOnServer(false);
    // The value 0 is a lesson not yet taken, so opening this chest is what must turn it to 1.
    Manager<TutorialFlags>().mEndlessTutorValue_ = 0;
    OpenChestWindow(menu);
    menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
    REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Endless_OpenChest>(); }, 15));
    CHECK(Manager<TutorialFlags>().mEndlessTutorValue_ == 1);
    // Leaves the game a second to store the lesson's end before it is started again.
    menu.game.RunSeconds(1);
    menu.game.Relaunch();
    // The menu alone would be too early: the value is read back at login, so the test waits for
    // both.
    REQUIRE(menu.game.RunUntil(
        [] { return Scenes::CurrentName() == SceneTransitions::kMenuScene && *OperationFrame::IsLogin; }, 60));
    CHECK(Manager<TutorialFlags>().mEndlessTutorValue_ == 1);
}

TEST_CASE("a video watched to its end takes an hour off a bronze chest, which is then ready and opens free") {
    EndlessWindow menu(OneBronzeChest);
    const auto chest = WatchVideoOnCountingChest(menu);
    // One bronze chest takes an hour, and the video takes off an hour, so whatever was left falls
    // to 0 and not merely to less.
    REQUIRE(menu.game.RunUntil([] { return Manager<FreeChests>().RemainingBronzeChestTime() == 0; }, 5));
    menu.game.RunSeconds(1.5);
    CHECK(chest->Btn_Open->GetNode().IsActive());
    CHECK(Manager<DailyAllowances>().mBronzeChestAdTimes == 2);
    // The pretend video's sheet goes, as the video's end closes it.
    if (const Handle<Node> sheet = UI_Manager::GetInstance()->GetWindow("UI_PretendAd"))
        UI_Manager::GetInstance()->RemoveWindowByObj(sheet, true);
    // Lets the removal of the sheet take effect, so that the tap below reaches the chest's button.
    menu.game.Step();
    menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
    REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Endless_OpenChest>(); }, 10));
    CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
}

TEST_CASE("an endless chest that the server opens after its window has closed still brings what it holds") {
    EndlessWindow menu(OneBronzeChest);
    BronzeChestOnServer(false);
    const auto chest = OpenChestWindow(menu);
    menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
    // No step runs between the tap and the removal, so the server's answer finds the window
    // already gone.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Endless_OpenChest", true);
    menu.game.Step();
    // Proves that the window is really destroyed and not just hidden; otherwise the rest would
    // test the ordinary opening.
    REQUIRE_FALSE(chest);
    // Time for the answer to arrive and show the goods in UI_GotItem, which is then removed before
    // the game and the server are compared.
    menu.game.RunSeconds(2);
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    menu.game.RunSeconds(1);
    CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
    // The window's stage is set on the device alone; everything else mirrors the server.
    std::vector<std::string> differences = CheckLedgerMirrorsGame();
    std::erase_if(differences, [](const std::string& line) { return line.starts_with("stage:"); });
    CheckNoDifferences(differences);
}

TEST_CASE("an endless chest opened while the link is up is kept when the link drops before it is granted") {
    // The platform's word on the link, which the game asks for before it opens a chest.
    struct Link final : GameNetHost {
        bool up = true;
        bool IsNetworkConnected() override { return up; }
    };
    EndlessWindow menu(OneBronzeChest);
    const auto link = std::make_shared<Link>();
    // The test keeps its own pointer to the installed host, so it can switch the link in the
    // middle of an opening.
    NetHost::Install(link);
    BronzeChestOnServer(false);
    const auto chest = OpenChestWindow(menu);
    // Made before the tap in each subcase, so the count covers the opening and shows whether the
    // server was asked at all.
    const ServedRequests openings(PlaneTcp::GetEndlessBoxReward);
    SUBCASE("down before the tap: nothing is asked") {
        link->up = false;
        menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
        menu.game.RunSeconds(2);
        CHECK(openings.Count() == 0);
        CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 1);
        CHECK(chest);
    }
    SUBCASE("down before the answer") {
        // The link drops right after the tap, before the game takes a step. The request is already
        // on its way, as the count of 1 shows, so the chest must be spent though the link is down
        // when the answer comes.
        menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
        link->up = false;
        REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Endless_OpenChest>(); }, 10));
        CHECK(openings.Count() == 1);
    }
    SUBCASE("down while the opening plays") {
        menu.game.Tap("UI_Endless_OpenChest/Btn_Open");
        // Waits for the opening view, which appears after the server has answered, so here the
        // link drops between the grant and the end of the window.
        REQUIRE(menu.game.RunUntil([&] { return chest && chest->Chest_Opened->IsActive(); }, 5));
        link->up = false;
        REQUIRE(menu.game.RunUntil([] { return !UI_Manager::Find<UI_Endless_OpenChest>(); }, 10));
        CHECK(openings.Count() == 1);
        CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
    }
    menu.game.RunSeconds(1);
    // The link returns a second after the opening and stays up for another, so the comparison is
    // made with the game connected again.
    link->up = true;
    UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
    menu.game.RunSeconds(1);
    // Only an opening that the server has served may cost the chest; in the first subcase nothing
    // was asked and the chest is still there.
    if (openings.Count() == 1) CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
    // The window's stage is set on the device alone; everything else mirrors the server.
    std::vector<std::string> differences = CheckLedgerMirrorsGame();
    std::erase_if(differences, [](const std::string& line) { return line.starts_with("stage:"); });
    CheckNoDifferences(differences);
}

TEST_CASE(
    "an endless chest opened just before its window goes and a menu lesson begins shows its goods after the lesson") {
    EndlessWindow menu(OneBronzeChest);
    BronzeChestOnServer(false);
    OpenChestWindow(menu);
    // The tap is handed over as a function, because the helper has to place it just before the
    // window goes and the lesson begins.
    CheckGotItemsWaitForLessonBegunMeanwhile(menu.game, [&] { menu.game.Tap("UI_Endless_OpenChest/Btn_Open"); });
    CHECK(Manager<FreeChests>().BronzeChestItemData()->mCount_ == 0);
    // The window's stage is set on the device alone; everything else mirrors the server.
    std::vector<std::string> differences = CheckLedgerMirrorsGame();
    std::erase_if(differences, [](const std::string& line) { return line.starts_with("stage:"); });
    CheckNoDifferences(differences);
}

TEST_CASE("a video's hour off a bronze chest is kept when the chest's window closes before the server answers") {
    EndlessWindow menu(OneBronzeChest);
    const auto chest = WatchVideoOnCountingChest(menu);
    // Removed before any game time has passed since the video's end, so the hour must be kept by
    // the game's own records and not by the window.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Endless_OpenChest", true);
    menu.game.Step();
    REQUIRE_FALSE(chest);
    // The server has taken the hour off and counted the video: the game keeps both.
    REQUIRE(menu.game.RunUntil([] { return Manager<FreeChests>().RemainingBronzeChestTime() == 0; }, 5));
    CHECK(Manager<DailyAllowances>().mBronzeChestAdTimes == 2);
}

TEST_CASE("an endless run killed in its middle is resumed from the menu's offer, pays nothing more, and is settled") {
    EndlessWindow menu;
    menu.StartRun();
    // Read once the run has started, so its price is already gone and any later fall would be a
    // second charge.
    const int stamina = Running<Wallet>().mStamina_;
    REQUIRE(RunsOnServer() == 1);

    playthrough::RelaunchToResumeOffer(menu.game);
    menu.game.Tap("UI_ResumeGame/Btn_Confirm");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // A resumed run is the same run to the server: the count stays at 1 and the stamina does not
    // move.
    CHECK(RunsOnServer() == 1);
    CHECK(Running<Wallet>().mStamina_ == stamina);

    // Flown on to its end, the last plane down: the server settles the run that was resumed.
    Pilot pilot(menu.game);
    // The pilot looks for hits instead of avoiding them, which brings the run to its end sooner.
    pilot.SeekHarm(true);
    // The condition also acts while it is asked: it takes offered cards and turns the revival
    // down, since either window would hold up the run. The 900 bounds the flight if the end never
    // comes.
    const bool over = pilot.FlyUntil(
        [&] {
            menu.game.TakeStartingCard();
            // The revival window can open before its close button is there, so both are required.
            // The pilot's finger is lifted first, or its touch would still be down when the button
            // is tapped.
            if (menu.game.IsOpen("UI_Revive") && !Journey::FindAll("Btn_Close").empty()) {
                menu.game.LiftFinger();
                menu.game.RunSeconds(1);
                menu.game.Tap("UI_Revive/Btn_Close");
            }
            return menu.game.IsOpen("UI_GameOver");
        },
        900);
    // The picture must be taken before the REQUIRE, which leaves the test at once when the flight
    // did not end.
    if (!over) Screenshot().Keep("stuck");
    REQUIRE(over);
    // The settlement window can open before the server has closed the run, so the server's own
    // record is waited for.
    REQUIRE(menu.game.RunUntil([] { return OpenRunOnServer() == 0; }, 30));
    menu.game.LiftFinger();
    REQUIRE(playthrough::LeaveSettlement(menu.game));
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE("an endless run quit, and killed after the server settled it, is over: nothing offers to fly it again") {
    EndlessWindow menu;
    menu.StartRun();
    playthrough::QuitBattle(menu.game);
    REQUIRE(menu.game.RunUntil([] { return OpenRunOnServer() == 0; }, 10));
    // This is the moment under test: the server has settled the run, but the game has not yet
    // applied the outcome. If it had, the kill below would prove nothing.
    REQUIRE_FALSE(UI_Manager::Find<UI_GameOver>()->IsOutcomeApplied());

    menu.game.RelaunchAfterKill();
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    // An offer would come a little after the login, so its absence counts only once some time has
    // passed.
    menu.game.RunSeconds(3);
    // The day's free entry went to the run that was settled: a resume would ask the server for another.
    CHECK_FALSE(menu.game.IsOpen("UI_ResumeGame"));
    CHECK(Record().EndlessRemainingTimes() == 0);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE(
    "an endless run killed on one day and let go at the next day's offer by the back key is not what the next "
    "run resumes: the server takes that run's entry and stamina as the game does") {
    EndlessWindow menu;
    menu.StartRun();
    REQUIRE(RunsOnServer() == 1);
    FrontierOnServer();

    // The clock is moved while the run is still open, so the relaunch falls on the next day with
    // an offer for yesterday's run.
    menu.game.Clock().Advance(std::chrono::hours(24));
    playthrough::RelaunchToResumeOffer(menu.game);
    menu.game.PressBack();
    menu.game.WaitUntilGone("UI_ResumeGame");
    // Letting the offer go does not close the run on the server yet. Both subcases start from this
    // state.
    CHECK(OpenRunOnServer() == 1);
    // Empty on purpose: it makes doctest run the shared part once without the extra launch, so the
    // new run starts while the server still holds the old one open.
    SUBCASE("the next run started at once") {}
    SUBCASE("the game closed first: the play page of the next launch finds no battle and tells the server") {
        menu.game.Relaunch();
        REQUIRE(
            menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        menu.game.RunSeconds(2);
        CHECK(OpenRunOnServer() == 0);
    }
    // Whatever the menu has put up by itself is closed first, since OpenWindow starts with a tap
    // on the play page.
    menu.game.CloseInterruptions(3, 60);
    // The relaunch has ended the first window, so this also gives the fixture a handle to the new
    // one.
    menu.OpenWindow();
    REQUIRE(Record().EndlessRemainingTimes() == 1);
    // Read after the change of day and just before the start, so that only the new run's price
    // lies between the two readings.
    const int stamina = Running<Wallet>().mStamina_;
    menu.game.Tap("UI_Endless_Main/Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    menu.game.RunSeconds(2);
    CHECK(Running<Wallet>().mStamina_ == stamina - 5);
    // The second run is counted as a new one with its own entry and its 5 stamina. Had the server
    // handed back the old run, the count would still be 1.
    CHECK(RunsOnServer() == 2);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}
