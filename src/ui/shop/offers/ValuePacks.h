#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/offers/BehaviourOffers.h"
#include "ui/shop/offers/OfferWindow.h"

class KAC;

/// The home's free-configuration pack that the remote settings give: once for a day, or every day until bought.
class UI_OfferGift_LastChance final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_LastChance";
    using RemotePackage = BehaviourOffers::RemotePackage;

    /// Rewards of one row shown as one entry, their counts added up.
    static SharedList<BaseItemData> DisplayList(const SharedList<BaseItemData>& rewards);

    void Init() override;
    void InitWithData(const std::optional<RemotePackage>& pack) { mData = pack; }

    std::optional<RemotePackage> mData;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> Text_Title{this, "Text_Title"};
    View<Node> Text_Title_1{this, "Text_Title_1"};
    View<Button> Bg_Gift_LastChance{this, "Bg_Gift_LastChance"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> LastChancePopup_Item{this, "LastChancePopup_Item"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Node> Price{this, "Price"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

/// A server's super-value pack of the player's progress, large or small.
class UI_OfferGift_SuperValue final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SuperValue";

    void Init() override;
    /// Before the window starts: 1 the large pack, 2 the small one, opened by another window than the main menu.
    void SetSuperGiftType(int type);
    void InitWithData();

    std::shared_ptr<KAC> mData;
    Handle<Node> mList_;
    int mType_ = 1;
    bool mIsPopByMainMenu_ = true;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Img_Show{this, "Img_Show"};
    View<Node> Img_Show1{this, "Img_Show1"};
    View<Node> Img_Show2{this, "Img_Show2"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Node> SuperValuePopup_Item{this, "SuperValuePopup_Item"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Price{this, "Price"};
};

/// A reward of the shop's super-value list: its icon, and its count when it is an item of more than one.
class SuperValue_ItemSAComponent final : public Component {
public:
    void InitWithItemData(std::shared_ptr<BaseItemData> reward);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mItemData_;

    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};
