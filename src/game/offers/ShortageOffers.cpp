/*
 * Answers a lack of gold for an upgrade with the configured remote pack or, when there is none or
 * it has popped today, with the gold shortage tip.
 */
#include "game/offers/ShortageOffers.h"

#include "framework/windows/UI_Manager.h"
#include "game/offers/ShopPrompts.h"
#include "game/session/HangarRequests.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/Tips.h"

void OfferGoldForUpgrade(std::string_view remoteKey, std::string& remoteOffer, bool& poppedToday) {
    remoteOffer = RemoteText(remoteKey);
    if (remoteOffer.empty() || poppedToday) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGoldTip, HangarRequests::CheckGoldSupply());
        return;
    }
    // Marked and saved before the window is asked for, so the day's offer is used up even if no
    // window opens.
    poppedToday = true;
    SaveSection(ArchiveSection::eUserProperties);
    Prompts().OfferRemotePack(BehaviourOffers::ParseRemoteConfigurationGift(remoteOffer));
}
