#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "ui/rewards/RewardIconCells.h"

class BaseEquipmentData;
class BaseItemData;
class ItemEquip;
class ItemNormal;
class KAC;

/// A row of the list of every paid product: its name, its store price, a few of its rewards, and the button that
/// buys it through the purchase road with a payload made for that product. The row does not hear the result.
class List_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "List_ItemSAComponent";

    /// A row for a product of the store, by its charge type.
    void init(int index);
    /// A row for an offer pack that the server defined.
    void InitWithData(std::shared_ptr<KAC> data, int index);
    void SetTestPay(bool tag) { mTestPay = tag; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    /// What the row shows, for the checks: the copied cells' counts, and the equipment records.
    std::vector<std::string> ShownCounts() const;
    const SharedList<BaseEquipmentData>& ShownEquipment() const { return mEquipDataList; }

    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Text{this, "Text"};
    View<Node> Billing_Content{this, "Billing_Content"};
    View<Item_NormalSAComponent> Item_Normal{this, "Item_Normal"};
    View<Button> Btn_Buy{this, "Btn_Buy"};

    int mIndex_ = 0;
    std::shared_ptr<KAC> mData;
    bool mTestPay = false;
    SharedList<BaseEquipmentData> mEquipDataList;
    std::vector<Handle<ItemEquip>> mEquipItemList;
    std::vector<Handle<ItemNormal>> mItemList_;

private:
    void OnDestroy() override;
    /// A copy of the reward template under the content, showing the item.
    void AddCell(const std::shared_ptr<BaseItemData>& reward);
    /// The template itself shows the item.
    void ShowInTemplate(const std::shared_ptr<BaseItemData>& reward);
    void ShowEquipment(const std::shared_ptr<BaseEquipmentData>& piece);
    void ShowRewards(const SharedList<BaseItemData>& rewards, size_t most);
    void BuyWith(const SharedList<BaseItemData>& rewards, bool testPay);

    std::vector<Handle<Item_NormalSAComponent>> mCells_;
};
