#include "ui/widgets/cells/ExchangeCell.h"

#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Activities.pb.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemShow.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kCountDownFrames = 60;
// A 128 px item cell shown at 44 px, the icon of a price, with the amount beside it.
constexpr float kGoodsScale = 44.f / 128.f;
constexpr Vec3 kGoodsPlace{0.f, 0.f, 0.f};

int HeldCount(const BaseItemData& good) {
    if (good.mDataIndex_ == static_cast<int>(ItemType::eDiamond)) return Running<Wallet>().DiamondCount();
    if (good.mDataIndex_ == static_cast<int>(ItemType::eGold)) return Running<Wallet>().GoldCount();
    const auto stored = Running<Storage>().GetStorageItemByType(static_cast<ItemType>(good.mDataIndex_));
    return stored ? stored->mCount_ : 0;
}

/// The amount of a price, beside its icon in its place.
Handle<Text> PriceOf(const Node& place) {
    const Handle<Node> price = place.Find("Price");
    return price ? price->GetComponent<Text>() : Handle<Text>();
}

}  // namespace

void ExchangeCell::SetData(const std::shared_ptr<VantorExchange>& entry, int index) {
    mData = entry;
    mIndex = index;
    if (isStart) InitUI();
}

void ExchangeCell::OnStart() {
    isStart = true;
    mLeftTimeStr = ItemLook::FormatOf(Text_LeftTime);
    mRefreshTimeStr = ItemLook::FormatOf(Text_RefreshTime);
    mLimitTimesStr = ItemLook::FormatOf(Text_LimitTimes);
    InitUI();
    Btn_Exchange->OnClick.Add(this, [this] {
        if (!*SessionFlags::IsUseTcp || !mData) return;
        if (mData->type() == ePermanent || updateTag)
            UI_Manager::Refresh("VantorExchangeStore_Redeem", std::to_string(mIndex));
    });
    UI_Manager::Listen(this, "RefreshVantorExchangeItem", [this] { RefreshMarkAndTimes(); });
}

void ExchangeCell::InitUI() {
    if (!mData) return;
    PoolStoreItems();
    const auto rewards = RewardSets::ConvertFrom(mData->reward());
    mReward = rewards.empty() ? nullptr : rewards.front();
    if (mReward) {
        Text_Name->SetText(mReward->mName_());
        if (const Handle<ItemShow> view = ItemShow::CreateItemShow(mReward)) {
            view->GetNode().SetParent(Pos_Reward, Keep::eLocal);
            view->GetNode().SetLocalPosition(Vec3(0.f));
            mShowList.push_back(view);
        }
    }
    const auto goods = RewardSets::ConvertFrom(mData->goods());
    mNeedGoods.assign(goods.begin(), goods.end());
    int placed = 0;
    for (const auto& good : mNeedGoods) {
        if (placed >= kMaxGoods || placed >= static_cast<int>(ItemPosObjList.size())) break;
        const Handle<ItemShow> view = ItemShow::CreateItemShow(good);
        if (!view) continue;
        const Handle<Node>& place = ItemPosObjList[placed];
        place->SetActive(true);
        // The icon's own place within the price's, at its start: left of the amount, or right of it in a language
        // read from the right.
        const Handle<Node> icon = place->Find("Icon_Place");
        view->GetNode().SetParent(icon ? icon : place, Keep::eLocal);
        view->SetClickEnable(true);
        view->GetNode().SetLocalScale(Vec3(kGoodsScale));
        view->GetNode().SetLocalPosition(kGoodsPlace);
        // A price is its amount beside its icon, as every price of the game; the tile's own count is what a reward
        // gives.
        view->SetCountShow(false);
        mShowList.push_back(view);
        ++placed;
    }
    for (int k = 0; k < static_cast<int>(PlusObjList.size()); ++k)
        if (PlusObjList[k]) PlusObjList[k]->SetActive(k + 1 < placed);
    for (int k = 0; k < static_cast<int>(ItemPosObjList.size()); ++k)
        if (ItemPosObjList[k]) ItemPosObjList[k]->SetActive(k < placed);

    const int kind = static_cast<int>(mData->type());
    updateTag = kind != ePermanent;
    TimeObj.SetActive(updateTag);
    if (updateTag) {
        // Empty until the first count, so that the template's pattern never shows.
        Text_LeftTime->SetText({});
        Text_RefreshTime->SetText({});
        Text_LeftTime.SetActive(kind == eLimited);
        Text_RefreshTime.SetActive(kind == eRefreshing);
    }
    forceUpdate = true;
    RefreshMarkAndTimes();
}

bool ExchangeCell::CanExchange() const {
    if (mData->leftectimes() == 0) return false;
    for (const auto& good : mNeedGoods) {
        // Only plain items are counted; the store checks the rest.
        if (good->mBaseItemType_ != BaseItemType::eItem) continue;
        if (HeldCount(*good) < good->mCount_) return false;
    }
    return true;
}

void ExchangeCell::RefreshMarkAndTimes() {
    if (!mData) return;
    Text_LimitTimes->SetText(Format(mLimitTimesStr, Format("{0}/{1}", mData->leftectimes(), mData->totalectimes())));
    const bool can = CanExchange();
    Btn_Exchange.SetActive(can);
    Not_Exchange.SetActive(!can);
    if (Not_Exchange) button_look::ShowCanAct(*Not_Exchange, false);
    // Each price not held is red, so that the greyed button says which price is short.
    for (const Handle<ItemShow>& view : mShowList) {
        if (!view || !view->mBaseData || view->mBaseData == mReward) continue;
        const BaseItemData& good = *view->mBaseData;
        const bool held = good.mBaseItemType_ != BaseItemType::eItem || HeldCount(good) >= good.mCount_;
        Handle<Node> place = view->GetNode().Parent();
        if (place && place->Name() == "Icon_Place") place = place->Parent();
        if (const Handle<Text> price = place ? PriceOf(*place) : Handle<Text>())
            button_look::ShowPriceBeside(*price, good.mCount_, held);
    }
}

void ExchangeCell::Update() {
    if (!updateTag || !mData) return;
    if (!std::exchange(forceUpdate, false) && Time::FrameCount() % kCountDownFrames != 0) return;
    CountDown();
}

void ExchangeCell::CountDown() {
    if (Calendar::GetTimeStamp(true) >= static_cast<int64_t>(mData->endtime())) {
        updateTag = false;
        UI_Manager::Refresh("RefreshVantorExchangeList");
        return;
    }
    std::string left;
    // Before the server's time is known the label keeps what it showed.
    if (!Manager<Calendar>().GetRemainingTimeStr(mData->endtime(), left)) return;
    if (mData->type() == eRefreshing) {
        Text_RefreshTime->SetText(Format(mRefreshTimeStr, left));
    } else {
        Text_LeftTime->SetText(Format(mLeftTimeStr, left));
    }
}

void ExchangeCell::PoolStoreItems() {
    for (const auto& view : mShowList) {
        if (!view) continue;
        // A tile whose count a price hid must come back to the pool with its count.
        view->SetCountShow(true);
        view->PoolStore();
    }
    mShowList.clear();
}

REGISTER_CLASS(ExchangeCell, RecycleScrollerCell, ItemPosObjList, PlusObjList);
