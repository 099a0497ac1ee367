/*
 * Declares the window of the season pass and the component that stands for one of its rows. The
 * window holds the level records, the handles of the rows and the state of the scrolling list and
 * its tip, while a row holds one level's record with its two items and has a tap handler for each
 * side. Both classes reach their widgets through View members, each bound to a node path below the
 * owner, so a change to the layout's tree has to be repeated here.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

// Forward declarations are enough because the header holds these types only through
// std::shared_ptr. Code that reaches into one of them must include its full definition.
class BaseItemData;
class BattlePassConfig;
class ChargePointInfo;
class PassAward;

/// One level of the season pass: its number, the free reward and the paid one, each claimable once it is reached.
class Bg_Reward_ItemSAComponent final : public Component {
public:
    /// Right after the row is made; the window passes the level, its index from 0 and whether it is reached.
    void InitWithData(std::shared_ptr<PassAward> data, int index, bool active);
    /// Recomputes whether the level is reached and redraws the marks.
    void RefreshState();
    int Index() const { return mIndex; }
    bool Active() const { return mActive; }

    // Reward_Free is the parent of the five free-side nodes below, so renaming or moving it in the
    // layout breaks six paths at once. The strings keep the spelling of the members, odd as it is.
    View<Button> Reward_Free{this, "Reward_Free"};
    View<Image> Icon_Item_Free{this, "Reward_Free/Icon_Item_Free"};
    View<Text> Text_TMP_ItemNum_Free{this, "Reward_Free/Text_TMP_ItemNum_Free"};
    View<Node> Img_Canlaim_Free{this, "Reward_Free/Img_Canlaim_Free"};
    View<Node> Img_GotRewoard_Free{this, "Reward_Free/Img_GotRewoard_Free"};
    View<Node> LockMask_Free{this, "Reward_Free/LockMask_Free"};
    View<Text> Text_TMP_Token_Level_Pre{this, "Text_TMP_Token_Level_Pre"};
    View<Button> Reward_Token{this, "Reward_Token"};
    // The skill background and Icon_Item_Token are siblings, so either can be shown without the
    // other, while SkillIcon is a child of the background and disappears with it.
    View<Node> SkillBg{this, "Reward_Token/SkillBg"};
    View<Image> SkillIcon{this, "Reward_Token/SkillBg/SkillIcon"};
    View<Image> Icon_Item_Token{this, "Reward_Token/Icon_Item_Token"};
    View<Text> Text_TMP_ItemNum_Token{this, "Reward_Token/Text_TMP_ItemNum_Token"};
    View<Node> CanClaim_Token{this, "Reward_Token/CanClaim_Token"};
    View<Node> GotRewoard_Token{this, "Reward_Token/GotRewoard_Token"};
    View<Node> LockMask_Token{this, "Reward_Token/LockMask_Token"};

private:
    void OnStart() override;
    void OnDestroy() override;
    // Takes the widgets as arguments so that one routine can draw either side of the row. The
    // button is a reference and must exist before the call; the count and the icon are handles,
    // which may be empty.
    void FillCell(const std::shared_ptr<BaseItemData>& item, Button& cell, const Handle<Text>& count,
                  const Handle<Image>& icon, bool paid);
    void TapFree();
    void TapToken();
    void Preview(const std::shared_ptr<BaseItemData>& item) const;
    void OpenTokenBuy() const;
    // The items come by pointer, so a claim that brings no list can be told from one that brings
    // an empty list.
    void OnClaimed(bool paid, const std::vector<std::shared_ptr<BaseItemData>>* items, int bits);

    std::shared_ptr<PassAward> mData;
    std::shared_ptr<BaseItemData> mNormalItemData;
    std::shared_ptr<BaseItemData> mTokenItemData;
    int mIndex = 0;
    bool mActive = false;
    Handle<Node> mTokenParticle;
};

/// The season pass: 32 levels climbed by kills, each with a free reward and one for holders of the pass, which one
/// store purchase unlocks for the season; the header tells the level and the kills to the next, and a floating tip
/// points at the next highlighted paid reward further down.
class UI_Token final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Token";
    static constexpr float kRowHeight = 195.f;
    // 5438 is about 27.9 row heights of 195, while 32 rows add up to 6240. A change to the row
    // height or to the number of levels calls for a new look at this value.
    static constexpr float kLastScroll = 5438.f;

    void Init() override;
    void ClearUIComponents() override;

    void RefreshUI();
    void RefreshItemState();
    void CheckToDoDot();
    void RefreshShowData();

    // Returns a reference to the window's own list, so it is valid only while the window lives and
    // changes along with the list. An entry is a handle and should be tested before use.
    const std::vector<Handle<Bg_Reward_ItemSAComponent>>& Rows() const { return passItemList; }
    int AutoScrollIndex() const { return mAutoScrollIndex; }
    int LastShowIndex() const { return mLastShowIndex_; }
    const std::vector<int>& ShowList() const { return mShowList_; }

    View<Slider> Token_Level_FillArea{this, "Token_Level_FillArea"};
    View<Text> Text_TMP_Level{this, "Text_TMP_Level"};
    View<Text> Text_TMP_KillTips{this, "Text_TMP_KillTips"};
    View<Text> Text_Event_Name{this, "Text_Event_Name"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    // The tip's six other widgets are descendants of this node, so switching it off hides them
    // together.
    View<Node> Token_Tips{this, "Token_Tips"};
    View<Image> Reward_Token_Tips{this, "Token_Tips/Reward_Token_Tips"};
    View<Image> Icon_Item_Token_Tips{this, "Token_Tips/Reward_Token_Tips/Icon_Item_Token_Tips"};
    View<Node> SkillBg_Reward_Token{this, "Token_Tips/Reward_Token_Tips/SkillBg_Reward_Token"};
    View<Image> SkillIcon{this, "Token_Tips/Reward_Token_Tips/SkillBg_Reward_Token/SkillIcon"};
    View<Text> Text_TMP_ItemNum_Token_Tips{this, "Token_Tips/Reward_Token_Tips/Text_TMP_ItemNum_Token_Tips"};
    View<Text> Text_TMP_Token_Lv{this, "Token_Tips/Text_TMP_Token_Lv"};
    View<Button> Btn_Back{this, "Btn_Back"};
    // The claim button, its Dis counterpart, the buy button and the holder text are siblings in
    // this group and can be switched one by one. The price is a child of Btn_BuyToken and goes
    // with it.
    View<Node> BtnGroup{this, "BtnGroup"};
    View<Button> Btn_ClaimAll{this, "BtnGroup/Btn_ClaimAll"};
    View<Node> Btn_ClaimAll_Dis{this, "BtnGroup/Btn_ClaimAll_Dis"};
    View<Button> Btn_BuyToken{this, "BtnGroup/Btn_BuyToken"};
    View<Text> Text_TMP_MedalPrice{this, "BtnGroup/Btn_BuyToken/Text_TMP_MedalPrice"};
    View<Node> Text_TMP_Holder{this, "BtnGroup/Text_TMP_Holder"};
    View<ScrollView> Reward_ItemList{this, "Reward_ItemList"};
    View<Node> Bg_Reward_Item{this, "Reward_ItemList/Content/Bg_Reward_Item"};

private:
    void Update() override;
    void OnDisposed() override;
    void ShowHeader();
    void CreateRows();
    void SetUpTips();
    void UpdateTips();
    void DrawTipReward(const std::shared_ptr<BaseItemData>& item);
    void SetContentY(float y);
    void Back();
    void ClaimAll();
    void ClaimAllLocally();
    void ShowClaimed(const std::vector<std::shared_ptr<BaseItemData>>& items, bool booked);
    void Buy();
    void OnPaymentResult(const std::string& payId);

    std::shared_ptr<BattlePassConfig> mBattlePassConfig_;
    std::vector<std::shared_ptr<PassAward>> passDataList;
    // Handles do not own the rows: a row that is destroyed leaves an empty handle here, whereas
    // the records in passDataList stay alive as long as the list shares them.
    std::vector<Handle<Bg_Reward_ItemSAComponent>> passItemList;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    // Starts at -1, which is no valid row, because 0 is the index of the first level.
    int mAutoScrollIndex = -1;
    std::vector<int> mShowList_;
    std::vector<std::shared_ptr<BaseItemData>> mShowDataList_;
    Handle<Node> mScrollRect_;
    std::string mStr_;
    int mLastShowIndex_ = 0;
    float mOffset = 0.15f;
    float mLastPosY_ = 0.f;
    bool mIsFirst_ = true;
    int mScreenOffset_ = 0;
    bool mIsLongScreen_ = false;
    bool mIsShowLessFiveItem_ = false;
    std::shared_ptr<Sprite> mOriginSp_;
    std::string mRemainingText;
    std::string mEventNameText;
    bool mIsExpired = false;
    float mTimeInterval = 1.f;
};
