#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

/// A reward of a fighter pack: the plane's gift picture, or an item's icon with its count. The seven cells of the
/// packs and their carousels are one cell under seven names.
class FighterPackCell : public Component {
public:
    void InitWithItemData(std::shared_ptr<BaseItemData> data);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mItemData_;
    View<Button> SrcType{this, "."};
    View<Image> Bg_Glow{this, "Bg_Glow"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
};

class FighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class DarkFighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class LightFighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class SageFighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class WalkerFighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class AllFighterPackPopup_ItemSAComponent final : public FighterPackCell {};
class AllLimitOffFighterPackPopup_ItemSAComponent final : public FighterPackCell {};

namespace fighter_packs {

/// The reward line of a pack: names joined by ", ", a count only above one.
std::string RewardLine(const SharedList<BaseItemData>& rewards);
/// Copies of the hidden template under its parent, one a reward, each drawn as a pack cell.
std::vector<Handle<Node>> FillCells(Node& cellTemplate, const SharedList<BaseItemData>& rewards);
/// Hands an opened come-back window its tag: a fighter pack with a come-back offer, or the legend boxes; false for
/// any other window.
bool SetComeBackTag(const Handle<Node>& window);

}  // namespace fighter_packs

/// A fighter plane's pack: one product of the plane's series, its rewards in a row and a line, its price against
/// the price before the discount, bought at once and closed by the confirmation of its own series.
class FighterPackWindow : public OfferWindow {
public:
    void Init() override;

    std::shared_ptr<ChargePointInfo> fightPackChargePoint;
    Handle<Node> mList_;
    bool IsBuy = false;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Node> Text50{this, "Text50"};
    View<Node> Text75{this, "Text75"};
    View<Node> TextNew{this, "TextNew"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Price{this, "Price"};

protected:
    virtual ChargeType Product() const = 0;
    /// The come-back product of the series, when it has one.
    virtual ChargeType ComeBackProduct() const { return ChargeType::eNone; }
    virtual std::string_view CellName() const = 0;
    /// The analytics of the window's showing; none when empty.
    virtual std::string_view ShowEvent() const = 0;
    /// The badge: "new" rather than a discount.
    virtual bool IsNew() const { return false; }
    bool mComeBackTag = false;

private:
    void OnOfferDisposed() override;
    bool IsOwnSeries(int chargeType) const;
    std::vector<Handle<Node>> mCells_;
};

/// The Grey fighter's pack, with its come-back offer.
class UI_OfferGift_FighterPack final : public FighterPackWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_FighterPack";
    void SetComeBackTag() { mComeBackTag = true; }
    View<Node> Text_ComeBack_Tips{this, "Text_ComeBack_Tips"};

protected:
    ChargeType Product() const override { return ChargeType::eFighterPack; }
    ChargeType ComeBackProduct() const override { return ChargeType::eComeBackGiftPack3; }
    std::string_view CellName() const override { return "FighterPackPopup_Item"; }
    std::string_view ShowEvent() const override { return "show_fighter_pack"; }
};

/// The Darkblade's pack, with its come-back offer.
class UI_OfferGift_FighterPack_Dark final : public FighterPackWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_FighterPack_Dark";
    void SetComeBackTag() { mComeBackTag = true; }
    View<Node> Text_ComeBack_Tips{this, "Text_ComeBack_Tips"};

protected:
    ChargeType Product() const override { return ChargeType::eDarkFighterPack; }
    ChargeType ComeBackProduct() const override { return ChargeType::eComeBackGiftPack2; }
    std::string_view CellName() const override { return "DarkFighterPackPopup_Item"; }
    std::string_view ShowEvent() const override { return "show_fighter_pack2"; }
};

class UI_OfferGift_FighterPack_Light final : public FighterPackWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_FighterPack_Light";
    View<Node> Img_Show{this, "Img_Show"};

protected:
    ChargeType Product() const override { return ChargeType::eLightFighterPack; }
    std::string_view CellName() const override { return "LightFighterPackPopup_Item"; }
    std::string_view ShowEvent() const override { return "show_brightwing_package"; }
};

class UI_OfferGift_FighterPack_Sage final : public FighterPackWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_FighterPack_Sage";

protected:
    ChargeType Product() const override { return ChargeType::eSageFighterPack; }
    std::string_view CellName() const override { return "SageFighterPackPopup_Item"; }
    std::string_view ShowEvent() const override { return {}; }
};

class UI_OfferGift_FighterPack_Walker final : public FighterPackWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_FighterPack_Walker";
    View<Node> Img_Show{this, "Img_Show"};

protected:
    ChargeType Product() const override { return ChargeType::eMirrorkFighterPack; }
    std::string_view CellName() const override { return "WalkerFighterPackPopup_Item"; }
    std::string_view ShowEvent() const override { return "show_magicmirror_pack"; }
    bool IsNew() const override { return true; }
};
