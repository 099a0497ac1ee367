#include "ui/menu/play/PlayPageLinks.h"

#include <algorithm>

#include "engine/core/base/Format.h"
#include "engine/platform/SystemBrowser.h"
#include "game/Facets.h"
#include "game/offers/EventCounters.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/PersonFields.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "net/http/NetConfig.h"
#include "services/sdk/KeloSdk.h"

namespace {

/// A remote address this short is a placeholder.
constexpr size_t kShortestAddress = 5;
/// The platform's configuration value that names the application.
constexpr int kAppIdConfig = 1;
/// The page keeps this share of the screen's height clear at its top on a device with a notch.
constexpr float kNotchMarginShare = 0.04f;

std::string_view LinkName(SocialAddress page) {
    switch (page) {
        case SocialAddress::eFacebook:
            return "facebook";
        case SocialAddress::eTwitter:
            return "twitter";
        case SocialAddress::eDiscord:
            return "discord";
        case SocialAddress::eTapForum:
            return "taptap";
        case SocialAddress::eHaoyouForum:
            return "haoyou";
    }
    return {};
}

}  // namespace

void OpenInSystemBrowser(SocialAddress page) {
    const auto& links = NetSettings::Current().pageLinks;
    const auto found = links.find(std::string(LinkName(page)));
    if (found != links.end() && !found->second.empty()) engine::SystemBrowser::Open(found->second);
}

std::string ContactUsAddress() {
    std::string address = RemoteText("contactUsUrl");
    if (address.size() < kShortestAddress) address = NetConfig::serverTypeUrl();
    KeloSdk& sdk = KeloSdk::Instance();
    int margin = 0;
    if (sdk.HasNotch()) {
        margin = std::max(static_cast<int>(static_cast<float>(sdk.GetScreenHeight()) * kNotchMarginShare),
                          sdk.GetNotchHeight());
    }
    const float totalPay = Manager<PersonFields>().mIsNewUser7Day ? Manager<EventCounters>().mNewTotalPayUsd
                                                                  : Manager<EventCounters>().mTotalPayUsd_;
    // The values go in as they are: the support page reads them so.
    return Format("{0}?uuid={1}&appid={2}&chapter={3}&totalPay={4}&serverType={5}&isTcp={6}&margin={7}", address,
                  BackEndEnvelope::UUID(), sdk.GetConfig(kAppIdConfig), Running<PlayerProgress>().mAchieveStage_,
                  totalPay, BackEndEnvelope::GetServerTYPE(), *SessionFlags::IsUseTcp ? 1 : 0, margin);
}
