/*
 * Starts battles from the menu's play page the way a player does, and checks what the game and the
 * server then hold. Each case builds a fixture with its own running game, opens the play page, and
 * drives it by taps and by running time on until a condition holds or a limit in seconds passes.
 * Stamina, the stage index and the download flags are written straight into the running managers,
 * so they must be set before the tap that depends on them. Outcomes are read from the wallet, the
 * battle managers, the scene's name and the server's counters, so a battle must be right on both
 * sides.
 */
#include <doctest/doctest.h>

#include <chrono>
#include <string>

#include "data/items/ItemType.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/LoginState.h"
#include "protocol/common/Modes.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/DownloadManager.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/TestHttpServer.h"
#include "support/client/LedgerCheck.h"
#include "support/framework/Language.h"
#include "support/journey/Playthrough.h"
#include "ui/tips/UI_Tips_PreDownloading.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/modes/ProvingGroundDetour.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

// Returns a reference into the running wallet, so a case can set the stamina as well as read it;
// such a write goes straight to the field and sends no request.
int& Stamina() {
    return Running<Wallet>().mStamina_;
}

/// The campaign battles that the server has opened for the player.
int64_t BattlesOnServer() {
    // Cases compare two readings, one from before the start and one from after, so the battles
    // already on record do not matter.
    return CounterOnServer("campaign.battles");
}

}  // namespace

TEST_CASE("with 5 stamina the start button spends it all and the curtain closes 1.5 s after the server's yes") {
    PlayPageFixture menu;
    const auto page = menu.OpenPage();
    // Exactly the price of one battle: 5 - 5 leaves the 0 that the wait below looks for.
    Stamina() = 5;
    menu.game.Tap("Btn_StartGame");
    // The button must be locked from the tap on, before any answer, or a second tap could ask for
    // a second battle.
    CHECK_FALSE(page->Btn_StartGame->IsInteractable());
    REQUIRE(menu.game.RunUntil([] { return Stamina() == 0; }, 5));
    // The stamina falls when the server's yes is handled, so this moment stands for the answer in
    // the measurement below.
    const double answered = Time::RealNow();
    CHECK(Manager<SavedBattle>().mInBattleTag_);
    REQUIRE(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_LoadingSpine"); }, 3));
    // Approx scales its tolerance by one plus the larger value: 0.02 * (1 + 1.5) allows about 0.05
    // s either way.
    CHECK(Time::RealNow() - answered == doctest::Approx(1.5).epsilon(0.02));
    CHECK(Manager<CurrentBattle>().GetGameState() == GameState::eReadyPlay);
    CHECK(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
}

TEST_CASE("a stage arrow tapped while the start's answer is on its way leaves the battle flown the one entered") {
    PlayPageFixture menu;
    // The progress is raised before the page opens, so that the page is built with stages to move
    // between.
    InHangar::ReachStage(3);
    const auto page = menu.OpenPage();
    // A stage that comes with the game, so that nothing waits for a download.
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    // The index was written past the page, which has to be told to show it before its arrow is
    // used.
    UI_Manager::Refresh("RefreshStageIndex");
    menu.game.RunSeconds(0.5);
    // Both handlers are called directly, with no time run between them, so the arrow is sure to
    // come before the start's answer is handled.
    page->Btn_StartGame->OnClick();
    Journey::FindAll("Btn_PreviousStage").at(0)->GetComponent<Button>()->OnClick();
    // Proves that the arrow did move the choice from 1 to 0; had it been ignored, the check for 1
    // in the battle would show nothing.
    REQUIRE(Manager<CurrentBattle>().GetCurrentStageIndex() == 0);
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().GetCurrentStageIndex() == 1);
    CHECK(CounterOnServer("campaign.open") == 2);
}

TEST_CASE("with 4 stamina nothing is sent, and the energy window opens 0.8 s after the tip") {
    PlayPageFixture menu;
    const auto page = menu.OpenPage();
    Stamina() = 4;
    // Taken before the tap, so the 0.8 s includes whatever time the tap itself needs.
    const double tapped = Time::RealNow();
    menu.game.Tap("Btn_StartGame");
    menu.game.Step();
    CHECK(menu.game.IsOpen("UI_Tips_Common"));
    REQUIRE(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_BuyEnergy_Popup"); }, 2));
    CHECK(Time::RealNow() - tapped == doctest::Approx(0.8).epsilon(0.05));
    // Runs to about 2 s after the tap, past the 1.5 s in which a paid start closes its curtain, so
    // a battle begun by mistake would show in the checks below.
    menu.game.RunSeconds(1.2);
    CHECK(Stamina() == 4);
    CHECK(page->Btn_StartGame->IsInteractable());
    CHECK_FALSE(Manager<SavedBattle>().mInBattleTag_);
    CHECK_FALSE(menu.game.IsOpen("UI_LoadingSpine"));
}

TEST_CASE("the download prompt keeps the size's figure and its unit on one line") {
    PlayPageFixture menu;
    menu.OpenPage();
    const auto stage = Running<StageCatalogue>().GetStageData(4);
    UI_Tips_StartGame_Download::Open(AssetBundleManager::GetInstance()->BundleOfStage(std::to_string(stage->mIndex_)),
                                     stage->mIndex_, [](bool) {});
    menu.game.WaitFor("UI_Tips_StartGame_Download/Text_Download");
    menu.game.RunSeconds(0.5);
    const auto text = Journey::FindAll("UI_Tips_StartGame_Download/Text_Download").front()->GetComponent<Text>();
    // In UTF-32 one index is one character, whatever the language of the text, which the search by
    // index relies on.
    const std::u32string letters = ToUtf32(text->GetText());
    const size_t unit = letters.find_last_of(U"KMB");
    REQUIRE(unit != std::u32string::npos);
    // Steps back from the unit to the nearest digit. In "12.5 MB" the unit is the B at 6; figure
    // passes the M and the space and stops at 4, so figure - 1 is the 5 at index 3.
    size_t figure = unit;
    while (figure > 0 && (letters[figure - 1] < U'0' || letters[figure - 1] > U'9')) --figure;
    REQUIRE(figure > 0);
    // A line holds the indexes from begin up to but not including end; an index that no line holds
    // gives the number of lines.
    const auto lineOf = [&](size_t at) {
        const auto& lines = text->Layout().lines;
        for (size_t line = 0; line < lines.size(); ++line)
            if (at >= lines[line].begin && at < lines[line].end) return line;
        return lines.size();
    };
    CHECK(lineOf(figure - 1) == lineOf(unit));
}

TEST_CASE(
    "the tip of a stage fetched in the background names it and its download's progress, clear of the start "
    "button and the tabs") {
    PlayPageFixture menu;
    menu.OpenPage();
    const auto stage = Running<StageCatalogue>().GetStageData(5);
    // The window takes the stage's name from this static, so it is set before the window is
    // created.
    UI_Tips_PreDownloading::StageName = AssetBundleManager::GetStageName(5);
    AssetBundleManager::GetInstance()->mPreDownloadActive_ = true;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_PreDownloading::NAME, UILayer::kTopMost);
    menu.game.WaitFor("UI_Tips_PreDownloading/Text_TMP_Tips");
    menu.game.RunSeconds(0.2);
    const std::string named = menu.game.Read("UI_Tips_PreDownloading/Text_TMP_Tips");
    // The downloader reports the stage's files under way.
    REQUIRE(DefaultListenerInstance::ProgressAction);
    // Calls the downloader's listener by hand, so no real download is needed: 0.45 must read as
    // "45.0%" and 12,600,000 as "12 MB".
    DefaultListenerInstance::ProgressAction("http://127.0.0.1/assets/stage_6_1.bundle", 0.45f, 12'600'000, 0);
    menu.game.RunSeconds(0.2);
    const std::string tip = menu.game.Read("UI_Tips_PreDownloading/Text_TMP_Tips");
    // It lies over none of the menu's controls: the chest slots, the main button, the tabs.
    const Rect strip = Journey::FindAll("UI_Tips_PreDownloading/Strip").front()->GetComponent<UiRect>()->ScreenRect();
    for (const auto& button : UI_Manager::GetInstance()->GetWindow("UI_MainMenu")->GetComponentsInChildren<Button>()) {
        // Half of 720 by 1280 is 460,800 square pixels: a button larger than that is passed over,
        // as is one without a rectangle.
        const auto rect = button->GetNode().GetComponent<UiRect>();
        // A backdrop that hears taps anywhere on the page is no control that the strip could hide.
        if (!rect || rect->ScreenRect().width * rect->ScreenRect().height > 720.f * 1280.f / 2) continue;
        CAPTURE(button->GetNode().Path());
        CHECK_FALSE(rect->ScreenRect().Overlaps(strip));
    }
    // The slots are looked up by name because the loop above sees only nodes that carry a Button.
    for (const std::string slot : {"Slot0", "Slot1", "Slot2", "Slot3"}) {
        CAPTURE(slot);
        CHECK_FALSE(
            Journey::FindAll("Page_Play/" + slot).front()->GetComponent<UiRect>()->ScreenRect().Overlaps(strip));
    }
    // Nor does it touch the main button above it or the tabs below (the bottom 136 pixels): a clear gap on either
    // side, wider than the button's bevel.
    const Rect start = UiRect::Of(*Journey::FindAll("Page_Play/Btn_StartGame").front()).ScreenRect();
    // Here y grows upwards, so the gap runs from the strip's top edge to the button's bottom edge;
    // the next check puts the strip's foot at 150 or higher.
    CHECK(start.y - strip.Max().y >= 14.f);
    CHECK(strip.y - 136.f >= 14.f);
    // At the size of the page's other small words, in one line.
    const Handle<Text> shown = Journey::FindAll("UI_Tips_PreDownloading/Text_TMP_Tips").front()->GetComponent<Text>();
    CHECK(shown->Layout().fontSize >= 22.f);
    CHECK(shown->Layout().lines.size() == 1);
    // Statics and the manager's flag outlive this window, so they are put back; the texts were
    // already copied into strings for the checks below.
    UI_Tips_PreDownloading::StageName.clear();
    AssetBundleManager::GetInstance()->mPreDownloadActive_ = false;
    INFO(named);
    INFO(tip);
    CHECK(named.find(stage->mName_()) != std::string::npos);
    CHECK(tip.find(stage->mName_()) != std::string::npos);
    // The reported file is stage_6_1.bundle, and no part of that file name may reach the player.
    CHECK(tip.find("stage_") == std::string::npos);
    // Its two figures stand apart, as a list of two: "12 MB, 45.0%".
    CHECK(tip.find("MB</color>, <color=#FFC53D>45.0%") != std::string::npos);
    // It says what is happening: the stage is being downloaded, not "prepared".
    CHECK(tip.starts_with("Downloading stage: "));

    // In Japanese its brackets are the full-width ones that the download prompt writes, around the language's mark.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Tips_PreDownloading::NAME, true);
    // The old window must be gone before the language changes, so that the wait further down finds
    // the one newly made in Japanese.
    menu.game.WaitUntilGone(UI_Tips_PreDownloading::NAME);
    UseLanguage("JA");
    UI_Tips_PreDownloading::StageName = AssetBundleManager::GetStageName(5);
    AssetBundleManager::GetInstance()->mPreDownloadActive_ = true;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_PreDownloading::NAME, UILayer::kTopMost);
    menu.game.WaitFor("UI_Tips_PreDownloading/Text_TMP_Tips");
    menu.game.RunSeconds(0.2);
    REQUIRE(DefaultListenerInstance::ProgressAction);
    DefaultListenerInstance::ProgressAction("http://127.0.0.1/assets/stage_6_1.bundle", 0.45f, 12'600'000, 0);
    menu.game.RunSeconds(0.2);
    const std::string japanese = menu.game.Read("UI_Tips_PreDownloading/Text_TMP_Tips");
    UI_Tips_PreDownloading::StageName.clear();
    AssetBundleManager::GetInstance()->mPreDownloadActive_ = false;
    // The language is shared state too, and goes back before the checks.
    UseLanguage("English");
    INFO(japanese);
    CHECK(japanese.find("（<color=#93A4D6>") != std::string::npos);
    CHECK(japanese.find("MB</color>、<color=#FFC53D>45.0%</color>）") != std::string::npos);
    CHECK(japanese.find(" (") == std::string::npos);
}

TEST_CASE("the start button comes back after the stage's download is cancelled or fails") {
    PlayPageFixture menu;
    const auto page = menu.OpenPage();
    // The fifth stage comes with the game's downloads, not with the game.
    Running<PlayerProgress>().mAchieveStage_ = 4;
    Manager<CurrentBattle>().SetCurrentStageIndex(4);
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    // Without a bundle to fetch there would be no download prompt, and both subcases would wait
    // for it in vain.
    REQUIRE_FALSE(AssetBundleManager::GetInstance()->BundleOfStage(std::to_string(stage->mIndex_)).empty());
    TestHttpServer server;
    // Every asset is answered with 404, so a confirmed download is bound to fail.
    server.Get(R"(/assets/(.+))", [](const httplib::Request&, httplib::Response& answer) { answer.status = 404; });
    server.Start();
    AssetBundleManager::GetInstance()->UrlPrex(server.Url("/assets/"));
    const auto startAndWait = [&] {
        menu.game.Tap("Btn_StartGame");
        menu.game.WaitFor("UI_Tips_StartGame_Download");
        CHECK_FALSE(page->Btn_StartGame->IsInteractable());
    };

    // doctest runs the whole case again for each subcase, so each has its own fixture and server.
    SUBCASE("cancelled") {
        startAndWait();
        menu.game.Tap("UI_Tips_StartGame_Download/Btn_Close");
    }
    SUBCASE("failed") {
        startAndWait();
        menu.game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        menu.game.WaitFor("UI_Tips_Download_Error", 30);
    }
    menu.game.WaitUntilGone("UI_Tips_StartGame_Download");
    menu.game.Step();
    CHECK(page->Btn_StartGame->IsInteractable());
    // At least 5 are left, the price of a battle.
    CHECK(Running<Wallet>().mStamina_ > 4);
    CHECK_FALSE(Manager<SavedBattle>().mInBattleTag_);
}

TEST_CASE(
    "a battle killed and let go at the resume offer by the back key is paid anew when its stage is started "
    "again, on the server as in the game") {
    PlayPageFixture menu;
    menu.OpenPage();
    menu.game.Tap("Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Manager<CurrentBattle>().GetGameState() == GameState::ePlaying; }, 60));
    menu.game.RunSeconds(3);
    // Read once the first battle is under way, so that only the second start can add to it.
    const int64_t battles = BattlesOnServer();

    playthrough::RelaunchToResumeOffer(menu.game);
    menu.game.PressBack();
    menu.game.WaitUntilGone("UI_ResumeGame");
    menu.game.CloseInterruptions(3, 60);
    menu.OpenPage();
    // Read after the relaunch, so that whatever the new login brought is not mistaken for the
    // price of the second start.
    const int stamina = Stamina();
    menu.game.Tap("Btn_StartGame");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Stamina() == stamina - 5);
    CHECK(BattlesOnServer() == battles + 1);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE(
    "the new day's window, taken away by a battle that starts as it comes, comes back in the menu after the "
    "battle, and its day is then started afresh") {
    PlayPageFixture menu;
    menu.OpenPage();
    const int64_t dayOver = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    // Moves the clock to 40 s before the day's end, which leaves time to relaunch, log in and
    // clear the screen while it is still the old day.
    menu.game.Clock().Advance(std::chrono::milliseconds(dayOver - menu.game.Clock().UtcMillis() - 40'000));
    menu.game.Relaunch();
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    menu.game.CloseInterruptions(2, 20);
    // The day's window comes 5 s after the day's end: the battle's curtain is closing then.
    REQUIRE(menu.game.RunUntil([&] { return menu.game.Clock().UtcMillis() >= dayOver + 4600; }, 60));
    // Tapped about 4.6 s after the day's end, so the window due at 5 s arrives some 0.4 s later,
    // within the 1.5 s before the curtain closes.
    menu.game.Tap("Btn_StartGame");
    REQUIRE(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_Date_Update"); }, 3));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK_FALSE(menu.game.IsOpen("UI_Date_Update"));

    menu.game.RunSeconds(3);
    playthrough::QuitBattle(menu.game);
    REQUIRE(playthrough::LeaveSettlement(menu.game));
    menu.game.WaitFor("UI_Date_Update", 20);
    menu.game.Tap("UI_Date_Update/Btn_Date_Update");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Splash"; }, 20));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    menu.game.RunSeconds(5);
    CHECK_FALSE(menu.game.IsOpen("UI_Date_Update"));
    // A later end of day shows that the new login really began another day, and did not merely
    // hide the window.
    CHECK(static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_) > dayOver);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE(
    "an advert that the play page asked for just before its start button was tapped does not open while the "
    "battle's curtain is awaited, so nothing in it can start another battle in place of the one paid for") {
    ActivityWindowFixture menu;
    proving_ground_detour::OpenFirstLevel();
    menu.OpenPage(true);
    // What the page put up by itself on opening has been seen.
    menu.game.CloseInterruptions(2, 20);
    // A stage that comes with the game, so that nothing waits for a download.
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    const int stamina = Stamina();
    const int gems = Running<Wallet>().DiamondCount();
    const int64_t battles = BattlesOnServer();

    menu.game.Tap("Btn_StartGame");
    // Once the 5 are gone the battle is paid for but its curtain is still to come, which is the
    // gap in which the advert is tried.
    REQUIRE(menu.game.RunUntil([&] { return Stamina() == stamina - 5; }, 5));
    CHECK_FALSE(proving_ground_detour::Follow(menu.game));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().IsMode(GameModeType::eNormalMode));
    // With the mode, this shows that the battle entered is the one paid for; the unchanged gems
    // show that nothing else was bought on the way.
    CHECK(Manager<CurrentBattle>().mCurrentStageIndex_ == 1);
    CHECK(BattlesOnServer() == battles + 1);
    CHECK(Running<Wallet>().DiamondCount() == gems);
}
