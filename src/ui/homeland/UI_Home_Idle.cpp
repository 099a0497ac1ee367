/*
 * Runs the window for the base's production and for the conversion of raid loot, drawing both tabs
 * from the shared HomelandRecord. RefreshMake and RefreshConvert each show their own tab, hide the
 * other and reset the flags that Update reads, so a production check runs only for the state last
 * drawn. Start, collect and conversion requests answer by raising a refresh event, on which the
 * open windows redraw themselves. List cells are pooled: CellAt grows a pool and HideFrom hides
 * the surplus, while a cell given data before its start draws it when it starts.
 */
#include "ui/homeland/UI_Home_Idle.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/BaseItemData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/sync/HomelandSync.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "tables/Production.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/homeland/HomeRaidRows.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_Home_ATK_End.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// The boards raise this after a successful request and so need no pointer to the window that holds
// them.
constexpr std::string_view kRefreshConvert = "UI_Home_Idle_RefreshConvert";
// A run started or collected redraws every production window open, not only the one whose button asked: two can
// be open, one over the other, and the one below must not offer to start a run that is under way.
constexpr std::string_view kRefreshMake = "UI_Home_Idle_RefreshMake";
// Subtracted from the player's stage to get a row of the production table, whose row 0 belongs to
// this stage.
constexpr int kFirstStage = 15;
// A link of the production row counts as a product only if it carries this value at kMarkValue.
constexpr int kProductMark = 999;
// An index from zero, so a link needs at least four values before it can be tested.
constexpr size_t kMarkValue = 3;
// Counted in frames, so the interval follows the frame rate: one second at 60 frames a second, two
// at 30.
constexpr int kTickFrames = 60;

// A view that the layout lacks is passed over, so callers can switch a whole state without testing
// each view.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

// The end times of the run, the raids and the pass are all compared with this one clock; a reading
// taken with another argument should not be mixed in.
int64_t Now() {
    return Calendar::GetTimeStamp(false);
}

// Nothing is remembered per component: in a matching frame everyone who asks gets true, so the
// window and its boards count down together.
bool Tick() {
    return Time::FrameCount() % kTickFrames == 0;
}

/// The same kind of goods counted once.
void AddMerged(SharedList<BaseItemData>& list, const std::shared_ptr<BaseItemData>& item) {
    for (const auto& held : list)
        if (held->mBaseItemType_ == item->mBaseItemType_ && held->mDataIndex_ == item->mDataIndex_) {
            // The held entry is the clone made below, so the sum does not reach the source's item.
            // Amounts of 30 and 20 of one kind become a single entry of 50.
            held->mCount_ += item->mCount_;
            return;
        }
    list.push_back(Storage::CloneBaseItem(*item));
}

// Returns the cell at an index, copying the template until the pool reaches it: with two cells
// held and index 3 asked for, two copies are made. A cell hidden after an earlier, longer list is
// switched on again instead of being rebuilt. The result can be null, for want of a template or of
// the component on the copy, so callers test it.
template <class Cell>
Handle<Cell> CellAt(std::vector<Handle<Cell>>& cells, size_t index, const View<Node>& templ, Node& parent) {
    while (cells.size() <= index) {
        if (!templ) return nullptr;
        const Handle<Node> copy = Instantiate(*templ, Handle<Node>(&parent));
        // The templates are kept hidden, so a copy has to be switched on by hand.
        copy->SetActive(true);
        // Stored without a test: a null still takes its place, which keeps the indexes in step and
        // lets the loop end.
        cells.push_back(copy->GetComponent<Cell>());
    }
    if (cells[index]) cells[index]->GetNode().SetActive(true);
    return cells[index];
}

// Surplus cells stay in the pool for a longer list later. With five cells and three items, cells 3
// and 4 are hidden; a first index of zero hides the whole pool.
template <class Cell>
void HideFrom(std::vector<Handle<Cell>>& cells, size_t first) {
    for (size_t i = first; i < cells.size(); ++i)
        if (cells[i]) cells[i]->GetNode().SetActive(false);
}

}  // namespace

// --- Cells ---

void ExpectItemSAComponent::SetData(std::shared_ptr<BaseItemData> data, bool hideText) {
    mData = std::move(data);
    mHideTxtTag = hideText;
    // Before the start the data is only stored, and OnStart draws it; on a started cell it is
    // drawn at once.
    if (isStart) Draw();
}

void ExpectItemSAComponent::OnStart() {
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
    Draw();
    isStart = true;
}

void ExpectItemSAComponent::Draw() {
    if (mData) raid_rows::DrawGoods(*mData, Icon_Item, Icon_Crystal, Text_Count, mHideTxtTag);
}

void ExpectItemSAComponent::OnClick() {
    if (!mData) return;
    switch (mData->mBaseItemType_) {
        case BaseItemType::eEquipment:
            if (const auto popup = UI_Manager::Open<UI_Equip_Popup>()) {
                // Set ahead of InitWithData, so that the flag is in place when the popup receives
                // its item.
                popup->mIsChatShow_ = true;
                popup->InitWithData(std::dynamic_pointer_cast<BaseEquipmentData>(mData), static_cast<EquipGoodPos>(-1));
            }
            break;
        case BaseItemType::eItem:
            // The last argument is the reverse of the cell's hide flag, so a popup opened from a
            // cell with a hidden count is told so.
            if (const auto popup = UI_Manager::Open<UI_Material_Popup>()) popup->InitWithData(mData, !mHideTxtTag);
            break;
        case BaseItemType::ePlaneItem:
            // The type tag alone is not relied on: if the object is of another class, no window is
            // opened at all.
            if (const auto plane = std::dynamic_pointer_cast<PlaneItemData>(mData))
                if (const auto popup = UI_Manager::Open<UI_Plane_Upgrade>()) {
                    popup->InitWithData(plane->GetPlaneData());
                    popup->InitOnlyShowUI();
                }
            break;
        case BaseItemType::eCrystal:
            if (const auto popup = UI_Manager::Open<UI_CrystalCore_Popup>())
                popup->InitWithData(std::dynamic_pointer_cast<CrystalData>(mData), true, -1);
            break;
        default:
            break;
    }
}

void ConvertItemSAComponent::SetData(std::shared_ptr<BaseItemData> data) {
    mData = std::move(data);
    if (isStart) Draw();
}

void ConvertItemSAComponent::OnStart() {
    Draw();
    isStart = true;
}

void ConvertItemSAComponent::Draw() {
    // A loot cell has no hide flag and passes false, so its count stays visible.
    if (mData) raid_rows::DrawGoods(*mData, Icon_Item, Icon_Crystal, Text_Count, false);
}

// --- A conversion board ---

void Convert_BoardSAComponent::SetData(std::shared_ptr<HomelandAttackInformation> data, bool extra, bool pass) {
    // Null data is a valid state, the empty board. The flag extra marks a board of the pass, and
    // pass lifts that board's lock.
    mData = std::move(data);
    mExtraTag = extra;
    mPassTag = pass;
    if (isStart) Draw();
}

void Convert_BoardSAComponent::OnStart() {
    // Kept once, before Draw puts a name into the label; each later drawing fills this format
    // anew.
    if (Text_Title) mTitleStr = ItemLook::FormatOf(Text_Title);
    ShowIf(ConvertItem, false);
    // One handler serves both buttons. It reads mData at the click and not when it is bound, so a
    // board that has been refilled acts on the raid it shows now, and an empty board sends
    // nothing.
    const auto ask = [this](bool collect) {
        if (!mData) return;
        // The answer holds no pointer to the board, which may be gone by then. On failure nothing
        // is redrawn, so the button stays for another try.
        const auto done = [](bool ok) {
            if (ok) UI_Manager::Refresh(kRefreshConvert);
        };
        // The uuid is a player's, as the title's lookup in Draw shows, and by itself would not
        // tell two raids on that player apart; the timestamp goes with it.
        if (collect) {
            PlaneTcpOp::GetHomelandInvadeReward(mData->uuid(), mData->timestamp(), done);
        } else {
            PlaneTcpOp::DeleteHomelandInvadeInformation(mData->uuid(), mData->timestamp(), done);
        }
    };
    if (Btn_Get_Convert) Btn_Get_Convert->OnClick.Add(this, [ask] { ask(true); });
    if (Btn_Retake) Btn_Retake->OnClick.Add(this, [ask] { ask(false); });
    if (Btn_Token) Btn_Token->OnClick.Add(this, [] { homeland_windows::Open("UI_HomeBattlePass"); });
    Draw();
    isStart = true;
}

void Convert_BoardSAComponent::Draw() {
    // Lowered first, so a board that was counting down stops when it becomes empty or finished.
    // The running branch below raises it again.
    mUpdateTag = false;
    ShowIf(Bg_gold, mExtraTag);
    ShowIf(Token_Lock, mExtraTag && !mPassTag);
    // The board may have shown a raid before, so its title, buttons, bar and loot cells are all
    // put away. One of two notes takes their place, depending on whether the board is an extra
    // one, and the pass is offered only while the board is locked.
    if (!mData) {
        ShowIf(Text_Title, false);
        ShowIf(Text_Free_Field, !mExtraTag);
        ShowIf(Text_Pass_Field, mExtraTag);
        ShowIf(Btn_Retake, false);
        ShowIf(Text_Avenged, false);
        ShowIf(Btn_Get_Convert, false);
        ShowIf(ConvertProgressBar, false);
        ShowIf(Btn_Token, mExtraTag && !mPassTag);
        HideFrom(mConvertItems, 0);
        return;
    }
    ShowIf(Text_Free_Field, false);
    ShowIf(Text_Pass_Field, false);
    ShowIf(Btn_Token, false);
    ShowIf(Text_Title, true);
    // The dashes are seen until the name arrives, and remain if the lookup fails.
    if (Text_Title) Text_Title->SetText(Format(mTitleStr, "--"));
    const Handle<Convert_BoardSAComponent> self(this);
    const std::string uuid = mData->uuid();
    PlaneTcpOp::GetPlayerInfo(uuid, [self, uuid](bool ok, std::shared_ptr<PlayerInfo> info) {
        // The answer can come after the board was destroyed, emptied or given another raid.
        // Comparing the uuid kept from the request with the present one keeps a late name from
        // landing on another player's raid.
        if (!ok || !info || !self || !self->mData || self->mData->uuid() != uuid || !self->Text_Title) return;
        self->Text_Title->SetText(Format(self->mTitleStr, info->mNameStr_));
    });
    const auto loot = RewardSets::ConvertFrom(mData->gotitem());
    if (Items)
        for (size_t i = 0; i < loot.size(); ++i)
            if (const auto cell = CellAt(mConvertItems, i, ConvertItem, *Items)) cell->SetData(loot[i]);
    HideFrom(mConvertItems, loot.size());
    ShowIf(Text_Avenged, mData->isrevenged());
    // Revenge is tested before the time: an avenged raid goes straight to the retake button, even
    // if its countdown would still be running.
    if (mData->isrevenged()) {
        ShowIf(Btn_Retake, true);
        ShowIf(Btn_Get_Convert, false);
        ShowIf(ConvertProgressBar, false);
    } else if (Now() < mData->endtimestamp()) {
        ShowIf(Btn_Retake, false);
        ShowIf(Btn_Get_Convert, false);
        ShowIf(ConvertProgressBar, true);
        mUpdateTag = true;
        // Called at once, or the bar and the clock would show old values until the next tick.
        CountDown();
    } else {
        ShowIf(Btn_Retake, false);
        ShowIf(Btn_Get_Convert, true);
        ShowIf(ConvertProgressBar, false);
    }
}

void Convert_BoardSAComponent::CountDown() {
    if (!mData) return;
    const int64_t remaining = mData->endtimestamp() - Now();
    // Zero seconds left counts as finished, in step with the test in Draw. The collect button
    // replaces the bar here without a full redraw.
    if (remaining < 1) {
        mUpdateTag = false;
        ShowIf(Btn_Get_Convert, true);
        ShowIf(ConvertProgressBar, false);
        return;
    }
    // Four hours make 14400 seconds. With 3600 left, the bar stands at (14400 - 3600) / 14400 =
    // 0.75.
    const float period = static_cast<float>(mExchangeHours) * 3600.f;
    if (Text_Make_Time_Left) Text_Make_Time_Left->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(remaining)));
    if (ConvertProgress) ConvertProgress->SetValue((period - static_cast<float>(remaining)) / period);
}

void Convert_BoardSAComponent::Update() {
    if (mUpdateTag && Tick()) CountDown();
}

// --- The window ---

void UI_Home_Idle::Init() {
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    // The back key goes through OnBack, since it may have to close the rule panel before the
    // window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBack(); });
    // A toggle also reports being switched off. Acting on that would let the tab being left draw
    // itself over the one just chosen.
    if (Btn_Make_Material)
        Btn_Make_Material->OnValueChanged.Add(this, [this](bool on) {
            if (on) RefreshMake();
        });
    if (Btn_Convert_Material)
        Btn_Convert_Material->OnValueChanged.Add(this, [this](bool on) {
            if (on) RefreshConvert();
        });
    const Handle<UI_Home_Idle> self(this);
    // Given to the start, collect and revenge requests alike. A failed request raises nothing, so
    // the window keeps its present state and its buttons.
    const auto redrawAll = [](bool ok) {
        if (ok) UI_Manager::Refresh(kRefreshMake);
    };
    if (Btn_Start) Btn_Start->OnClick.Add(this, [redrawAll] { PlaneTcpOp::MakeHomelandOfflineReward(redrawAll); });
    if (Btn_Get_Resource)
        Btn_Get_Resource->OnClick.Add(this, [redrawAll] { PlaneTcpOp::GetHomelandOfflineReward(redrawAll, nullptr); });
    if (Btn_Revenge_Now)
        Btn_Revenge_Now->OnClick.Add(this, [self, redrawAll] {
            // Revenge collects the goods first and opens the raids from the second callback. The
            // raids open even if this window has gone meanwhile; only closing it needs the handle.
            PlaneTcpOp::GetHomelandOfflineReward(redrawAll, [self] {
                homeland_windows::OpenRaids(1);
                if (self) self->Close();
            });
        });
    if (Btn_Info) Btn_Info->OnClick.Add(this, [this] { ShowRule(true); });
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { ShowRule(false); });
    if (Panel_Rule_Click) Panel_Rule_Click->OnClick.Add(this, [this](const PointerEvent&) { ShowRule(false); });
    if (Panel_Rule) {
        // Switched off, transparent and at scale zero is where a closing panel ends up too, so the
        // first opening animates like the later ones.
        Panel_Rule->SetActive(false);
        if (const auto group = Panel_Rule->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
    }
    if (Rule_PopUp) Rule_PopUp->SetLocalScale(Vec3(0.f));
    if (Text_Make_Hours) Text_Make_Hours->SetText(Format(ItemLook::FormatOf(Text_Make_Hours), mMakeHours));
    // The templates serve as sources for the copies; left visible, each would show as an extra,
    // unfilled cell.
    for (const View<Node>* templ : {&ExpectItem, &ResultItem, &Convert_Board}) ShowIf(*templ, false);
    Listen(kRefreshConvert, [this] { RefreshConvert(); });
    // A window on its conversion tab stays there; its production tab is drawn anew when it is chosen.
    Listen(kRefreshMake, [this] {
        if (Make_Material && Make_Material->IsActiveSelf()) RefreshMake();
    });
    // A raid heard while the window is open takes its share of the run: the figures follow at once.
    Listen(HomelandSync::kBaseRaided, [this] {
        if (Make_Material && Make_Material->IsActiveSelf()) RefreshMake();
    });
    RefreshMake();
    // Nothing here waits for the answer. The hint reads the record on the next tick, and the
    // boards read it when their tab is drawn.
    PlaneTcpOp::GetHomelandInvadeInformation([](bool) {});
}

// Reads the row for the player's stage: stage 20 gives 20 - 15 = row 5. It uses no window state,
// so it can be called without an open window.
SharedList<BaseItemData> UI_Home_Idle::ConfiguredProducts() {
    SharedList<BaseItemData> products;
    const int row = Running<PlayerProgress>().mAchieveStage_ - kFirstStage;
    // Below the first stage the row is negative, and past the table's end there is none. Both give
    // an empty list, not the nearest row.
    if (row < 0 || row >= RowCount(tables::Production::kTable)) return products;
    // The length is tested before the mark is read, so a short link is passed over. The first
    // value is the count, raised to at least one: 200 stays 200, and 0 becomes 1.
    for (const DataLinkList& link : Links(tables::Production::kTable, row))
        if (link.values.size() > kMarkValue && link.values[kMarkValue] == kProductMark)
            if (auto item = Storage::CreateBaseItem(link.table, link.row, std::max(link.values[0], 1)))
                products.push_back(std::move(item));
    return products;
}

// Draws one of three states from the end time in the record: below 1 there is no run and one can
// be started, a time ahead means a run at work, and a time reached means goods to collect. A run
// ending at 5000 is at work at 4999 and finished at 5000.
void UI_Home_Idle::RefreshMake() {
    ShowIf(Make_Material, true);
    ShowIf(Convert_Material, false);
    const auto& record = Manager<HomelandRecord>();
    // Both checks stop until the state is known, and the branch that needs one raises it again.
    // Otherwise a tick could act on a state no longer shown.
    updateMakeProgressTag = false;
    updateCheckAttackBackTag = false;
    if (record.mHomelandMakeMTEndTime < 1) {
        // The window passes between states without being rebuilt, so each branch also puts away
        // what another one may have shown.
        ShowIf(Btn_Start, true);
        ShowIf(Select, false);
        ShowIf(Progress, false);
        ShowIf(Estimated_Max, true);
        ShowIf(Text_Expect_Get, true);
        ShowIf(Text_Get_Perfect, false);
        ShowIf(Result, false);
        // What a run would yield, with its amounts: the player chooses to start on them.
        FillExpected(ConfiguredProducts(), false);
        return PlayMachine("idle");
    }
    ShowIf(Btn_Start, false);
    if (Now() < record.mHomelandMakeMTEndTime) {
        ShowIf(Select, false);
        ShowIf(Progress, true);
        // Raised before the call, because MakeProgress lowers it if the end has passed since the
        // test above; raised afterwards, it would undo that.
        updateMakeProgressTag = true;
        MakeProgress();
        ShowIf(Estimated_Max, true);
        ShowIf(Text_Expect_Get, true);
        ShowIf(Text_Get_Perfect, false);
        ShowIf(Result, false);
        FillExpected(record.mHomelandTotalOfflineRewards, false);
        return PlayMachine("working");
    }
    ShowIf(Select, true);
    ShowIf(Progress, false);
    SharedList<BaseItemData> income;
    SharedList<BaseItemData> destroyed;
    // The parts are split by their destroyed mark, and equal goods are added up within each list.
    // Kept parts of 100 and 40 and a destroyed part of 60, all of one kind, give 140 in income and
    // 60 in destroyed.
    for (const auto& part : record.mHomelandRealRewardsInfo)
        for (const auto& item : RewardSets::ConvertFrom(part->reward()))
            AddMerged(part->isdestroy() ? destroyed : income, item);
    PlayMachine("idle");
    // Any loss switches to the two result lists with the revenge check. Without losses, the income
    // goes into the list that otherwise holds the expected goods.
    if (!destroyed.empty()) {
        updateCheckAttackBackTag = true;
        CheckAttackBack();
        ShowIf(Estimated_Max, false);
        ShowIf(Result, true);
        // Both lists copy one template but keep separate pools, since their cells hang under
        // different holders.
        FillResults(mGotItems, Income_Get, income, false);
        FillResults(mLostItems, Lost_Resources, destroyed, true);
        return;
    }
    // CheckAttackBack does not run without losses, so the marks it may have left from an earlier
    // drawing are cleared here.
    ShowIf(Btn_Revenge_Now, false);
    ShowIf(Icon_Revenge_Timeout, false);
    ShowIf(Icon_Revenge_Revenged, false);
    ShowIf(Result, false);
    ShowIf(Estimated_Max, true);
    ShowIf(Text_Expect_Get, false);
    ShowIf(Text_Get_Perfect, true);
    FillExpected(income, false);
}

void UI_Home_Idle::FillExpected(const SharedList<BaseItemData>& items, bool hideCounts) {
    if (!ExpectList) return;
    for (size_t i = 0; i < items.size(); ++i)
        if (const auto cell = CellAt(mExpectItems, i, ExpectItem, *ExpectList)) cell->SetData(items[i], hideCounts);
    HideFrom(mExpectItems, items.size());
}

void UI_Home_Idle::FillResults(std::vector<Handle<ResultItemSAComponent>>& cells, const View<Node>& holder,
                               const SharedList<BaseItemData>& items, bool red) {
    if (!holder) return;
    for (size_t i = 0; i < items.size(); ++i)
        if (const auto cell = CellAt(cells, i, ResultItem, *holder)) cell->SetData(items[i], red);
    HideFrom(cells, items.size());
}

// A clip that the skeleton lacks is not asked for, and whatever is playing goes on.
void UI_Home_Idle::PlayMachine(std::string_view clip) {
    // The machine's figure is optional: a layout without one shows the window still.
    if (const auto machine = GetComponentInChildren<Skeleton>(); machine && machine->HasClip(clip))
        machine->Play(clip, true);
}

void UI_Home_Idle::MakeProgress() {
    const int64_t remaining = Manager<HomelandRecord>().mHomelandMakeMTEndTime - Now();
    if (remaining > 0) {
        if (Text_Make_LeftTime) Text_Make_LeftTime->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(remaining)));
        // The part of the 28800 seconds that has passed: with 7200 left, 21600 / 28800 = 0.75.
        if (MakeResProgress)
            MakeResProgress->SetValue(static_cast<float>(kMakeSeconds - remaining) / static_cast<float>(kMakeSeconds));
        return;
    }
    // Lowered before the request goes out, or each tick until the answer would send it again.
    updateMakeProgressTag = false;
    // The run is over: what the raids took of it is in the logs.
    const Handle<UI_Home_Idle> self(this);
    PlaneTcpOp::QueryHomelandInformation([self](bool ok, const auto& attacks, const auto& defences) {
        // The logs are stored even if the window has gone, as the record is shared. After a
        // failure the old logs stay, and RefreshMake still moves on to the finished state.
        if (ok) {
            auto& record = Manager<HomelandRecord>();
            record.mHLAttackInfoRF_ = attacks;
            record.mHLDefenceInfoRF_ = defences;
        }
        if (self) self->RefreshMake();
    });
}

// Picks one of three marks: a raid can be avenged now, some are open but none within its time, or
// none is open. An empty list gives the last.
void UI_Home_Idle::CheckAttackBack() {
    const int64_t now = Now();
    bool possible = false;
    bool anyOpen = false;
    for (const auto& raid : Manager<HomelandRecord>().mHLAttackInfoRF_) {
        if (raid->isrevenged()) continue;
        anyOpen = true;
        // The end must lie ahead, and by less than four hours. At a present time of 10000, ends
        // from 10001 to 24399 pass, while 10000 and 24400 do not.
        if (raid->endtimestamp() > now && raid->endtimestamp() < now + kRevengeSeconds) {
            possible = true;
            break;
        }
    }
    ShowIf(Btn_Revenge_Now, possible);
    ShowIf(Icon_Revenge_Timeout, !possible && anyOpen);
    ShowIf(Icon_Revenge_Revenged, !possible && !anyOpen);
    // The ticks stop here; the next RefreshMake that finds losses starts the check again.
    if (!possible) updateCheckAttackBackTag = false;
}

void UI_Home_Idle::RefreshConvert() {
    ShowIf(Make_Material, false);
    ShowIf(Convert_Material, true);
    updateMakeProgressTag = false;
    updateCheckAttackBackTag = false;
    if (!ConvertContent) return;
    const int boards = mNormalConvertCount + mExtraConvertCount;
    // Five normal and three extra boards make eight, built on the first drawing. Later calls find
    // them in the list and only refill them.
    while (static_cast<int>(mConvertBoardList.size()) < boards && Convert_Board) {
        const Handle<Node> copy = Instantiate(*Convert_Board, Handle<Node>(&*ConvertContent));
        copy->SetActive(true);
        mConvertBoardList.push_back(copy->GetComponent<Convert_BoardSAComponent>());
    }
    const auto& record = Manager<HomelandRecord>();
    // An end time of zero means that there is no pass.
    const bool pass = record.mHomeLandBattlePassEndTime != 0 && Now() < record.mHomeLandBattlePassEndTime;
    const auto& entries = record.mHLAttackOtherInfoRF_;
    for (int i = 0; i < static_cast<int>(mConvertBoardList.size()); ++i) {
        if (!mConvertBoardList[i]) continue;
        const bool extra = i >= mNormalConvertCount;
        if (i < static_cast<int>(entries.size())) {
            // Raids fill the boards in the record's order, so the sixth entry, index 5, stands on
            // the first extra board. A filled board gets true for the pass, so loot on it is shown
            // without the lock even when the pass has run out.
            mConvertBoardList[i]->SetData(entries[i], extra, true);
        } else {
            mConvertBoardList[i]->SetData(nullptr, extra, pass);
        }
    }
}

// Runs on each tick whichever tab is open. The mark shows while some raid's conversion is over and
// it was not avenged, the same condition under which a board offers its collect button.
void UI_Home_Idle::RefreshHint() {
    const int64_t now = Now();
    const auto& entries = Manager<HomelandRecord>().mHLAttackOtherInfoRF_;
    ShowIf(Mark_HintNum, std::ranges::any_of(entries, [now](const auto& entry) {
               return !entry->isrevenged() && entry->endtimestamp() <= now;
           }));
}

void UI_Home_Idle::ShowRule(bool show) {
    // A call during a running animation is dropped, not queued.
    if (isActRule || !Panel_Rule) return;
    isActRule = true;
    const auto group = Panel_Rule->GetComponent<CanvasGroup>();
    if (group) group->SetInteractable(false);
    // Switched on before the tweens so that the opening is seen. On closing, the panel stays on
    // until done, or the shrinking would not be visible.
    if (show) Panel_Rule->SetActive(true);
    const Handle<UI_Home_Idle> self(this);
    // Ends both directions. It must lower isActRule, or ShowRule and the back key would ignore
    // later calls. The window may have gone during the animation, hence the test of self.
    const auto done = [self, show, group] {
        if (!self) return;
        if (group) group->SetInteractable(true);
        if (!show && self->Panel_Rule) self->Panel_Rule->SetActive(false);
        self->isActRule = false;
    };
    if (group) Tween(this).Fade(group, show ? 1.f : 0.f, show ? 0.2f : 0.3f);
    if (Rule_PopUp) {
        Tween(this)
            .Scale(Handle<Node>(&*Rule_PopUp), show ? 1.f : 0.f, 0.25f)
            .SetEase(show ? Ease::eOutBack : Ease::eInBack)
            .OnComplete(done);
    } else {
        // Without the popup there is no scale tween to report the end, so the panel is released at
        // once.
        done();
    }
}

void UI_Home_Idle::OnBack() {
    // A press while the panel moves is ignored. With the panel open, one press closes it and the
    // next closes the window.
    if (isActRule) return;
    if (Panel_Rule && Panel_Rule->IsActiveSelf()) return ShowRule(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Home_Idle::Update() {
    if (!Tick()) return;
    if (updateMakeProgressTag) MakeProgress();
    if (updateCheckAttackBackTag) CheckAttackBack();
    RefreshHint();
}

void UI_Home_Idle::OnDisposed() {
    // The registered callback captures this window, so the entry has to go before the window does.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_Idle, UI_WindowBase);
REGISTER_CLASS(ExpectItemSAComponent, Component);
REGISTER_CLASS(ConvertItemSAComponent, Component);
REGISTER_CLASS(Convert_BoardSAComponent, Component);
