/*
 * Runs the first-week event's window: a points bar with chests, the days, four groups of tasks for
 * the chosen day, and a choice of equipment from one chest. Init loads the point rewards first,
 * and the prize and the equipment choice are then built from them. Cells and chests speak to the
 * window through named messages, which change the chosen day, group or piece and redraw what
 * depends on it. The chosen day counts from 1 while lists and rules count from 0, hence the many
 * subtractions of one. Update drives the count-down, and OnDisposed gives pooled cells back.
 */
#include "ui/activities/novice/UI_Novice7Days.h"

#include <algorithm>
#include <charconv>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/skills/ExtraSkill.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/LoginState.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/tasks/NoviceRules.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/DotSections.h"
#include "ui/activities/novice/Day_NoviceSAComponent.h"
#include "ui/hangar/cells/EquipItem_NoviceSAComponent.h"
#include "ui/menu/tasks/Icon_ActivityChest_NoviceSAComponent.h"
#include "ui/menu/tasks/Pack_NoviceSAComponent.h"
#include "ui/menu/tasks/WelfarePack_NoviceSAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kChestPrototype = "GPO_Icon_ActivityChest_Novice";
constexpr std::string_view kTaskPrototype = "GPO_Pack_Novice";
constexpr std::string_view kGiftPrototype = "GPO_WelfarePack_Novice";
constexpr int kChests = 4;
constexpr float kChestScale = 0.8f;
constexpr float kBubbleSeconds = 0.3f;
constexpr float kRuleFadeIn = 0.2f;
constexpr float kRuleFadeOut = 0.3f;
constexpr float kRuleScale = 0.25f;
constexpr int kLastDayTip = 132;
constexpr int32_t kSecondsADay = 86'400;
constexpr int kHpTip = 0;
constexpr int kAttackTip = 1;
constexpr int kWingmanTip = 3;

// The whole text must be a number that fits an int: "12" gives 12, but "12x" gives the fallback,
// because parsing stops before the text's end.
int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

// Gives an empty handle when the prototype is not found or the pool hands out no copy, so callers
// must test the result before use.
Handle<Node> FromPool(std::string_view prototype, const Handle<Node>& parent) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(prototype);
    if (!source) return {};
    const Handle<Node> copy = PoolManager::GetInstance()->GetPoolObject(source, true);
    if (copy) {
        copy->SetParent(parent, Keep::eLocal);
        ItemLook::PlaceAtCentre(*copy);
    }
    return copy;
}

// The pointer leads into the day's own data and is not to be kept beyond it. A group outside 0 to
// 3 gives null, which the caller takes as nothing to draw.
const NoviceTaskData::TaskList* GroupList(const NoviceTaskData& day, int group) {
    switch (group) {
        case 0:
            return &day.mDailyWelfare_;
        case 1:
            return &day.mExploreChalleng_;
        case 2:
            return &day.mPowerPromote_;
        case 3:
            return &day.mWelfareGift_;
        default:
            return nullptr;
    }
}

}  // namespace

void UI_Novice7Days::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBackKey(); });
    Btn_Close->OnClick.Add(this, [this] { Close(); });
    Backdrop->OnClick.Add(this, [this] { Close(); });
    for (const auto* button : {&Btn_Help, &Btn_CloseRule, &Bg_Rule}) {
        (*button)->OnClick.Add(this, [this] {
            // All three buttons share this switch: it opens a hidden panel and closes a shown one.
            // ShowRule does not disable the help button during the animation, so this flag is what
            // keeps a second tap from starting an opposite one.
            if (!isActRule) ShowRule(!Panel_Rule->GetNode().IsActiveSelf());
        });
    }

    // Text that is no number becomes -1, which the pop-up's range check turns down.
    Listen("ExpRewards_Info_Pop", [this](std::string_view text) { ShowIntegralRewardsPop(ParseInt(text, -1)); });
    Listen("ExpRewards_Info_Hide", [this] { Bubble_Integral.SetActive(false); });
    Listen("ShowChooseEpicEquipUI", [this] { ShowChooseEpicEquipUI(); });
    Listen("RefreshOneDayTaskUI", &UI_Novice7Days::OnDayChosen);
    Listen("RefreshEachGroupRedPoint", [this](std::string_view text) {
        const int group = ParseInt(text, -1);
        if (group >= 0 && group < NoviceRules::kGroups) RefreshEachGroupRedPointUI(group);
        // The day cells redraw even when the text names no valid group, since a claimed task can
        // change a day's dot or its tick.
        for (const auto& day : mDays_)
            if (day) day->RefreshUI(false, false);
    });
    Listen("HideNoviceTaskBtn", [this] { Close(); });
    Listen("RefreshIntegralUI", [this] { RefreshIntegral(); });
    Listen("NoviceTask_SelectEquip", [this](std::string_view text) { RefreshSelectedInfo(ParseInt(text, 0)); });

    Bubble_Integral.SetActive(false);
    Panel_ChooseEquip.SetActive(false);
    // This cell is only the template that BuildEquipChoice copies, so it stays hidden;
    // ChooseEquipGroup shows the copies.
    EquipItem_Novice->GetNode().SetActive(false);
    // The order matters from here: BuildPointBar loads the reward rows, ReadEquipChoice sorts the
    // choice chest's pieces out of them, and BuildPrize draws those pieces. BuildDays then sets
    // the chosen day, which the task list and the group dots read.
    BuildPointBar();
    ReadEquipChoice();
    BuildPrize();
    BuildDays();
    WireGroups();
    RefreshOneDayTaskUI();
    for (int group = 0; group < NoviceRules::kGroups; ++group) RefreshEachGroupRedPointUI(group);
    Btn_Choose->OnClick.Add(this, [this] { ChooseEquip(); });
    Btn_CloseChoose->OnClick.Add(this, [this] { HideChoice(); });
    const std::pair<const View<Toggle>*, int> equipTabs[] = {
        {&Toggle_Equip0, 0}, {&Toggle_Equip1, 1}, {&Toggle_Equip2, 2}, {&Toggle_Equip3, 3}};
    for (const auto& [toggle, group] : equipTabs) {
        (*toggle)->OnValueChanged.Add(this, [this, group](bool isOn) {
            if (isOn) ChooseEquipGroup(group);
        });
    }
    // The label's laid-out text serves as the format, so it must be read before CountDown first
    // writes over it.
    mOriginCutDownStr_ = ItemLook::FormatOf(Text_CountDown);
    // The rules start transparent and at no size, which gives the first ShowRule its starting
    // point for the fade and the growth.
    Panel_Rule->SetAlpha(0.f);
    Rule_Popup->SetLocalScale(Vec3(0.f));
    Panel_Rule->GetNode().SetActive(false);
}

// The points bar.

void UI_Novice7Days::BuildPointBar() {
    mAllTaskIntegralData_ = TaskBook::GetAllTaskIntegralRewardList();
    RefreshIntegral();
    // Where the panel stands as in a mirror its bar fills from the right, and the chests stand along it so.
    const bool fromRight = RightToLeftMirror::ReadsFromRight(*ChestRoot);
    for (int index = 0; index < kChests && index < static_cast<int>(mAllTaskIntegralData_.size()); ++index) {
        const Handle<Node> copy = FromPool(kChestPrototype, ChestRoot);
        if (!copy) continue;
        const auto& row = mAllTaskIntegralData_[static_cast<size_t>(index)];
        if (const auto rect = copy->GetComponent<UiRect>()) {
            // The anchor is the chest's share of the full bar, so it keeps its place at any bar
            // width. A chest at a quarter of the points stands at 0.25, or at 0.75 when the bar
            // fills from the right; one beyond the full bar stands at its end.
            const float at = std::clamp(static_cast<float>(row->mIntegralCount_) / NoviceRules::kPointsBar, 0.f, 1.f);
            rect->SetAnchors(Anchors::At(Vec2(fromRight ? 1.f - at : at, 0.5f)));
            rect->SetAnchoredPosition(Vec2(0.f));
        }
        copy->SetLocalScale(Vec3(kChestScale));
        const auto chest = copy->GetComponent<Icon_ActivityChest_NoviceSAComponent>();
        if (!chest) continue;
        chest->InitWithData(row, index);
        noviceIntegralItemList.push_back(chest);
    }
}

void UI_Novice7Days::RefreshIntegral() {
    const int points = Running<TaskBook>().mAllGetTaskIntegral_;
    Text_Points->SetText(Counts::CountText(points));
    // Points past the full bar leave it full, while the text beside it still shows the true count.
    Bar_Points->SetValue(std::clamp(static_cast<float>(points) / NoviceRules::kPointsBar, 0.f, 1.f));
}

// Hides the last bubble before checking anything, so a bad index, or a call while the bubble is
// still growing, leaves it hidden. Otherwise the old icons go back to their pool, new ones are
// made for the chest, and the bubble grows beside it.
void UI_Novice7Days::ShowIntegralRewardsPop(int index) {
    Bubble_Integral.SetActive(false);
    if (index < 0 || index >= static_cast<int>(mAllTaskIntegralData_.size()) || !popActOver) return;
    for (const auto& icon : mBubbleIcons_)
        if (icon) icon->PoolStore();
    mBubbleIcons_.clear();
    std::vector<std::shared_ptr<ItemData>> shown;
    // This chest's rewards are the pieces to pick from, not a set that is given whole, so one item
    // stands for them all.
    if (index == kChoiceChest) {
        shown.push_back(ItemData::Create(ItemType::eRandEquip4, 1));
    } else {
        // Rewards that are not ItemData fail the cast and get no icon.
        for (const Reward& reward : mAllTaskIntegralData_[static_cast<size_t>(index)]->mRewardList_)
            if (auto item = std::dynamic_pointer_cast<ItemData>(
                    Storage::CreateBaseItem(reward.table, reward.row, reward.count)))
                shown.push_back(std::move(item));
    }
    for (const auto& item : shown) {
        if (const auto cell = ItemNormal::CreateItemFromPool(item)) {
            cell->GetNode().SetParent(IntegralRewardRoot, Keep::eLocal);
            mBubbleIcons_.push_back(cell);
        }
    }
    Bubble_Integral.SetActive(true);
    if (index < static_cast<int>(noviceIntegralItemList.size()) && noviceIntegralItemList[static_cast<size_t>(index)]) {
        const Vec3 at = noviceIntegralItemList[static_cast<size_t>(index)]->GetNode().Position();
        const Vec3 here = Bubble_Integral->Position();
        // Only x follows the chest; the bubble keeps its own height and depth.
        Bubble_Integral->SetPosition(Vec3(at.x, here.y, here.z));
    }
    Bubble_Integral->SetLocalScale(Vec3(0.f));
    // Stays false until the growth ends, which holds back another pop-up during those 0.3 seconds.
    popActOver = false;
    Tween(this).Scale(Bubble_Integral, 1.f, kBubbleSeconds).SetEase(Ease::eOutBack).OnComplete([this] {
        popActOver = true;
    });
}

// The days and their groups.

void UI_Novice7Days::BuildDays() {
    TaskBook& book = Running<TaskBook>();
    // Keeps the choice on a real day even when today's index lies outside the event: 0 opens day
    // 1, and an index past the last day opens the last.
    mCurChooseDayIndex_ = std::clamp(book.mCurDayIndex_, 1, TaskBook::kNoviceDays);
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // The flag is set and saved before the event is tracked, so opening the window again does not
    // count as joining again.
    if (!counters.mIsOpenNoviceTask_) {
        counters.mIsOpenNoviceTask_ = true;
        DotSections::SaveDotDataWithGoods(CurrentArchive(), true);
        analytics::TrackOwnEvent("join_sevact");
    }
    for (int day = 1; day <= TaskBook::kNoviceDays; ++day) {
        // Day 1 uses the laid-out cell itself, and the later days are copies of it beside it.
        const Handle<Node> node = day == 1 ? Handle<Node>(&Day_Novice->GetNode())
                                           : Instantiate(Day_Novice->GetNode(), Day_Novice->GetNode().Parent());
        node->SetActive(true);
        const auto cell = node->GetComponent<Day_NoviceSAComponent>();
        // Must come before the cell starts, because its OnStart writes the title and compares
        // itself with today by this number.
        cell->InitWithData(day);
        if (day - 1 < static_cast<int>(mAllSprite_.size()) && mAllSprite_[day - 1] && cell->Icon_Day)
            cell->Icon_Day->SetSprite(mAllSprite_[day - 1]);
        mDays_.push_back(cell);
    }
}

void UI_Novice7Days::WireGroups() {
    const std::pair<const View<Toggle>*, int> tabs[] = {
        {&Toggle_Group0, 0}, {&Toggle_Group1, 1}, {&Toggle_Group2, 2}, {&Toggle_Group3, 3}};
    for (const auto& [toggle, group] : tabs) {
        (*toggle)->OnValueChanged.Add(this, [this, group](bool isOn) {
            // A tab that is already current needs no rebuild.
            if (isOn && group != mCurTaskIndex) ShowGroup(group);
        });
    }
}

// Task rows and welfare gifts are two lists of cells under one parent, and a redraw hides only the
// spare cells of the list it fills. Crossing between the two kinds must therefore hide the other
// list here, while mCurTaskIndex still holds the old group. Moving between two task groups reuses
// the same cells and hides nothing.
void UI_Novice7Days::ShowGroup(int group) {
    if (group == NoviceRules::kWelfareGroup) {
        for (const auto& row : mPackNoviceList_)
            if (row) row->GetNode().SetActive(false);
    } else if (mCurTaskIndex == NoviceRules::kWelfareGroup) {
        for (const auto& cell : mWelfarePackNovice_)
            if (cell) cell->GetNode().SetActive(false);
    }
    mCurTaskIndex = group;
    RefreshOneDayTaskUI();
    if (group != NoviceRules::kWelfareGroup) return;
    auto& touched = Running<TaskBook>().mWelfareTouched_;
    const size_t day = static_cast<size_t>(mCurChooseDayIndex_ - 1);
    // The first look at a day's gifts is remembered, since it can change the dots. The group dots
    // are then redrawn and the day's cell is told to redraw too; later looks skip this.
    if (day < touched.size() && !touched[day]) {
        touched[day] = true;
        for (int other = 0; other < NoviceRules::kGroups; ++other) RefreshEachGroupRedPointUI(other);
        UI_Manager::Refresh("RefreshNoviceDayUI", ToText(mCurChooseDayIndex_));
    }
}

// Answers a day cell that was switched on by returning to the first group of that day. Text that
// is not a day of at least 1 changes nothing, and a day past the data is turned down later by
// RefreshOneDayTaskUI.
void UI_Novice7Days::OnDayChosen(std::string_view text) {
    const int day = ParseInt(text, -1);
    if (day < 1) return;
    mCurChooseDayIndex_ = day;
    if (mCurTaskIndex == NoviceRules::kWelfareGroup) {
        for (const auto& cell : mWelfarePackNovice_)
            if (cell) cell->GetNode().SetActive(false);
    }
    mCurTaskIndex = 0;
    // The tabs are set silently because the group is already 0 and the redraw below does the work
    // once; a normal switch would go through ShowGroup.
    Toggle_Group0->SetOnSilently(true);
    for (const auto* other : {&Toggle_Group1, &Toggle_Group2, &Toggle_Group3}) (*other)->SetOnSilently(false);
    RefreshOneDayTaskUI();
    for (int group = 0; group < NoviceRules::kGroups; ++group) RefreshEachGroupRedPointUI(group);
}

// Fills the current group's rows, making cells only when the list outgrows those at hand. Going
// from three tasks to five makes two more cells; going back to three hides the cells at 3 and 4
// and keeps them for later. A day or group out of range, or a day without data, leaves the rows as
// they are.
void UI_Novice7Days::RefreshOneDayTaskUI() {
    const auto& days = Running<TaskBook>().GetAllNoviceTaskData();
    if (mCurChooseDayIndex_ < 1 || mCurChooseDayIndex_ > static_cast<int>(days.size())) return;
    if (mCurTaskIndex < 0 || mCurTaskIndex >= NoviceRules::kGroups) return;
    const auto& day = days[static_cast<size_t>(mCurChooseDayIndex_ - 1)];
    const NoviceTaskData::TaskList* list = day ? GroupList(*day, mCurTaskIndex) : nullptr;
    if (!list) return;
    const bool welfare = mCurTaskIndex == NoviceRules::kWelfareGroup;
    auto& cells = welfare ? mWelfarePackNovice_ : mPackNoviceList_;
    const int first = NoviceRules::kGroupStart[mCurTaskIndex];
    for (size_t at = 0; at < list->size(); ++at) {
        if (at >= cells.size()) {
            const Handle<Node> copy = FromPool(welfare ? kGiftPrototype : kTaskPrototype, TaskContent);
            Handle<NoviceTaskCell> cell;
            if (copy)
                cell = welfare ? Handle<NoviceTaskCell>(copy->GetComponent<WelfarePack_NoviceSAComponent>())
                               : Handle<NoviceTaskCell>(copy->GetComponent<Pack_NoviceSAComponent>());
            // An empty handle is stored as well, so that a cell's place in the list still equals
            // its row.
            cells.push_back(cell);
        }
        if (const auto& cell = cells[at]) {
            cell->GetNode().SetActive(true);
            cell->GetNode().SetSiblingIndex(static_cast<int>(at));
            // The cell gets its number within the day, not within the group: in a group that
            // starts at 4, the third row gets 6.
            cell->InitWithData((*list)[at], first + static_cast<int>(at), mCurChooseDayIndex_);
        }
    }
    for (size_t at = list->size(); at < cells.size(); ++at)
        if (cells[at]) cells[at]->GetNode().SetActive(false);
}

void UI_Novice7Days::RefreshEachGroupRedPointUI(int group) {
    const View<Node>* dots[] = {&Dot_Group0, &Dot_Group1, &Dot_Group2, &Dot_Group3};
    if (group < 0 || group >= NoviceRules::kGroups) return;
    // The dots speak for the chosen day, which need not be today.
    dots[group]->SetActive(NoviceRules::GroupDot(mCurChooseDayIndex_ - 1, group));
}

// The epic piece of the last chest.

void UI_Novice7Days::ShowChooseEpicEquipUI() {
    // The cells are built at the first opening only; later openings find them as they were left,
    // with the same group and piece selected.
    if (!InitModelTag) BuildEquipChoice();
    // The choice takes the whole window while it is open.
    Page.SetActive(false);
    Panel_ChooseEquip.SetActive(true);
}

// Sorts the choice chest's pieces by kind, type 1 into slot 0 and so on. Rewards that are not
// equipment, or whose type has no slot, are left out. With too few reward rows the slots stay
// empty, and BuildPrize then hides the prize.
void UI_Novice7Days::ReadEquipChoice() {
    for (auto& group : mEquipDataDic) group.clear();
    if (static_cast<int>(mAllTaskIntegralData_.size()) > kChoiceChest) {
        for (const Reward& reward : mAllTaskIntegralData_[kChoiceChest]->mRewardList_) {
            auto piece =
                std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(reward.table, reward.row, 1));
            if (!piece) continue;
            const int group = static_cast<int>(piece->mGoodType_) - 1;
            if (group >= 0 && group < static_cast<int>(mEquipDataDic.size())) mEquipDataDic[group].push_back(piece);
        }
    }
}

void UI_Novice7Days::BuildPrize() {
    Node& pieceTemplate = *Prize_Piece;
    pieceTemplate.SetActive(false);
    int kinds = 0;
    for (const auto& group : mEquipDataDic) {
        // The first piece of each kind stands for its kind, and an empty kind takes no place in
        // the row.
        if (group.empty() || !group.front()) continue;
        const BaseEquipmentData& piece = *group.front();
        const Handle<Node> copy = Instantiate(pieceTemplate, pieceTemplate.Parent());
        copy->SetActive(true);
        if (const auto back = copy->GetComponent<Image>()) ItemLook::ShowQualityFrame(*back, piece.mQualityType_);
        if (const Handle<Node> iconNode = copy->FindDescendant("PieceIcon")) {
            const auto icon = iconNode->GetComponent<Image>();
            ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(piece));
            piece.GetIcon(ItemLook::Into(icon));
        }
        ++kinds;
    }
    Prize.SetActive(kinds > 0);
    // Without a choice to show, the tasks reach down to where the foot would stand.
    const Handle<Node> tasks = GetNode().FindDescendant("ScrollView_Tasks");
    const auto list = tasks ? tasks->GetComponent<UiRect>() : Handle<UiRect>();
    const auto foot = Prize->GetComponent<UiRect>();
    if (kinds == 0 && list && foot) list->SetOffsets({list->OffsetMin().x, foot->OffsetMin().y}, list->OffsetMax());
    if (static_cast<int>(mAllTaskIntegralData_.size()) > kChoiceChest)
        Text_PrizePoints->SetText(Counts::CountText(mAllTaskIntegralData_[kChoiceChest]->mIntegralCount_));
}

// Must run only once, as each run would add a second set of cells. A cell's place in mEquipItemDic
// equals its piece's place in mEquipDataDic, and RefreshSelectedInfo uses one index for both, so a
// piece must not be skipped here.
void UI_Novice7Days::BuildEquipChoice() {
    InitModelTag = true;
    for (size_t group = 0; group < mEquipDataDic.size(); ++group) {
        for (size_t at = 0; at < mEquipDataDic[group].size(); ++at) {
            const Handle<Node> copy = Instantiate(EquipItem_Novice->GetNode(), EquipContent);
            const auto cell = copy->GetComponent<EquipItem_NoviceSAComponent>();
            cell->InitWithData(mEquipDataDic[group][at], static_cast<int>(at));
            mEquipItemDic[group].push_back(cell);
        }
    }
    Toggle_Equip0->SetOnSilently(true);
    // The silent switch above raises no event, so the first group is chosen by hand.
    ChooseEquipGroup(0);
}

void UI_Novice7Days::ChooseEquipGroup(int group) {
    // Set first, because RefreshSelectedInfo below looks up its piece and its cell through this
    // index.
    mGroupIndex = group;
    for (size_t other = 0; other < mEquipItemDic.size(); ++other) {
        for (const auto& cell : mEquipItemDic[other])
            if (cell) cell->GetNode().SetActive(static_cast<int>(other) == group);
    }
    const Vec3 at = EquipContent->LocalPosition();
    // Scrolls the row back to its start, where the group's first piece, selected next, is in view.
    EquipContent->SetLocalPosition(Vec3(0.f, at.y, 0.f));
    RefreshSelectedInfo(0);
}

const std::shared_ptr<BaseEquipmentData>& UI_Novice7Days::SelectedEquip() const {
    // The function returns a reference, so the answer for no selection must outlive the call; a
    // static empty pointer does.
    static const std::shared_ptr<BaseEquipmentData> kNone;
    const auto& group = mEquipDataDic[static_cast<size_t>(mGroupIndex)];
    return mSelectdIndex >= 0 && mSelectdIndex < static_cast<int>(group.size())
               ? group[static_cast<size_t>(mSelectdIndex)]
               : kNone;
}

// The index counts within the current group. One outside it leaves the selection, the texts and
// the frame alone.
void UI_Novice7Days::RefreshSelectedInfo(int index) {
    const auto& group = mEquipDataDic[static_cast<size_t>(mGroupIndex)];
    if (index < 0 || index >= static_cast<int>(group.size())) return;
    mSelectdIndex = index;
    const auto& piece = group[static_cast<size_t>(index)];
    Text_EquipName->SetText(piece->mName_());
    std::string description;
    // The kind is tested before the bonus type, so a wingman gets its own wording even if its
    // bonus is attack.
    if (piece->mGoodType_ == GoodType::eWingman)
        description = Format(Tips::GetShowText(kWingmanTip), piece->GetAtkValue(0.f));
    else if (piece->GetAdditionType() == BaseEquipmentData::AdditionType::eAtk)
        description = Format(Tips::GetShowText(kAttackTip), piece->GetAtkValue(0.f));
    else
        description = Format(Tips::GetShowText(kHpTip), piece->GetHpValue(0.f));
    for (const ExtraSkill& skill : piece->mExtraSkillList_) description += "\n" + skill.GetFormatDes();
    Text_EquipDesc->SetText(description);
    const auto& cells = mEquipItemDic[static_cast<size_t>(mGroupIndex)];
    // The routine takes its handles as parameters and captures nothing: parameters are copied into
    // the coroutine, while captures would die with this temporary lambda at the first wait. Both
    // handles are tested again after the waits, since the window may have closed meanwhile.
    StartRoutine(
        [](Handle<Node> frame, Handle<Node> cell) -> Routine {
            // The row lays its cells out at the end of the frame in which they were shown.
            co_await NextFrame();
            co_await NextFrame();
            if (!frame || !cell) co_return;
            frame->SetActive(true);
            frame->SetPosition(cell->Position());
        }(SelectFrame, index < static_cast<int>(cells.size()) && cells[static_cast<size_t>(index)]
                                                      ? Handle<Node>(&cells[static_cast<size_t>(index)]->GetNode())
                                                      : Handle<Node>()));
}

// Grants the selected piece, at once when TCP play is off, or else only after the server's answer.
// An empty answer shows a tip, grants nothing and leaves the choice open.
void UI_Novice7Days::ChooseEquip() {
    const auto piece = SelectedEquip();
    if (!piece) return;
    // The answer may come after the window is gone, so the lambda holds a handle and tests it
    // rather than using this directly. The goods are handed over either way.
    const auto grant = [self = Handle<UI_Novice7Days>(this)](SharedList<BaseItemData> goods) {
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            window->InitWithData(std::move(goods), false, true);
        else
            for (const auto& record : goods) Running<Storage>().AddBaseItemToStorage(record, false);
        if (self) self->HideChoice();
        UI_Manager::Refresh("RefreshBoxStatus");
    };
    if (!*SessionFlags::IsUseTcp) return grant({piece});
    PlaneTcpOp::OpenNoviceTaskBox(kChoiceChest, piece, [grant](const PlaneTcp::MaybeItems& goods) {
        if (!goods) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
        grant(*goods);
    });
}

// The count-down, the rules and closing.

void UI_Novice7Days::Update() {
    mCheckTime_ += Time::Delta();
    // Frame times add up until more than a second has passed, so the texts are not formatted again
    // on each frame.
    if (mCheckTime_ <= 1.f) return;
    mCheckTime_ = 0.f;
    CountDown();
}

void UI_Novice7Days::CountDown() {
    const int day = Running<TaskBook>().mCurDayIndex_;
    const int left = Calendar::TodayReamaingSeconds(static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_));
    if (day < TaskBook::kNoviceDays) {
        // The days after today and what is left of today, in the two units of an event's own short timer.
        const int32_t seconds = (TaskBook::kNoviceDays - day) * kSecondsADay + std::max(left, 0);
        Text_CountDown->SetText(Format(mOriginCutDownStr_, Calendar::GetTimeStr(seconds)));
    } else {
        Text_CountDown->SetText(Format(Tips::GetShowText(kLastDayTip), Calendar::FormatTimeHM(left)));
        // The first check has nothing to compare with; a later one that finds more time left has crossed midnight.
        const bool rolledOver = mLastLeftTime_ >= 0 && left > mLastLeftTime_;
        // The window closes itself through this message, to which Init made it listen.
        if (day > TaskBook::kNoviceDays || left <= 0 || rolledOver) UI_Manager::Refresh("HideNoviceTaskBtn");
    }
    mLastLeftTime_ = left;
}

void UI_Novice7Days::ShowRule(bool show) {
    // Blocks taps and the back key until the animation is over; done lifts it.
    isActRule = true;
    const Handle<Node> popup = Rule_Popup;
    for (const auto* button : {&Btn_CloseRule, &Bg_Rule}) (*button)->SetInteractable(false);
    const auto done = [this, show] {
        isActRule = false;
        for (const auto* button : {&Btn_CloseRule, &Bg_Rule}) (*button)->SetInteractable(true);
        if (!show) Panel_Rule->GetNode().SetActive(false);
    };
    if (show) {
        Panel_Rule->GetNode().SetActive(true);
        // The end is tied to the longer animation of each pair: growing takes 0.25 seconds against
        // 0.2 for the fade in, while the fade out takes 0.3 against 0.25 for shrinking. Tied to
        // the shorter one when hiding, done would switch the panel off before it had faded.
        Tween(this).Fade(Handle<CanvasGroup>(Panel_Rule), 1.f, kRuleFadeIn);
        Tween(this).Scale(popup, 1.f, kRuleScale).SetEase(Ease::eOutBack).OnComplete(done);
    } else {
        Tween(this).Fade(Handle<CanvasGroup>(Panel_Rule), 0.f, kRuleFadeOut).OnComplete(done);
        Tween(this).Scale(popup, 0.f, kRuleScale).SetEase(Ease::eInBack);
    }
}

void UI_Novice7Days::HideChoice() {
    Panel_ChooseEquip.SetActive(false);
    // ShowChooseEpicEquipUI switched the page off, so leaving the choice must bring it back.
    Page.SetActive(true);
}

// Steps back one layer at a time: the equipment choice first, then the rules, and the window
// itself only when neither is open. While the rules are moving the key does nothing.
void UI_Novice7Days::OnBackKey() {
    if (isActRule) return;
    if (Panel_ChooseEquip->IsActiveSelf()) return HideChoice();
    if (Panel_Rule->GetNode().IsActiveSelf()) return ShowRule(false);
    Close();
}

void UI_Novice7Days::OnDisposed() {
    // The main menu comes back with the window's end, provided its manager still exists.
    if (HasManager()) Manager<GameQueries>().SetMainMenuActive(true);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    for (const auto& icon : mBubbleIcons_)
        if (icon) icon->PoolStore();
    const auto pool = PoolManager::GetInstance();
    // Both lists came from the pool and go back to it here, hidden cells included, before the base
    // class disposes of the window.
    for (const auto* cells : {&mPackNoviceList_, &mWelfarePackNovice_}) {
        for (const auto& cell : *cells)
            if (cell && pool) pool->StoreObject(Handle<Node>(&cell->GetNode()));
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Novice7Days, UI_WindowBase, mAllSprite_);
