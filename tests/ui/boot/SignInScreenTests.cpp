/*
 * Tests the China edition's sign-in screen, from the terms and the start button to the guest
 * account, the age check and the switch of accounts. The fixture sets the edition, starts the game
 * and stops at the splash. Tests then tap buttons or call the splash's own callbacks, and read the
 * outcome from the player archive, the reward grants, the open windows and a watch on the
 * preload's log line.
 */
#include <doctest/doctest.h>

#include "engine/core/runtime/Settings.h"
#include "engine/core/scene/Scenes.h"
#include "game/session/Edition.h"
#include "game/session/RemoteSettings.h"
#include "game/sync/RewardGrants.h"
#include "save/PlayerArchive.h"
#include "save/UuidArchiveData.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "ui/boot/UI_Splash.h"

namespace {

Handle<UI_Splash> Splash() {
    const auto all = Scenes::FindAll<UI_Splash>();
    return all.empty() ? Handle<UI_Splash>() : all.front();
}

/// The edition for China, at its sign-in screen.
struct SignInScreen {
    Journey game;
    // The watch is in place before Begin, so a preload during start-up would be counted too.
    LogWatch preload{"DoPreloadLogic value,"};

    SignInScreen() {
        // Has to come before Begin, because the start-up decides from it which sign-in to show.
        Edition::GAME_CN = 1;
        game.Begin();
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
    CHECK(uuid._IsHadOpenID_CN == "true");
    CHECK(screen.preload.Count() == 0);
    Screenshot().Keep("SignInScreen");

    // The terms begin ticked, so this first tap clears them and start is refused; the second tap
    // further down ticks them again.
    game.Tap("Btn_Terms");
    game.Tap("Btn_Start");
    game.RunSeconds(1);
    CHECK(screen.preload.Count() == 0);
    CHECK(Scenes::Find("Btn_Start"));

    game.Tap("Btn_Terms");
    game.Tap("Btn_Start");
    CHECK(screen.preload.Count() >= 1);
    CHECK_FALSE(Scenes::Find("Btn_Start"));
    CHECK(Settings::Current().GetString("terms_checked") == "true");
}

TEST_CASE("a guest account never counts as signed in") {
    SignInScreen screen;
    const Handle<UI_Splash> splash = Splash();
    REQUIRE(splash);
    UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    // The archive claims a finished sign-in, so only the guest platform can make the splash say
    // no.
    uuid._Platform_CN = std::string(UI_Splash::kGuestPlatform);
    uuid._IsHadOpenID_CN = "true";
    splash->LoadLoginInfo();
    CHECK_FALSE(splash->IsLoggedIn());
}

TEST_CASE("the real-name check: an adult is stored, a minor sees the limits, no age asks again") {
    SignInScreen screen;
    Journey& game = screen.game;
    const Handle<UI_Splash> splash = Splash();
    REQUIRE(splash);
    RewardGrants& grants = Running<RewardGrants>();

    // 18 is the lowest age that counts as an adult, and 17 below is the highest that brings up the
    // limits.
    splash->ReceiveIdCardVerifiedResultCallBack(18);
    CHECK(grants.mAge_ == 18);
    CHECK_FALSE(game.IsOpen("UI_SLTS_12Plus"));

    splash->ReceiveIdCardVerifiedResultCallBack(17);
    game.RunSeconds(1);
    CHECK(game.IsOpen("UI_SLTS_12Plus"));
    Screenshot().Keep("MinorLimits");

    // No age: the desktop platform's check answers 18 again.
    splash->ReceiveIdCardVerifiedResultCallBack(0);
    // The 0 is stored at once, while the new check's answer comes later and replaces it with 18.
    CHECK(grants.mAge_ == 0);
    game.RunSeconds(1);
    CHECK(grants.mAge_ == 18);
}

TEST_CASE("switching the account asks first, then signs in anew") {
    SignInScreen screen;
    Journey& game = screen.game;
    // The switch is offered on the channels whose platform has one.
    RemoteSettings::CHANNEL = "taptap";
    // The login info is loaded again because the channel was changed after the splash had come up;
    // this makes the switch button appear.
    Splash()->LoadLoginInfo();
    game.Tap("Btn_Login_Switch");
    game.WaitFor("UI_SwitchLogin_Notice/Text_Splash");
    // The notice has one text for the splash and one for the settings, and only the one for the
    // place it was opened from may show.
    CHECK_FALSE(game.IsOpen("UI_SwitchLogin_Notice/Text_Setting"));
    game.Tap("UI_SwitchLogin_Notice/Btn_Confirm");
    game.WaitUntilGone("UI_SwitchLogin_Notice");
    game.RunSeconds(1);
    CHECK(Manager<PlayerArchive>().mUuidData_->_IsHadOpenID_CN == "true");
    CHECK(Scenes::Find("Btn_Start"));
}
