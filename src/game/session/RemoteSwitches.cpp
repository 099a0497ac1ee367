/*
 * Applies the server's JSON settings key by key. A key that is absent leaves its switch as it was,
 * and the chat and icon switches are also passed on to the windows through UI_Manager::Refresh.
 * The billing keys change Purchases instead, where RemoteSettings::IsIos reads the result.
 */
#include "game/session/RemoteSwitches.h"

#include <nlohmann/json.hpp>

#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "net/NetHost.h"

namespace {

using BillingShown = Purchases::RemoteIosShowBillingType;

/// Remote values come as text; "True" counts as well.
std::string TextOf(const nlohmann::ordered_json& value) {
    // A value that is not a string is taken as its JSON text, so a bare true matches "true", while
    // 1 becomes "1" and counts as off.
    return ToLower(value.is_string() ? value.get<std::string>() : value.dump());
}

void ShowAllBilling(Purchases& purchases, bool shown) {
    purchases.mShowBtnAllBillingType = shown ? BillingShown::eShow : BillingShown::eHide;
    // Hiding leaves the purchase type as it was; a caller that wants it put back must do so
    // itself.
    if (shown) purchases.mPurchaseType_ = Purchases::PurchaseType::eIOS_Examine;
}

}  // namespace

void RemoteSwitches::ApplyRemoteConfig(const std::string& json) {
    if (json.empty()) return;
    try {
        const auto config = nlohmann::ordered_json::parse(json);
        RemoteSwitches& switches = Manager<RemoteSwitches>();
        // The chat runs unless the remote settings switch it off; the chat window closes when they do.
        if (config.contains("chat_enable")) {
            switches.ChatEnable = TextOf(config["chat_enable"]) == "true";
            UI_Manager::Refresh("ChatEnable", switches.ChatEnable ? "true" : "false");
        }
        Purchases& purchases = Running<Purchases>();
        if (config.contains("ios_show_allBilling")) {
            ShowAllBilling(purchases, TextOf(config["ios_show_allBilling"]) == "true");
        }
        // Comes after ios_show_allBilling on purpose: when both keys are present, the version list
        // has the last word. The match is exact, so "1.2.0|1.2.1" covers 1.2.1 but not 1.2.10. A
        // value that is not a string throws, which skips the icon keys below as well.
        if (config.contains("ios_show_allBillingInstead")) {
            const std::string version = NetHost::Current().AppVersion();
            bool listed = false;
            for (const std::string& name : Split(config["ios_show_allBillingInstead"].get<std::string>(), '|')) {
                listed = listed || name == version;
            }
            ShowAllBilling(purchases, listed);
            if (!listed) purchases.mPurchaseType_ = Purchases::PurchaseType::eCommon;
        }
        if (config.contains("customizeGift_showNewIcon")) {
            const std::string text = TextOf(config["customizeGift_showNewIcon"]);
            switches.mShowCustomizeGiftNewIcon_ = text == "true";
            UI_Manager::Refresh("CustomizeGiftShowNewIcon", text);
        }
        if (config.contains("monthlyGift_showNewIcon")) {
            const std::string text = TextOf(config["monthlyGift_showNewIcon"]);
            switches.mShowMonthlyGiftNewIcon_ = text == "true";
            UI_Manager::Refresh("MonthlyGiftShowNewIcon", text);
        }
    } catch (const std::exception& error) {
        Log::Warning("kpz====  {}", error.what());
    }
}
