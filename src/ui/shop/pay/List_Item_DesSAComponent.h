#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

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
