#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

namespace PlaneTcp {
class ShopItem;
}
class BaseItemData;

// The button cells of the shop's gem and gold sections. They have no behaviour of their own: the page fills them and
// hears their clicks.

/// A gem pack's cell, wherever packs are sold: its icon, name, count, first-purchase badges and price.
class GemPackCell : public Component {
public:
    View<Button> mButton{this, "."};
    View<Image> imgIcon{this, "imgIcon"};
    View<Text> Text_TMP_Des{this, "Text_TMP_Des"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Node> Bg_Extra{this, "Bg_Extra"};
    View<Text> Text_Extra{this, "Bg_Extra/Text_Extra"};
    View<Node> Bg_Extra2{this, "Bg_Extra2"};
    View<Text> Text_TMP_Price{this, "Text_TMP_Price"};
};

class Btn_BuyGemSAComponent final : public GemPackCell {};

class Btn_AdvGemSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Text> Text_TMP_AdvGemNum{this, "Text_TMP_AdvGemNum"};
    View<Node> Icon_VideoAd_Gem{this, "Icon_VideoAd_Gem"};
    View<Node> Icon_VideoTicket_Ad_Gem{this, "Icon_VideoTicket_Ad_Gem"};
    View<Text> Text_VideoTicket_Ad_Gem_Num{this, "Icon_VideoTicket_Ad_Gem/Text_VideoTicket_Ad_Gem_Num"};
};

class Btn_BuyCoinSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Image> imgIcon{this, "imgIcon"};
    View<Text> Text_TMP_Des{this, "Text_TMP_Des"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Text> Text_TMP_Price{this, "Text_TMP_Price"};
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Node> Text_Offer10{this, "Img_Offer/Text_Offer10"};
    View<Node> Text_Offer20{this, "Img_Offer/Text_Offer20"};
};

class Btn_AdvCoinSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Text> Text_TMP_CoinNum_Adv{this, "Text_TMP_CoinNum_Adv"};
    View<Node> Icon_VideoAd_Coin{this, "Icon_VideoAd_Coin"};
    View<Node> Icon_VideoTicket_Ad_Coin{this, "Icon_VideoTicket_Ad_Coin"};
    View<Text> Text_VideoTicket_Ad_Coin_Num{this, "Icon_VideoTicket_Ad_Coin/Text_VideoTicket_Ad_Coin_Num"};
};

// The cells of the hourly gem shop, which buy by themselves.

/// Goods of the hourly gem shop for gems; a rare one stands out, a discounted one says by how much.
class Btn_BuyItemSAComponent final : public Component {
public:
    void InitWithData(const PlaneTcp::ShopItem& data, int index);
    int Price() const { return static_cast<int>(mPrice_); }

    View<Button> SrcType{this, "."};
    View<Node> mGrayGroup_{this, "mGrayGroup_"};
    View<Node> ImageRarePanel{this, "ImageRarePanel"};
    View<Image> ImageItemPanel{this, "ImageItemPanel"};
    View<Image> imgItemIcon{this, "imgItemIcon"};
    View<Text> Text_TMP_ItemNum{this, "Text_TMP_ItemNum"};
    View<Text> Text_TMP_ItemPrice{this, "Text_TMP_ItemPrice"};
    View<Node> Img_Off{this, "Img_Off"};
    View<Node> Text_Off20{this, "Text_Off20"};
    View<Node> Text_Off40{this, "Text_Off40"};

private:
    void Buy();

    int mIndex_ = 0;
    int mShopType_ = 0;
    int64_t mPrice_ = 0;
};

/// The hourly gem shop's free goods.
class Btn_AdvItemSAComponent final : public Component {
public:
    void InitWithData(const PlaneTcp::ShopItem& data, int index);

    View<Button> SrcType{this, "."};
    View<Node> mGrayGroup_{this, "mGrayGroup_"};
    View<Image> ImageItemPanel_Adv{this, "ImageItemPanel_Adv"};
    View<Image> imgItemIcon_Adv{this, "imgItemIcon_Adv"};
    View<Text> Text_TMP_ItemNum_Adv{this, "Text_TMP_ItemNum_Adv"};
    View<Text> Text_VideoTicket_Ad_Item_Num{this, "Text_VideoTicket_Ad_Item_Num"};
    View<Node> Mark_Hint_AdvCoin{this, "Mark_Hint_AdvCoin"};

    int mIndex_ = 0;

private:
    void Take();
};
