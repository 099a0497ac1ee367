#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

class BaseItemData;
class RewardItems;

/// The pop-up of one endless chest: what it may hold, its count-down, and the ways to open it: free once the count-down
/// has run, for gems before, or an hour sooner for a movie ticket or a video. Opening plays the chest and shows what
/// came out of it.
class UI_Endless_OpenChest final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Endless_OpenChest";

    /// 0 the bronze chest, 1 the gold one.
    void InitWith(int chestType);
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The gems that open the chest now, red while the player holds fewer.
    void ShowGemPrice();
    /// Gems for each started minute left; 0 for a chest that is ready or whose count-down has not started.
    int GetGemCount();
    void RefreshUI();
    void OpenChestByDiamond();
    void OpenChest(bool useGems);

    /// The area around the panel: a tap on it closes the window.
    View<Button> Panel{this, "Backdrop"};
    View<Node> Chest_Open{this, "Chest_Open"};
    View<Node> Chest_Opened{this, "Chest_Opened"};
    View<SkeletonGraphic> OpenedChest{this, "OpenedChest"};
    View<SkeletonGraphic> ClosedChest{this, "ClosedChest"};
    View<Text> Text_ChestName_Golden{this, "Text_ChestName_Golden"};
    View<Text> Text_ChestName_Bronze{this, "Text_ChestName_Bronze"};
    View<Text> Text_Reward_CoinNum{this, "Text_Reward_CoinNum"};
    View<Text> Text_Reward_MaterialNum{this, "Text_Reward_MaterialNum"};
    View<Text> Text_Reward_CrystalNum{this, "Text_Reward_CrystalNum"};
    View<Button> Btn_UnlockVideo{this, "Btn_UnlockVideo"};
    View<Image> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Text> Text_VideoTime{this, "Text_VideoTime"};
    View<Text> Text_Remaining{this, "Text_Remaining"};
    View<Button> Btn_UnlockCoin{this, "Btn_UnlockCoin"};
    View<Button> Btn_UnlockGem{this, "Btn_UnlockGem"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
    View<Button> Btn_Open{this, "Btn_Open"};
    View<Text> Text_Tips_NoChest{this, "Text_Tips_NoChest"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> mTimeText{this, "Text_Time"};

private:
    void Update() override;
    void OnDisposed() override;
    void CloseByPlayer();
    void RefreshTicket();
    void OnVideoClick();
    void OnAdEvent(KeloSdk::AdEventType type);
    /// The hour that the server has taken off a chest of `chestType`, kept also when the window has closed meanwhile.
    static void GrantSpeedUp(const Handle<UI_Endless_OpenChest>& self, int chestType, int remainingTimes,
                             bool byTicket);
    /// What the server's opening of a chest of `chestType` brings; the window, while there, plays the opening first.
    static void Opened(const Handle<UI_Endless_OpenChest>& self, int chestType, const RewardItems* rewards);
    static void GrantOpened(bool gold, const SharedList<BaseItemData>& awards);
    void ShowOpening(bool gold);

    int mChestType = 0;
    float interval = 1.f;
    std::string mVideoRemaingFormatStr;
    std::string mVideoTimeFormatStr;
    bool mOpening = false;
    /// The opened chest's goods, granted once its opening has played or the window goes.
    std::function<void()> mPendingGrant_;
};
