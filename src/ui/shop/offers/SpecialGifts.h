#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "ui/shop/offers/OfferWindow.h"

/// A reward of a special gift's card: its icon and "x" count.
class SpecialGiftRewardCell : public Component {
public:
    void InitWithData(const std::shared_ptr<BaseItemData>& data);
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData_;
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

class SpecialGift_ItemSAComponent final : public SpecialGiftRewardCell {};
class SpecialGift_Item_GameSAComponent final : public SpecialGiftRewardCell {};
class SpecialGiftPopup_ItemSAComponent final : public SpecialGiftRewardCell {};

/// A reward of a stage gift's card, marked green or purple by the card's place.
class StageGiftRewardCell : public SpecialGiftRewardCell {
public:
    void InitWithData(const std::shared_ptr<BaseItemData>& data, int stageIndex);

    int mStageIndex = 0;
    View<Node> Img_Green_I{this, "Img_Green_I"};
    View<Node> Img_Purple_I{this, "Img_Purple_I"};

private:
    void OnStart() override;
};

class Gift_ItemSAComponent final : public StageGiftRewardCell {};
class Gift_Item_GameSAComponent final : public StageGiftRewardCell {};

/// What the three special-gift cards share: the product, its rewards, and how they are drawn and bought.
struct SpecialGiftPack {
    SharedList<BaseItemData> mRewardList;
    std::shared_ptr<ChargePointInfo> mChargeData;
    std::shared_ptr<KAC> mKac_;

    /// The rewards and the product of a pay id.
    void InitWithData(const SharedList<BaseItemData>& rewards, int payId);
    /// The offer's product and, the product's own rewards first, else the offer's led by its plane when `withPlane`.
    void InitWithKAC(const KAC& pack, bool withPlane);
    /// Paid as its rewards, with the plane's field; nothing without a product.
    void Buy() const;
};

/// The views that a special-gift card draws into.
struct SpecialGiftViews {
    Text* title = nullptr;
    Node* offer1 = nullptr;
    Node* offer2 = nullptr;
    Text* description = nullptr;
    Node* cellTemplate = nullptr;
    Node* plus = nullptr;
    Node* priceGroup = nullptr;
    Text* price = nullptr;
    Text* origin = nullptr;
    /// The description as a key of the texts, or as it stands when it is none.
    bool localizeDescription = false;
};

namespace special_gifts {

void Draw(const SpecialGiftPack& pack, const SpecialGiftViews& views);

}  // namespace special_gifts

/// The shop page's special gift, a server offer's or a remote pack's.
class SpecialGiftSAComponent final : public Component {
public:
    void InitWithData(const SharedList<BaseItemData>& rewards, int payId, bool remote);
    void InitWithKAC(const KAC& pack);
    void RefreshUI();
    void ClearUIComponents() {}

    SpecialGiftPack mPack;
    bool isRemotePack = false;

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_Gift{this, "Bg_Gift"};
    View<Node> Img_Offer_1{this, "Img_Offer_1"};
    View<Node> Img_Offer_2{this, "Img_Offer_2"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> SpecialGift_Item{this, "SpecialGift_Item"};
    View<Node> Img_Add_SpecialGift{this, "Img_Add_SpecialGift"};
    View<Node> Price_SpecialGift{this, "Price_SpecialGift"};
    View<Text> Text_Price_SpecialGift{this, "Text_Price_SpecialGift"};
    View<Text> Text_OriginalPrice_SpecialGift{this, "Text_OriginalPrice_SpecialGift"};

private:
    void OnStart() override;
};

/// The in-battle shop's special gift.
class SpecialGift_GameSAComponent final : public Component {
public:
    void InitWithData(const SharedList<BaseItemData>& rewards, int payId);
    void InitWithKAC(const KAC& pack);
    /// The first-pay gift, holding and sold as the shop page's card holds and sells it.
    void InitAsFirstPay(const KAC& pack);
    void ClearUIComponents() {}

    SpecialGiftPack mPack;

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_Gift{this, "Bg_Gift"};
    View<Node> Img_Offer_1{this, "Img_Offer_1"};
    View<Node> Img_Offer_2{this, "Img_Offer_2"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> SpecialGift_Item_Game{this, "SpecialGift_Item_Game"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Node> Price{this, "Price"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};

private:
    void OnStart() override;

    /// The first-pay gift's generation, or -1 for another special gift.
    int mFirstPayTag_ = -1;
};

/// A special gift as a pop-up; it closes on any purchase of a special gift.
class UI_SpecialGift_Popup final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_SpecialGift_Popup";

    void InitWithKAC(const KAC& pack);
    void InitWithChargeInfo(const std::shared_ptr<ChargePointInfo>& product);
    void Init() override;

    SpecialGiftPack mPack;

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_Gift{this, "Bg_Gift"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> SpecialGiftPopup_Item{this, "SpecialGiftPopup_Item"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Node> Price{this, "Price"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

/// A frame for a card placed in it; it closes on a purchase of the second special gift.
class UI_SpecialGift2 final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_SpecialGift2";

    void Init() override;
    void Add(const Handle<Node>& content);

    View<Node> Root{this, "Root"};
    View<Button> Btn_Close{this, "Btn_Close"};
};
