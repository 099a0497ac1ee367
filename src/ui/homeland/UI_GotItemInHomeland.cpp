/*
 * Lays out received records in pages and pops them in one by one. InitWithData collects the
 * records and calls ReadyToShow, which picks the page's records, prepares a placeholder for each
 * and starts ShowItems to fill them over time. CloseAction clears the page and either calls
 * ReadyToShow again or closes the window. The page number, the page size and the lists of shown
 * nodes are shared by these steps, so a page must be cleared before the next is made ready.
 */
#include "ui/homeland/UI_GotItemInHomeland.h"

#include <algorithm>
#include <cstddef>

#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "ui/homeland/HomelandRewardLook.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// The values of a record's mDataType_ by which platforms and cannons are told apart; the casts in
// ShowItems rest on them.
constexpr int kPlatformTable = 110;
constexpr int kCannonTable = 111;
constexpr int kCannonCellPrototype = 119;
constexpr int kHighestGlow = 4;
constexpr Vec2 kCannonPlace{124.f, 124.f};
constexpr Vec2 kPlatformPlace{329.f, 234.f};
constexpr float kFirstDelay = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kInterval = 0.1f;
constexpr float kGlowScale = 0.09f;
constexpr std::string_view kItemSound = "Sounds/item";

}  // namespace

void UI_GotItemInHomeland::InitWithData(std::shared_ptr<HL_DataBase> record, bool refresh) {
    InitWithData(std::vector<std::shared_ptr<HL_DataBase>>{std::move(record)}, refresh);
}

void UI_GotItemInHomeland::InitWithData(const std::vector<std::shared_ptr<HL_DataBase>>& records, bool refresh) {
    // Null records are dropped here, because the later steps read each record without a test.
    for (const auto& record : records)
        if (record) mAllDataList.push_back(record);
    mRefreshUI = refresh;
    LoadDataList();
    ReadyToShow();
}

void UI_GotItemInHomeland::ShowLog(std::string_view text) const {
    // The common reward pop-up's prefix, which this window shares.
    Log::Info("[ UI_GotItem:]{}", text);
}

void UI_GotItemInHomeland::Init() {
    const auto own = ItemGroup->GetComponent<Canvas>();
    const auto window = GetComponent<Canvas>();
    if (own && window) {
        // ItemGroup sorts one above the window on the same layer, so that the cannons are drawn
        // over the window's own graphics.
        own->SetOwnSorting(true);
        own->SetSortingLayer(window->SortingLayerName());
        own->SetSortingOrder(window->SortingOrder() + 1);
    }
    Btn_Close->OnClick.Add(this, [this] { CloseAction(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseAction(); });
}

void UI_GotItemInHomeland::ReadyToShow() {
    // Pages count from 0. With 23 cannons page 0 takes records 0 to 9, page 1 takes 10 to 19 and
    // page 2 takes 20 to 22.
    const int page = mShowTimes;
    size_t place = 0;
    for (int j = 0; j < std::ssize(mAllDataList); ++j) {
        if (j < page * mPageCount_) continue;
        const auto& record = mAllDataList[static_cast<size_t>(j)];
        mCurShowDataList.push_back(record);
        // Places are reused from page to page, and new ones are made only when they run out.
        // Making one also settles the page size by the record's kind, which has to happen before
        // the end-of-page test below: for platforms the first page then stops after two records.
        if (place >= mPlaceholders.size()) {
            Handle<Node> parent;
            Vec2 size{0.f};
            if (record->mDataType_ == kCannonTable) {
                mPageCount_ = kCannonPage;
                parent = ItemGroup;
                size = kCannonPlace;
            } else if (record->mDataType_ == kPlatformTable) {
                mPageCount_ = kPlatformPage;
                parent = Platform;
                size = kPlatformPlace;
            }
            const Handle<Node> rect = Node::Create(Format("Place {0}", place), parent);
            rect->AddComponent<UiRect>()->SetSize(size);
            mPlaceholders.push_back(rect);
        }
        ++place;
        if (j + 1 >= (page + 1) * mPageCount_) break;
    }
    ++mShowTimes;
    // A last page that is not full drops its spare places: three cannons after a page of ten
    // remove seven.
    while (mPlaceholders.size() > place) {
        if (mPlaceholders.back()) mPlaceholders.back()->Destroy();
        mPlaceholders.pop_back();
    }
    // A routine still popping in the former page would put its objects into the new one.
    mShowRoutine_.Stop();
    mShowRoutine_ = StartRoutine(ShowItems(), "ShowItems");
}

void UI_GotItemInHomeland::Place(Handle<Node> shown, size_t& place) {
    if (place < mPlaceholders.size()) shown->SetParent(mPlaceholders[place], Keep::eLocal);
    ++place;
    shown->SetLocalPosition(Vec3(0.f));
    // It starts at nothing and the tween grows it to full size in real time, so a changed game
    // speed does not alter the show. The node joins mItemShowList, by which ClearPage later
    // destroys it.
    shown->SetLocalScale(Vec3(0.f));
    Tween(this).Scale(shown, 1.f, kGrowSeconds).RealTime();
    mItemShowList.push_back(shown);
    Manager<GameSounds>().PlaySoundsFramePath(kItemSound, false);
}

Routine UI_GotItemInHomeland::ShowItems() {
    co_await RealSeconds(kFirstDelay);
    // A copy, since ClearPage may empty mCurShowDataList while this routine waits between two
    // records.
    const auto page = mCurShowDataList;
    // This moves on only when something was placed, so a record that cannot be shown leaves no
    // gap.
    size_t place = 0;
    for (const auto& record : page) {
        if (record->mDataType_ == kCannonTable) {
            const auto cannon = std::static_pointer_cast<HL_CannonData>(record);
            const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(kCannonCellPrototype);
            const Handle<Node> copy = source ? PoolManager::GetInstance()->GetPoolObject(source) : nullptr;
            if (const auto cell = copy ? copy->GetComponent<RowCell_HomeCannon>() : nullptr) {
                cell->SetData(cannon);
                cell->SetEnableClick(true);
                Place(copy, place);
                // The quality is held to 4 at most, and a list of glows that is shorter, or has an
                // empty entry, leaves the cannon without one.
                const int quality = homeland_look::CannonQuality(*cannon, kHighestGlow);
                if (quality < std::ssize(EquipParticles) && EquipParticles[static_cast<size_t>(quality)]) {
                    const Handle<Node> glow = Instantiate(*EquipParticles[static_cast<size_t>(quality)], copy);
                    glow->SetLocalPosition(Vec3(0.f));
                    glow->SetLocalScale(Vec3(kGlowScale));
                    glow->SetActive(true);
                    mTempBgParticleList.push_back(glow);
                }
            }
        } else if (record->mDataType_ == kPlatformTable) {
            // Place scales the holder from nothing to full size, while ShowPlatform sets the view
            // inside it to full size once.
            const Handle<Node> holder = Node::Create("PlatformView", GetNode());
            holder->AddComponent<UiRect>()->SetSize(kPlatformPlace);
            if (homeland_look::ShowPlatform(holder, std::static_pointer_cast<HL_PlatformData>(record))) {
                Place(holder, place);
            } else {
                holder->Destroy();
            }
        }
        co_await RealSeconds(kInterval);
    }
}

void UI_GotItemInHomeland::ClearPage() {
    for (const Handle<Node>& shown : mItemShowList)
        if (shown) shown->Destroy();
    mItemShowList.clear();
    // ReadyToShow appends to this list, so a page left in it would be shown again with the next.
    mCurShowDataList.clear();
    for (const Handle<Node>& glow : mTempBgParticleList)
        if (glow) glow->Destroy();
    mTempBgParticleList.clear();
}

void UI_GotItemInHomeland::CloseAction() {
    Manager<CurrentBattle>().IsClickResponse = false;
    ClearPage();
    // mShowTimes already counts the page just closed. With 23 cannons, 10 and 20 are below 23 and
    // another page follows; after the third, 30 is not and the window closes.
    if (std::ptrdiff_t{mShowTimes} * mPageCount_ < std::ssize(mAllDataList)) return ReadyToShow();
    Close();
}

void UI_GotItemInHomeland::OnDisposed() {
    // The routines stop first, as ShowItems works on the window's nodes and lists.
    StopAllRoutines();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_GotItemInHomeland, UI_WindowBase, EquipParticles);
