#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;

/// The first-payment gift, a pack sold once to a player who has not paid yet. Four generations of its window stand
/// side by side; the remote setting "first_purchase" picks one, and with it what leads the pack.
class FirstPayGiftWindow : public OfferWindow {
public:
    /// Keeps the offer, finds its product and lists its rewards; draws nothing.
    virtual void InitWithKAC(const KAC& pack, bool isClick, bool isTotalPayGoTo);

    std::shared_ptr<KAC> mKac_;
    std::shared_ptr<ChargePointInfo> mChargeData;
    SharedList<BaseItemData> mRewardList;
    bool IsClickOpen = false;
    bool mIsTotalPayGoTo_ = false;

protected:
    /// What leads the pack, before the offer's gold, gems and goods.
    virtual std::shared_ptr<BaseItemData> Leading() const { return nullptr; }
    /// A window that lists its rewards even without a product.
    virtual bool ListsWithoutProduct() const { return false; }
    /// The window's own clean-up, before the offer counts as seen.
    virtual void OnFirstPayDisposed() {}
    /// The analytics and bookkeeping of a confirmed purchase, then the close.
    void OnBought(bool velkChannel);

private:
    void OnOfferDisposed() final;
};

namespace first_pay {

/// The window of the gift's generation, or "" when that generation offers nothing to this player: the plane packs
/// not once the plane is owned.
std::string_view WindowOf(int tag);
/// Hands an opened first-pay window the player's gift.
void InitOpened(const Handle<UI_WindowBase>& window, bool isClick, bool isTotalPayGoTo);
void InitOpened(const Handle<Node>& window, bool isClick, bool isTotalPayGoTo);

}  // namespace first_pay

/// The 3D stage of a pack's piece: the scene's display objects moved to their places while the window shows, and
/// put back when it goes.
class FirstPayModel {
public:
    void SetUp();
    /// The piece's model on the stage, once it has loaded; an empty path or a failed load changes nothing.
    Routine Load(const Component& owner, std::shared_ptr<BaseEquipmentData> piece, Handle<Node> image);
    void Restore();

private:
    Handle<Node> mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show, mEquipObj_Show;
    Vec3 mPlaneEquipObjPos{0.f}, mPlaneSeleceAndShowObjPos{0.f};
};

/// The reward cell of the first-pay windows: icon and count, and the reward's card on a tap.
class FirstPayRewardCell : public Component {
public:
    void InitWithData(const std::shared_ptr<BaseItemData>& data);
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData_;
    View<Button> SrcType{this, "."};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Node> Bg_BoxPurple{this, "Bg_BoxPurple"};

protected:
    /// The plane cell opens a plane's card; the others only pieces and items.
    virtual bool OpensPlanes() const { return false; }
    /// The purple frame marks a piece.
    virtual bool FramesPieces() const { return true; }

private:
    void OnStart() override;
};

class SpecialGiftCometPopup_ItemSAComponent final : public FirstPayRewardCell {
protected:
    bool OpensPlanes() const override { return true; }
    bool FramesPieces() const override { return false; }
};
class SpecialGiftCometPopup_ItemNewSAComponent final : public FirstPayRewardCell {};
class SpecialGiftCometPopup_ItemOldSAComponent final : public FirstPayRewardCell {};

/// The generations drawn alike: a reward row, a price and a description.
class FirstPayRowWindow : public FirstPayGiftWindow {
public:
    void Init() override;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Price{this, "Price"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};

protected:
    /// The name of the window's reward-cell template.
    virtual std::string_view CellName() const = 0;
    virtual offer::CloseForm CloseFormOf() const { return offer::CloseForm::ePlain; }
    virtual void Buy() = 0;
    /// The window's own part of the opening, after the row and the price.
    virtual void InitOwn() {}
    virtual std::string Description() const;

    std::vector<Handle<Node>> mCells_;
};

/// Generation 2: the Comet fighter leads the pack.
class UI_OfferGift_SpecialGift_Comet final : public FirstPayRowWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SpecialGift_Comet";

    /// Texts that the window shows as they are laid out.
    View<Node> Text_OnlyOne{this, "Text_OnlyOne"};
    View<Node> Text_OnlyOne_1{this, "Text_OnlyOne_1"};
    View<Node> Text_OnlyOne_2{this, "Text_OnlyOne_2"};

protected:
    std::shared_ptr<BaseItemData> Leading() const override;
    std::string_view CellName() const override { return "SpecialGiftCometPopup_Item"; }
    offer::CloseForm CloseFormOf() const override { return offer::CloseForm::eRemoval; }
    void Buy() override;
};

/// Generation 0: a fixed weapon leads the pack, turning on the model stage.
class UI_OfferGift_SpecialGift_Comet_Old final : public FirstPayRowWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SpecialGift_Comet_Old";

    View<Node> Model_Equip{this, "Model_Equip"};

protected:
    std::shared_ptr<BaseItemData> Leading() const override;
    bool ListsWithoutProduct() const override { return true; }
    std::string_view CellName() const override { return "SpecialGiftCometPopup_ItemOld"; }
    void Buy() override;
    void InitOwn() override;
    void OnFirstPayDisposed() override { mModel.Restore(); }

private:
    FirstPayModel mModel;
};

/// Generation 1: the player chooses the leading weapon among the product's weapons.
class UI_OfferGift_SpecialGift_Comet_New final : public FirstPayRowWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SpecialGift_Comet_New";

    /// Ignored outside the list.
    void Select(int index);

    std::vector<std::shared_ptr<BaseEquipmentData>> mSelectWeaponList;
    std::vector<Handle<Node>> mSelectedItemList;
    int mCurSelectedWeaponIndex = -1;
    /// The pack's goods besides the chosen weapon, each with its count, as the description lists them.
    std::vector<std::string> mRewardParts;

    View<Node> Model_Equip{this, "Model_Equip"};
    View<Node> EquipSeItem{this, "EquipSeItem"};
    View<ScrollView> WeaponSelectList{this, "WeaponSelectList"};
    View<Node> Weapon_Group{this, "Weapon_Group"};
    View<Node> Img_Selected{this, "Img_Selected"};
    View<Text> Text_TMP_Desc{this, "Text_TMP_Desc"};
    View<Node> Standby{this, "Standby"};

protected:
    std::string_view CellName() const override { return "SpecialGiftCometPopup_ItemNew"; }
    void Buy() override;
    void InitOwn() override;
    std::string Description() const override;
    void OnFirstPayDisposed() override { mModel.Restore(); }

private:
    FirstPayModel mModel;
};

/// Generation 3: the Grey fighter leads the pack, in gift boxes.
class UI_OfferGift_SpecialGift_Comet_New2022 final : public FirstPayGiftWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SpecialGift_Comet_New2022";

    void Init() override;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Node> Bg_Box{this, "Bg_Box"};
    View<Node> SpecialGiftCometPopup_ItemNew{this, "SpecialGiftCometPopup_ItemNew"};
    View<Text> Text_3{this, "Text_3"};
    View<Text> Text_4{this, "Text_4"};
    /// The boxes' contents by name, the fighter first.
    View<Text> Text_Desc_1{this, "Text_Desc_1"};

protected:
    std::shared_ptr<BaseItemData> Leading() const override;
};
