#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

// The parts of an item's information lists, which the windows that show them clone and fill.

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
