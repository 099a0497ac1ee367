/*
 * Plays the platform's part on a desktop, so the game can sign in, buy, watch ads and log events
 * without a real SDK. The constructor reads the content file and fills a table of handlers by
 * method name; Call looks a name up there and runs its handler. A handler answers at once, and
 * what a real platform would report later is posted to KeloSdkListener or left to the pretend
 * sheets. Handlers share the sign-in flag, the content and the pending notifications, and they
 * read the Fail switches on each call, so a switch flipped during a run counts from the next call.
 */
#include "services/sdk/desktop/DesktopPlatform.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "data/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/core/runtime/Engine.h"
#include "framework/localization/Localizer.h"
#include "net/tcp/LoginInfo.h"
#include "services/sdk/KeloSdkListener.h"
#include "services/sdk/desktop/PretendSheets.h"
#include "services/sdk/desktop/StoreSales.h"
#include "tables/PayId.h"

using QN::Core::LoginInfo;

namespace {

// Tag of a rewarded video whose caller passed only a reward id.
constexpr std::string_view kVideoTag = "freevideo";

// A missing argument and one of another kind both read as the empty text. The static kNone is what
// lets this return a reference in those cases: a local string would be gone by the time the caller
// read it.
const std::string& TextArg(const SdkArgs& arguments, size_t index) {
    static const std::string kNone;
    if (index >= arguments.size()) return kNone;
    const std::string* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : kNone;
}

// Only a value held as int counts; a bool or an int64_t reads as 0, as does a missing argument.
int IntArg(const SdkArgs& arguments, size_t index) {
    return index < arguments.size() ? SdkAs<int>(arguments[index]) : 0;
}

// Returns -1 for a character that is no hex digit, which Unescape tests before it does any
// arithmetic.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/// The payload as the game wrote it, before the bridge escaped it for the trip.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be valid, or the percent sign is kept as plain text: "100%"
        // and "%zz" come through unchanged. For "a%7Cb" the digits give 7 * 16 + 12 = 124, which
        // is '|', so the result is "a|b".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits; the loop's own step skips the percent sign.
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Shared handler for methods that are accepted and have no effect here; the caller gets the empty
// alternative.
SdkValue Nothing(const SdkArgs&) {
    return {};
}

/// Empty without tables, and the sheet names the product by its number only.
/// The product's row in the store's table; none before the tables are loaded or for a number it does not list.
std::optional<int> ProductRow(int billingId) {
    // A scan from the first row, so the first match wins. Reading a table that is not loaded
    // throws, and that is turned into "no such product" so that a purchase can still go on without
    // a name or price.
    try {
        for (int row = 0; row < RowCount(tables::PayId::kTable); ++row) {
            if (Cell(tables::PayId::Number, row) == billingId) return row;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::nullopt;
}

// The float is formatted as a float on purpose: fmt then writes the shortest digits that identify
// it, so 4.99 gives "$4.99". Widened to double first, it would show as 4.989999771118164.
std::string PriceOf(std::optional<int> row) {
    return row ? fmt::format("${}", static_cast<float>(Cell(tables::PayId::ShowPay, *row))) : std::string();
}

/// The product's name as the store would show it, in the player's language.
std::string NameOf(std::optional<int> row) {
    return row ? Localizer::Get(Cell(tables::PayId::Name, *row)) : std::string();
}

}  // namespace

// Each throw here passes through SdkPlatform::Load to whoever asked for the platform. The handlers
// are added last, once the content they read is in place. Many of them capture this, so they must
// not outlive the object or be carried over to a copy of it.
DesktopPlatform::DesktopPlatform() : mAnalytics_(Engine::Current().DataFolder() / "Analytics" / "analytics.log") {
    if (Fail->start) throw std::runtime_error("the desktop platform is switched off");
    const std::optional<std::string> text = Assets::ReadFile(kContentFile);
    if (!text) throw std::runtime_error(std::string(kContentFile) + " is missing");
    mContent_ = std::make_shared<const Json>(json::Parse(*text));
    AddMethods();
}

// An unknown name throws, as the interface promises, and an exception from a handler is passed on
// unchanged.
SdkValue DesktopPlatform::Call(std::string_view method, const SdkArgs& arguments) {
    const auto found = mMethods_.find(method);
    if (found == mMethods_.end()) throw std::runtime_error("the platform has no method " + std::string(method));
    return found->second(arguments);
}

// The empty argument has two jobs: it is the answer when the value is missing or unusable, and the
// kind it holds selects how the JSON value is read.
SdkValue DesktopPlatform::Remote(const SdkArgs& arguments, SdkValue empty) const {
    if (Fail->remoteValues) return empty;
    const Json* values = json::Find(*mContent_, "remote");
    const Json* value = values ? json::Find(*values, TextArg(arguments, 0)) : nullptr;
    if (!value) return empty;
    // A value of another kind than asked reads as the platform's default for the kind asked.
    return std::visit(
        [&](const auto& kind) -> SdkValue {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, bool>) {
                if (value->is_boolean()) return value->get<bool>();
                // Only the exact text "true" is true; "True" and "1" give false. A JSON number is
                // neither boolean nor text and falls through to the default.
                if (value->is_string()) return value->get<std::string>() == "true";
            } else if constexpr (std::is_same_v<Kind, std::string>) {
                if (value->is_string()) return value->get<std::string>();
                // Asked for as text, a value of another kind is given as its JSON: 5 reads as "5",
                // an object as its whole source form.
                return value->dump();
            } else if constexpr (std::is_same_v<Kind, int> || std::is_same_v<Kind, int64_t> ||
                                 std::is_same_v<Kind, double>) {
                // Numbers convert between kinds: a stored 2.7 asked for as int gives 2, and a
                // stored 3 asked for as double gives 3.0.
                if (value->is_number()) return value->get<Kind>();
            }
            return empty;
        },
        empty);
}

std::string DesktopPlatform::AccountJson() const {
    // Signed out is an empty text, not an empty JSON object, so a caller must check for it before
    // parsing.
    if (!mSignedIn_) return "";
    // The device account is the identity that the game server already knows this device by.
    const std::string id = LoginInfo::GetDeviceToken();
    Json account = Json::object();
    json::Put(account, "id", id);
    json::Put(account, "openid", id);
    json::Put(account, "name", json::Text(*mContent_, "accountName").value_or("Pilot"));
    json::Put(account, "platform", "device");
    return json::Compact(account);
}

// Builds one object keyed by product number as text: a product 12 that costs 4.99 becomes the
// entry "12" with the price "$4.99" and the bare amount beside it.
std::string DesktopPlatform::PaymentDatas() const {
    Json prices = Json::object();
    try {
        for (int row = 0; row < RowCount(tables::PayId::kTable); ++row) {
            const float usd = Cell(tables::PayId::ShowPay, row);
            Json entry = Json::object();
            json::Put(entry, "price", fmt::format("${}", usd));
            json::Put(entry, "price_amount", static_cast<double>(usd));
            json::Put(entry, "usd", static_cast<double>(usd));
            prices[std::to_string(static_cast<int>(Cell(tables::PayId::Number, row)))] = std::move(entry);
        }
    } catch (const std::exception& failure) {
        // Before the tables are loaded the store knows no product.
        Log::Warning("The pretend store has no prices yet: {}", failure.what());
        // All or nothing: entries gathered before the failure are dropped, and the caller still
        // gets valid JSON.
        return "{}";
    }
    return json::Compact(prices);
}

void DesktopPlatform::AddMethods() {
    // On a map, emplace keeps the entry already there, so a name added twice would go on using its
    // first handler.
    const auto add = [this](std::string_view name, Method method) { mMethods_.emplace(name, std::move(method)); };
    // These have nothing to do on a desktop but must still be listed, because Call throws for a
    // name it does not find.
    for (const std::string_view quiet : {"onCreate",
                                         "onStart",
                                         "onPause",
                                         "onResume",
                                         "onStop",
                                         "onDestroy",
                                         "setPayVerifyUrl",
                                         "rate",
                                         "checkUpdate",
                                         "showPrivacyDialog",
                                         "showUserAgreementDialog",
                                         "showGameProtocolDialog",
                                         "joinQQGroup",
                                         "setIdCardVerified",
                                         "query",
                                         "resetGDPR",
                                         "support",
                                         "moreGame",
                                         "showBanner",
                                         "closeBanner",
                                         "showNative",
                                         "showNativeBanner",
                                         "closeNativeBanner",
                                         "hideNative"}) {
        add(quiet, Nothing);
    }

    // The account.
    const auto signIn = [this](const SdkArgs&) -> SdkValue {
        // The flag changes at once while the message arrives on a later frame, so isLogin already
        // gives the new answer before the listener hears of it. A failed attempt also ends an
        // earlier sign-in.
        mSignedIn_ = !Fail->signIn;
        KeloSdkListener::Post("onReceiveLoginResult", mSignedIn_ ? "0" : "1");
        return {};
    };
    add("login", signIn);
    add("loginNoAnonymous", signIn);
    add("loginNoAnonymousCancelable", signIn);
    // The message name carries the outcome, and the text is the device token on success. The
    // sign-in flag is not touched, so isLogin and me answer as before.
    add("loginGoogle", [](const SdkArgs&) -> SdkValue {
        KeloSdkListener::Post(Fail->signIn ? "onLoginGoogleFailure" : "onLoginGoogleSuccess",
                              Fail->signIn ? "" : LoginInfo::GetDeviceToken());
        return {};
    });
    add("isLogin", [this](const SdkArgs&) -> SdkValue { return mSignedIn_; });
    add("logout", [this](const SdkArgs&) -> SdkValue {
        mSignedIn_ = false;
        return {};
    });
    add("me", [this](const SdkArgs&) -> SdkValue { return AccountJson(); });
    add("verifyIdCard", [](const SdkArgs&) -> SdkValue {
        // The same age that getIdCardVerifyedAge answers; change both together.
        KeloSdkListener::Post("onReceiveIdCardVerifiedResult", "18");
        return {};
    });
    add("getIdCardVerifyedAge", [](const SdkArgs&) -> SdkValue { return 18; });

    // The store.
    add("getPaymentDatas", [this](const SdkArgs&) -> SdkValue { return PaymentDatas(); });
    add("isPaymentValid", [](const SdkArgs&) -> SdkValue { return !Fail->store; });
    add("isSubscriptionActive", [](const SdkArgs&) -> SdkValue { return false; });
    const auto pay = [](int billingId, std::string payload) {
        // With the store switched off the purchase fails by message, so a waiting caller still
        // gets its answer. Otherwise the sheet takes over and this returns before the player has
        // chosen.
        if (Fail->store) {
            KeloSdkListener::Post("onPaymentFail", std::to_string(billingId));
            return;
        }
        const std::optional<int> row = ProductRow(billingId);
        // A product without a row still gets its sheet, with an empty name and price.
        PretendSheets::Answers().ShowStore(billingId, std::move(payload), NameOf(row), PriceOf(row));
    };
    add("pay", [pay](const SdkArgs& arguments) -> SdkValue {
        pay(IntArg(arguments, 0), Unescape(TextArg(arguments, 1)));
        return {};
    });
    add("finishPurchase", [](const SdkArgs& arguments) -> SdkValue {
        store_sales::Finish(TextArg(arguments, 0));
        return {};
    });
    add("reportUnfinishedPurchases", [](const SdkArgs&) -> SdkValue {
        // Captures nothing, so it can be kept by store_sales::AskAgain after this call has
        // returned. The text is joined with bars: product 7, payload "p" and order "o1" give
        // "7|p|o1".
        const auto report = [](const store_sales::Sale& sale) {
            KeloSdkListener::Post("onPaymentSuccessWithPayloadAndOrderInfo",
                                  std::to_string(sale.billingId) + "|" + sale.payload + "|" + sale.order);
        };
        for (const store_sales::Sale& sale : store_sales::Unfinished()) {
            // A sale that has no order yet is not reported by this loop.
            if (!sale.order.empty()) report(sale);
        }
        store_sales::AskAgain(report);
        return {};
    });
    // The same purchase as pay, with the product and payload one place further on; the first
    // argument is not used.
    add("changeSku", [pay](const SdkArgs& arguments) -> SdkValue {
        pay(IntArg(arguments, 1), Unescape(TextArg(arguments, 2)));
        return {};
    });

    // Advertisements. Only the rewarded video has a sheet; a full-screen one is over as soon as it is shown.
    add("hasRewardAd", [](const SdkArgs&) -> SdkValue { return !Fail->ads; });
    add("hasFull", [](const SdkArgs&) -> SdkValue { return !Fail->ads; });
    // Answers no, in keeping with showBanner and showNative, which do nothing here.
    add("hasBanner", [](const SdkArgs&) -> SdkValue { return false; });
    add("hasNative", [](const SdkArgs&) -> SdkValue { return false; });
    add("showRewardAd", [](const SdkArgs& arguments) -> SdkValue {
        // Two call forms: {"shop", 3} means tag "shop" and reward 3, while a lone {3} means reward
        // 3 under the default tag.
        const bool tagged = arguments.size() > 1;
        const std::string tag = tagged ? TextArg(arguments, 0) : std::string(kVideoTag);
        const int rewardId = IntArg(arguments, tagged ? 1 : 0);
        if (Fail->ads) {
            // A missing ad is answered by message too, so the caller is not left waiting: reward 3
            // for "shop" posts "1|3|shop".
            KeloSdkListener::Post("onReceiveReward", "1|" + std::to_string(rewardId) + "|" + tag);
            return {};
        }
        PretendSheets::Answers().ShowRewardAd(tag, rewardId);
        return {};
    });
    add("showFullAd", [](const SdkArgs& arguments) -> SdkValue {
        // Unlike the rewarded video, a switched-off full-screen ad posts nothing at all.
        if (Fail->ads) return {};
        KeloSdkListener::Post("onAdShow", std::to_string(KeloSdk::ADTYPE_INTERTITIAL) + "|" + TextArg(arguments, 0));
        KeloSdkListener::Post("onFullAdClosed", TextArg(arguments, 0));
        return {};
    });

    // Analytics.
    const auto track = [this](std::string_view channel) {
        // The handler keeps channel as a view, so track must be given text that lives as long as
        // the platform does; the literals passed below do.
        return [this, channel](const SdkArgs& arguments) -> SdkValue {
            if (Fail->analytics) {
                Log::Warning("The analytics log is down: an event of {} is lost", TextArg(arguments, 0));
                return {};
            }
            std::string data = TextArg(arguments, 1);
            // Joins the remaining arguments with commas: {"buy", "gem", 5, "x"} is logged as event
            // "buy" with the data "gem,5,x". A value that is neither text nor int leaves its field
            // empty.
            for (size_t i = 2; i < arguments.size(); ++i) {
                data += ",";
                if (const std::string* text = std::get_if<std::string>(&arguments[i])) data += *text;
                if (const int* number = std::get_if<int>(&arguments[i])) data += std::to_string(*number);
            }
            mAnalytics_.Write(channel, TextArg(arguments, 0), data);
            return {};
        };
    };
    add("trackEvent", track("event"));
    add("trackVelkEvent", track("own"));
    add("logFinishLevel", track("level"));
    add("logFinishAchievement", track("achievement"));
    add("logFinishTutorial", track("tutorial"));
    add("setUserProperty", track("property"));

    // Remote values and configuration.
    add("getRemoteConfigInt", [this](const SdkArgs& arguments) { return Remote(arguments, 0); });
    // The kind of the default matters: a bare 0 would select int, and SdkAs<int64_t> reads an int
    // as 0.
    add("getRemoteConfigLong", [this](const SdkArgs& arguments) { return Remote(arguments, int64_t{0}); });
    add("getRemoteConfigDouble", [this](const SdkArgs& arguments) { return Remote(arguments, 0.0); });
    add("getRemoteConfigBoolean", [this](const SdkArgs& arguments) { return Remote(arguments, false); });
    add("getRemoteConfigString", [this](const SdkArgs& arguments) { return Remote(arguments, std::string()); });
    add("getConfig", [this](const SdkArgs& arguments) -> SdkValue {
        const int id = IntArg(arguments, 0);
        // Answered before the content is looked at, so the content file cannot override it; it is
        // the same token that AccountJson gives as the id.
        if (id == KeloSdk::CONFIG_KEY_UUID) return LoginInfo::GetDeviceToken();
        const Json* config = json::Find(*mContent_, "config");
        // The id is looked up as a text key, since JSON object keys are text: id 5 is found under
        // "5".
        const std::optional<std::string> value = config ? json::Text(*config, std::to_string(id)) : std::nullopt;
        return value.value_or(std::string(KeloSdk::kNoConfig));
    });
    add("getExtraData", [this](const SdkArgs&) -> SdkValue {
        const Json* extra = json::Find(*mContent_, "extra");
        // Without an "extra" section the answer is still a JSON object that can be parsed.
        return extra ? json::Compact(*extra) : std::string("{}");
    });

    // The device.
    add("isNetworkConnected", [](const SdkArgs&) -> SdkValue { return true; });
    add("hasNotch", [](const SdkArgs&) -> SdkValue { return false; });
    add("getNotchHeight", [](const SdkArgs&) -> SdkValue { return 0; });
    add("getFreeMem", [](const SdkArgs&) -> SdkValue { return 1024; });
    add("hasGDPR", [](const SdkArgs&) -> SdkValue { return false; });
    add("toast", [](const SdkArgs& arguments) -> SdkValue {
        Log::Info("Platform toast: {}", TextArg(arguments, 0));
        return {};
    });
    add("forceQuit", [](const SdkArgs&) -> SdkValue {
        Engine::Current().RequestQuit();
        return {};
    });
    add("pushLocalMessage", [this](const SdkArgs& arguments) -> SdkValue {
        // The time must arrive as int64_t; a plain int would read as 0.
        const int64_t when = arguments.size() > 3 ? SdkAs<int64_t>(arguments[3]) : 0;
        // Keyed by the first argument: pushing the same key again replaces the earlier
        // notification, and cancelLocalMessage removes it by that key.
        mNotifications_[TextArg(arguments, 0)] = {TextArg(arguments, 1), TextArg(arguments, 2), when};
        return {};
    });
    add("cancelLocalMessage", [this](const SdkArgs& arguments) -> SdkValue {
        mNotifications_.erase(TextArg(arguments, 0));
        return {};
    });
}
