#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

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
