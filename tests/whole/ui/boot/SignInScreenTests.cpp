/*
 * Drives the boot of the edition for China, from the age rating through the sign-in screen to the
 * first battle or the menu, along with its account notices. SignInScreen walks the shared road up
 * to a visible start button; a case then taps on from there or calls UI_Splash directly, as the
 * platform's callbacks would. GAME_CN has to be set before Begin, and the cases that restart the
 * game set it again before they begin anew. Outcomes are read from the archive, the settings, the
 * current scene and the log.
 */
#include <doctest/doctest.h>

#include "data/Edition.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/scene/Scenes.h"
#include "framework/localization/Localizer.h"
#include "game/session/AppFrame.h"
#include "game/session/GameStart.h"
#include "game/session/LanguageSetting.h"
#include "game/session/RemoteSettings.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/files/UuidArchiveData.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdk.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "ui/boot/UI_Splash.h"
#include "ui/tips/UI_Tips_ReLogin_CN.h"
#include "ui/tips/UI_Tips_Switch_Account.h"

namespace {

// Gives an empty handle when there is no splash, so that a case can REQUIRE it; of several it
// takes the first.
Handle<UI_Splash> Splash() {
    const auto all = Scenes::FindAll<UI_Splash>();
    return all.empty() ? Handle<UI_Splash>() : all.front();
}

/// The edition for China, at its sign-in screen.
struct SignInScreen {
    Journey game;
    // Built before the constructor's body runs, so it watches the whole boot; a count of 0 later
    // means that no preload began at any point since.
    LogWatch preload{"DoPreloadLogic value,"};

    SignInScreen() {
        Edition::GAME_CN = 1;
        game.Begin();
        // The age rating comes first, on the first start only.
        game.WaitFor("UI_SLTS_12Plus/Btn_Close");
        game.Tap("UI_SLTS_12Plus/Btn_Close");
        game.WaitFor("UI_Splash/Btn_Start");
        game.RunSeconds(1);
    }
};

}  // namespace

TEST_CASE("the sign-in screen holds the splash until the terms are ticked and start is pressed") {
    SignInScreen screen;
    Journey& game = screen.game;
    // The platform's sign-in went through and was remembered for the next start.
    CHECK(Scenes::Find("Panel_LoginCN"));
    const UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    CHECK(uuid._Platform_CN == "device");
    // The flag is kept as text, so it is compared with a word and not with a bool.
    CHECK(uuid._IsHadOpenID_CN == "true");
    CHECK(screen.preload.Count() == 0);
    Screenshot().Keep("SignInScreen");

    // The terms start out ticked, as the first-battle case shows by going on with start alone.
    // This tap clears the tick, and the press of start after it must change nothing.
    game.Tap("Btn_Terms");
    game.Tap("Btn_Start");
    game.RunSeconds(1);
    CHECK(screen.preload.Count() == 0);
    CHECK(Scenes::Find("Btn_Start"));

    // The second tap sets the tick again, so now the same press goes through.
    game.Tap("Btn_Terms");
    game.Tap("Btn_Start");
    CHECK(screen.preload.Count() >= 1);
    CHECK_FALSE(Scenes::Find("Btn_Start"));
    CHECK(Settings::Current().GetString("terms_checked") == "true");
}

TEST_CASE("the edition's boot is in Chinese, asks the age once, and goes to the splash three seconds on") {
    Edition::GAME_CN = 1;
    Journey game;
    game.Begin();
    game.WaitFor("UI_SLTS_12Plus/Btn_Close");
    CHECK(Localizer::Language() == "Chinese");
    CHECK(Manager<LanguageSetting>().mLocalLanguage_() == static_cast<int>(AppFrame::Language::Chinese));
    CHECK(game.Read("UI_SplashPre_CN/Label") == Localizer::Get("Boot_HealthNotice"));
    // Longer than the three seconds after which the boot moves on by itself: on a first start the
    // open age rating holds it back until it is closed.
    game.RunSeconds(5);
    Screenshot().Keep("BootCN");
    CHECK(Scenes::CurrentName() == "Scene_Boot_CN");
    (*KeloSdkListener::OnPrivacyAcceptEvent)(true);
    CHECK(Settings::Current().GetInt("GameProtocolDialog") == 1);
    game.Tap("UI_SLTS_12Plus/Btn_Close");
    game.WaitFor("UI_Splash");
    CHECK(Settings::Current().GetInt("OfTheRightAge") == 1);

    game.Restart();
    Edition::GAME_CN = 1;
    game.Begin();
    // Just short of three seconds the boot scene must still be up. The wait below then has a limit
    // of 1, so a boot that takes much longer fails as well.
    game.RunSeconds(2.9);
    CHECK(Scenes::CurrentName() == "Scene_Boot_CN");
    // The mark stored when the rating was closed, OfTheRightAge, has survived the restart and
    // keeps it away.
    CHECK_FALSE(game.IsOpen("UI_SLTS_12Plus"));
    game.WaitFor("UI_Splash", 1);
}

TEST_CASE("a guest account never counts as signed in") {
    SignInScreen screen;
    const Handle<UI_Splash> splash = Splash();
    REQUIRE(splash);
    UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    // The archive claims a finished sign-in, but on the guest platform. The platform has to
    // outweigh the flag.
    uuid._Platform_CN = std::string(UI_Splash::kGuestPlatform);
    uuid._IsHadOpenID_CN = "true";
    // Run after the archive is changed, so that the splash takes up the new values in place of
    // those from the boot.
    splash->LoadLoginInfo();
    CHECK_FALSE(splash->IsLoggedIn());
}

TEST_CASE("the real-name check: an adult is stored, a minor sees the limits, no age asks again") {
    SignInScreen screen;
    Journey& game = screen.game;
    const Handle<UI_Splash> splash = Splash();
    REQUIRE(splash);
    PlayerProfile& profile = Running<PlayerProfile>();

    // 18 and 17 are tried because they lie on either side of the limit: the first is stored
    // without a window, the second brings one up.
    splash->ReceiveIdCardVerifiedResultCallBack(18);
    CHECK(profile.mAge_ == 18);
    CHECK_FALSE(game.IsOpen("UI_SLTS_12Plus"));
    // Stored in the archive, which the next start reads.
    ArchiveData archive{"P"};
    OtherInfoSections::SaveOtherInfo(&archive, false);
    // Cleared in memory, so that the 18 checked below can only have come out of the archive.
    profile.mAge_ = 0;
    OtherInfoSections::LoadOtherInfo(&archive);
    CHECK(profile.mAge_ == 18);

    splash->ReceiveIdCardVerifiedResultCallBack(17);
    game.RunSeconds(1);
    // The window of the age rating, closed during the boot, serves for the minor's limits too.
    CHECK(game.IsOpen("UI_SLTS_12Plus"));
    Screenshot().Keep("MinorLimits");

    // No age: the desktop platform's check answers 18 again.
    splash->ReceiveIdCardVerifiedResultCallBack(0);
    // The 0 is stored at once, so the 18 a second later shows that the check was asked again and
    // answered.
    CHECK(profile.mAge_ == 0);
    game.RunSeconds(1);
    CHECK(profile.mAge_ == 18);
}

TEST_CASE("switching the account asks first, then signs in anew") {
    SignInScreen screen;
    Journey& game = screen.game;
    // The switch is offered on the channels whose platform has one.
    RemoteSettings::CHANNEL = "taptap";
    // The screen was set up before the channel changed; loading the login again makes it offer the
    // switch.
    Splash()->LoadLoginInfo();
    game.Tap("Btn_Login_Switch");
    game.WaitFor("UI_SwitchLogin_Notice/Text_Splash");
    // One window serves two places, each with a text of its own; opened from the splash, it must
    // not show the one for the settings.
    CHECK_FALSE(game.IsOpen("UI_SwitchLogin_Notice/Text_Setting"));
    game.Tap("UI_SwitchLogin_Notice/Btn_Confirm");
    game.WaitUntilGone("UI_SwitchLogin_Notice");
    game.RunSeconds(1);
    CHECK(Manager<PlayerArchive>().mUuidData_->_IsHadOpenID_CN == "true");
    CHECK(Scenes::Find("Btn_Start"));
}

TEST_CASE("the edition with the sign-in screen goes on from start into the first battle, and later into the menu") {
    SignInScreen screen;
    Journey& game = screen.game;
    game.Tap("Btn_Start");
    // Scene and login are awaited together, as either may be ready first.
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game" && PlaneTcpOp::IsLogin; }, 60));
    // The server named the player in its first reply, as it does on the other road.
    const UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    // A copy, kept over the restart to show at the end that the second start signs in the same
    // player.
    const std::string player = uuid.LoginUUID();
    CHECK_FALSE(player.empty());
    CHECK(player != GameStart::DeviceID());

    // With the movement lesson marked as done, the next start leads to the menu and not to the
    // first battle. The second that follows lets the update go out before the restart.
    Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
    PlaneTcpOp::UpdateTeachVars();
    game.RunSeconds(1);
    game.Restart();
    Edition::GAME_CN = 1;
    game.Begin();
    // Signed in before, with the terms ticked: the screen may go on by itself.
    REQUIRE(game.RunUntil([] { return Scenes::Find("Btn_Start") || Scenes::CurrentName() == "Scene_MainMenu"; }, 60));
    if (Scenes::Find("Btn_Start")) game.Tap("Btn_Start");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    CHECK(Manager<PlayerArchive>().mUuidData_->LoginUUID() == player);
}

TEST_CASE("signing out asks first, and then starts again at the sign-in screen") {
    SignInScreen screen;
    Journey& game = screen.game;
    // Opened twice, once for each answer, since either answer closes the window.
    const auto open = [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_ReLogin_CN::kName); };
    open();
    game.WaitFor("UI_Tips_ReLogin_CN/Btn_No");
    game.RunSeconds(1);
    Screenshot().Keep("ReLogin");
    game.Tap("UI_Tips_ReLogin_CN/Btn_No");
    game.WaitUntilGone("UI_Tips_ReLogin_CN");
    // Answering no must leave the platform's sign-in untouched.
    CHECK(KeloSdk::Instance().IsLogin());
    open();
    game.WaitFor("UI_Tips_ReLogin_CN/Btn_Yes");
    game.RunSeconds(1);
    // Set up right before the tap, so that it counts this sign-out and nothing earlier.
    const LogWatch signOut("Signed out of the platform");
    game.Tap("UI_Tips_ReLogin_CN/Btn_Yes");
    game.WaitUntilGone("UI_Tips_ReLogin_CN");
    CHECK(signOut.Count() == 1);
    // The age rating needs no tap this time, as it was closed on the first start.
    game.WaitFor("UI_Splash/Btn_Start");
}

TEST_CASE("the signed-in-elsewhere notice holds the game still until it is confirmed") {
    SignInScreen screen;
    Journey& game = screen.game;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_Switch_Account::kName);
    game.WaitFor("UI_Tips_Switch_Account/Btn_Confirm");
    game.Step(2);
    CHECK(Time::Scale() == 0.f);
    game.Tap("UI_Tips_Switch_Account/Btn_Confirm");
    game.WaitUntilGone("UI_Tips_Switch_Account");
    // Confirming must bring the scale back from 0 to 1, or whatever runs on scaled time would stay
    // frozen after the notice has gone.
    CHECK(Time::Scale() == 1.f);
}
