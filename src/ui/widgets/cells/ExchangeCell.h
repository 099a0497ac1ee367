#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class ItemShow;
class VantorExchange;

/// One entry of the token exchange store: the reward, up to three goods to pay, the exchanges left and, unless the
/// entry is permanent, the time to its end or its refresh. The store window performs the exchange, on
/// "VantorExchangeStore_Redeem" with the cell's index.
class ExchangeCell final : public RecycleScrollerCell {
public:
    enum Kind { eLimited = 0, eRefreshing = 1, ePermanent = 2 };
    static constexpr int kMaxGoods = 3;

    void SetData(const std::shared_ptr<VantorExchange>& entry, int index);
    void InitUI();
    void RefreshMarkAndTimes();
    void PoolStoreItems();

    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_LeftTime{this, "Text_LeftTime"};
    View<Text> Text_RefreshTime{this, "Text_RefreshTime"};
    View<Text> Text_LimitTimes{this, "Text_LimitTimes"};
    View<Node> TimeObj{this, "TimeObj"};
    View<Node> Pos_Reward{this, "Pos_Reward"};
    View<Button> Btn_Exchange{this, "Btn_Exchange"};
    View<Node> Not_Exchange{this, "Not_Exchange"};
    std::vector<Handle<Node>> ItemPosObjList;
    std::vector<Handle<Node>> PlusObjList;

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override { PoolStoreItems(); }
    bool CanExchange() const;
    void CountDown();

    int mIndex = 0;
    std::shared_ptr<VantorExchange> mData;
    std::shared_ptr<BaseItemData> mReward;
    std::vector<Handle<ItemShow>> mShowList;
    std::vector<std::shared_ptr<BaseItemData>> mNeedGoods;
    std::string mLeftTimeStr;
    std::string mRefreshTimeStr;
    std::string mLimitTimesStr;
    bool isStart = false;
    bool updateTag = false;
    bool forceUpdate = false;
};
