#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class ItemEquip;
class ItemNormal;
class KAC;

/// A card of the daily gift page: one of the server's daily packs, its rewards, its price, and how many of the day's
/// three purchases are left. The pack is the running data's own record, so a purchase counts down there too.
class DailyGift1SAComponent final : public Component {
public:
    /// "1.5K" for 1500 and "0.9K" for 999: thousands with one decimal, cut.
    static std::string GoldText(int gold);

    void InitWithData(std::shared_ptr<KAC> kac) { mData = std::move(kac); }
    void InitUI();
    void RefreshLeftTimes();
    void PoolStoreItems();
    void OnBuy();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<KAC> mData;
    std::vector<Handle<ItemNormal>> mItemList_;
    std::vector<Handle<ItemEquip>> mEquipItemList_;
    std::string strPurchaseIimit;

    View<Button> SrcType{this, "."};
    View<Text> Text_Title_re_0{this, "Text_Title_re_0"};
    View<Node> Gift_Content{this, "Gift_Content"};
    View<Text> Text_PurchaseIimit{this, "Text_PurchaseIimit"};
    View<Button> Btn_Buy_re_0{this, "Btn_Buy_re_0"};
    View<Text> Text_Price_Growth{this, "Text_Price_Growth"};

private:
    void OnStart() override;
    void OnDestroy() override { PoolStoreItems(); }
    void OnPurchased(const std::string& payId);

    /// A purchase of the pack was started here and is not confirmed yet.
    bool mBuying_ = false;
};
