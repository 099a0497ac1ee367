#pragma once

#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "services/sdk/KeloSdk.h"

class BaseItemData;
class ItemShow;

/// An offer of the video shop: what it gives, the videos watched of those it needs, and a watch by ticket or video.
class FreeRewards1SAComponent final : public Component {
public:
    /// (Re)binds the cell to the offer at a position of the shop's list of offers.
    void InitWith(int slot, int item, int watched);
    void Refresh();
    void OnAdEvent(KeloSdk::AdEventType type);
    int Slot() const { return mDataIndex_; }
    int Watched() const { return mCurWatchValue_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Node> FreeRewards_Content{this, "FreeRewards_Content"};
    View<Text> Text_TimesWatched{this, "Text_TimesWatched"};
    View<Node> Btn_Video_End{this, "Btn_Video_End"};
    View<Button> Btn_FreeRewardsVideoBuy{this, "Btn_FreeRewardsVideoBuy"};
    View<Node> Icon_VideoTicketNew{this, "Icon_VideoTicketNew"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Node> Icon_Video{this, "Icon_Video"};

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Watch();
    /// A watch that the server has booked for the offer in `slot`, counted also when the cell has gone meanwhile.
    static void Watched(const Handle<FreeRewards1SAComponent>& self, int slot, int row, bool byTicket);
    void RemoveAdListener();
    int TableRow() const;

    int mDataIndex_ = 0;
    int mItem_ = -1;
    std::shared_ptr<BaseItemData> mBaseItemData_;
    int mWatchCount_ = 0;
    int mCurWatchValue_ = 0;
    bool mUseADTicket_ = false;
    Handle<ItemShow> mIconObj_;
    std::string mVideoWatchInfoText_;
    ListenerId mAdListener_ = ListenerId::eNone;
    bool mListening_ = false;
};

/// The video shop page of the events hub: four offers paid for in watched videos, and a new set of four after a
/// cool-down, itself for a video or a ticket.
class FreeRewards_ExSAComponent final : public Component {
public:
    /// Takes the server's list when it has all four offers, and redraws the cells.
    void Refresh(const std::vector<int>* serverList = nullptr);
    void RefreshButtonShow();
    void OnAdEvent(KeloSdk::AdEventType type);
    const std::vector<Handle<FreeRewards1SAComponent>>& Cells() const { return mUI_ItemsList; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Node> FreeRewards1{this, "FreeRewards1"};
    View<Button> Btn_FreeRewards_Refresh{this, "Btn_FreeRewards_Refresh"};
    View<Node> Btn_FreeRewards_CD{this, "Btn_FreeRewards_CD"};
    View<Node> Icon_Refresh{this, "Icon_Refresh"};
    View<Node> Icon_Video_Refresh{this, "Icon_Video_Refresh"};
    View<Node> Icon_VideoTicketNew_Refresh{this, "Icon_VideoTicketNew_Refresh"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Node> Text_Refresh{this, "Text_Refresh"};
    View<Text> Text_Refresh_Time{this, "Text_Refresh_Time"};

private:
    void OnStart() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void RefreshByTicket();
    void RefreshByVideo();
    /// A new list that the server has drawn, kept also when the page has gone meanwhile.
    static void Refreshed(const Handle<FreeRewards_ExSAComponent>& self, const std::vector<int>& list);
    /// Takes the server's list, of an item and its count for each slot, when it has all four offers.
    static void KeepServerList(const std::vector<int>& list);
    void RemoveAdListener();

    std::vector<Handle<FreeRewards1SAComponent>> mUI_ItemsList;
    bool mInitted_ = false;
    bool isDoDot = false;
    ListenerId mAdListener_ = ListenerId::eNone;
};

/// The video shop's tab in the events hub, with its red dot.
class FreeRewards_ItemSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;

    View<Node> Bg_Unlocked_re_7{this, "Bg_Unlocked_re_7"};
    View<Node> Bg_Locked_re_7{this, "Bg_Locked_re_7"};
    View<Node> Icon_re_7{this, "Icon_re_7"};
    View<Node> Red_Dot_re_7{this, "Red_Dot_re_7"};
    View<Text> Text_FreeRewards_Pack{this, "Text_FreeRewards_Pack"};

private:
    void OnStart() override;
};
