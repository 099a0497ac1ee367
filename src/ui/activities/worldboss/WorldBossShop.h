#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class ItemNormal;
struct WorldBossItemData;

/// The goods of the world boss's shelf of this week: the shelf of the world-boss week modulo 4.
std::vector<std::shared_ptr<WorldBossItemData>> WorldBossShelfOfWeek();

/// The world boss's coin shop: a row for each good of the week's shelf, inside the world-boss window.
class Panel_RedeemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Panel_RedeemSAComponent";

    /// Builds the rows; evolution cores show only from the hard stages on, and every row keeps its place on the
    /// whole shelf.
    void Init();
    /// Some good of the week costs no more than the coins owned and has purchases left.
    static bool HasConversionItem();

    View<Button> Btn_Close_Redeem{this, "Btn_Close_Redeem"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Node> Redeem_Item{this, "Redeem_Item"};

private:
    void OnStart() override;
};

/// One good of the coin shop: its price against the coins owned, the purchases left, and the buy button.
class Redeem_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Redeem_ItemSAComponent";

    void Init(std::shared_ptr<WorldBossItemData> data, int index);
    void RefreshUI();

    View<Text> Text_BossCoin_Own{this, "Text_BossCoin_Own"};
    View<Text> Text_BossCoin_Need{this, "Text_BossCoin_Need"};
    View<Node> Reward_Item_Pos{this, "Reward_Item_Pos"};
    View<Text> Text_Redeemed{this, "Text_Redeemed"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Node> Btn_RedeemNot{this, "Btn_RedeemNot"};
    View<Node> Btn_Redeemed{this, "Btn_Redeemed"};

private:
    void OnStart() override;
    void OnDestroy() override;

    std::shared_ptr<WorldBossItemData> mWbData_;
    std::string mRedeemedStr_;
    int mIndex_ = -1;
    Handle<ItemNormal> mItem;
};

/// How many of a good to buy, and the purchase, which the server books while the link is up.
class Panel_Redeem_MoreSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Panel_Redeem_MoreSAComponent";

    void RefreshExchangeMoreUI(int index);
    void Minus();
    void Plus();
    void Maximum();
    void EndEdit(std::string_view text);
    void Buy();

    int MoreCount() const { return mMoreCount; }
    int MaxCount() const { return mMaxCount; }

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_BossCoin_Own{this, "Text_BossCoin_Own"};
    View<Node> Reward_Item_Pos{this, "Reward_Item_Pos"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<InputField> Bg_Input_Num{this, "Bg_Input_Num"};
    View<Button> Btn_Plus{this, "Btn_Plus"};
    View<Button> Btn_Maximum{this, "Btn_Maximum"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};

private:
    void OnStart() override;
    void OnDestroy() override;
    /// What a purchase of `count` lots changes here once it is made: the week's purchases left of the good.
    static void Book(WorldBossItemData& good, int count);
    void ShowCount();

    int mMoreCount = 1;
    int mMaxCount = 0;
    std::shared_ptr<WorldBossItemData> mWorldData;
    Handle<ItemNormal> mItem;
    unsigned mWeekIndex_ = 0;
};
