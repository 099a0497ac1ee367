#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A day of the first week: locked until its day comes, with a red dot while it has a task to claim and a tick once
/// all are claimed. Switching it on shows its tasks.
class Day_NoviceSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Day_NoviceSAComponent";
    /// A locked day's tip is this plus the day.
    static constexpr int kLockedTipBase = 124;

    /// Before the cell starts: day 1 to 7.
    void InitWithData(int day) { mIndex_ = day; }
    void RefreshUI(bool firstDraw, bool newDay);
    int Day() const { return mIndex_; }
    bool IsOn() const { return mIsOn; }

    View<Toggle> Toggle_Day{this, "."};
    View<Node> Bg_Second{this, "Bg_Second"};
    View<Text> Text_DayTitle{this, "Text_DayTitle"};
    View<Image> Icon_Day{this, "Icon_Day"};
    View<Node> Icon_Cleared{this, "Icon_Cleared"};
    /// Covers a locked day; a tap on it says when the day opens.
    View<Button> Mask_Lock{this, "Mask_Lock"};
    View<Node> RedDot{this, "RedDot"};

private:
    void OnStart() override;
    void OnSwitched(bool isOn);

    int mIndex_ = 1;
    bool mIsOn = false;
    bool mLocked_ = false;
    std::string mTitleFormat_;
};
