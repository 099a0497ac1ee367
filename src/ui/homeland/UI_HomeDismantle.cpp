/*
 * Drives the confirm window for dismantling: it looks up the cannon's catalogue entry, draws the
 * refund, asks the server and passes on the answer. InitWithData has to run before Init, which
 * reads the stored cannon to decide whether there is anything to confirm. Draw builds the refund
 * list, and Dismantle hands a copy of it to the result window and the analytics, so both work from
 * what was offered. Stock, layout and gold are updated from the server's reply instead.
 */
#include "ui/homeland/UI_HomeDismantle.h"

#include "data/Tables.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/SessionFlags.h"
#include "game/session/SpriteAtlases.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "tables/CannonUpgrade.h"
#include "tables/Item.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kGoldColumn = 0;
constexpr int kMaterialColumn = 1;

}  // namespace

// Sums the cost table from the row of the last upgrade down to row 0, the step from level 1 to 2.
// At level 4 that is rows 2, 1 and 0; at level 1 the loop starts at -1 and the result is 0.
int UI_HomeDismantle::SpentOnLevels(int level, int column) {
    int spent = 0;
    for (int row = level - 2; row >= 0; --row)
        spent +=
            column == kGoldColumn ? Cell(tables::CannonUpgrade::Gold, row) : Cell(tables::CannonUpgrade::Material, row);
    return spent;
}

void UI_HomeDismantle::InitWithData(std::shared_ptr<HL_CannonConfigData> placement, bool equip) {
    mHLCannonConfigData_ = std::move(placement);
    mHLCannonData_ = mHLCannonConfigData_ ? mHLCannonConfigData_->mHLCannonData_ : nullptr;
    // Without a placement or a cannon this ends up null too, and Init then offers no confirm
    // button.
    mHomelandCannonData_ =
        mHLCannonData_ ? Running<HomelandCatalogue>().GetHomelandCannonData(mHLCannonData_->mDataIndex_) : nullptr;
    mEquip_ = equip;
}

void UI_HomeDismantle::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    // The close button and the back key are bound before this check, so a window without data can
    // still be left.
    if (!mHLCannonData_ || !mHomelandCannonData_) {
        if (Btn_Confirm) Btn_Confirm->GetNode().SetActive(false);
        return;
    }
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Dismantle(); });
    Draw();
}

void UI_HomeDismantle::Draw() {
    const HomelandCannonData& kind = *mHomelandCannonData_;
    if (Bg_Cannon) {
        ItemLook::ShowQualityFrame(*Bg_Cannon, kind.mQualityType_);
        Running<EquipmentCatalogue>().GetBackIconByType(kind.mQualityType_, ItemLook::Into(Bg_Cannon));
    }
    if (Icon_Cannon) {
        const auto& atlas = Manager<SpriteAtlases>().mBatteryIconSA_;
        if (const auto sprite = atlas ? atlas->Find(IconNameOfPath(kind.mIconPath_)) : nullptr)
            Icon_Cannon->SetSprite(sprite);
    }
    const int level = mHLCannonData_->mLv_;
    // Each refund is the entry's own amount plus the cost of the levels: a gold entry with a base
    // of 50 at level 3 gives 50 plus the gold of rows 1 and 0.
    for (const auto& [row, base] : kind.mDismantleItemList_) {
        auto item = std::make_shared<ItemData>();
        item->Init(tables::Item::kNumber, row);
        // Every entry but gold takes the whole material refund, whichever item it is.
        const int column = static_cast<ItemType>(item->mDataIndex_) == ItemType::eGold ? kGoldColumn : kMaterialColumn;
        item->mCount_ = SpentOnLevels(level, column) + base;
        // Recorded before the view is made, so an entry that gets no view still counts in the
        // result.
        mGetItemDataList.push_back(item);
        const Handle<ItemNormal> view = ItemNormal::CreateItemFromPool(item);
        if (!view || !Material_ItemList) continue;
        view->GetNode().SetParent(Material_ItemList, Keep::eLocal);
        view->GetNode().SetLocalScale(Vec3(1.f));
        view->SetClickEnable(true);
        mItems.push_back(view);
    }
}

void UI_HomeDismantle::Dismantle() {
    // A stored cannon belongs to no deck and sends -1; a placed one sends the deck selected in the
    // layouts.
    const int platformId = mEquip_ ? -1 : Manager<HomelandLayouts>().mCurSelectPlatformId_;
    const int equipIndex = mHLCannonConfigData_->mEquipBatteryIndex_;
    // The answer can come after the window has gone, so the callback holds a handle it can test
    // and its own copy of the goods.
    const Handle<UI_HomeDismantle> self(this);
    const auto goods = mGetItemDataList;
    // One cannon goes once: a second confirm before the answer would ask for it again.
    if (Btn_Confirm) Btn_Confirm->SetInteractable(false);
    PlaneTcpOp::HomelandDecomposeCannon(
        HomelandConverters::ConvertTo(*mHLCannonData_), platformId, equipIndex,
        [self, goods](bool success, auto, const PlaneTcp::HomelandLayoutOps::Set& reduce,
                      const PlaneTcp::HomelandLayoutOps::Layout& layout) {
            if (!success) {
                if (self && self->Btn_Confirm) self->Btn_Confirm->SetInteractable(true);
                return;
            }
            if (const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
                got->InitWithData(goods, false, false, {});
            // Layout and reduction are optional parts of the reply, each applied only when
            // present, and before the cannon list is told to refresh below.
            if (layout) Manager<HomelandLayouts>().RefreshHLPlatformConfigData(*layout);
            if (reduce) {
                Manager<HomelandStock>().RefreshHLCannonData(reduce->cannonarray(), true);
                Running<RewardGrants>().CheckGold(reduce->gold());
                Running<RewardGrants>().CheckGoods(reduce->goods());
            }
            UI_Manager::GetInstance()->RemoveWindowByName(UI_HomeCannonPop::kName, true, 0.f);
            if (self) self->CloseWindow();
            UI_Manager::Refresh("RefreshCannonShow");
            // Reports the first gold entry alone; a refund without gold reports nothing.
            for (const auto& entry : goods) {
                if (entry->mBaseItemType_ != BaseItemType::eItem ||
                    static_cast<ItemType>(entry->mDataIndex_) != ItemType::eGold)
                    continue;
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "disassemble_battery_coins",
                                                                  entry->mCount_, false, false);
                break;
            }
        });
}

void UI_HomeDismantle::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_HomeDismantle::OnDisposed() {
    // The item views came from a pool and go back to it before the base class disposes of the
    // window.
    for (const Handle<ItemNormal>& item : mItems)
        if (item) item->PoolStore();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeDismantle, UI_WindowBase);
