#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/rewards/TimedChestSlots.h"

class TimeLimitBox;

/// The window of a box in a slot: one of four panels, by the box's state and the pass. A tap beside the panel closes
/// it, as does "UI_UnlockChest_Exit", which each panel fires once it is done.
class UI_UnlockChest final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_UnlockChest";
    static constexpr std::string_view kExitEvent = "UI_UnlockChest_Exit";

    /// Opens the window for the box in that slot.
    static Handle<UI_UnlockChest> Open(std::shared_ptr<TimeLimitBox> box, int slot);
    /// Whether a slot holds a box that is unlocking.
    static bool CheckHasUnlockingBox();

    void InitWithData(std::shared_ptr<TimeLimitBox> box, int slot);
    void Init() override;

    View<Button> Panel{this, "Panel"};
    View<Node> Chest_UnlockNow{this, "Chest_UnlockNow"};
    View<Node> Chest_Queue{this, "Chest_Queue"};
    View<Node> Chest_UnlockToken{this, "Chest_UnlockToken"};
    View<Node> Chest_Unlock{this, "Chest_Unlock"};

private:
    void Exit();

    std::shared_ptr<TimeLimitBox> mBoxData;
    int mPosIndex = -1;
    bool mLeaving_ = false;
};

/// Gems too few: the gem tip, with the gem shop. Otherwise pays the box in the slot off at that price, takes what the
/// step cost, and then runs `paid`.
void PayOffChest(int slot, int price, std::function<void()> paid);
/// Starts the box's wait; the first unlock ever ends the hint on the slots for good. Then runs `started`.
void UnlockChest(int slot, std::function<void()> started);
/// The first unlock ever: the hint on the slots goes for good.
void NoteFirstUnlock();

/// An unlocking box: its count-down, and the gems that open it now.
class Chest_UnlockNowSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Reward{this, "Text_TMP_Reward"};
    View<Text> Text_CountTime{this, "Text_CountTime"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Button> Btn_UnlockNow{this, "Btn_UnlockNow"};

    int mOpenCost = 0;

private:
    void OnStart() override;
    void Update() override;
    void Tick();

    float mInterval_ = 1.f;
    bool mCounting_ = false;
};

/// A locked box while another unlocks: open it now for its whole wait's gems, or, with the pass, queue it to start
/// next.
class Chest_QueueSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Reward{this, "Text_TMP_Reward"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Node> NoToken{this, "NoToken"};
    View<Node> TokenHolder{this, "TokenHolder"};
    View<Node> TokenHolder_Queued{this, "TokenHolder_Queued"};
    View<Button> Btn_UnlockNow{this, "Btn_UnlockNow"};
    View<Button> Btn_Queue{this, "Btn_Queue"};
    View<Button> Btn_BuyToken{this, "Btn_BuyToken"};

    int mOpenCost = 0;

private:
    void OnStart() override;
    void DrawHolders();
};

/// A locked box, nothing unlocking, no pass: start its wait, or buy the pass.
class Chest_UnlockSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Reward{this, "Text_TMP_Reward"};
    View<Text> Text_TMP_UnlcokTime_H{this, "Text_TMP_UnlcokTime_H"};
    View<Text> Text_TMP_UnlcokTime_M{this, "Text_TMP_UnlcokTime_M"};
    View<Text> Text_TMP_UnlcokTime_S{this, "Text_TMP_UnlcokTime_S"};
    View<Button> Btn_Unlock{this, "Btn_Unlock"};
    View<Button> Btn_BuyToken{this, "Btn_BuyToken"};

private:
    void OnStart() override;
};

/// A locked box, nothing unlocking, with the pass: start its wait.
class Chest_UnlockTokenSAComponent final : public ChestLookSAComponent {
public:
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Reward{this, "Text_TMP_Reward"};
    View<Text> Text_TMP_UnlcokTime_H{this, "Text_TMP_UnlcokTime_H"};
    View<Text> Text_TMP_UnlcokTime_M{this, "Text_TMP_UnlcokTime_M"};
    View<Text> Text_TMP_UnlcokTime_S{this, "Text_TMP_UnlcokTime_S"};
    View<Button> Btn_Unlock{this, "Btn_Unlock"};

private:
    void OnStart() override;
};

/// Told before a battle when every slot holds a box: a box won now goes to the mail. OK goes on to the battle.
class UI_Tips_ChestSlotFilled final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_ChestSlotFilled";

    /// Opens it when every slot is taken and it has not been told in this run of the game; true when it opened.
    static bool ShowIfDue();

    void Init() override;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Ok{this, "Btn_Ok"};

private:
    void Leave();
    /// Runs the out action once; false when it already runs, as for a second tap while the notice goes.
    bool GoOut();
    void OnDisposed() override;

    bool mLeaving_ = false;
};
