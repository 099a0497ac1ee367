/*
 * Feeds the listener object raw platform messages, a name and a text with fields split by "|", and
 * checks the typed events that come out. Listening subscribes to ad events when it is built and
 * passes messages on through Send; the cases on payments, network, sign-in and boards first add
 * handlers of their own to the static events. Malformed texts are sent among good ones, so the
 * expected lists also show which messages are dropped and which fall back to a default or a
 * failure.
 */
#include <doctest/doctest.h>

#include "services/sdk/KeloSdkListener.h"
#include "support/TestEngine.h"

namespace {

using Ad = KeloSdk::AdEventType;
using Pay = KeloSdk::PaymentResult;

// Compared as a whole, so one row can state an entire event. A missing reward id is -1, a missing
// tag is "Default", and the ad type is -1 where neither the text nor the message's name tells it.
struct AdHeard {
    Ad kind;
    int rewardId;
    std::string tag;
    int adType;

    bool operator==(const AdHeard&) const = default;
};

struct Listening {
    Listening() {
        // The handler keeps a pointer to this object, so a Listening must not be copied or moved
        // once it is built.
        KeloSdkListener::OnAdEvent->Add([this](Ad kind, int reward, std::string tag, int type) {
            ads.push_back({kind, reward, std::move(tag), type});
        });
    }

    void Send(std::string_view message, std::string_view text = {}) { listener->Receive(message, text); }

    // Members are built in this order, so the engine exists before the listener object is asked
    // for.
    TestEngine engine;
    Handle<KeloSdkListener> listener = KeloSdkListener::Instance();
    std::vector<AdHeard> ads;
};

}  // namespace

// The order of the fields differs by message: onAdShow and onAdClicked have the type before the
// tag, adLoaded the tag before the type. The two closing messages carry just a tag, and their type
// follows from the name, 2 for a video and 1 for a full-screen ad.
TEST_CASE("advertisement messages become ad events with their kind, reward, tag and ad type") {
    struct Case {
        std::string message;
        std::string text;
        AdHeard expected;
    };
    // A reward text is code, reward id and tag. Code 0 means success, but only with an id: "0"
    // alone becomes a failure with id -1. For onAdShow an empty text counts as type 1, whereas the
    // unreadable type "x" is still reported as a full-screen ad but with type 0.
    const Case cases[] = {
        {"onReceiveReward", "0|5|freevideo", {Ad::RewardAdShowFinished, 5, "freevideo", 2}},
        {"onReceiveReward", "1|5", {Ad::RewardAdShowFailed, 5, "Default", 2}},
        {"onReceiveReward", "", {Ad::RewardAdShowFailed, -1, "Default", 2}},
        {"onReceiveReward", "0", {Ad::RewardAdShowFailed, -1, "Default", 2}},
        {"onAdShow", "", {Ad::FullAdShown, -1, "Default", 1}},
        {"onAdShow", "2|freevideo", {Ad::RewardAdShown, -1, "freevideo", 2}},
        {"onAdShow", "4|icon", {Ad::AdShown, -1, "icon", 4}},
        {"onAdShow", "x|passlevel", {Ad::FullAdShown, -1, "passlevel", 0}},
        {"onAdClicked", "3|bottom", {Ad::BannerAdClicked, -1, "bottom", 3}},
        {"onAdClicked", "", {Ad::FullAdClicked, -1, "Default", 1}},
        {"adLoaded", "passlevel|1", {Ad::AdLoadCompleted, -1, "passlevel", 1}},
        {"adLoaded", "passlevel", {Ad::AdLoadCompleted, -1, "passlevel", -1}},
        {"onVideoAdClosed", "freevideo", {Ad::RewardAdClosed, -1, "freevideo", 2}},
        {"onFullAdClosed", "", {Ad::FullAdClosed, -1, "Default", 1}},
        {"onCrossAdClicked", "cross", {Ad::CrossAdClicked, -1, "cross", -1}},
    };
    for (const Case& given : cases) {
        CAPTURE(given.message);
        CAPTURE(given.text);
        // A new listener for each row, so that the count of 1 concerns this message alone; the
        // REQUIRE also guards the access to ads[0].
        Listening heard;
        heard.Send(given.message, given.text);
        REQUIRE(heard.ads.size() == 1);
        CHECK(heard.ads[0] == given.expected);
    }
}

// A missing field is filled in, as the rows above show, but one that is present and no number
// drops the whole message. The first text spoils the code, the second the reward id.
TEST_CASE("a reward message whose code or reward id is no number raises nothing") {
    Listening heard;
    heard.Send("onReceiveReward", "ok|5|freevideo");
    heard.Send("onReceiveReward", "0|five|freevideo");
    CHECK(heard.ads.empty());
}

TEST_CASE("a failed or cancelled purchase raises each payment event that is heard, with no payload or order") {
    Listening heard;
    std::vector<std::string> events;
    // The result is written as its number: 1 is a success, 2 a failure and 3 a cancelled purchase.
    KeloSdkListener::OnPaymentEvent->Add(
        [&](Pay result, int id) { events.push_back(Format("plain {0} {1}", int(result), id)); });
    KeloSdkListener::OnPaymentWithPayloadEvent->Add([&](Pay result, int id, std::string payload) {
        events.push_back(Format("payload {0} {1} [{2}]", int(result), id, payload));
    });
    KeloSdkListener::OnPaymentWithPayloadAndOrderInfoEvent->Add(
        [&](Pay result, int id, std::string payload, std::string order) {
            events.push_back(Format("order {0} {1} [{2}] [{3}]", int(result), id, payload, order));
        });
    // The failure and the cancellation each reach three events, in the order plain, payload,
    // order. "twelve" is no number and adds no line. The success with order information is heard
    // by the order event alone, and the last message, which has an id but no payload field, adds
    // nothing.
    heard.Send("onPaymentFail", "12");
    heard.Send("onPaymentCanceled", "3");
    heard.Send("onPaymentFail", "twelve");
    heard.Send("onPaymentSuccessWithPayloadAndOrderInfo", "4|cGF5|4:7f3a09c2");
    heard.Send("onPaymentSuccessWithPayload", "4");
    CHECK(events == std::vector<std::string>{
                        "plain 2 12",
                        "payload 2 12 []",
                        "order 2 12 [] []",
                        "plain 3 3",
                        "payload 3 3 []",
                        "order 3 3 [] []",
                        "order 1 4 [cGF5] [4:7f3a09c2]",
                    });
}

TEST_CASE("the payment system's state changes only when someone hears the plain payment event") {
    Listening heard;
    // The bridge is a single shared instance, so the flag is given a known value before the
    // message that must leave it alone.
    KeloSdk::Instance().paymentSystemValid = false;
    heard.Send("onPaymentSystemValid");
    CHECK_FALSE(KeloSdk::Instance().paymentSystemValid);
    std::vector<int> ids;
    KeloSdkListener::OnPaymentEvent->Add([&](Pay result, int id) { ids.push_back(id); });
    heard.Send("onPaymentSystemValid");
    CHECK(KeloSdk::Instance().paymentSystemValid);
    heard.Send("onPaymentSystemError");
    CHECK_FALSE(KeloSdk::Instance().paymentSystemValid);
    // These messages concern no product, so the event carries -1 as its id.
    CHECK(ids == std::vector<int>{-1, -1});
}

TEST_CASE("network, consent, sign-in and verification messages read their numbers strictly") {
    Listening heard;
    std::vector<KeloSdk::NetworkStatus> network;
    std::vector<bool> consent;
    std::vector<KeloSdk::SnsEventType> social;
    std::vector<int> ages;
    KeloSdkListener::OnNetworkChangedEvent->Add([&](KeloSdk::NetworkStatus status) { network.push_back(status); });
    KeloSdkListener::OnPrivacyAcceptEvent->Add([&](bool accepted) { consent.push_back(accepted); });
    KeloSdkListener::OnSNSEvent->Add([&](KeloSdk::SnsEventType kind, int) { social.push_back(kind); });
    KeloSdkListener::OnReceiveIdCardVerifiedResultEvent->Add([&](int age) { ages.push_back(age); });
    // "wifi" is no number and is dropped; the two entries expected come from -1, not reachable,
    // and 2, reachable.
    heard.Send("onNetworkChanged", "wifi");
    heard.Send("onNetworkChanged", "-1");
    heard.Send("onNetworkChanged", "2");
    // Zero stands for yes: 0 gives true and 1 gives false. Zero is likewise the success code of
    // the login and like messages below.
    heard.Send("onPrivacyAccept", "0");
    heard.Send("onPrivacyAccept", "1");
    heard.Send("onReceiveLoginResult", "0");
    heard.Send("onReceiveLoginResult", "7");
    heard.Send("onReceiveLoginResult", "");
    heard.Send("onReceiveLikeResult", "0");
    // Only 18 gets through. "adult" is dropped, and no default age is raised in its place.
    heard.Send("onReceiveIdCardVerifiedResult", "18");
    heard.Send("onReceiveIdCardVerifiedResult", "adult");
    using Net = KeloSdk::NetworkStatus;
    using Sns = KeloSdk::SnsEventType;
    CHECK(network == std::vector<Net>{Net::StatusNotReachable, Net::StatusReachable});
    CHECK(consent == std::vector<bool>{true, false});
    CHECK(social == std::vector<Sns>{Sns::LoginSuccess, Sns::LoginFailed, Sns::LikeSuccess});
    CHECK(ages == std::vector<int>{18});
}

TEST_CASE("Google results, boards and server results keep their fields") {
    Listening heard;
    using Google = KeloSdk::GoogleEventType;
    std::vector<std::pair<Google, std::string>> boards;
    std::vector<Google> silent;
    std::vector<std::string> server;
    KeloSdkListener::OnUpdateLeaderBoardEvent->Add([&](Google kind, std::string id) { boards.emplace_back(kind, id); });
    KeloSdkListener::OnSilentLoginGoogleEvent->Add([&](Google kind) { silent.push_back(kind); });
    KeloSdkListener::OnReceiveServerResult->Add([&](int code, bool ok, std::string data) {
        server.push_back(Format("{0} {1} {2}", code, ok ? "true" : "false", data));
    });
    // The text is a board id and a code, 0 for success. Without the code the event is still
    // raised, but as a failure whose id is -1 and not "board7".
    heard.Send("onUpdateLeaderBoard", "board7|0");
    heard.Send("onUpdateLeaderBoard", "board7|1");
    heard.Send("onUpdateLeaderBoard", "board7");
    // An empty text counts as a failed silent login; it is not dropped.
    heard.Send("onSilentLoginGoogle", "");
    heard.Send("onSilentLoginGoogle", "0");
    // The fields are a code, a status where 0 means success, and the data. The fourth field "b" is
    // left out, so the entry is "3 true a". The status "no" in the next message is no number,
    // which drops that message.
    heard.Send("onServerResult", "3|0|a|b");
    heard.Send("onServerResult", "3|no|a");
    CHECK(boards == std::vector<std::pair<Google, std::string>>{{Google::UpdateLeaderBoardSuccess, "board7"},
                                                                {Google::UpdateLeaderBoardFailed, "board7"},
                                                                {Google::UpdateLeaderBoardFailed, "-1"}});
    CHECK(silent == std::vector<Google>{Google::SilentLoginFailed, Google::SilentLoginSuccess});
    CHECK(server == std::vector<std::string>{"3 true a"});
}

TEST_CASE("after clearing the ad listeners and listening once, an ad message reaches one listener") {
    Listening heard;
    KeloSdkListener::OnAdEvent->Add([](Ad, int, std::string, int) { FAIL("a cleared listener heard"); });
    // Clearing also removes the handler that Listening added for itself, so the case counts with a
    // handler of its own.
    KeloSdkListener::ClearOnAdEvent();
    int count = 0;
    KeloSdkListener::OnAdEvent->Add([&](Ad, int, std::string, int) { ++count; });
    heard.Send("onVideoAdClosed", "freevideo");
    CHECK(count == 1);
}

TEST_CASE("a posted message reaches the listener object at the next frame") {
    Listening heard;
    // Send hands a message to the listener directly and is heard at once. Post only leaves it
    // waiting, so nothing is heard until the step.
    KeloSdkListener::Post("onVideoAdClosed", "freevideo");
    CHECK(heard.ads.empty());
    heard.engine.Step();
    CHECK(heard.ads.size() == 1);
}
