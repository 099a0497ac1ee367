#pragma once

#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "services/sdk/KeloSdk.h"

class BaseItemData;
class ItemData;
class ItemNormal;

/// The daily gift page of the events hub: the day's paid packs that are left, and below them the free supply of 30
/// gems and one more item, once a cool-down, for a video ticket or a rewarded video. A held ticket goes first.
class DailyGift_ExSAComponent final : public Component {
public:
    static constexpr int kSupplyGems = 30;

    /// Grants the supply (the server's goods, or the page's own) and starts its cool-down.
    void GetVideoRewards(const SharedList<BaseItemData>* items, int64_t nextTime);
    /// What a claimed supply gives and marks, also when its page has gone before the server answered.
    static void KeepVideoRewards(const SharedList<BaseItemData>& rewards, int64_t nextTime);
    void OnAdEvent(KeloSdk::AdEventType type);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Node> DailyGift_Video{this, "DailyGift_Video"};
    View<Node> Gift_Content_Video{this, "Gift_Content_Video"};
    View<Button> Btn_VideoBuy{this, "Btn_VideoBuy"};
    View<Node> Icon_VideoTicketNew{this, "Icon_VideoTicketNew"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Node> Icon_Video{this, "Icon_Video"};
    View<Node> Bg_BoughtMask_Video{this, "Bg_BoughtMask_Video"};
    View<Text> Text_Claimed_re_1{this, "Text_Claimed_re_1"};
    View<Node> Mark_Hint_Daily{this, "Mark_Hint_Daily"};
    View<Node> DailyGift1{this, "DailyGift1"};

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    void ShowPacks();
    void ShowSupply();
    void RefreshSupplyState();
    void RefreshBadge();
    void Claim();
    void UseTicket();
    void WatchVideo();
    void RemoveAdListener();

    std::vector<Handle<ItemNormal>> mItemList_;
    std::shared_ptr<ItemData> mVariableDailySupplyData;
    std::string mDailyRewardCountDownFormatStr;
    float mIntervalTime_ = 1.f;
    ListenerId mAdListener_ = ListenerId::eNone;
};

/// The daily gift's tab in the events hub: shown while a pack or the free supply is there, with a red dot for the
/// supply.
class DailyGift_ItemSAComponent final : public Component {
public:
    void Refresh();
    void ShowLog(std::string_view text) const;

    View<Node> SrcType{this, "CheckBox"};
    View<Node> Bg_Unlocked_re_1{this, "Bg_Unlocked_re_1"};
    View<Node> Bg_Locked_re_1{this, "Bg_Locked_re_1"};
    View<Node> Icon_re_1{this, "Icon_re_1"};
    View<Node> Red_Dot_re_1{this, "Red_Dot_re_1"};
    View<Text> Text_DailyGift{this, "Text_DailyGift"};

private:
    void OnStart() override;
};
