#pragma once

#include <map>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemType.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class BaseItemData;
class ItemShow;

/// The one window that shows goods just received: ten to a page, popping in one after another. Random items are shown
/// as what they roll and experience as the points that it brings. Each tap flies the page's currencies to the top bar
/// and turns the page; the tap on the last page closes the window.
///
/// The window adds the goods to the player's storage as it loads them, unless the opener says that it has done so.
class UI_GotItem final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_GotItem";
    static constexpr int kPageSize = 10;

    using Goods = std::vector<std::shared_ptr<BaseItemData>>;

    /// Call at once after creating the window. `needTitle` brings the top bar into view for the flying currencies;
    /// `diamondEventName` says what the gems are for, as "gem_Task".
    void InitWithData(Goods dataList, bool needTitle, bool isAddToStorage, std::string diamondEventName = {});
    /// One item, always added to storage.
    void InitWithData(std::shared_ptr<BaseItemData> data, bool needTitle, std::string diamondEventName = {});
    /// The equipment window redraws when this one has closed.
    void RefreshEquipUIWhenExit() { mRefreshEquipUI = true; }
    const std::vector<std::shared_ptr<BaseEquipmentData>>& GetEquipmentData() const { return mEquipDataList; }

    /// For an opener that fills the fields below itself: turns them into the list shown, and shows the first page.
    void LoadDataList();
    void ReadyToShow();

    /// What the pages show, in order, after loading.
    const Goods& Shown() const { return mAllDataList; }
    int PagesShown() const { return mShowTimes; }

    bool mTitleTag = false;
    bool mIsAddToStorage_ = true;
    std::string mDiamondEventName;
    Goods mAllDataList;
    /// Quality effects for equipment cells, from white up; higher qualities use the last.
    std::vector<Handle<Node>> EquipParticles;

    void Init() override;
    void ShowLog(std::string_view text) const;

private:
    void OnDisposed() override;
    void OnTap();
    void ClearPage();
    Routine ShowItems();

    bool mRefreshEquipUI = false;
    bool hasSelfSelectCard = false;
    bool mLoaded_ = false;
    std::vector<std::shared_ptr<BaseEquipmentData>> mEquipDataList;
    Goods mCurShowDataList;
    std::vector<Handle<ItemShow>> mItemShowList;
    std::vector<Handle<Node>> mPlaceholders;
    std::vector<Handle<Node>> mTempBgParticleList;
    int mShowTimes = 0;
    int KeyEpicCount = 0;
    int KeyGoodCount = 0;
    /// The gold, gems and stamina that this window granted and the counters leave out until they fly there.
    std::map<ItemType, int> mHeldBack_;
    RoutineHandle mShowRoutine_;

    View<Node> ItemGroup{this, "ItemGroup"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Text_TMP_Close{this, "Text_TMP_Close"};
};
