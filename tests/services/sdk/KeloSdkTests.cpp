/*
 * Tests the bridge against a recording platform, which notes the name and arguments of each call
 * and replies with what a case has put into its answers. Bridge installs a factory for it, and the
 * case and the platform share one Made record, so a case can script answers or failures and read
 * the calls although it never holds the platform itself. Calls get through only after Init has
 * succeeded; until then the bridge gives its defaults.
 */
#include <doctest/doctest.h>

#include <stdexcept>

#include "services/sdk/KeloSdk.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

/// A platform that answers every call with its recorded answer, or nothing, and keeps the calls.
struct RecordingPlatform final : SdkPlatform {
    struct Made {
        std::vector<std::pair<std::string, SdkArgs>> calls;
        // The transparent comparison lets a string_view be looked up without building a string
        // from it.
        std::map<std::string, SdkValue, std::less<>> answers;
        std::set<std::string, std::less<>> failing;
    };

    explicit RecordingPlatform(std::shared_ptr<Made> made) : made(std::move(made)) {}

    SdkValue Call(std::string_view method, const SdkArgs& arguments) override {
        // Recorded before the failure check, so a call that throws is counted as well.
        made->calls.emplace_back(std::string(method), arguments);
        if (made->failing.contains(method)) throw std::runtime_error("the platform fell over");
        const auto found = made->answers.find(method);
        return found == made->answers.end() ? SdkValue{} : found->second;
    }

    std::shared_ptr<Made> made;
};

/// An engine whose bridge talks to a recording platform.
struct Bridge {
    explicit Bridge(bool init = true) {
        // The factory can run again after a failed start. Each platform it makes shares the same
        // record, so calls and answers carry over.
        SdkPlatform::InstallFactory([made = made] { return std::make_shared<RecordingPlatform>(made); });
        if (init) sdk.Init();
        // Init makes calls of its own, such as onCreate. They are cleared so that a case sees just
        // those it causes itself.
        made->calls.clear();
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const auto& [name, arguments] : made->calls) names.push_back(name);
        return names;
    }
    // Searches from the newest call back, so a repeated method gives its latest arguments. A
    // method that was not called throws, which fails the case. The reference points into the list
    // of calls, so it must be used before another call is recorded.
    const SdkArgs& Last(std::string_view method) const {
        for (auto call = made->calls.rbegin(); call != made->calls.rend(); ++call) {
            if (call->first == method) return call->second;
        }
        throw std::runtime_error("never called " + std::string(method));
    }

    TestEngine engine;
    std::shared_ptr<RecordingPlatform::Made> made = std::make_shared<RecordingPlatform::Made>();
    KeloSdk& sdk = KeloSdk::Instance();
};

}  // namespace

TEST_CASE("before the platform is found, every call answers its default and reaches nothing") {
    Bridge bridge(false);
    KeloSdk& sdk = bridge.sdk;
    CHECK_FALSE(sdk.IsInitialised());
    // The defaults are not all negative: a notch and a network connection are assumed, while ads,
    // a login and a subscription are not.
    CHECK(sdk.HasNotch());
    CHECK(sdk.IsNetworkConnected());
    CHECK_FALSE(sdk.HasRewardAd("freevideo"));
    CHECK_FALSE(sdk.IsLogin());
    CHECK_FALSE(sdk.CheckSubscriptionActive(22));
    CHECK(sdk.GetConfig(KeloSdk::CONFIG_KEY_COUNTRY) == "_");
    CHECK(sdk.GetPaymentDatas() == "{}");
    CHECK(sdk.Me().empty());
    CHECK(sdk.GetRemoteConfigString("track_enable").empty());
    CHECK(sdk.GetRemoteConfigInt("fail_planepack") == 0);
    CHECK_FALSE(sdk.GetRemoteConfigBoolean("re_videoshow"));
    CHECK_FALSE(sdk.GetExtraData().has_value());
    CHECK(sdk.GetFreeMemSize() == -1);
    CHECK(sdk.GetAppStoreVersion() == "Default");
    // The switch is on, so it is the lack of a platform, and not the switch, that holds the event
    // back.
    sdk.mTrackSystemVaild_ = true;
    sdk.TrackEvent("loading", "value,3");
    sdk.PayWithPayload(4, "x");
    // Showing an ad books its time even with no platform to show it.
    sdk.ShowRewardAd("freevideo", 1);
    CHECK(sdk.BACK_HOME_AD_TIME > 0);
    CHECK(bridge.made->calls.empty());
}

TEST_CASE("a platform that cannot be started leaves the bridge at its defaults, and a later start tries again") {
    Bridge bridge(false);
    bridge.made->failing.insert("onCreate");
    {
        ExpectedError error("KeloSdk Init Error:::");
        bridge.sdk.Init();
    }
    CHECK_FALSE(bridge.sdk.IsInitialised());
    CHECK(bridge.sdk.GetConfig(KeloSdk::CONFIG_KEY_APP_ID) == "_");
    bridge.made->failing.clear();
    bridge.sdk.Init();
    // The second of these calls finds the platform running and does nothing. With the failed
    // attempt above, that makes two onCreate calls and not three.
    bridge.sdk.Init();
    CHECK(bridge.sdk.IsInitialised());
    CHECK(std::ranges::count(bridge.Methods(), "onCreate") == 2);
    // The cache's own file is there after the start, before anything has been downloaded.
    CHECK(std::filesystem::exists(bridge.engine->DataFolder() / "filecache" / "filedirmeta"));
}

TEST_CASE("analytics reach the platform only while the switch is on, and user properties always do") {
    Bridge bridge;
    bridge.sdk.TrackEvent("DoPreloadLogic", "value,0");
    bridge.sdk.TrackVelkEvent("NetError", "resp,x");
    bridge.sdk.SetUserProperty("VersionCode", "100");
    CHECK(bridge.Methods() == std::vector<std::string>{"setUserProperty"});
    bridge.sdk.mTrackSystemVaild_ = true;
    bridge.sdk.TrackEvent("DoPreloadLogic", "value,1");
    bridge.sdk.TrackVelkEvent("NetError", "resp,x");
    // The events sent while the switch was off were dropped, not queued: turning it on adds only
    // the two new calls.
    CHECK(bridge.Methods() == std::vector<std::string>{"setUserProperty", "trackEvent", "trackVelkEvent"});
    CHECK(bridge.Last("trackEvent") == SdkArgs{std::string("DoPreloadLogic"), std::string("value,1")});
}

TEST_CASE("a purchase sets the verification address first and sends the payload escaped") {
    Bridge bridge;
    SUBCASE("with no address known yet, the platform gets none and the purchase still starts") {
        // This function is static and outlives a case, so it is set here explicitly.
        KeloSdk::PayUrlFunc = nullptr;
        bridge.sdk.PayWithPayload(7, "ab+c/d=é");
        CHECK(bridge.Methods() == std::vector<std::string>{"setPayVerifyUrl", "pay"});
        // The address call is still made, with an empty value as its argument and not an empty
        // string.
        CHECK(std::holds_alternative<std::monostate>(bridge.Last("setPayVerifyUrl").at(0)));
        // The escaping works on UTF-8 bytes: + becomes %2B, / becomes %2F, = becomes %3D, and é,
        // which is the two bytes C3 A9, becomes %C3%A9.
        CHECK(bridge.Last("pay") == SdkArgs{7, std::string("ab%2Bc%2Fd%3D%C3%A9")});
    }
    SUBCASE("a subscription change goes the same way, to the address in force") {
        KeloSdk::PayUrlFunc = [] { return std::string("http://127.0.0.1:1/pay"); };
        bridge.sdk.ChangeSkuWithPayload(22, 23, "Az09-._~ ");
        CHECK(bridge.Last("setPayVerifyUrl") == SdkArgs{std::string("http://127.0.0.1:1/pay")});
        // Letters, digits and - . _ ~ stay as they are, and the space becomes %20, not a plus
        // sign.
        CHECK(bridge.Last("changeSku") == SdkArgs{22, 23, std::string("Az09-._~%20")});
        // Put back, or the address would still be in force in the cases that follow.
        KeloSdk::PayUrlFunc = nullptr;
    }
}

TEST_CASE("the bridge passes arguments in the platform's order and reads its answers") {
    Bridge bridge;
    bridge.sdk.PushLocalNotification("OnGoldBox", "Gold", "Ready", 1772456400, 0, true, false, "", "");
    // Nine arguments go in and eight reach the platform, as one of the two flags is not passed on.
    // The time is spelled as int64_t because the comparison covers the kind of a value too: an int
    // with the same number would not be equal.
    CHECK(bridge.Last("pushLocalMessage") == SdkArgs{std::string("OnGoldBox"), std::string("Gold"),
                                                     std::string("Ready"), int64_t{1772456400}, 0, false, std::string(),
                                                     std::string()});
    bridge.made->answers["isSubscriptionActive"] = true;
    CHECK(bridge.sdk.CheckSubscriptionActive(43));
    CHECK(bridge.Last("isSubscriptionActive") == SdkArgs{43});
    // The scripted answer is still true, but the platform throws before it looks it up. The false
    // is therefore the bridge's default, and the exception does not reach the caller.
    bridge.made->failing.insert("isSubscriptionActive");
    CHECK_FALSE(bridge.sdk.CheckSubscriptionActive(44));
    bridge.made->answers["getConfig"] = std::string("us");
    CHECK(bridge.sdk.GetConfig(KeloSdk::CONFIG_KEY_COUNTRY) == "us");
    // The key crosses to the platform as its bare number, 7 for the country.
    CHECK(bridge.Last("getConfig") == SdkArgs{7});
    // An answer of another kind than asked is the kind's empty value.
    bridge.made->answers["getRemoteConfigInt"] = std::string("5");
    CHECK(bridge.sdk.GetRemoteConfigInt("fail_planepack") == 0);
    // No answer is scripted for this question, so the platform's empty reply reads as the default
    // too.
    CHECK(bridge.sdk.GetAppStoreVersion() == "Default");
}

TEST_CASE("the listener object tells the platform of the application's course") {
    Bridge bridge;
    const Handle<KeloSdkListener> listener = KeloSdkListener::Instance();
    CHECK(listener == KeloSdkListener::Instance());
    CHECK(listener->GetNode().Name() == "KeloSdkListener");
    // Each change of focus is followed by a step, so that losing it and regaining it fall into
    // separate frames.
    bridge.engine->SetFocused(false);
    bridge.engine.Step();
    bridge.engine->SetFocused(true);
    bridge.engine.Step();
    // Losing focus alone is not forwarded; regaining it is.
    CHECK(std::ranges::count(bridge.Methods(), "onResume") == 1);
}

TEST_CASE("the small download cache keeps the twenty latest files, by the MD5 of their address") {
    Bridge bridge;
    // The known MD5 test value for "abc" fixes the form of the hash as well: 32 hexadecimal digits
    // in lower case.
    CHECK(KeloSdk::CalculateMD5Hash("abc") == "900150983cd24fb0d6963f7d28e17f72");
    for (int i = 0; i < 25; ++i) {
        bridge.sdk.DownloadFile(Format("http://127.0.0.1/{0}", i), Format("file {0}", i));
        // The clock moves 10 ms after each download, so no two share a time and it is clear which
        // twenty of the 25 are the latest.
        bridge.engine.Clock().Advance(std::chrono::milliseconds(10));
    }
    // The newest file must have survived. An address that was never downloaded gives no value at
    // all, which differs from an empty file.
    CHECK(bridge.sdk.LoadLocalFile("http://127.0.0.1/24") == "file 24");
    CHECK_FALSE(bridge.sdk.LoadLocalFile("http://127.0.0.1/99").has_value());
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bridge.engine->DataFolder() / "filecache")) {
        // The comparison adds 1 for a downloaded file and 0 for the cache's own "filedirmeta".
        kept += entry.path().filename() != "filedirmeta";
    }
    CHECK(kept == 20);
}
