#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

// Bindings of cells and parts that other windows fill or clone; they have no behaviour of their own.

/// A button that answers a tap with nothing, so that the tap does not reach what lies beneath.
class Btn_InfoSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Btn_InfoSAComponent";
    View<Button> SrcType{this, "."};

private:
    void OnStart() override;
};

/// One line of a reward's information list.
class Text_InfoSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Text_InfoSAComponent";
    View<Text> SrcType{this, "."};
};

/// One line of a suit's description.
class Text_SuitDescSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Text_SuitDescSAComponent";
    View<Text> Text_Locked{this, "Text_Locked"};
};

class TabbarSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "TabbarSAComponent";
};

/// A task of a list of ways to obtain an item.
class WaysToObtainItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "WaysToObtainItemSAComponent";
    View<Image> SrcType{this, "."};
    View<Text> Text_TaskName{this, "Text_TaskName"};
    View<Text> Text_ItemNum{this, "Text_ItemNum"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_GoTo{this, "Btn_GoTo"};
    View<Node> Btn_Unfinished{this, "Btn_Unfinished"};
    View<Text> Text_Completed{this, "Text_Completed"};
    View<Slider> Slider_WaysToObtainTask{this, "Slider_WaysToObtainTask"};
    View<Text> Text_TaskTargetNum{this, "Text_TaskTargetNum"};
    View<Node> Bg_Completed_Mask{this, "Bg_Completed_Mask"};
};

/// The box that the activity map's entries copy for their reward icons.
class Bg_ActivityMap_RewardListSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_ActivityMap_RewardListSAComponent";
};
