/*
 * Runs the SDK bridge on the desktop platform: the device account, remote values, prices and the
 * analytics log. Most cases use Desktop, a rig over the test tables whose options make a chosen
 * service fail. Sign-in results arrive through the listener's events when the game steps, so a
 * case subscribes, calls, steps and only then looks. An analytics file is read only after Flush.
 */
#include <doctest/doctest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/runtime/Settings.h"
#include "services/sdk/DesktopRig.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/LogWatch.h"
#include "support/data/TestTables.h"

namespace {

using Desktop = DesktopOf<TestTables>;

}  // namespace

TEST_CASE("the device account signs in as the identity that the game server knows the device by") {
    Desktop desktop;
    std::vector<KeloSdk::SnsEventType> results;
    KeloSdkListener::OnSNSEvent->Add([&](KeloSdk::SnsEventType kind, int) { results.push_back(kind); });
    CHECK(desktop.sdk.Me().empty());
    desktop.sdk.LoginNoAnonymous();
    // The result is not raised inside the login call; it comes with the next step.
    CHECK(results.empty());
    desktop.game.Step();
    CHECK(results == std::vector{KeloSdk::SnsEventType::LoginSuccess});
    CHECK(desktop.sdk.IsLogin());
    const auto account = nlohmann::json::parse(desktop.sdk.Me());
    const std::string token = Settings::Current().GetString("USER_TOKEN");
    // An empty token would let the comparisons below pass for an account without an id, so the
    // case stops here.
    REQUIRE_FALSE(token.empty());
    CHECK(account["id"] == token);
    CHECK(account["openid"] == token);
    CHECK(desktop.sdk.GetConfig(KeloSdk::CONFIG_KEY_UUID) == token);
    desktop.sdk.Logout();
    CHECK_FALSE(desktop.sdk.IsLogin());
}

TEST_CASE("a sign-in made to fail reports failure and leaves no account") {
    // Only the sign-in is made to fail; the other options keep their defaults.
    Desktop desktop({.signIn = true});
    std::vector<KeloSdk::SnsEventType> results;
    KeloSdkListener::OnSNSEvent->Add([&](KeloSdk::SnsEventType kind, int) { results.push_back(kind); });
    desktop.sdk.Login();
    desktop.game.Step();
    CHECK(results == std::vector{KeloSdk::SnsEventType::LoginFailed});
    CHECK(desktop.sdk.Me().empty());
}

TEST_CASE("a Google sign-in hands over the account, which stays out of the log") {
    Desktop desktop;
    // The watch must exist before the sign-in, or the lines logged during it would be missed.
    LogWatch all;
    std::string heard;
    KeloSdkListener::OnLoginGoogleEvent->Add([&](KeloSdk::GoogleEventType kind, std::string data) { heard = data; });
    desktop.sdk.LoginGoogle();
    desktop.game.Step();
    const std::string token = Settings::Current().GetString("USER_TOKEN");
    CHECK(heard == token);
    // An empty token would be found at position 0 of any line, so it would fail this check and not
    // slip through.
    for (const std::string& line : all.Lines()) CHECK(line.find(token) == std::string::npos);
}

TEST_CASE("remote values come from the content file, and a key it lacks reads empty") {
    Desktop desktop;
    KeloSdk& sdk = desktop.sdk;
    CHECK(sdk.GetRemoteConfigBoolean("re_videoshow"));
    CHECK(sdk.GetRemoteConfigBoolean("daily_video_show"));
    CHECK(sdk.GetRemoteConfigBoolean("shop_mouth_pack"));
    CHECK(sdk.GetRemoteConfigInt("fail_planepack") == 5);
    CHECK(sdk.GetRemoteConfigString("track_enable") == "true");
    CHECK(sdk.GetRemoteConfigInt("lostFocusCheckTime") == 60);
    CHECK(sdk.GetRemoteConfigInt("no_such_key") == 0);
    CHECK_FALSE(sdk.GetRemoteConfigBoolean("no_such_key"));
    CHECK(sdk.GetRemoteConfigString("no_such_key").empty());
    // Asked as another kind, a value reads as that kind's empty value.
    CHECK(sdk.GetRemoteConfigInt("re_videoshow") == 0);
    for (const int id :
         {KeloSdk::CONFIG_KEY_APP_ID, KeloSdk::CONFIG_KEY_COUNTRY, KeloSdk::CONFIG_KEY_VERSION_CODE,
          KeloSdk::CONFIG_KEY_VERSION_NAME, KeloSdk::CONFIG_KEY_CHANNEL, KeloSdk::SDK_CONFIG_KEY_JSON_VERSION}) {
        CAPTURE(id);
        // A key that the platform has no value for reads "_", so anything else shows that the
        // value was supplied. The package name below is such an unanswered key.
        CHECK(sdk.GetConfig(id) != "_");
    }
    CHECK(sdk.GetConfig(KeloSdk::CONFIG_KEY_PACKAGE_NAME) == "_");
    // Missing extra data becomes an empty string, on which the parser throws, and that fails the
    // case too.
    CHECK(nlohmann::json::parse(sdk.GetExtraData().value_or(""))["bundle_predownload"] == false);
}

TEST_CASE("remote values made to fail read as the platform's defaults") {
    // These keys read true, 5 and "true" in the case above, so the empty answers come from the
    // failure and not from missing keys.
    Desktop desktop({.remoteValues = true});
    CHECK_FALSE(desktop.sdk.GetRemoteConfigBoolean("re_videoshow"));
    CHECK(desktop.sdk.GetRemoteConfigInt("fail_planepack") == 0);
    CHECK(desktop.sdk.GetRemoteConfigString("track_enable").empty());
}

TEST_CASE("the store's prices are the products of the pay table") {
    Desktop desktop;
    const auto prices = nlohmann::json::parse(desktop.sdk.GetPaymentDatas());
    REQUIRE(prices.is_object());
    // An empty object would let the loop pass without looking at a single price.
    REQUIRE_FALSE(prices.empty());
    for (const auto& [id, price] : prices.items()) {
        CAPTURE(id);
        CHECK(price["price"].get<std::string>().starts_with("$"));
        // The prices are in dollars, so the dollar amount and the amount in the price's own
        // currency must be the same number.
        CHECK(price["usd"].get<double>() == price["price_amount"].get<double>());
    }
}

TEST_CASE("analytics go to a local log, one line an event, and only while the switch is on") {
    Desktop desktop;
    const std::filesystem::path file = desktop.game->DataFolder() / "Analytics" / "analytics.log";
    desktop.sdk.TrackEvent("DoPreloadLogic", "value,0");
    // With the switch off the event is dropped, not kept for later: no file exists yet, and the
    // lines compared below begin with value,1.
    CHECK_FALSE(std::filesystem::exists(file));
    desktop.sdk.mTrackSystemVaild_ = true;
    desktop.sdk.TrackEvent("DoPreloadLogic", "value,1");
    // The line break inside the value has to come out as a space, or this event would take two
    // lines of the log.
    desktop.sdk.TrackVelkEvent("NetError", "resp,a\nb");
    desktop.sdk.SetUserProperty("VersionCode", "100");
    AnalyticsLog::Flush();
    std::ifstream in(file);
    std::vector<std::string> lines;
    // The part up to the first space is cut off, as the case does not compare it. What remains is
    // the kind, the name and the values.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    CHECK(lines == std::vector<std::string>{"event DoPreloadLogic value,1", "own NetError resp,a b",
                                            "property VersionCode 100"});
}

TEST_CASE("the analytics log keeps within its bound and its order, and one that cannot be written warns") {
    TestEngine engine;
    const std::filesystem::path file = engine->DataFolder() / "log" / "analytics.log";
    // The bound is 200 bytes a file. "event DoPreloadLogic value,0" alone has 28 characters, so 40
    // events need over 1100 bytes, and the two files together can keep only the latest of them.
    AnalyticsLog log(file, 200);
    for (int i = 0; i < 40; ++i) log.Write("event", "DoPreloadLogic", Format("value,{0}", i));
    AnalyticsLog::Flush();
    CHECK(std::filesystem::file_size(file) <= 200);
    CHECK(std::filesystem::file_size(log.OldFile()) <= 200);
    // The old file and then the current one hold the last events, each once, in the order written.
    std::vector<int> values;
    for (const std::filesystem::path& part : {log.OldFile(), file}) {
        std::ifstream in(part);
        for (std::string line; std::getline(in, line);) values.push_back(std::stoi(line.substr(line.find(',') + 1)));
    }
    // With fewer values the check of their succession would prove little, and back() must not be
    // called on an empty vector.
    REQUIRE(values.size() > 2);
    CHECK(values.back() == 39);
    for (size_t i = 1; i < values.size(); ++i) CHECK(values[i] == values[i - 1] + 1);

    // A directory takes the log's own name, so the path cannot be opened as a file.
    std::filesystem::create_directories(engine->DataFolder() / "blocked" / "analytics.log");
    AnalyticsLog blocked(engine->DataFolder() / "blocked" / "analytics.log");
    LogWatch warned("cannot be written");
    blocked.Write("event", "x", "y");
    AnalyticsLog::Flush();
    engine.Step();
    CHECK(warned.Count() == 1);
}

TEST_CASE("analytics made to fail drop the event with a warning and leave the game running") {
    Desktop desktop({.analytics = true});
    // The switch must be on, or the event would be dropped before it reached the failing log and
    // there would be no warning to count.
    desktop.sdk.mTrackSystemVaild_ = true;
    LogWatch warned("analytics log is down");
    desktop.sdk.TrackEvent("DoPreloadLogic", "value,0");
    CHECK(warned.Count() == 1);
    CHECK_FALSE(std::filesystem::exists(desktop.game->DataFolder() / "Analytics" / "analytics.log"));
}

TEST_CASE("a desktop platform made to fail at start leaves the game on the bridge's defaults") {
    // The game is started by hand here, because Desktop calls Init in its constructor, where the
    // error could not be expected.
    TestTables game;
    game.Start();
    DesktopPlatform::Fail->start = true;
    {
        // The inner scope limits the expected error to Init; one raised by the checks that follow
        // is not covered.
        ExpectedError error("KeloSdk Init Error:::");
        KeloSdk::Instance().Init();
    }
    CHECK_FALSE(KeloSdk::Instance().IsInitialised());
    CHECK(KeloSdk::Instance().GetConfig(KeloSdk::CONFIG_KEY_COUNTRY) == "_");
}
