/*
 * Fuses many triples of equipment in one go. CheckThreeSame2 searches the bag for triples, and
 * RefreshListView shows them with one tick per row. Confirm gathers the ticked triples, and
 * ForgeInBatches sends them a batch at a time, going on after the reward window of the last batch
 * closes. When none are left, ForgeAll books the result locally and searches again. Row i of
 * mForgeDatasList, of mGoalDataList and of the ticks must describe the same triple.
 */
#include "ui/hangar/forge/UI_ForgeAll_Popup.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/ListSelections.h"
#include "game/state/equipment/ForgeRules.h"
#include "game/state/equipment/Workshop.h"
#include "ops/PlaneTcpOp.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/FitToRows.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

// The ticks live in a manager, not in this window, so other code can read and change them. The
// reference gives access to the shared list itself.
std::vector<bool>& Ticks() {
    return Manager<ListSelections>().mForgeSelectedTagList;
}

}  // namespace

void UI_ForgeAll_Popup::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseAction(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseAction(); });
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    for (size_t i = 0; i < mToggleList.size() && i < kQualitySwitches; ++i) {
        if (!mToggleList[i]) continue;
        // The saved state is set before the listener is added, so restoring a switch does not run
        // OnQualitySwitch.
        mToggleList[i]->SetOnSilently(mIsShowQualityType_[i]);
        mToggleList[i]->OnValueChanged.Add(this, [this, i](bool on) { OnQualitySwitch(i, on); });
    }
    if (CheckThreeSame2()) RefreshListView();
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseAction(); });
    Listen("RefreshForgeBtn_Confirm", [this] { RefreshConfirm(); });
    RefreshConfirm();
}

bool UI_ForgeAll_Popup::CheckThreeSame2() {
    // Both lists are replaced together, even when nothing is found, which keeps triples and goals
    // paired by index.
    forge::Triples triples = forge::FuseTriples(Running<EquipmentBag>().GetAllEquipmentList());
    mForgeDatasList = std::move(triples.triples);
    mGoalDataList = std::move(triples.goals);
    return !mForgeDatasList.empty();
}

void UI_ForgeAll_Popup::RefreshListView() {
    std::vector<bool>& ticks = Ticks();
    ticks.clear();
    for (const auto& goal : mGoalDataList) {
        // The switches cover green to orange; a white or a red result starts unticked.
        const int entry = static_cast<int>(goal->mQualityType_) - 1;
        ticks.push_back(entry >= 0 && entry < static_cast<int>(kQualitySwitches) && mIsShowQualityType_[entry]);
    }
    RefreshConfirm();
    if (!ForgeAllPanel) return;
    auto rows = std::make_shared<std::vector<std::shared_ptr<SharedList<BaseEquipmentData>>>>();
    for (const auto& triple : mForgeDatasList) rows->push_back(std::make_shared<SharedList<BaseEquipmentData>>(triple));
    ForgeAllPanel->SetData(rows, std::make_shared<SharedList<BaseEquipmentData>>(mGoalDataList));
    // The ticks change no row, so the frame is as tall as the triples once, with no empty room under them.
    if (!mFitted_) {
        mFitted_ = true;
        const Node& list = ForgeAllPanel->GetNode();
        // The frame is two levels above the list. If either parent is missing the fit is skipped,
        // and since the flag is already set it is not tried again.
        const Handle<Node> body = list.Parent();
        if (const Handle<Node> frame = body ? body->Parent() : Handle<Node>())
            FitFrameToRows(*frame, list, static_cast<int>(mForgeDatasList.size()), kRowHeight, kRowSpacing,
                           kRowSpacing);
    }
}

void UI_ForgeAll_Popup::OnQualitySwitch(size_t index, bool on) {
    if (index >= kQualitySwitches) return;
    mIsShowQualityType_[index] = on;
    // A switch overwrites ticks set by hand on rows of its quality and leaves the other rows
    // alone.
    std::vector<bool>& ticks = Ticks();
    for (size_t row = 0; row < mGoalDataList.size() && row < ticks.size(); ++row)
        if (mGoalDataList[row]->mQualityType_ == mQualityTypeList_[index]) ticks[row] = on;
    UI_Manager::Refresh("RefreshForgeItemCellToggle");
    RefreshConfirm();
}

void UI_ForgeAll_Popup::RefreshConfirm() {
    if (!Btn_Confirm) return;
    const std::vector<bool>& ticks = Ticks();
    Btn_Confirm->GetNode().SetActive(std::ranges::find(ticks, true) != ticks.end());
}

void UI_ForgeAll_Popup::Confirm() {
    // Resetting the counters while a batch is on its way would count its answer against the new
    // selection.
    if (mForging_) return;
    BatchesIndex = 0;
    mAnswered = 0;
    mRequestGroups.clear();
    const std::vector<bool>& ticks = Ticks();
    for (size_t row = 0; row < mForgeDatasList.size() && row < ticks.size(); ++row)
        if (ticks[row]) mRequestGroups.push_back(mForgeDatasList[row]);
    if (!mRequestGroups.empty()) ForgeInBatches();
}

void UI_ForgeAll_Popup::ForgeInBatches() {
    const size_t first = BatchesIndex;
    // The inner min stops the unsigned subtraction from wrapping when first is past the end. If
    // the batch size were 10, 25 groups would go out as 10, 10 and 5, and the next call would find
    // 0 and go to ForgeAll.
    const size_t count = std::min(kBatchSize, mRequestGroups.size() - std::min(first, mRequestGroups.size()));
    BatchesIndex += count;
    if (count == 0) return ForgeAll();
    std::vector<std::array<std::shared_ptr<BaseEquipmentData>, 3>> batch;
    for (size_t i = first; i < first + count; ++i) {
        const auto& triple = mRequestGroups[i];
        batch.push_back({triple[0], triple[1], triple[2]});
    }
    const Handle<UI_ForgeAll_Popup> self(this);
    // The answer may come after the window is destroyed, so the callback carries its own copy of
    // the triples and of the refresh call instead of reading members.
    const std::vector<SharedList<BaseEquipmentData>> sent(
        mRequestGroups.begin() + static_cast<ptrdiff_t>(first),
        mRequestGroups.begin() + static_cast<ptrdiff_t>(first + count));
    mForging_ = true;
    PlaneTcpOp::CompositeEquipment(batch, [self, count, sent, refresh = mRerreshForgeCall](
                                              SharedList<BaseEquipmentData> made, SharedList<BaseItemData> returns) {
        if (self) self->mForging_ = false;
        if (!self) {
            // Closed while this batch was on its way: the server has fused it, so the forge and the equipment
            // page must stop showing the copies that it took.
            if (made.empty()) return;
            for (const auto& triple : sent) Running<Workshop>().ForgeEquipments(triple);
            if (refresh) refresh();
            return;
        }
        // An empty result counts as failure: the remaining batches are not sent. Booking before
        // closing also resets mAnswered, so OnDisposed does not book the same triples twice.
        if (made.empty()) {
            // What the server has fused stays fused; it is booked, and the forge shows it.
            self->BookAnswered();
            return self->Close();
        }
        // Raised only after a successful answer, so the first mAnswered groups are those fused on
        // the server but not yet booked here.
        self->mAnswered += count;
        const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
        // Without a reward window there is no closing event to wait for, so the next batch starts
        // at once.
        if (!got) return self->ForgeInBatches();
        got->InitWithData(std::move(returns), false, false, {});
        got->OnDestroyCallBack.Add(self.Get(), [self] {
            if (self) self->ForgeInBatches();
        });
    });
}

void UI_ForgeAll_Popup::BookAnswered() {
    // Books from the front of the list: with 25 groups and 20 answered, groups 0 to 19 are booked
    // and the other 5 are dropped.
    for (size_t i = 0; i < mAnswered && i < mRequestGroups.size(); ++i)
        Running<Workshop>().ForgeEquipments(mRequestGroups[i]);
    mRequestGroups.clear();
    mAnswered = 0;
    BatchesIndex = 0;
    if (mRerreshForgeCall) mRerreshForgeCall();
}

void UI_ForgeAll_Popup::ForgeAll() {
    BookAnswered();
    // The search comes after booking, so that it reads the bag with the fused triples already
    // handled.
    if (CheckThreeSame2()) {
        RefreshListView();
    } else {
        Close();
    }
}

void UI_ForgeAll_Popup::CloseAction() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // Turns the buttons off first, so a further click cannot confirm or close again while the
    // window is on its way out.
    for (const Handle<Button> button : {Handle<Button>(Btn_Close), Handle<Button>(Btn_Confirm), Handle<Button>(Panel)})
        if (button) button->SetInteractable(false);
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_ForgeAll_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    // Closed between two batches: those answered are fused on the server, though the rest are never sent.
    if (mAnswered > 0 && HasManager()) BookAnswered();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_ForgeAll_Popup, UI_WindowBase, mToggleList);
