#pragma once

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The sign-in's tab in the events hub. It shows while the sign-in has something to offer; its red dot stays hidden.
class DailyReward_ItemSAComponent final : public Component {
public:
    void Refresh();
    void ShowLog(std::string_view text) const;

    View<Node> SrcType{this, "CheckBox"};
    View<Node> Bg_Unlocked_re_0{this, "Bg_Unlocked_re_0"};
    View<Node> Bg_Locked_re_0{this, "Bg_Locked_re_0"};
    View<Node> Icon_re_0{this, "Icon_re_0"};
    View<Node> Red_Dot_re_0{this, "Red_Dot_re_0"};
    View<Text> Text_Options{this, "Text_Options"};

private:
    void OnStart() override;
};
