/*
 * Checks how the SDK's account reaches a social profile. Without a login the read returns false
 * and leaves the name alone, and the account lookup throws; after one, both give the stored user
 * token as the id.
 */
#include <doctest/doctest.h>

#include "engine/core/runtime/Settings.h"
#include "protocol/common/Profile.pb.h"
#include "services/sdk/KeloSdk.h"
#include "support/game/TestGame.h"
#include "ui/menu/profile/SdkProfile.h"

TEST_CASE("the platform's profile names the signed-in account, and with none the stored one stays as it was") {
    TestGame game;
    game.Start();
    KeloSdk& sdk = KeloSdk::Instance();
    sdk.Init();
    FbInformation social;
    social.set_fbname("Before");
    CHECK_FALSE(ReadSdkProfile(social));
    CHECK(social.fbname() == "Before");
    CHECK_THROWS(SdkAccountOfProfile());

    sdk.LoginNoAnonymous();
    game.Step();
    REQUIRE(ReadSdkProfile(social));
    // Read after the login, then compared with both readers, so the two have to agree on the id.
    const std::string token = Settings::Current().GetString("USER_TOKEN");
    CHECK(social.fbid() == token);
    CHECK(social.fbname() != "Before");
    const std::optional<SdkAccount> account = SdkAccountOfProfile();
    REQUIRE(account);
    CHECK(account->platform == "device");
    CHECK(account->openId == token);
}
