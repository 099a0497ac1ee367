#pragma once

#include <memory>
#include <string_view>

#include "data/equipment/EquipmentTypes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;
class ItemData;
class PlayerPlaneData;

/// A quantity of the upgrade material that an equipment kind needs, in the pack of the piece's level band.
class UI_OfferGift_UpgradeMaterial_Equip final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_UpgradeMaterial_Equip";

    /// The pack of a piece's level: up to 30, 31 to 40, 41 to 50, and above.
    static ChargeType PackOf(int level);

    void Init() override;
    void InitWithData(GoodType type, int level, bool isPopWithEquipPage);

    GoodType mType = GoodType::eNone;
    int mLevel = 0;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    int mMtCount = 0;
    std::shared_ptr<ItemData> mMtData;
    bool mIsPopWithEquipPage_ = false;

    View<Image> Icon_Material{this, "Icon_Material"};
    View<Text> Text_MaterialCount{this, "Text_MaterialCount"};
    /// The name of the material that the pack holds.
    View<Text> Text_MaterialName{this, "Text_MaterialName"};
    View<Node> Material_Armor{this, "Material_Armor"};
    View<Node> Material_Skill{this, "Material_Skill"};
    View<Node> Material_Wingman{this, "Material_Wingman"};
    View<Node> Material_Weapon{this, "Material_Weapon"};
    View<Node> Material_Chip{this, "Material_Chip"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void Buy() const;
};

/// A plane upgrade pack, with the plane's next extra ability that is still locked.
class UI_OfferGift_UpgradeMaterial_Plane final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_UpgradeMaterial_Plane";

    /// Opens the window as its openers do.
    static Handle<UI_OfferGift_UpgradeMaterial_Plane> Open(std::shared_ptr<PlayerPlaneData> plane, GiftType gift);
    static ChargeType PackOf(GiftType gift);

    void Init() override;
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane, GiftType gift);
    void InitListener();
    void InitUI();

    std::shared_ptr<PlayerPlaneData> mPlaneData_;
    GiftType mGt_ = GiftType::eGt_none;
    std::shared_ptr<ChargePointInfo> mChargeInfo_;

    View<Node> UpgradeMaterial_Plane{this, "UpgradeMaterial_Plane"};
    View<Node> Bg_Status{this, "Bg_Status"};
    View<Text> Text_UnlockLevel{this, "Text_UnlockLevel"};
    View<Node> Bg_Type{this, "Bg_Type"};
    View<Text> Text_status{this, "Text_status"};
    View<Text> Text_MaterialCount{this, "Text_MaterialCount"};
    /// The name of the kit that the pack holds.
    View<Text> Text_MaterialName{this, "Text_MaterialName"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
};
