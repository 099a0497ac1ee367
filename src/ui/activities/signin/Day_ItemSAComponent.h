#pragma once

#include <memory>
#include <string_view>

#include "data/rewards/Reward.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class ItemData;

/// A day of the weekly sign-in: its reward, whether it is today's and whether it is signed. Today's cell signs on
/// the device and grants its reward; the server is not asked.
class Day_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Day_ItemSAComponent";

    /// Before the cell is first shown; weekday 1 (Monday) to 7.
    void InitWithData(const Reward& data, int weekday);
    void RefreshStatus(bool animate);
    void SignAndGetRewards();

    int Weekday() const { return mIndex; }
    bool IsToday() const { return sameDayTag; }
    const std::shared_ptr<ItemData>& Item() const { return mItemData; }

    View<Button> Btn_Reward{this, "Btn_Reward"};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Node> Bg_Signed{this, "Bg_Signed"};
    View<CanvasGroup> Stamp_Signed{this, "Stamp_Signed"};
    View<Text> Text_DayTitle{this, "Text_DayTitle"};
    View<Node> Text_Today{this, "Text_Today"};
    View<Button> Btn_Today{this, "Btn_Today"};
    View<Node> Mark_Claim{this, "Mark_Claim"};

private:
    void OnStart() override;
    void Stamp();

    int mIndex = 1;
    Reward mData{};
    std::shared_ptr<ItemData> mItemData;
    bool sameDayTag = false;
    Tween mPulse_;
};
