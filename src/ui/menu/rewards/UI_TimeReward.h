#pragma once

#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// One of the idle reward's goods: its icon and count.
class TimeRewardItemSAComponent final : public Component {
public:
    /// Shows the record; a missing one leaves the cell as it was.
    void SetData(const std::shared_ptr<BaseItemData>& data);
    void ShowLog(const std::string& content) const;
    void ClearUIComponents();

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Node> SrcType{this, "."};
};

/// What the time away has brought since the last claim: gold by the minute at the player's rate and a material for
/// each whole hour, up to the cap of hours, claimed as it is or doubled by a video ticket or a rewarded video. The
/// server books the claim; the goods fly into the purse and the storage here.
class UI_TimeReward final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_TimeReward";
    /// The goods' keys, rows of the item table, in the order in which they are shown, stored and claimed.
    static constexpr int kKeys[] = {4, 0, 1, 2, 3, 19};
    static constexpr int kGoldKey = 4;

    void Init() override;
    void Update() override;
    void ClearUIComponents() override;

    /// Works out the goods of the time away, `elapsed` seconds or, below 1, the window's own count; true when the
    /// cap is reached.
    bool CheckTimeCollectData(int32_t elapsed);
    /// The goods as they stand, doubled or not, claimed from the server (or at once without it).
    void ReceiveOfflineRewards716(bool isDouble, int mode);
    /// Grants a claimed list and starts counting from `ts`, in seconds.
    void GetRewards(const SharedList<BaseItemData>& items, int64_t ts, bool isDouble, int mode);
    /// Shows the goods without the server and keeps nothing of them; false when there is nothing.
    bool GetRewards();
    /// Takes the shown goods back out of the storage.
    void RemoveRewards();
    void LoadTimeCollectData();
    void SaveTimeCollectData();
    std::string GenerateTimeCollectJsonStr() const;
    void RefreshItemView();
    void RefreshVideoAdShow();
    void OnAdEventCallBack(KeloSdk::AdEventType type, int rewardId, const std::string& tag, int adType);
    void ShowLog(const std::string& content) const;

    /// The count of one key; 0 for a key that the window does not hold.
    int CountOf(int key) const;

    std::vector<std::pair<int, int>> mGettedItemDic_;
    std::vector<Handle<TimeRewardItemSAComponent>> mGettedItemList_;
    bool mUpdateTag = false;
    float mGoldPerSecond = 0.f;
    std::string mTimeStr;
    float mTimeInterval = 1.f;

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Text> Text_TMP_RewardNum{this, "Text_TMP_RewardNum"};
    View<Text> Text_TMP_Playtime{this, "Text_TMP_Playtime"};
    View<Node> TimeReward_List{this, "TimeReward_List"};
    View<TimeRewardItemSAComponent> TimeRewardItem{this, "TimeRewardItem"};
    View<Node> Text_NotYet{this, "Text_NotYet"};
    View<Node> Icon_Card_TimeBonus{this, "Icon_Card_TimeBonus"};
    View<Node> Plane_List{this, "Plane_List"};
    View<Node> Plane_TimeBonus_Item_Stage{this, "Plane_TimeBonus_Item_Stage"};
    View<Node> Plane_TimeBonus_Item_Plane{this, "Plane_TimeBonus_Item_Plane"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_Video{this, "Btn_Video"};
    View<Node> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Node> Icon_Video{this, "Icon_Video"};
    View<Node> Chest{this, "Chest"};

private:
    void OnDisposed() override;
    int& Count(int key);
    int MaterialSum() const;
    int GoldFor(int32_t elapsed) const;
    int MaterialsFor(int32_t elapsed) const;
    void DrawMaterials(int units);
    int32_t Elapsed() const;
    void PlainClaim();
    void VideoClick();
    // The doubled claims; they may run on a window that has gone meanwhile, whose counts a pin keeps.
    void TicketClaim();
    void VideoClaim();
    void DailyTaskStep();
    void RemoveAdListener();
    void CloseNow();

    ListenerId mAdListener_ = ListenerId::eNone;
};

/// A confirmation beside the idle reward; it has no behaviour of its own.
class UI_Tips_TimeReward final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_TimeReward";

    void Init() override {}
    void ShowLog(const std::string& content) const;
    void ClearUIComponents() override;

    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};
