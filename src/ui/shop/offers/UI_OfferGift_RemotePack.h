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

class ChargePointInfo;

/// One reward of a remotely configured pack: its icon, and its count when it is an item of more than one.
class RemotePackItemSAComponent final : public Component {
public:
    void InitWithItemData(std::shared_ptr<BaseItemData> reward);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mItemData_;

    View<Node> SrcType{this, "."};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// A pack whose product and contents the remote settings give: its rewards in a row with plus signs between them, a
/// line that names them, and its price. It closes once its own purchase is confirmed.
class UI_OfferGift_RemotePack final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_RemotePack";
    using RemotePackage = BehaviourOffers::RemotePackage;

    /// Opens the window on a pack; a pack that the store does not sell closes it at once.
    static Handle<UI_OfferGift_RemotePack> Open(const std::optional<RemotePackage>& pack);

    void Init() override;
    void InitWithData(const std::optional<RemotePackage>& pack);
    void InitUI();

    std::optional<RemotePackage> mData;
    SharedList<BaseItemData> mRewards;
    std::shared_ptr<ChargePointInfo> mChargeInfo;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Img_Show{this, "Img_Show"};
    View<Node> Img_Show1{this, "Img_Show1"};
    View<Node> Img_Show2{this, "Img_Show2"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Node> RemotePackItem{this, "RemotePackItem"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Price{this, "Price"};
};
