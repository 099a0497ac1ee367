#include "services/sdk/desktop/PretendSheets.h"

#include <algorithm>

#include "engine/ui/canvas/Canvas.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/platform/UI_PretendStore.h"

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

class PretendWindows final : public PretendSheets {
public:
    void ShowStore(int billingId, std::string payload, std::string product, std::string price) override {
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
