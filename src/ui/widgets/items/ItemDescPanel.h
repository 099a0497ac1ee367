#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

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
