/*
 * Turns the platform's named text messages into typed events for the game and forwards the
 * application's start, pause, focus and quit to KeloSdk. A message enters through Post, waits for
 * the main thread and reaches Receive, which picks the event by the message's name; advertisement
 * messages go on to onAd, and failed or cancelled payments to onPaymentFinished. Messages with
 * several values are split at '|', and one whose required number cannot be read is generally
 * dropped. Receive tests for listeners before it parses, so an event nobody hears costs little.
 */
#include "services/sdk/KeloSdkListener.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/scene/Scenes.h"

namespace {

using Fields = std::vector<std::string_view>;

// The tag given to advertisement listeners when the platform names none.
constexpr std::string_view kDefaultTag = "Default";

// Gives at least one field, even for an empty text, so callers may read fields[0] without a test.
// Empty fields are kept: "7||x" gives "7", "" and "x", and "a|" gives "a" and "". The fields are
// views into the text and last no longer than it does, which is why they are copied into strings
// for the events.
Fields Split(std::string_view text) {
    Fields fields;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        // No further bar: the rest of the text was the last field.
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

/// The whole text as a 32-bit integer, with an optional sign and blanks around it, or nothing.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here: "+5" reads as
    // 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops before the end and gives nothing. An empty
    // text and a number beyond int, such as 3000000000, give nothing as well.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The fallback covers a missing field only; a field that is present but empty comes back empty.
std::string_view FieldOr(const Fields& fields, size_t index, std::string_view fallback) {
    return index < fields.size() ? fields[index] : fallback;
}

/// Success when the text says 0.
template <class Kind>
std::optional<Kind> SocialResult(std::string_view text, Kind success, Kind failure) {
    const std::optional<int> code = ParseInt(text);
    // Text that is no number is neither success nor failure, and the caller then raises no event.
    if (!code) return std::nullopt;
    return *code == 0 ? success : failure;
}

// Relies on the order of GoogleEventType, where each failure directly follows its success:
// LogoutSuccess is 4 and LogoutFailed is 5. A value put between such a pair would break this. An
// empty result or "1" means failure, and other text counts as success.
KeloSdk::GoogleEventType GoogleResult(std::string_view result, KeloSdk::GoogleEventType success) {
    using Kind = KeloSdk::GoogleEventType;
    return result.empty() || result == "1" ? static_cast<Kind>(static_cast<int>(success) + 1) : success;
}

}  // namespace

Handle<KeloSdkListener> KeloSdkListener::Instance() {
    // The node is found by the same name that Post uses, so both reach the same listener and
    // repeated calls do not make new ones.
    if (const Handle<Node> found = Scenes::Find(kObjectName)) {
        if (Handle<KeloSdkListener> listener = found->GetComponent<KeloSdkListener>()) return listener;
    }
    const Handle<Node> made = Node::Create(std::string(kObjectName));
    // The node must outlive the scene in which it was made, or later messages would find no
    // receiver.
    made->KeepAcrossScenes();
    return made->AddComponent<KeloSdkListener>();
}

void KeloSdkListener::Post(std::string message, std::string text) {
    // The strings are moved into the job, which owns them until it runs; the views handed to
    // Receive stay valid for that whole call.
    MainThread::Current()->Post([message = std::move(message), text = std::move(text)] {
        // Looked up when the job runs, not when it is posted, since the node may have gone in the
        // meantime. The message is then dropped.
        const Handle<Node> found = Scenes::Find(kObjectName);
        if (!found) return;
        if (const Handle<KeloSdkListener> listener = found->GetComponent<KeloSdkListener>()) {
            listener->Receive(message, text);
        }
    });
}

void KeloSdkListener::ClearOnAdEvent() {
    // Removes all listeners of the event at once. Receive then skips advertisement messages until
    // someone listens again.
    OnAdEvent->Clear();
}

void KeloSdkListener::OnCreate() {
    KeloSdk::Instance().OnApplicationStart();
}

void KeloSdkListener::OnPause(bool paused) {
    // The end of a pause is not forwarded. The return to the app is taken from OnFocus, which
    // sends "onResume".
    if (paused) KeloSdk::Instance().OnApplicationPause();
}

void KeloSdkListener::OnFocus(bool focused) {
    // Losing focus alone does nothing; leaving the app is reported through OnPause.
    if (focused) KeloSdk::Instance().OnApplicationFocus();
}

void KeloSdkListener::OnQuit() {
    KeloSdk::Instance().OnApplicationQuit();
}

// Serves failed and cancelled purchases. A success has a separate message for each of the three
// events, whereas one message here reaches all three, with empty texts where payload and order
// would stand.
void KeloSdkListener::onPaymentFinished(PaymentResult result, std::string_view text) {
    // Each of the three events is asked on its own: the payload and the order are not known here.
    const std::optional<int> id = ParseInt(text);
    // Without a readable billing id none of the three events is raised.
    if (!id) return;
    if (OnPaymentEvent->HasListeners()) (*OnPaymentEvent)(result, *id);
    if (OnPaymentWithPayloadEvent->HasListeners()) (*OnPaymentWithPayloadEvent)(result, *id, {});
    if (OnPaymentWithPayloadAndOrderInfoEvent->HasListeners()) {
        (*OnPaymentWithPayloadAndOrderInfoEvent)(result, *id, {}, {});
    }
}

// The order of the fields depends on the message: a reward is "code|reward id|tag", a loaded
// advertisement "tag|type", one shown or clicked "type|tag", and the messages of the table below
// begin with the tag.
void KeloSdkListener::onAd(std::string_view message, std::string_view text) {
    const Fields fields = Split(text);
    // Replaces an empty tag by the default in one place, because FieldOr does so just for a
    // missing field. The view is copied into a string for the listeners.
    const auto raise = [](AdEventType kind, int rewardId, std::string_view tag, int adType) {
        (*OnAdEvent)(kind, rewardId, std::string(tag.empty() ? kDefaultTag : tag), adType);
    };
    if (message == "onReceiveReward") {
        Log::Info("**** onReceiveReward {}", text);
        // An empty message still tells the listeners that the reward failed, so a game waiting for
        // the outcome gets one.
        if (text.empty()) return raise(AdEventType::RewardAdShowFailed, -1, kDefaultTag, KeloSdk::ADTYPE_VIDEO);
        const std::optional<int> code = ParseInt(fields[0]);
        // A missing reward id becomes -1, but one that is present and unreadable stays empty and
        // stops the message below.
        const std::optional<int> rewardId = fields.size() > 1 ? ParseInt(fields[1]) : std::optional<int>(-1);
        if (!code || !rewardId) return;
        // A reward needs both the code 0 and an id. "0|7|daily" finishes reward 7 with the tag
        // "daily"; "1|7" fails it with the default tag; "0" alone fails with id -1; "0|x" has
        // already returned without an event.
        const bool success = *code == 0 && fields.size() > 1;
        Log::Info("**** onReceiveReward {}", success);
        return raise(success ? AdEventType::RewardAdShowFinished : AdEventType::RewardAdShowFailed, *rewardId,
                     FieldOr(fields, 2, kDefaultTag), KeloSdk::ADTYPE_VIDEO);
    }
    if (message == "adLoaded") {
        // "main|3" gives a banner, "main" alone gives ADTYPE_OTHER, and "main|x" gives 0, which
        // matches none of the ADTYPE constants.
        const int adType = fields.size() > 1 ? ParseInt(fields[1]).value_or(0) : KeloSdk::ADTYPE_OTHER;
        return raise(AdEventType::AdLoadCompleted, -1, fields[0], adType);
    }
    if (message == "onAdShow" || message == "onAdClicked") {
        // The type is read when a second field exists. A text without a bar is not looked at: it
        // counts as an interstitial with the default tag.
        const int adType = fields.size() > 1 ? ParseInt(fields[0]).value_or(0) : KeloSdk::ADTYPE_INTERTITIAL;
        const std::string_view tag = FieldOr(fields, 1, kDefaultTag);
        AdEventType kind;
        if (message == "onAdShow") {
            // Video is told apart first, then banner, icon and native, the types 3 to 5, share
            // AdShown. The rest, including an unreadable type read as 0, counts as a full-screen
            // advertisement.
            kind = adType == KeloSdk::ADTYPE_VIDEO                                        ? AdEventType::RewardAdShown
                   : adType >= KeloSdk::ADTYPE_BANNER && adType <= KeloSdk::ADTYPE_NATIVE ? AdEventType::AdShown
                                                                                          : AdEventType::FullAdShown;
        } else {
            // Clicks have an event kind per type, where showing has one for three types. The
            // default keeps kind set for interstitials and unknown types.
            switch (adType) {
                case KeloSdk::ADTYPE_VIDEO:
                    kind = AdEventType::RewardAdClicked;
                    break;
                case KeloSdk::ADTYPE_BANNER:
                    kind = AdEventType::BannerAdClicked;
                    break;
                case KeloSdk::ADTYPE_ICON:
                    kind = AdEventType::IconAdClicked;
                    break;
                case KeloSdk::ADTYPE_NATIVE:
                    kind = AdEventType::NativeAdClicked;
                    break;
                default:
                    kind = AdEventType::FullAdClicked;
                    break;
            }
        }
        return raise(kind, -1, tag, adType);
    }
    struct Closing {
        std::string_view message;
        AdEventType kind;
        int adType;
    };
    // Messages whose name alone fixes the kind and the type; their text supplies just the tag.
    static constexpr Closing kClosings[] = {
        {"onFullAdClosed", AdEventType::FullAdClosed, KeloSdk::ADTYPE_INTERTITIAL},
        {"onFullAdClicked", AdEventType::FullAdClicked, KeloSdk::ADTYPE_INTERTITIAL},
        {"onVideoAdClosed", AdEventType::RewardAdClosed, KeloSdk::ADTYPE_VIDEO},
        {"onBannerAdClicked", AdEventType::BannerAdClicked, KeloSdk::ADTYPE_BANNER},
        {"onCrossAdClicked", AdEventType::CrossAdClicked, KeloSdk::ADTYPE_OTHER},
    };
    // A name without a row raises nothing. A new message of this sort needs a row here and its
    // name in the condition in Receive that leads to onAd.
    for (const Closing& closing : kClosings) {
        if (closing.message == message) return raise(closing.kind, -1, fields[0], closing.adType);
    }
}

// Names are compared exactly and in full, so "onPaymentSuccess" does not catch its longer forms.
// An unknown name is ignored without a log entry.
void KeloSdkListener::Receive(std::string_view message, std::string_view text) {
    using Sns = KeloSdk::SnsEventType;
    using Google = GoogleEventType;
    const auto heard = [](auto& event) { return event->HasListeners(); };

    if (message == "onPaymentSuccess") {
        if (!heard(OnPaymentEvent)) return;
        if (const std::optional<int> id = ParseInt(text)) (*OnPaymentEvent)(PaymentResult::Success, *id);
    } else if (message == "onPaymentSuccessWithPayload") {
        if (!heard(OnPaymentWithPayloadEvent)) return;
        const Fields fields = Split(text);
        const std::optional<int> id = ParseInt(fields[0]);
        // Needs the id and the payload: "12|abc" is raised as 12 and "abc", while "12" alone is
        // dropped. The payload ends at the next bar.
        if (id && fields.size() >= 2) {
            (*OnPaymentWithPayloadEvent)(PaymentResult::Success, *id, std::string(fields[1]));
        }
    } else if (message == "onPaymentSuccessWithPayloadAndOrderInfo") {
        if (!heard(OnPaymentWithPayloadAndOrderInfoEvent)) return;
        const Fields fields = Split(text);
        const std::optional<int> id = ParseInt(fields[0]);
        // Needs all three fields, as in "12|abc|order7". An order field that is present but empty
        // is still passed on.
        if (id && fields.size() >= 3) {
            (*OnPaymentWithPayloadAndOrderInfoEvent)(PaymentResult::Success, *id, std::string(fields[1]),
                                                     std::string(fields[2]));
        }
    } else if (message == "onPaymentFail") {
        onPaymentFinished(PaymentResult::Failed, text);
    } else if (message == "onPaymentCanceled") {
        onPaymentFinished(PaymentResult::Cancel, text);
    } else if (message == "onPaymentSystemError" || message == "onPaymentSystemValid") {
        if (!heard(OnPaymentEvent)) return;
        const bool valid = message == "onPaymentSystemValid";
        KeloSdk::Instance().paymentSystemValid = valid;
        (*OnPaymentEvent)(valid ? PaymentResult::PaymentSystemValid : PaymentResult::PaymentSystemError, -1);
    } else if (message == "onReceiveBillPrices") {
        if (heard(OnReceivePaymentsPrice)) (*OnReceivePaymentsPrice)(std::string(text));
    } else if (message == "onNetworkChanged") {
        if (!heard(OnNetworkChangedEvent)) return;
        // Numbers above 0 all become StatusReachable, so the kind of connection is not passed on;
        // 0 and negative numbers become StatusNotReachable.
        if (const std::optional<int> status = ParseInt(text)) {
            (*OnNetworkChangedEvent)(*status > 0 ? KeloSdk::NetworkStatus::StatusReachable
                                                 : KeloSdk::NetworkStatus::StatusNotReachable);
        }
    } else if (message == "onDeepLinkReceived") {
        if (heard(OnDeepLinkReceivedEvent)) (*OnDeepLinkReceivedEvent)(std::string(text));
    } else if (message == "onLogoutInGame") {
        if (heard(OnLogoutInGame)) (*OnLogoutInGame)();
    } else if (message == "onReceiveIdCardVerifiedResult") {
        if (!heard(OnReceiveIdCardVerifiedResultEvent)) return;
        if (const std::optional<int> age = ParseInt(text)) (*OnReceiveIdCardVerifiedResultEvent)(*age);
    } else if (message == "onPrivacyAccept") {
        if (!heard(OnPrivacyAcceptEvent)) return;
        // The answer 0 means accepted and is raised as true; other numbers are raised as false.
        if (const std::optional<int> answer = ParseInt(text)) (*OnPrivacyAcceptEvent)(*answer == 0);
    } else if (message == "onReceiveLoginResult" || message == "onReceiveInviteResult" ||
               message == "onReceiveChallengeResult" || message == "onReceiveLikeResult") {
        if (!heard(OnSNSEvent)) return;
        // The four messages share one format, so the name merely chooses the pair of outcomes and
        // SocialResult picks from it.
        const auto [success, failure] =
            message == "onReceiveLoginResult"       ? std::pair{Sns::LoginSuccess, Sns::LoginFailed}
            : message == "onReceiveInviteResult"    ? std::pair{Sns::InviteSuccess, Sns::InviteFailed}
            : message == "onReceiveChallengeResult" ? std::pair{Sns::ChallengeSuccess, Sns::ChallengeFailed}
                                                    : std::pair{Sns::LikeSuccess, Sns::LikeFailed};
        // The code itself is not passed on: the second argument is 0 for success and failure
        // alike.
        if (const std::optional<Sns> kind = SocialResult(text, success, failure)) (*OnSNSEvent)(*kind, 0);
    } else if (message == "onReceiveReward" || message == "onAdShow" || message == "onAdClicked" ||
               message == "adLoaded" || message == "onFullAdClosed" || message == "onFullAdClicked" ||
               message == "onVideoAdClosed" || message == "onBannerAdClicked" || message == "onCrossAdClicked") {
        // onAd raises OnAdEvent without asking again, so the test for listeners belongs here.
        if (heard(OnAdEvent)) onAd(message, text);
    } else if (message == "OnResumeAd") {
        if (heard(OnResumeAdEvent)) (*OnResumeAdEvent)();
    } else if (message == "onLoginGoogleSuccess") {
        if (!heard(OnLoginGoogleEvent)) return;
        // The account's data names the player: it stays out of the log.
        Log::Info("onLoginGoogleSuccess:::");
        (*OnLoginGoogleEvent)(Google::LoginSuccess, std::string(text));
    } else if (message == "onLoginGoogleFailure") {
        if (!heard(OnLoginGoogleEvent)) return;
        Log::Info("onLoginGoogleFailure");
        (*OnLoginGoogleEvent)(Google::LoginFailed, {});
    } else if (message == "onSilentLoginGoogle") {
        if (heard(OnSilentLoginGoogleEvent))
            (*OnSilentLoginGoogleEvent)(GoogleResult(text, Google::SilentLoginSuccess));
    } else if (message == "onLogoutGoogle") {
        if (heard(OnLogoutGoogleEvent)) (*OnLogoutGoogleEvent)(GoogleResult(text, Google::LogoutSuccess));
    } else if (message == "onUpdateLeaderBoard" || message == "onUpdateAchievement") {
        const bool board = message == "onUpdateLeaderBoard";
        // A reference to one of the two events, which lets the board and the achievement share the
        // code below.
        auto& event = board ? OnUpdateLeaderBoardEvent : OnUpdateAchievementEvent;
        if (!heard(event)) return;
        const Google success = board ? Google::UpdateLeaderBoardSuccess : Google::UpdateAchievementSuccess;
        const Fields fields = Split(text);
        // With fewer than two fields the id is not trusted: the event reports a failure for "-1".
        // An empty result is what makes GoogleResult choose the failure. With both, "board1|0" is
        // a success for "board1" and "board1|1" a failure.
        if (fields.size() < 2) return (*event)(GoogleResult({}, success), "-1");
        (*event)(GoogleResult(fields[1], success), std::string(fields[0]));
    } else if (message == "onSubmitSuccess" || message == "onSubmitFailure") {
        // The first argument is true for submitting a score and false for loading; the second
        // tells success.
        if (heard(OnLeaderBoardEvent)) (*OnLeaderBoardEvent)(true, message == "onSubmitSuccess", std::string(text), {});
    } else if (message == "onLoadSuccess") {
        if (!heard(OnLeaderBoardEvent)) return;
        // The second field may be missing and is then passed on as an empty text; the first exists
        // even for an empty message.
        const Fields fields = Split(text);
        (*OnLeaderBoardEvent)(false, true, std::string(fields[0]), std::string(FieldOr(fields, 1, {})));
    } else if (message == "onLoadFailure") {
        if (heard(OnLeaderBoardEvent)) (*OnLeaderBoardEvent)(false, false, std::string(text), {});
    } else if (message == "onServerResult") {
        if (!heard(OnReceiveServerResult)) return;
        const Fields fields = Split(text);
        const std::optional<int> code = ParseInt(fields[0]);
        const std::optional<int> flag = ParseInt(FieldOr(fields, 1, {}));
        // Code and flag are both required, and a flag of 0 means success: "200|0|body" gives 200,
        // true and "body". A missing flag parses to nothing and drops the message, while a missing
        // body becomes empty.
        if (code && flag) (*OnReceiveServerResult)(*code, *flag == 0, std::string(FieldOr(fields, 2, {})));
    } else if (message == "onCacheUrlResult") {
        if (!heard(OnCacheUrlResult)) return;
        const Fields fields = Split(text);
        const std::optional<int> flag = ParseInt(FieldOr(fields, 1, {}));
        // The first field must be a number, yet it is passed on as the text received. CacheUrl can
        // send such a number as its tag.
        if (!ParseInt(fields[0]) || !flag) return;
        // On success the third field goes along, or an empty text if it is missing; on failure it
        // is left out even if present.
        if (*flag == 0) {
            (*OnCacheUrlResult)(true, std::string(fields[0]), std::string(FieldOr(fields, 2, {})));
        } else {
            (*OnCacheUrlResult)(false, std::string(fields[0]), {});
        }
    } else if (message == "onReceiveServerExtra") {
        if (heard(OnReceiveServerExtra)) (*OnReceiveServerExtra)(std::string(text));
    } else if (message == "onReceiveNotificationData") {
        if (heard(OnReceiveNotificationData)) (*OnReceiveNotificationData)(std::string(text));
    }
}

REGISTER_CLASS(KeloSdkListener, Component);
