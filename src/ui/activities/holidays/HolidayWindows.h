#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemType.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/offers/HolidayExchanges.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ops/OperationTypes.h"

class BaseItemData;
class ItemEquip;
class ItemNormal;

/// All that one holiday exchange differs in from the others: its token, its rows, its packs, its events, its names.
struct HolidayLook {
    enum class Holiday { eSpringFestival, eChristmas, eAnniversary };
    Holiday holiday;
    ItemType token;
    /// Its row of the exchange table.
    int tableRow;
    /// The first of its five token packs' charge types.
    int firstChargeType;
    const char* redeemMoreEvent;
    const char* refreshStateEvent;
    const char* reason;
    ArchiveSection section;
    /// The tokens are taken on the device after a server exchange (else the reply's reduce set takes them).
    bool spendsAfterServer;
    /// The counts are reset to the table's length even while the server is asked.
    bool resetsWithServer;
    /// The last day shows a count-down in place of the period.
    bool countsDown;
    // The names of the window's own nodes.
    const char* panel;
    const char* closeButton;
    const char* balanceLabel;
    const char* packList;
    const char* packTemplate;
    const char* cellTemplate;
    const char* morePanel;
    const char* ownLabel;
    const char* rulePanel;
    const char* cellCountLabel;
};

/// A holiday's exchange window: the period, the token balance, a row for each exchange, the five token packs, the
/// rules and the quantity pop-up, which asks the server for the exchange while the link is up.
class HolidayWindow : public UI_WindowBase {
public:
    enum class State { Running = 0, WaitEnd = 1, Ended = 2 };
    enum class PopType { eRule = 0, eExchange = 1, eNone = 2 };

    explicit HolidayWindow(const HolidayLook& look);

    void Init() override;
    void InitExchangeData();
    void InitUI();
    void RefreshTimeShowInfo();
    void RefreshExchangeMoreUI(int index);
    void OprateRuleDes();
    void OprateRedeemMore();

    const HolidayLook& Look() const { return mLook_; }
    const std::vector<HolidayExchangeRow>& ExchangeRows() const { return mExchangeDataList; }
    int MoreCount() const { return mMoreCount; }
    int MaxCount() const { return mMaxCount; }
    PopType ActType() const { return mActType_; }
    State CurrentState() const { return mState; }

    /// The holiday's start and end, Unix ms; zero without a record.
    uint64_t StartTime() const;
    uint64_t EndTime() const;
    /// The player's exchange counts of this holiday, one per row.
    std::vector<int>& Counts() const;
    int Owned() const;
    /// The most of the chosen row that the counts and tokens allow now.
    int LeftToExchange() const;

    /// The quantity pop-up's controls, as their buttons call them.
    void Minus();
    void Plus();
    void Maximum();
    void EndEdit(std::string_view text);
    void Redeem();

private:
    void Update() override;
    void OnDisposed() override;
    void Toggle(Handle<Node> panel, Handle<Node> body, Handle<Button> close);
    void CloseWindow();
    void BackKey();
    void ShowCount();
    /// An exchange asked of the server, as its answer needs it.
    struct AnsweredExchange {
        const HolidayLook* look;
        int index;
        int count;
        int cost;
        size_t rows;
    };
    /// Grants what the server's answer gives; false when it gives nothing.
    static bool BookExchange(const AnsweredExchange& exchange, const PlaneTcp::MaybeItems& items);
    void OnExchanged(bool booked);
    void RedeemLocally();
    void AfterExchange();
    void SaveCounts();
    Routine WaitToModifyScrollPos();

    const HolidayLook& mLook_;
    std::vector<HolidayExchangeRow> mExchangeDataList;
    std::string mTimeStr_;
    std::string mTimeOverStr_;
    float mTimeInterval = 1.f;
    int64_t mEndTime_ = 0;
    State mState = State::Running;
    bool mIsChangeTimeInfo_ = false;
    int mMoreCount = 1;
    int mMaxCount = 0;
    int mExchangeIndex = 0;
    Handle<ItemNormal> mItemObj;
    Handle<ItemEquip> mEquipObj;
    std::shared_ptr<BaseItemData> mReward;
    PopType mActType_ = PopType::eNone;
    bool mRedeeming_ = false;
    /// The count-down label, which the winter festival's window does not have.
    Handle<Text> Text_TimeOver;

public:
    View<Button> Panel_Holiday{this, mLook_.panel};
    View<Button> Btn_Close_Redeem{this, mLook_.closeButton};
    View<Text> Text_Time{this, "Text_Time"};
    View<Text> Text_Title_Count{this, mLook_.balanceLabel};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<ScrollView> ExchangeScrollView{this, "ExchangeScrollView"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Node> Bg_Shop_ItemList{this, mLook_.packList};
    View<Node> Btn_Buy_Item{this, mLook_.packTemplate};
    View<Node> Redeem_Item{this, mLook_.cellTemplate};
    View<Button> Panel_Redeem_More{this, mLook_.morePanel};
    View<Node> PopupRedeemMore{this, "PopupRedeemMore"};
    View<Button> Btn_Close_RedeemMore{this, "Btn_Close_RedeemMore"};
    View<Text> Text_Own{this, mLook_.ownLabel};
    View<Node> Reward_Item_Pos{this, "PopupRedeemMore/Reward_Item_Pos"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<InputField> Bg_Input_Num{this, "Bg_Input_Num"};
    View<Button> Btn_Plus{this, "Btn_Plus"};
    View<Button> Btn_Maximum{this, "Btn_Maximum"};
    View<Button> Btn_Redeem{this, "PopupRedeemMore/Btn_Redeem"};
    View<Button> Panel_Rule{this, mLook_.rulePanel};
    View<Node> PopupRule{this, "PopupRule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};

/// One exchange row of a holiday window: the goods, the tokens against the cost, the exchanges left, and the button
/// that opens the quantity pop-up, the not-enough button or the redeemed mark.
class HolidayRedeemCell : public Component {
public:
    explicit HolidayRedeemCell(const HolidayLook& look);

    void InitWithData(const HolidayExchangeRow& data, int index);
    void InitUI();
    void RefreshStates();

    int LeftExchangeTimes() const { return mLeftExchangeTimes; }

private:
    void OnStart() override;
    void OnDestroy() override;

    const HolidayLook& mLook_;
    std::optional<HolidayExchangeRow> mData;
    int mIndex = -1;
    int mLeftExchangeTimes = 0;
    Handle<ItemNormal> mItemObj;
    Handle<ItemEquip> mEquipObj;
    std::shared_ptr<BaseItemData> mReward;
    std::string mExchangeTimesStr;

public:
    View<Text> Text_Count{this, mLook_.cellCountLabel};
    View<Node> Reward_Item_Pos{this, "Reward_Item_Pos"};
    View<Text> Text_Redeemed{this, "Text_Redeemed"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Node> Btn_RedeemNot{this, "Btn_RedeemNot"};
    View<Node> Btn_Redeemed{this, "Btn_Redeemed"};
};

extern const HolidayLook kSpringFestivalLook;
extern const HolidayLook kChristmasLook;
extern const HolidayLook kAnniversaryLook;

class UI_Holiday_ChineseNewYear final : public HolidayWindow {
public:
    static constexpr std::string_view NAME = "UI_Holiday_ChineseNewYear";
    UI_Holiday_ChineseNewYear() : HolidayWindow(kSpringFestivalLook) {}
};
class UI_Holiday_Christmas final : public HolidayWindow {
public:
    static constexpr std::string_view NAME = "UI_Holiday_Christmas";
    UI_Holiday_Christmas() : HolidayWindow(kChristmasLook) {}
};
class UI_Holiday_FirstBirthday final : public HolidayWindow {
public:
    static constexpr std::string_view NAME = "UI_Holiday_FirstBirthday";
    UI_Holiday_FirstBirthday() : HolidayWindow(kAnniversaryLook) {}
};

class Holiday_ChineseNewYear_Redeem_ItemSAComponent final : public HolidayRedeemCell {
public:
    static constexpr std::string_view NAME = "Holiday_ChineseNewYear_Redeem_ItemSAComponent";
    Holiday_ChineseNewYear_Redeem_ItemSAComponent() : HolidayRedeemCell(kSpringFestivalLook) {}
};
class Holiday_Christmas_Redeem_ItemSAComponent final : public HolidayRedeemCell {
public:
    static constexpr std::string_view NAME = "Holiday_Christmas_Redeem_ItemSAComponent";
    Holiday_Christmas_Redeem_ItemSAComponent() : HolidayRedeemCell(kChristmasLook) {}
};
class Holiday_FirstBirthday_Redeem_ItemSAComponent final : public HolidayRedeemCell {
public:
    static constexpr std::string_view NAME = "Holiday_FirstBirthday_Redeem_ItemSAComponent";
    Holiday_FirstBirthday_Redeem_ItemSAComponent() : HolidayRedeemCell(kAnniversaryLook) {}
};
