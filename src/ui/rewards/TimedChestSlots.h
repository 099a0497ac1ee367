#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class TimeLimitBox;

/// What the slot buttons and the unlock window work out of a box.
namespace chest_slots {

/// Seconds left of a box that is unlocking.
int SecondsLeft(const TimeLimitBox& box);
/// Gems to open the box at once with that many seconds of its wait left: its price for each started 10 minutes.
int GemPrice(const TimeLimitBox& box, int seconds);
/// The least and the most that the box holds: gems for a vault box, gold by the player's rank for a supply box.
std::pair<int, int> RewardRange(const TimeLimitBox& box);
/// How a wait is written: in hours when it is over an hour and a whole number of them, in seconds under a minute,
/// otherwise in minutes. The unit is 0 for hours, 1 minutes, 2 seconds.
struct CostTime {
    int unit = 0;
    int value = 0;
};
CostTime CostTimeOf(int seconds);
/// The box that kind 1 is: gems and the obsidian skin.
inline constexpr int kRareKind = 1;

}  // namespace chest_slots

/// What every slot button and panel of the unlock window shares: the box and its slot, set before it starts, and the
/// common or rare look.
class ChestLookSAComponent : public Component {
public:
    void InitWithData(std::shared_ptr<TimeLimitBox> box, int slot) {
        mBoxData = std::move(box);
        mPosIndex = slot;
    }
    void SetData(std::shared_ptr<TimeLimitBox> box, int slot) { InitWithData(std::move(box), slot); }

    std::shared_ptr<TimeLimitBox> mBoxData;
    int mPosIndex = -1;

    View<Node> Icon_Common{this, "Icon_Common"};
    View<Node> Icon_Rare{this, "Icon_Rare"};
    View<Node> IconGold{this, "IconGold"};
    View<Node> IconDiamond{this, "IconDiamond"};
    View<Node> Text_TMP_Tips{this, "Text_TMP_Tips"};
    View<engine::Skeleton> Chest{this, "Chest"};

protected:
    bool IsRare() const;
    void DrawLook();
    /// The box's name, its look and what it holds, as every panel draws them.
    void DrawHeader(const Handle<Text>& title, const Handle<Text>& range);
    /// Fills the one text of the three that the wait's unit takes, from its own format, and hides the others.
    void DrawCostTime(int seconds, const std::array<Handle<Text>, 3>& units);
    /// The text's format as it came from its prefab, kept at the first use.
    std::string FormatFor(const Handle<Text>& text);

private:
    std::vector<std::pair<Text*, std::string>> mFormats_;
};

/// A locked box's slot: its name, its wait, and whether it is queued to start next (with the pass).
class Btn_Chest_UnlockSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_TMP_Type{this, "Text_TMP_Type"};
    View<Text> Text_TMP_Time_H{this, "Text_TMP_Time_H"};
    View<Text> Text_TMP_Time_M{this, "Text_TMP_Time_M"};
    View<Text> Text_TMP_Time_S{this, "Text_TMP_Time_S"};
    View<Node> Text_TMP_lock{this, "Text_TMP_lock"};
    View<Node> Bg_Queued{this, "Bg_Queued"};
    View<Node> Text_TMP_CanQueue{this, "Text_TMP_CanQueue"};

private:
    void OnStart() override;
    void DrawQueue();
};

/// An unlocking box's slot: its count-down and the gems that open it now, checked once a second.
class Btn_Chest_UnlockingSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_CountTime{this, "Text_CountTime"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};

private:
    void OnStart() override;
    void Update() override;

    float mInterval_ = 1.f;
    bool mCounting_ = false;
};

/// A ready box's slot: a tap opens it.
class Btn_Chest_UnlockedSAComponent final : public ChestLookSAComponent {
private:
    void OnStart() override;
};

/// The play page's row of four box slots, each drawn by the button of its box's state, or empty.
class ChestSlotsSAComponent final : public Component {
public:
    View<Node> Btn_Chest_Lock{this, "Btn_Chest_Lock"};
    View<Node> Btn_Chest_Unlocking{this, "Btn_Chest_Unlocking"};
    View<Node> Btn_Chest_Unlocked{this, "Btn_Chest_Unlocked"};
    View<Node> Slot_Empty{this, "Slot_Empty"};
    View<Node> Mark_ClickTips{this, "Mark_ClickTips"};

private:
    void OnStart() override;
    void DrawSlot(int slot);
    void DrawHint();

    std::array<Handle<Node>, 4> mShown_{};
};
