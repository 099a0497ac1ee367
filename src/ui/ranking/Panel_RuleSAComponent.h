#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_EventExtend.h"

/// A rules panel that hides itself by its close button or a tap anywhere on it.
class Panel_RuleSAComponent final : public Component {
private:
    void OnStart() override;

    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};
