#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "ui/shop/offers/OfferWindow.h"

class PlayerPlaneData;

/// A plane to choose in the come-back gift: its icon on its quality, as a toggle.
class Btn_PlaneItem_ComeBackSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane, std::function<void(int)> selected);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    std::function<void(int)> selectedAction;

    View<Toggle> SrcType{this, "."};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

private:
    void OnStart() override;
};

/// A reward of the come-back gold fighter's pack.
class ComeBack_GlodFighter_ItemSAComponent final : public Component {
public:
    void InitWithItemData(std::shared_ptr<BaseItemData> data);
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mItemData_;
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// A returning player's free plane: one of four, turned on the model stage, claimed from the server. It has no
/// close: the player leaves it by claiming.
class UI_ComeBack_Fighter final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_ComeBack_Fighter";
    /// The data indexes of the planes that may be chosen.
    static constexpr int kFirstPlane = 2;
    static constexpr int kLastPlane = 5;

    void Init() override;
    void InitPlaneModel();
    void InitPlaneData();
    void OnPlaneItemSelected(int index);

    int mSelectedIndex = 0;
    Handle<Node> mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show;
    Vec3 mEquipObjPos{0.f};
    Handle<Node> mPlaneModel_;
    std::string mPlaneModelPath_;
    std::string mWillLoadPlaneModelPath;
    std::vector<Handle<Node>> mCells_;

    View<Text> Text_PlaneName{this, "Text_PlaneName"};
    View<Node> PlaneSkillInfo{this, "PlaneSkillInfo"};
    View<Image> Icon_PlaneSkill{this, "Icon_PlaneSkill"};
    View<Text> Text_TMP_SkillDesc{this, "Text_TMP_SkillDesc"};
    View<Text> Text_TMP_HpNum{this, "Text_TMP_HpNum"};
    View<Text> Text_TMP_AtkNum{this, "Text_TMP_AtkNum"};
    View<Node> Btn_PlaneItem_ComeBack{this, "Btn_PlaneItem_ComeBack"};
    View<Button> Btn_Buy{this, "Btn_Buy"};

private:
    Routine RefreshPlaneModelInComeBackFighter();
    void Claim();
};

/// A returning player's gold fighter, as a paid pack.
class UI_ComeBack_GlodFighter final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_ComeBack_GlodFighter";

    void Init() override;

    std::shared_ptr<ChargePointInfo> mChargeInfo;
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Node> ComeBack_GlodFighter_Item{this, "ComeBack_GlodFighter_Item"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
};
