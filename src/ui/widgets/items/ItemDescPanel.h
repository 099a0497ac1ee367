#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/commerce/RewardIcons.h"

class BaseItemData;
class ItemShow;

/// The description of an item in the in-battle experience shop: its view, name and kind, and its description or, for
/// equipment, its main value and a line for each extra skill. A tap anywhere on it closes it.
class Panel_Item_DescSAComponent final : public Component {
public:
    void InitInfo(const std::shared_ptr<BaseItemData>& record);

    View<Button> SrcType{this, "."};
    View<Node> Bg_Item_Desc{this, "Bg_Item_Desc"};
    View<Node> Item_Pos{this, "Item_Pos"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Type{this, "Text_Type"};
    View<Text> Text_Desc{this, "Text_Desc"};

private:
    void OnStart() override;
    void Close();
    void Place(ItemShow& view);
    void DescribeEquipment(const BaseItemData& record);

    Handle<ItemShow> item;
    Handle<ItemShow> equipment;
    std::vector<Handle<Node>> mTextList;
};

/// A row of the full billing list: one paid product, its description and price, and the button that buys it.
class List_Item_DesSAComponent final : public Component {
public:
    /// Before the row starts.
    void Init(int chargeType, std::string description);
    void SetTestPay(bool testPay) { mTestPay = testPay; }

    View<Node> SrcType{this, "."};
    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Text_Des{this, "Text_Des"};
    View<Text> Text{this, "Text"};
    View<Button> Btn_Buy{this, "Btn_Buy"};

private:
    void OnStart() override;

    int mIndex_ = 0;
    bool mTestPay = false;
    std::string mDes;
};

/// A reward of the last-chance offer: its icon and "x12".
class LastChancePopup_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "LastChancePopup_ItemSAComponent";

    /// Before the view starts.
    void InitWithData(const std::shared_ptr<BaseItemData>& record) { mData_ = record; }
    std::string_view Name() const override { return NAME; }

    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;

    std::shared_ptr<BaseItemData> mData_;
};

/// Views that their windows fill themselves.
class PlainBinding : public Component {
public:
    View<Node> SrcType{this, "."};
};

/// The lines of the forge's result, which that window copies and fills itself.
class Info_Item_Fail_BaseSAComponent final : public PlainBinding {
public:
    View<Text> Text_Fail_Name{this, "Text_Fail_Name"};
    View<Text> Text_Fail_Before{this, "Text_Fail_Before"};
};

class Info_Item_Fail_NewSAComponent final : public PlainBinding {
public:
    View<Text> Text_Fail_Name{this, "Text_Fail_Name"};
    View<Text> Text_Fail_Skill{this, "Text_Fail_Skill"};
};

class Info_Item_SetSAComponent final : public PlainBinding {
public:
    View<Text> Text_Set_Name{this, "Text_Set_Name"};
    View<Text> Text_Set_Skill{this, "Text_Set_Skill"};
};

/// A choice slot: the item, the sign of an empty slot, the count, the frame and the chosen mark.
class Item_ChooseSAComponent final : public PlainBinding {
public:
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Node> Icon_Add{this, "Icon_Add"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Img_Box{this, "Img_Box"};
    View<Node> Icon_Choose{this, "Icon_Choose"};
};
