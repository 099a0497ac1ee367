#include "services/sdk/desktop/PretendSheets.h"

#include <algorithm>

#include "engine/ui/canvas/Canvas.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "protocol/common/Offers.pb.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/platform/UI_PretendStore.h"
#include "ui/shop/offers/UI_OfferGift_FlashSale.h"

namespace {

/// The platform's own sheets lie over the whole game, the overlay of its lessons included: a lesson that starts while
/// one is up waits beneath it, as it would on a phone, and the sheet's buttons still take the player's touch. The
/// lessons' overlay is drawn without a camera, over every window that has one, so the sheet is drawn that way too.
void LayOverTheGame(Node& sheet) {
    const auto canvas = sheet.GetComponent<Canvas>();
    if (!canvas) return;
    canvas->SetMode(CanvasMode::eOverlay);
    int order = canvas->SortingOrder();
    if (const auto tutor = UI_TutorManager::GetInstance(); tutor && tutor->Layer()) {
        if (const auto lessons = tutor->Layer()->GetNode().GetComponent<Canvas>())
            order = std::max(order, lessons->SortingOrder() + 1);
    }
    canvas->SetSortingOrder(order);
}

/// The sheet names what the window sells: the flash sale's packs share their products with other packs, whose names
/// the store lists.
std::string ProductShown(int billingId, std::string listed) {
    const Handle<UI_OfferGift_FlashSale> sale = UI_Manager::Find<UI_OfferGift_FlashSale>();
    if (!sale) return listed;
    const auto sells = [&](const KAC& pack) { return static_cast<int>(pack.payid()) == billingId; };
    const UserThreeGifts* packs = sale->mThreeData;
    if (billingId == sale->mSSGiftPayId ||
        (packs && (sells(packs->giftpack1()) || sells(packs->giftpack2()) || sells(packs->giftpack3())))) {
        return Localizer::Get("FlashSale_Title");
    }
    return listed;
}

class PretendWindows final : public PretendSheets {
public:
    void ShowStore(int billingId, std::string payload, std::string product, std::string price) override {
        product = ProductShown(billingId, std::move(product));
        const Handle<UI_PretendStore> sheet = UI_Manager::Open<UI_PretendStore>(UILayer::kTopMost);
        if (!sheet) return;
        LayOverTheGame(sheet->GetNode());
        sheet->InitWithData(billingId, std::move(payload), std::move(product), std::move(price));
    }
    void ShowRewardAd(std::string tag, int rewardId) override {
        const Handle<UI_PretendAd> sheet = UI_Manager::Open<UI_PretendAd>(UILayer::kTopMost);
        if (!sheet) return;
        LayOverTheGame(sheet->GetNode());
        sheet->InitWithData(std::move(tag), rewardId);
    }
};

PretendWindows kSheets;
const PretendSheets::Source kSource(kSheets);

}  // namespace
