#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class EquipPaymentScrollController;

/// The self-service equipment shop: the player picks how many of each piece to buy, sees the gem total of the basket
/// and buys it all at once. A piece costs more the more of its entry were bought before.
class UI_Shop_Mall final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Shop_Mall";
    static constexpr int kCountFactor = 1000;
    static constexpr int kNoNetworkTip = 39;
    static constexpr int kNotEnoughGemsTip = 7;

    void Init() override;
    void RefreshEquipCountAndPrice();
    void ResetState();
    void OnBuy();

    int CostGem() const { return mCostGem; }
    const std::vector<std::shared_ptr<BaseEquipmentData>>& Entries() const { return *mDataList; }
    /// The request of the basket: index * 1000 + count for each entry picked.
    std::vector<int> BasketRequest();

private:
    void OnDisposed() override;
    void BuildEntries();
    void BuyLocally();
    void AfterPurchase();
    engine::Routine DoDotLogic();

    std::shared_ptr<std::vector<std::shared_ptr<BaseEquipmentData>>> mDataList =
        std::make_shared<std::vector<std::shared_ptr<BaseEquipmentData>>>();
    int mCostGem = 0;
    engine::OrderedMap<std::string, int> curDotStrDic;

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_BuyEquip{this, "Btn_BuyEquip"};
    View<Node> Panel{this, "Body"};
    View<Node> Shopping_Cart{this, "Shopping_Cart"};
    View<Node> Mark_HintNum_Shop{this, "Mark_HintNum_Shop"};
    View<Text> Text_Select_Count{this, "Mark_HintNum_Shop/Text_Select_Count"};
    View<Text> Text_Price{this, "Text_Price"};
    View<EquipPaymentScrollController> Grid{this, "Grid"};
};
