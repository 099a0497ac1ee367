#include "services/sdk/desktop/PretendSheets.h"

#include "framework/windows/UI_Manager.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/platform/UI_PretendStore.h"

namespace {

class PretendWindows final : public PretendSheets {
public:
    void ShowStore(int billingId, std::string payload, std::string product, std::string price) override {
        const Handle<UI_PretendStore> sheet = UI_Manager::Open<UI_PretendStore>(UILayer::kTopMost);
        if (sheet) sheet->InitWithData(billingId, std::move(payload), std::move(product), std::move(price));
    }
    void ShowRewardAd(std::string tag, int rewardId) override {
        const Handle<UI_PretendAd> sheet = UI_Manager::Open<UI_PretendAd>(UILayer::kTopMost);
        if (sheet) sheet->InitWithData(std::move(tag), rewardId);
    }
};

PretendWindows kSheets;
const PretendSheets::Source kSource(kSheets);

}  // namespace
