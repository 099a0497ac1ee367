#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/state/rewards/LuckyWheel.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/wheel/WheelSpin.h"

class BaseItemData;

/// One slot of the wheel: the reward's icon, and its count for an item.
class Wheel_ItemSAComponent final : public Component {
public:
    void initWithData(const std::shared_ptr<BaseItemData>& data);

    View<Image> mImage{this, "."};
    View<Text> Text_TMP{this, "Text_TMP"};
    View<Text> Text_Name{this, "Text_Name"};
};

/// A reward that a wheel has given, popping in. It draws itself when it starts.
class WheelRewardSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> data) { mData = std::move(data); }

    View<Image> mBack{this, "."};
    View<Image> imgIcon{this, "imgIcon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;

    std::shared_ptr<BaseItemData> mData;
};

/// The wheel between waves: six rewards, one drawn before the spin, which the spin only shows. A free wheel spins
/// at a tap; a paid one for a ticket or a video, a few times a day.
class UI_LuckyWheel final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_LuckyWheel";
    static constexpr int kSlots = 6;

    /// The opener's call, before the window starts: lays the wheel out and draws the result.
    void setTableType(LuckyWheelType type);
    void Init() override;
    void Update() override;

    int GetRandResult() const { return mSpin_.randResult; }
    bool IsSpinning() const { return isUpdate; }
    bool HasSpun() const { return mSpun_; }
    LuckyWheelType Type() const { return mWheelType; }
    float Speed() const { return mSpin_.updateSpeed; }
    const std::vector<std::shared_ptr<BaseItemData>>& TableItems() const { return tableItems; }
    Handle<Wheel_ItemSAComponent> Slot(int index) const;
    /// A free spin, as its button gives.
    void StartFreeSpin();
    /// As the back button: no spin, no reward.
    void Leave();

private:
    void OnDisposed() override;
    void initTurnTable();
    void UpdateUI();
    void RefreshVideoAdShow();
    void StartSpin();
    void StartVideoWheel();
    void StartPaidSpin();
    void OnAdEventCallBack(KeloSdk::AdEventType event);
    void turnEnd();
    Routine DelayToExit(float seconds);
    /// A paid spin of the day is used up.
    static void CountPaidSpin();
    /// What the server's word on a spin books, which the game keeps also when the wheel has gone meanwhile: the slot
    /// that the server drew among `prizes`, which the wheel then stops on.
    static void Booked(const Handle<UI_LuckyWheel>& self, const std::vector<std::shared_ptr<BaseItemData>>& prizes,
                       int slot, bool paid);
    /// Hands out a prize of goods or currency, as the wheel's stop does.
    static void GrantPrize(const std::shared_ptr<BaseItemData>& prize);

    LuckyWheelType mWheelType = LuckyWheelType::TTT_passLevel;
    std::vector<std::shared_ptr<BaseItemData>> tableItems;
    std::vector<Handle<Wheel_ItemSAComponent>> itemList;
    WheelSpin mSpin_;
    bool isUpdate = false;
    /// A wheel turns once.
    bool mSpun_ = false;
    /// A free spin waits for the server's word.
    bool mAsking_ = false;
    /// The server has booked the prize, which the wheel has not handed out yet.
    bool mPrizeOwed_ = false;
    bool mLeaving_ = false;
    bool mLaidOut_ = false;
    int mStageIndex_ = 0;
    int mWaveIndex_ = 0;

    View<CanvasGroup> Panel{this, "Panel"};
    View<Node> Img_Wheel{this, "Img_Wheel"};
    View<Wheel_ItemSAComponent> Wheel_Item{this, "Wheel_Item"};
    View<Node> Img_Hand{this, "Img_Hand"};
    View<Button> Btn_Start{this, "Btn_Start"};
    View<Button> Btn_VideoStart{this, "Btn_VideoStart"};
    View<Image> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Text> Text_TMP_Time{this, "Text_TMP_Time"};
    View<Button> Btn_Back{this, "Btn_Back"};
};
