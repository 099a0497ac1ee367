#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "data/items/ItemType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "game/offers/QuantityChoice.h"
#include "game/sync/catalogues/ShopCatalogue.h"

class ItemNormal;

/// The item the dice board counts as stars, on the board that runs: the regular or the new player's.
ItemType DiceBoardStar();
int DiceBoardStarsHeld();
/// Sets the board's stars to what the server counts.
void SetDiceBoardStars(int stars);

/// One row of the dice board's star shop: the good, its price in stars, and the redeem button while the stars reach it.
class Redeem_Item_DiceSAComponent final : public Component {
public:
    /// With the row and its place in the shop's own list.
    void Init(const ShopCatalogue::DiceShopData& data, int index);
    void RefreshUI();

    int RewardIndex() const { return mRewardIndex; }
    int Price() const { return mNeedStartCount_; }

    View<Node> Reward_Item_Pos{this, "Reward_Item_Pos"};
    View<Text> Text_StarCoin{this, "Text_StarCoin"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Node> Btn_RedeemNot{this, "Btn_RedeemNot"};

private:
    void OnStart() override;
    void OnDestroy() override;

    int mRewardIndex = 0;
    int mNeedStartCount_ = 0;
    Handle<ItemNormal> mItem_;
};

/// The quantity panel of a star shop row: how many, against the stars held, and the exchange on the server.
class Panel_Redeem_FlyingCheckersSAComponent final : public Component {
public:
    /// Nothing happens for an index past the shop's rows.
    void RefreshExchangeMoreUI(int index);

    int MoreCount() const { return mChoice_ ? mChoice_->Count() : 1; }
    int MaxCount() const { return mMaxCount; }
    void Minus();
    void Plus();
    void Maximum();
    void EndEdit(std::string_view text);
    void Redeem();
    void Hide();

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_StarCoin_Own{this, "Text_StarCoin_Own"};
    View<Node> Reward_Item_Pos{this, "Reward_Item_Pos"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<InputField> Bg_Input_Num{this, "Bg_Input_Num"};
    View<Button> Btn_Plus{this, "Btn_Plus"};
    View<Button> Btn_Maximum{this, "Btn_Maximum"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<UI_EventExtend> mPanel{this, "."};

private:
    void OnStart() override;
    void OnDestroy() override;
    void ShowCount();
    void OnExchanged(bool success, unsigned int starsLeft);

    std::optional<ShopCatalogue::DiceShopData> mDiceShopData;
    std::optional<QuantityChoice> mChoice_;
    int mMaxCount = 0;
    bool mWired_ = false;
    bool mAsking_ = false;
    Handle<ItemNormal> mItem;
};
