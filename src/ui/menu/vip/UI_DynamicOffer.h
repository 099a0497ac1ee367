#pragma once

#include <memory>
#include <string>

#include "data/items/BaseItemData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/kit/RewardRow.h"

class ChargePointInfo;
class DynamicOffer;

/// A pack that the server defines while the game runs: its name, its downloaded picture, what it holds, its prices and
/// the purchase. It closes at once when its picture or price is missing.
class UI_DynamicOffer final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_DynamicOffer";

    /// In the frame that opens it.
    void InitWithData(std::shared_ptr<DynamicOffer> data);
    void Init() override;
    void ShowLog(const std::string& content) const;

    std::shared_ptr<DynamicOffer> mOfferData;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    SharedList<BaseItemData> mRewards;
    std::string mImgName;

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<RawImage> Popup{this, "Popup"};
    View<Text> Text_Title{this, "Text_Title"};
    View<RewardRow> Rewards{this, "Rewards"};
    /// The contents by name under their tiles.
    View<Text> Text_Contents{this, "Text_Contents"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Node> Price_Group{this, "Price_Group"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};

private:
    void OnDisposed() override;
    void CloseNow();
    void OnPaymentResult(const std::string& payId);
};
