/*
 * Draws one gift of the first week and sells it for gems when it is of the half-price type. InitUI
 * sorts the rewards into goods cells and a large plane picture, then picks the button that fits
 * the gift's type and claimed state. The gem button leads to BuyWithGems, which checks the balance
 * and opens a question; only a confirmed answer reaches the Claim inherited from NoviceTaskCell.
 */
#include "ui/menu/tasks/WelfarePack_NoviceSAComponent.h"

#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kGemsShortTip = 7;

}  // namespace

void WelfarePack_NoviceSAComponent::InitUI() {
    // The plane box and all goods cells are hidden first, so that nothing from a task shown
    // earlier in this cell remains.
    RewardPos.SetActive(false);
    HideGoodsFrom(0);
    if (!mSingleTaskData_) return;
    size_t used = 0;
    for (const Reward& reward : mSingleTaskData_->mRewardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        // A plane goes to its own box and takes no goods cell: for goods, plane, goods, the two
        // goods still fill neighbouring cells.
        if (record->mBaseItemType_ == BaseItemType::ePlaneItem) {
            ShowPlane(record);
            continue;
        }
        ShowGoods(used, record);
    }

    Text_Title->SetText(Localizer::Get(mSingleTaskData_->mName_));
    Text_WP_ActivityNum->Format(mSingleTaskData_->mGetScoreCount_);
    // A claimed gift shows its mark and neither button, whatever its type.
    if (IsClaimed()) {
        Text_Task_Claimed.SetActive(true);
        Btn_Gem.SetActive(false);
        Btn_Claim.SetActive(false);
        return;
    }
    Text_Task_Claimed.SetActive(false);
    // For this type mCompleteCount_ is the price in gems, the same value that BuyWithGems charges.
    if (mSingleTaskData_->mTaskType_ == NoviceSevenDayTaskType::NST_eHalfPriceGift) {
        Btn_Gem.SetActive(true);
        Text_Gem->Format(mSingleTaskData_->mCompleteCount_);
        Btn_Claim.SetActive(false);
    } else if (mSingleTaskData_->mTaskType_ == NoviceSevenDayTaskType::NST_eFreeGift) {
        Btn_Claim.SetActive(true);
        Btn_Gem.SetActive(false);
    }
}

void WelfarePack_NoviceSAComponent::ShowPlane(const std::shared_ptr<BaseItemData>& record) {
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const auto found = planes.find(record->mDataIndex_);
    // A plane the roster does not know is skipped, and the box stays hidden as InitUI left it.
    if (found == planes.end() || !found->second) return;
    const PlayerPlaneData& plane = *found->second;
    // A plane already owned keeps the box hidden, though its pictures are still filled in below.
    RewardPos.SetActive(!plane.mGotTag_);
    // Kept in its box: a plane picture is drawn far larger than a goods cell.
    plane.GetUnLockedIcon(ItemLook::Into(PlaneIcon));
    plane.GetQualityBgImg(ItemLook::Into(Bg_PlaneType));
    plane.GetQualityIcon(ItemLook::Into(Icon_PlaneType));
}

void WelfarePack_NoviceSAComponent::RefreshUIAndCheckRedPoint() {
    // Btn_Gem is declared in this class, so the base refresh cannot name it and it is hidden here.
    Btn_Gem.SetActive(false);
    NoviceTaskCell::RefreshUIAndCheckRedPoint();
}

void WelfarePack_NoviceSAComponent::ShowClaimed() {
    Text_Task_Claimed.SetActive(true);
}

void WelfarePack_NoviceSAComponent::WireButtons() {
    Btn_Gem->OnClick.Add(this, [this] {
        // BuyWithGems reads the task without a check of its own, so this test must come first.
        if (mSingleTaskData_) BuyWithGems();
    });
}

std::string WelfarePack_NoviceSAComponent::MoreLifeAction() const {
    // Only two tasks of day index 5 have an action name here; any other gets an empty string.
    if (mChooseDayIndex_ != 5) return {};
    if (mTaskIndex_ == 13) return "getmorelife_Novice5Day_welfare_2";
    if (mTaskIndex_ == 14) return "getmorelife_Novice5Day_welfare_3";
    return {};
}

void WelfarePack_NoviceSAComponent::BuyWithGems() {
    const int price = mSingleTaskData_->mCompleteCount_;
    // An exact balance is enough: at a price of 60, 60 gems go on to the question and 59 bring the
    // tip.
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(kGemsShortTip, true);
        return;
    }
    const auto ask = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_SpendGem>(UI_Tips_SpendGem::NAME);
    if (!ask) return;
    ask->mSpendGem_ = price;
    // The cell may be gone or show another task by the time the player confirms. The handle and
    // the captured task catch both cases, and the captured price is the one the question showed.
    ask->mConfirmCallBack_ = [self = Handle<WelfarePack_NoviceSAComponent>(this), task = mSingleTaskData_, price] {
        if (self && self->mSingleTaskData_ == task) self->Claim(price);
    };
}

void WelfarePack_NoviceSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ WelfarePack_NoviceSAComponent:]{}", text);
}

void WelfarePack_NoviceSAComponent::ClearUIComponents() {
    // Empties the references only, among them some that the base class declares.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Text_Title);
    release(Gift_Content);
    release(RewardPos);
    release(PlaneIcon);
    release(Bg_PlaneType);
    release(Icon_PlaneType);
    release(Btn_Claim);
    release(Btn_Gem);
    release(Text_Gem);
    release(Text_Task_Claimed);
    release(Text_WP_ActivityNum);
}

REGISTER_CLASS(WelfarePack_NoviceSAComponent, NoviceTaskCell);
