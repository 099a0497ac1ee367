#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/hangar/HangarTypes.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class FighterPackCell;
class ScrollRectScaleCenter;

/// Several fighters' packs in one sideways carousel: the centred plane's rewards, prices, description and first
/// skill below it, and one buy button.
class FighterPackCarousel : public OfferWindow {
public:
    struct Slot {
        ChargeType product;
        PlaneType plane;
    };

    void Init() override;

    void InitFighterPacks();
    bool IsPlaneShow(PlaneType plane) const;
    void RefreshRewardsAndPrice();
    void RefreshPlaneInfo();

    std::vector<std::shared_ptr<ChargePointInfo>> mChargeInfos;
    std::vector<PlaneType> mAllPlane_;
    std::vector<Handle<Node>> mFighterImgs;
    int mIndex = 0;
    Handle<ScrollRectScaleCenter> mSrc;
    std::vector<Handle<FighterPackCell>> mItems;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<ScrollView> Plane_ScrollView{this, "Plane_ScrollView"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Node> PlaneSkillInfo_FP{this, "PlaneSkillInfo_FP"};
    View<Image> Icon_PlaneSkill_FP{this, "Icon_PlaneSkill_FP"};
    View<Text> Text_TMP_SkillDesc_FP{this, "Text_TMP_SkillDesc_FP"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Price{this, "Price"};

protected:
    virtual std::vector<Slot> Slots() const = 0;
    virtual std::string_view CellName() const = 0;
    /// The plane may be offered: it is not owned, and the remote settings do not hide it where they count.
    virtual bool Hidden(PlaneType plane) const { return false; }
    /// The purchases that close the window.
    virtual bool ClosesOn(int chargeType) const = 0;
    virtual void OnCentred() {}
    virtual void OnPriceShown(const ChargePointInfo& product) {}
    void GuardedClose();

private:
    void OnIndexChanged(int before, int now);
    Routine WaitToActiveScrollRectAndCheckShowPack();
};

/// The regular packs of every fighter that the player does not own.
class UI_OfferGift_FighterPack_All final : public FighterPackCarousel {
public:
    static constexpr std::string_view kName = "UI_OfferGift_FighterPack_All";

    void Update() override;
    void DoDotLogic();

    bool readyToDot = false;
    bool mIsPopByLevelFail_ = false;
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Node> Text50{this, "Text50"};
    View<Node> TextNew{this, "TextNew"};
    View<Node> VideoShow_FP{this, "VideoShow_FP"};

protected:
    std::vector<Slot> Slots() const override;
    std::string_view CellName() const override { return "AllFighterPackPopup_Item"; }
    bool Hidden(PlaneType plane) const override;
    bool ClosesOn(int chargeType) const override;
    void OnCentred() override { readyToDot = true; }
    void OnPriceShown(const ChargePointInfo& product) override;
};

/// Three fighters' packs at a discount of their own, for a day from when the remote setting first offered them.
class UI_OfferGift_FighterPack_LimitOff final : public FighterPackCarousel {
public:
    static constexpr std::string_view kName = "UI_OfferGift_FighterPack_LimitOff";
    static constexpr int64_t kPeriodSeconds = 86400;

    void Init() override;
    void Update() override;

    std::string leftTimeStr;
    float countTimeInterval = 1.1f;
    View<Text> Text_Countdown{this, "Text_Countdown"};

protected:
    std::vector<Slot> Slots() const override;
    std::string_view CellName() const override { return "AllLimitOffFighterPackPopup_Item"; }
    bool ClosesOn(int chargeType) const override;
};
