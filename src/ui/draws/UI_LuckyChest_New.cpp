/*
 * Shows a chest whose player first picks a target prize and then turns cards on a board to find
 * it. Init goes to the choice when luckychestindex is -1 and to the cards otherwise. Choosing,
 * replacing, resetting, turning and claiming go through PlaneTcpOp; the reply carries a whole
 * board, which StoreBoard keeps before the panels are redrawn from it. Prize number 0 stands for
 * the target, in mRewardDic and in the values of mOpenRecordDic. Panels are built on first use
 * behind their hasInit flags, and Update refreshes the countdowns about once a second.
 */
#include "ui/draws/UI_LuckyChest_New.h"

#include <algorithm>
#include <set>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/LuckyChest.h"
#include "tables/LuckyChestTier.h"
#include "ui/draws/LuckyChestCells.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/offers/EquipChoiceCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// Items from kItemTable go into this group; pieces of equipment go into the group one below their
// mGoodType_.
constexpr int kItemGroup = 4;
constexpr int kItemTable = 11;
// Both ends count: links to tables 2, 3, 4 and 5 are read as equipment.
constexpr int kFirstEquipmentTable = 2;
constexpr int kLastEquipmentTable = 5;
// The stat line of a prize: a wingman's attack, another piece's attack or its life.
constexpr int kLifeText = 0;
constexpr int kAttackText = 1;
constexpr int kWingmanText = 3;
/// The choice's reports for some items, in two: up to this stage and after it.
constexpr int kEarlyStage = 15;
constexpr std::string_view kCategory = "NtechnologyBox";
/// The target list's grid, as its prefab lays it out: cells to a row, a cell's side, the gaps between them and around
/// them, and the gap between the list and the details below it.
constexpr int kTargetsToARow = 5;
// FitTargetList works out the list's height from these numbers, so they have to change together
// with the prefab's grid.
constexpr float kTargetCell = 120.f;
constexpr float kTargetGap = 12.f;
constexpr float kTargetListEdge = 8.f + 12.f;
constexpr float kDetailsGap = 16.f;
/// The details down their panel: the edge above the picture, the picture's side at most and at least, the gap under
/// it, the name's line, the gap under that, the room that a piece's lines of stats and skills need, and the edge below.
constexpr float kDetailsEdge = 32.f;
constexpr float kPictureMost = 260.f;
constexpr float kPictureLeast = 120.f;
constexpr float kPictureGap = 16.f;
constexpr float kNameLine = 48.f;
constexpr float kNameGap = 12.f;
constexpr float kDescriptionRoom = 168.f;
constexpr float kDetailsFoot = 24.f;
/// Between the well of what the prize gives and its lines.
constexpr float kStatsInset = 12.f;
// What a target cell fires when it is tapped, in the choice and in the replacement list.
constexpr std::string_view kSelectEvent = "LuckyChest_SelectEquip";
constexpr std::string_view kSelectReplaceEvent = "LuckyChest_SelectReplaceEquip";

// TrackChoice compares type with the target's mDataIndex_ and sends one of the two names.
struct ChoiceEvent {
    ItemType type;
    std::string_view early, late;
};
// Where both names are the same, the stage makes no difference. An item with no entry here sends
// no report.
constexpr ChoiceEvent kChoiceEvents[] = {
    {ItemType::eRemakeCard, "select_reforg0_15", "select_reforg16_43"},
    {ItemType::eKeyEpic, "select_epickey0_15", "select_epickey16_43"},
    {ItemType::eRandEquip4, "select_epic_equip", "select_epic_equip"},
    {ItemType::eRandEquipSkillPurple, "select_epic_skill", "select_epic_skill"},
    {ItemType::eRandCrystalLv4, "select_4crystal", "select_4crystal"},
    {ItemType::eRandCannon_Purple, "select_epic_turret", "select_epic_turret"},
};

// A stamp of 0 means that no cool-down is running; RefreshReplaceButton counts from any other
// value. It is saved at once, so the wait does not hang on this window staying open.
void SaveReplaceStamp(int64_t seconds) {
    Running<TimedOffers>().mLuckyChestReplaceTimeStamp_ = seconds;
    SaveSection(ArchiveSection::eOtherInfo2);
}

void SetText(const Handle<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

/// The group tabs below the row, in order, and the image of each that marks it as chosen.
void CollectTabs(const Node& row, std::vector<Handle<Toggle>>& tabs, std::vector<Handle<Node>>& images) {
    // Children without a toggle are passed over, so a tab's number is its place among the toggles.
    // The two lists grow together and share that number; an image may be null, which ShowOnly
    // allows for.
    for (const Handle<Node>& child : row.Children()) {
        const auto toggle = child->GetComponent<Toggle>();
        if (!toggle) continue;
        tabs.push_back(toggle);
        images.push_back(child->Find("On"));
    }
}

/// Only the chosen group's image shows.
void ShowOnly(const std::vector<Handle<Node>>& images, int chosen) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        if (images[i]) images[i]->SetActive(i == chosen);
}

}  // namespace

// The board's table.

std::map<int, std::vector<std::shared_ptr<BaseItemData>>> UI_LuckyChest_New::TargetsOf(int rewardList) {
    // Sorts one reward list's links into the groups of the choice. The place of a target in its
    // group matters beyond the screen, since it goes to the server through PositionCode.
    std::map<int, std::vector<std::shared_ptr<BaseItemData>>> groups;
    // Creates the groups empty, so that a lookup for one without targets finds an empty list, and
    // so that the find below accepts these groups.
    for (int group = 0; group < kGroups; ++group) groups[group];
    if (rewardList < 0 || rewardList >= RowCount(tables::LuckyChest::kTable)) return groups;
    for (const DataLinkList& link : Links(tables::LuckyChest::kTable, rewardList)) {
        // The first value is the count and the second the prize number. Number 0 marks a target
        // that can be chosen; the positive numbers are the pool's and are left to PoolOf.
        if (link.values.size() < 2 || link.Value(1) != 0) continue;
        if (link.table >= kFirstEquipmentTable && link.table <= kLastEquipmentTable) {
            const auto piece =
                std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(link.table, link.row, 1));
            if (!piece) continue;
            // A good type of 1 lands in group 0. find is used instead of the index operator so
            // that a type outside the groups is dropped and does not create a new one.
            const auto group = groups.find(static_cast<int>(piece->mGoodType_) - 1);
            if (group != groups.end() && group->second.size() < kPerGroup) group->second.push_back(piece);
        } else if (link.table == kItemTable) {
            // Links past the limit are left out, so the first ones in the table's order stay and
            // keep their places.
            if (groups[kItemGroup].size() >= kPerGroup) continue;
            if (auto item = Storage::CreateBaseItem(link.table, link.row, link.Value(0)))
                groups[kItemGroup].push_back(std::move(item));
        }
    }
    return groups;
}

std::map<int, std::shared_ptr<BaseItemData>> UI_LuckyChest_New::PoolOf(int rewardList) {
    std::map<int, std::shared_ptr<BaseItemData>> pool;
    if (rewardList < 0 || rewardList >= RowCount(tables::LuckyChest::kTable)) return pool;
    for (const DataLinkList& link : Links(tables::LuckyChest::kTable, rewardList)) {
        // Takes just the positive numbers, the reverse of TargetsOf. When a number comes twice the
        // first link wins. Number 0 stays free for the target, which InitOpenChestInfo puts there.
        if (link.values.size() < 2 || link.Value(1) <= 0 || pool.contains(link.Value(1))) continue;
        if (auto prize = Storage::CreateBaseItem(link.table, link.row, link.Value(0)))
            pool.emplace(link.Value(1), std::move(prize));
    }
    return pool;
}

// The frame.

void UI_LuckyChest_New::Init() {
    // A lucky chest opened while another is open, as the events hub's way to it does, takes that one's place: two
    // boards of the one chest would both send each card tapped, and the one left below would show a stale board.
    if (const auto manager = UI_Manager::GetInstance())
        while (const auto older = manager->GetWindow<UI_LuckyChest_New>(kName)) {
            // Leaving the loop when the window found is this one, or when a removal fails, keeps
            // it from running forever on the same window.
            if (older == this || !manager->RemoveWindowByObj(Handle<Node>(&older->GetNode()))) break;
        }
    AdaptToNotch();
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    RegisterBackKey();
    if (Btn_Info) Btn_Info->OnClick.Add(this, [this] { ShowRule(true); });
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { ShowRule(false); });
    if (Panel_Rule) Panel_Rule->OnClick.Add(this, [this](const PointerEvent&) { ShowRule(false); });
    ShowRule(false);
    Panel_Replace.SetActive(false);
    Panel_Reset.SetActive(false);
    Panel_Menu.SetActive(false);

    mLuckyData = Running<TimedOffers>().mLuckChestConfig_;
    // Without the chest's data there is no board to show, and leaving here keeps the panels from
    // being built on nothing.
    if (!mLuckyData) return Close();
    // The label's text serves as the pattern, so it is kept before RefreshRemainingTime writes
    // over it.
    mTimeStr = ItemLook::FormatOf(Handle<Text>(Text_Chest_Activity));
    mEndTime = mLuckyData->endtime();
    // An index of -1 means that no target has been chosen yet.
    if (mLuckyData->chestdata().luckychestindex() == -1) {
        InitSelectEquipInfo();
    } else {
        InitOpenChestInfo();
    }
}

void UI_LuckyChest_New::AdaptToNotch() {
    if (!Panel_Bg || !KeloSdk::Instance().HasNotch()) return;
    if (const auto rect = Panel_Bg->GetComponent<UiRect>()) {
        // Lowers just the top edge by the notch's height; the bottom edge stays, so the panel gets
        // shorter and does not slide down.
        const Vec2 top = rect->OffsetMax();
        rect->SetOffsets(rect->OffsetMin(), Vec2(top.x, top.y - Manager<MainMenuFlags>().mNotchAdaptY_));
    }
}

void UI_LuckyChest_New::RegisterBackKey() {
    // One press closes one layer: the first open panel in the order rule, menu, reset,
    // replacement, and the window itself when none is open.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (Panel_Rule && Panel_Rule->GetNode().IsActiveSelf()) return ShowRule(false);
        if (Panel_Menu && Panel_Menu->GetNode().IsActiveSelf()) return Panel_Menu.SetActive(false);
        if (Panel_Reset && Panel_Reset->GetNode().IsActiveSelf()) return Panel_Reset.SetActive(false);
        if (Panel_Replace && Panel_Replace->GetNode().IsActiveSelf()) return Panel_Replace.SetActive(false);
        Close();
    });
}

void UI_LuckyChest_New::ShowRule(bool shown) {
    Panel_Rule.SetActive(shown);
}

void UI_LuckyChest_New::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The stage is put back only if the choice had taken it over. Otherwise no positions were
    // recorded, and restoring would move the scene's planes to wrong ones.
    if (hasInitSelectEquipInfo) RestoreModelObj();
    // These cells came from a pool, so they are handed back before the base class disposes of the
    // window.
    for (const Handle<ItemNormal>& cell : mChargeNormalItems)
        if (cell) cell->PoolStore();
    mChargeNormalItems.clear();
    UI_WindowBase::OnDisposed();
}

bool UI_LuckyChest_New::InSelection() const {
    return Panel_Select && Panel_Select->IsActiveSelf();
}

// The board is replaced as a whole. The redraws read it through mLuckyData, so a reply must be
// stored before they are called.
void UI_LuckyChest_New::StoreBoard(const LuckyChestDataThirty& board) {
    if (mLuckyData) *mLuckyData->mutable_chestdata() = board;
}

// The choice.

void UI_LuckyChest_New::InitSelectItemData() {
    // Both the choice and the replacement call this, and whichever comes first fills the targets.
    if (hasInitSelectItemData || !mLuckyData) return;
    hasInitSelectItemData = true;
    mItemDataDic = TargetsOf(mLuckyData->chestdata().rewardlist());
}

void UI_LuckyChest_New::InitSelectEquipInfo() {
    Panel_Select.SetActive(true);
    Panel_OpenCard.SetActive(false);
    // A reset comes back here with the cells and listeners already made. Building again would
    // double the cells and make a tap act twice.
    if (!hasInitSelectEquipInfo) {
        hasInitSelectEquipInfo = true;
        // Has to come before the loop below, which makes one cell per target found here.
        InitSelectItemData();
        InitModelObj();
        // The template stays hidden; SelectGroup switches on the copies of the group that is
        // shown.
        LuckyEquipItem.SetActive(false);
        for (const auto& [group, targets] : mItemDataDic) {
            for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
                if (!LuckyEquipItem || !Equip_Group) break;
                const Handle<Node> copy = Instantiate(*LuckyEquipItem, Handle<Node>(Equip_Group));
                const auto cell = copy->GetComponent<LuckyEquipItemSAComponent>();
                if (!cell) continue;
                // The cell is given its place within its group, which is what comes back in the
                // select event.
                cell->InitWithData(targets[i], i, false);
                mItemDic[group].push_back(cell);
            }
        }
        if (ShowTypeToggles) CollectTabs(*ShowTypeToggles, mShowTypeToggleList, mShowTypeOnImgList);
        for (int group = 0; group < static_cast<int>(mShowTypeToggleList.size()); ++group) {
            mShowTypeToggleList[group]->OnValueChanged.Add(this, [this, group](bool on) {
                // Switching tabs also turns one off; reacting to that as well would select the
                // group being left.
                if (on) SelectGroup(group);
            });
        }
        if (Btn_Select) Btn_Select->OnClick.Add(this, [this] { ChooseTarget(); });
        Listen(kSelectEvent, [this](const std::string& index) { SelectTarget(std::atoi(index.c_str())); });
    }
    if (!mShowTypeToggleList.empty()) mShowTypeToggleList.front()->SetOn(true);
    // Called directly as well, so group 0 is chosen even when its tab was already on or there are
    // no tabs.
    SelectGroup(0);
}

void UI_LuckyChest_New::FitTargetList() {
    // The list is as tall as the rows of the kind shown, with no empty row below them; the details of the chosen
    // target take the rest.
    const Handle<Node> list = Equip_Group ? Equip_Group->Parent() : Handle<Node>();
    // The details are looked up beside the list, under the same parent; if either is missing the
    // layout stays as the prefab has it.
    const Handle<Node> details = list && list->Parent() ? list->Parent()->Find("Details") : Handle<Node>();
    if (!list || !details) return;
    const auto cells = mItemDic.find(mGroupIndex);
    const int shown = cells == mItemDic.end() ? 0 : static_cast<int>(cells->second.size());
    // Rounds up: 11 targets give (11 + 4) / 5 = 3 rows. An empty group still gets the height of
    // one row.
    const int rows = std::max(1, (shown + kTargetsToARow - 1) / kTargetsToARow);
    // Three rows come to 2 * 20 + 3 * 120 + 2 * 12 = 424, one row to 160. There is one gap fewer
    // than there are rows.
    const float height =
        2.f * kTargetListEdge + static_cast<float>(rows) * kTargetCell + static_cast<float>(rows - 1) * kTargetGap;
    UiRect& listRect = UiRect::Of(*list);
    listRect.SetHeight(height);
    UiRect& detailsRect = UiRect::Of(*details);
    // The details begin 16 below the list's foot: with the list's top at 0 and a height of 424
    // their top is at -440. Their bottom and sides stay.
    detailsRect.SetOffsets(detailsRect.OffsetMin(),
                           {detailsRect.OffsetMax().x, listRect.OffsetMax().y - height - kDetailsGap});
    // Read after the new offsets are set, since the picture's size depends on the room now left.
    FitDetails(detailsRect.Height());
}

void UI_LuckyChest_New::FitDetails(float height) {
    // The picture is as large as the panel leaves it once the name and the lines of what the prize gives have their
    // room, so that the panel is filled down to its foot rather than stand bare under a short text.
    const float fixed = kDetailsEdge + kPictureGap + kNameLine + kNameGap + kDescriptionRoom + kDetailsFoot;
    // The fixed parts add up to 300. A height of 500 leaves a picture of 200; below 420 it stops
    // shrinking at 120, and above 560 it stops growing at 260.
    const float side = std::clamp(height - fixed, kPictureLeast, kPictureMost);
    // The icon and the model take turns in the same spot, so both get the same size.
    for (Node* picture : {Item_Equip.Get(), Model_Equip.Get()})
        if (picture) UiRect::Of(*picture).SetSize({side, side});
    // For a picture of 200 the name starts 32 + 200 + 16 = 248 down.
    const float nameTop = kDetailsEdge + side + kPictureGap;
    if (Text_EquipName) {
        UiRect& name = UiRect::Of(Text_EquipName->GetNode());
        // Distances down from the top are negative offsets: at 248 the line reaches from -296 to
        // -248. The sides are kept.
        name.SetOffsets({name.OffsetMin().x, -(nameTop + kNameLine)}, {name.OffsetMax().x, -nameTop});
    }
    // What the prize gives stands in its own well from under the name to the panel's foot, its lines in the middle.
    const float statsTop = nameTop + kNameLine + kNameGap;
    if (Stats) {
        UiRect& well = UiRect::Of(*Stats);
        // Only the top moves, to 248 + 48 + 12 = 308 down in the same example; the lines inside
        // start another 12 lower, at 320.
        well.SetOffsets(well.OffsetMin(), {well.OffsetMax().x, -statsTop});
    }
    if (Text_EquipDesc) {
        UiRect& lines = UiRect::Of(Text_EquipDesc->GetNode());
        lines.SetOffsets(lines.OffsetMin(), {lines.OffsetMax().x, -(statsTop + kStatsInset)});
    }
}

void UI_LuckyChest_New::SelectGroup(int group) {
    // Set first, because FitTargetList and SelectTarget both work on the current group.
    mGroupIndex = group;
    for (auto& [g, cells] : mItemDic)
        for (const auto& cell : cells)
            if (cell) cell->GetNode().SetActive(g == group);
    FitTargetList();
    ShowOnly(mShowTypeOnImgList, group);
    // A new group starts at its first target, as the old index may not exist in it.
    SelectTarget(0);
}

// Null for an unknown group or an index outside it. The pointer leads into mItemDataDic, so it
// holds only while that map's lists stay unchanged; code that waits for a reply copies the shared
// pointer instead.
const std::shared_ptr<BaseItemData>* UI_LuckyChest_New::TargetAt(int group, int index) const {
    const auto found = mItemDataDic.find(group);
    if (found == mItemDataDic.end() || index < 0 || index >= static_cast<int>(found->second.size())) return nullptr;
    return &found->second[index];
}

void UI_LuckyChest_New::SelectTarget(int index) {
    const auto cells = mItemDic.find(mGroupIndex);
    // A group without targets hides the frame and the select button and empties the details, so
    // nothing of the previous group stays on view.
    const bool empty = cells == mItemDic.end() || cells->second.empty();
    Img_Selected.SetActive(!empty);
    Btn_Select.SetActive(!empty);
    if (empty) {
        SetText(Text_EquipName, "");
        SetText(Text_EquipDesc, "");
        Text_EquipNum.SetActive(false);
        Item_Equip.SetActive(false);
        return;
    }
    // An index outside the group is ignored and the earlier choice stays.
    if (index < 0 || index >= static_cast<int>(cells->second.size())) return;
    mSelectdIndex = index;
    RefreshSelectedInfo(index);
}

void UI_LuckyChest_New::RefreshSelectedInfo(int index) {
    const std::shared_ptr<BaseItemData>* found = TargetAt(mGroupIndex, index);
    if (!found || !*found) return;
    const BaseItemData& target = **found;
    SetText(Text_EquipName, target.mName_());
    // The icon comes first and the model stays hidden; RefreshEquipModel swaps them once the model
    // has loaded, so a missing or slow model still leaves a picture.
    Item_Equip.SetActive(true);
    Model_Equip.SetActive(false);
    if (Item_Icon) {
        // A piece's large picture is its model, which this window shows only where the scene has a stage for it.
        ItemLook::ShowGlyph(*Item_Icon, ItemLook::GlyphOf(target));
        if (target.mBaseItemType_ == BaseItemType::eItem) {
            target.GetHDIcon(ItemLook::Into(Item_Icon, true));
        } else {
            target.GetIcon(ItemLook::Into(Item_Icon));
        }
    }
    if (target.mBaseItemType_ == BaseItemType::eItem) {
        SetText(Text_EquipDesc, target.mDescription_());
        Text_EquipNum.SetActive(true);
        SetText(Text_EquipNum, Counts::TileCountText(target.mCount_));
    } else if (target.mBaseItemType_ == BaseItemType::eEquipment) {
        // The cast rests on mBaseItemType_, tested just above.
        const auto& piece = static_cast<const BaseEquipmentData&>(target);
        Text_EquipNum.SetActive(false);
        std::string line;
        if (piece.mGoodType_ == GoodType::eWingman) {
            line = Format(Tips::GetShowText(kWingmanText), piece.GetAtkValue(0));
        } else if (piece.GetAdditionType() == BaseEquipmentData::AdditionType::eAtk) {
            line = Format(Tips::GetShowText(kAttackText), piece.GetAtkValue(0));
        } else {
            line = Format(Tips::GetShowText(kLifeText), piece.GetHpValue(0));
        }
        // Each extra skill gets its own line under the stat.
        for (const ExtraSkill& skill : piece.mExtraSkillList_) line += "\n" + skill.GetFormatDes();
        SetText(Text_EquipDesc, line);
        // Stops the load for the piece picked before. Were it to finish late, its model would take
        // the place of this one's.
        mModelLoad.Stop();
        mModelLoad = StartRoutine(RefreshEquipModel(std::static_pointer_cast<BaseEquipmentData>(*found)));
    } else {
        SetText(Text_EquipDesc, "");
    }
    // Waits a frame because SelectGroup may have just switched the cells on, and the grid has yet
    // to place them. The group may change in that time, so the index is checked again against the
    // current one.
    CallAfter(Frames(1), [this, index] {
        const auto cells = mItemDic.find(mGroupIndex);
        if (cells == mItemDic.end() || index >= static_cast<int>(cells->second.size())) return;
        if (Img_Selected && cells->second[index])
            Img_Selected->SetLocalPosition(cells->second[index]->GetNode().LocalPosition());
    });
}

// The chosen piece turning on the scene's own model stage, where the scene has one.

void UI_LuckyChest_New::InitModelObj() {
    const SceneRegistry& scene = Manager<SceneRegistry>();
    mPlaneObj_Equip = scene.GetRegisterGameObject("PlaneObj_equip");
    mPlaneObj_Select = scene.GetRegisterGameObject("PlaneObj_select");
    mPlaneObj_Show = scene.GetRegisterGameObject("PlaneObj_show");
    mEquipObj_Show = scene.GetRegisterGameObject("EquipObj_show");
    // The positions are noted before the planes are moved to zero below, as RestoreModelObj needs
    // them to put the scene back.
    if (mPlaneObj_Equip) mPlaneEquipObjPos = mPlaneObj_Equip->LocalPosition();
    if (mPlaneObj_Select) mPlaneSeleceAndShowObjPos = mPlaneObj_Select->LocalPosition();
    for (const Handle<Node>& plane : {mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show})
        if (plane) plane->SetLocalPosition(Vec3(0.f));
    if (mEquipObj_Show) mEquipObj_Show->SetActive(true);
}

void UI_LuckyChest_New::RestoreModelObj() {
    if (mEquipObj_Show) {
        // The models placed here belong to this window's choice, so they are removed before the
        // stage is handed back to the scene.
        for (const Handle<Node>& child : mEquipObj_Show->Children()) child->Destroy();
        mEquipObj_Show->SetActive(false);
    }
    if (mPlaneObj_Equip) mPlaneObj_Equip->SetLocalPosition(mPlaneEquipObjPos);
    for (const Handle<Node>& plane : {mPlaneObj_Select, mPlaneObj_Show})
        if (plane) plane->SetLocalPosition(mPlaneSeleceAndShowObjPos);
}

Routine UI_LuckyChest_New::RefreshEquipModel(std::shared_ptr<BaseEquipmentData> piece) {
    // In a scene without a stage the routine ends here and the icon stays.
    if (!piece || !mEquipObj_Show) co_return;
    // The model's column of the piece's own table: armor and chips, wingmen, and the others each keep it elsewhere.
    const GoodType kind = piece->mGoodType_;
    const int column = kind == GoodType::eAmor || kind == GoodType::eMicrochip ? 1 : kind == GoodType::eWingman ? 4 : 6;
    const std::string path =
        Cell(Column<std::string>{TableId{DataSet::eSecond, piece->mDataTypeIndex_}, column}, piece->mDataIndex_);
    // A row that names no model keeps its icon too.
    if (path.empty()) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    // Tested again after the wait: the load may have failed, or the stage may have gone with its
    // scene meanwhile.
    if (!prefab || !mEquipObj_Show) co_return;
    Item_Equip.SetActive(false);
    Model_Equip.SetActive(true);
    // Clears the model shown before, so that two pieces do not stand in the same place.
    for (const Handle<Node>& child : mEquipObj_Show->Children()) child->Destroy();
    ModelStage::Place(*prefab, mEquipObj_Show);
}

void UI_LuckyChest_New::ChooseTarget() {
    const std::shared_ptr<BaseItemData>* found = TargetAt(mGroupIndex, mSelectdIndex);
    if (!found || !*found || !mLuckyData) return;
    // Copied, along with the group and index, before the request: the player can tap other targets
    // while it is out, and the reply must report the one that was sent.
    const std::shared_ptr<BaseItemData> target = *found;
    const int group = mGroupIndex;
    const int index = mSelectdIndex;
    const Handle<UI_LuckyChest_New> self(this);
    PlaneTcpOp::LuckChestChoose(target, PositionCode(group, index), mLuckyData->chestdata().rewardlist(),
                                [self, target, group, index](std::shared_ptr<LuckyChestDataThirty> board) {
                                    // A null board means that the choice did not go through, so
                                    // the choice stays open and nothing is saved.
                                    if (!self || !board) return;
                                    self->TrackChoice(*target);
                                    // A fresh choice carries no cool-down, so the new target can
                                    // be replaced at once.
                                    SaveReplaceStamp(0);
                                    self->StoreBoard(*board);
                                    self->InitOpenChestInfo();
                                    // The report counts from 1: group 4 and index 0 become
                                    // LuckyChest_Select_5_1.
                                    analytics::TrackEvent(
                                        kCategory, Format("text,LuckyChest_Select_{0}_{1}", group + 1, index + 1));
                                });
}

void UI_LuckyChest_New::TrackChoice(const BaseItemData& target) const {
    if (target.mBaseItemType_ != BaseItemType::eItem) return;
    // Stage 15 still counts as early, 16 as late.
    const bool early = Running<PlayerProgress>().mAchieveStage_ <= kEarlyStage;
    for (const ChoiceEvent& event : kChoiceEvents)
        if (target.mDataIndex_ == static_cast<int>(event.type))
            analytics::TrackOwnEvent(early ? event.early : event.late);
}

// The replacement.

void UI_LuckyChest_New::OpenReplace() {
    // Opens at the first group every time, whatever was chosen when the panel was last closed.
    Panel_Replace.SetActive(true);
    InitReplacePanel();
    if (!mShowTypeToggleList_Replace.empty()) mShowTypeToggleList_Replace.front()->SetOn(true);
    SelectReplaceGroup(0);
}

void UI_LuckyChest_New::InitReplacePanel() {
    if (hasInitReplace) return;
    hasInitReplace = true;
    // A window that opened straight on the cards has not been through the choice, so its targets
    // may not be loaded yet.
    InitSelectItemData();
    if (LuckyEquipItem && Replace_Group) {
        // A grid of their own, beside the frame of the selection, which the grid would place among them.
        const Handle<Node> parent(Replace_Group);
        for (const auto& [group, targets] : mItemDataDic) {
            for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
                const Handle<Node> copy = Instantiate(*LuckyEquipItem, parent);
                const auto cell = copy->GetComponent<LuckyEquipItemSAComponent>();
                if (!cell) continue;
                // true marks a cell of the replacement list, where the choice passes false; the
                // two lists listen for different events.
                cell->InitWithData(targets[i], i, true);
                mReplaceEquipItemDic[group].push_back(cell);
            }
        }
    }
    if (Btn_Close_Replace) Btn_Close_Replace->OnClick.Add(this, [this] { Panel_Replace.SetActive(false); });
    if (Panel_Replace)
        Panel_Replace->OnClick.Add(this, [this](const PointerEvent&) { Panel_Replace.SetActive(false); });
    if (Btn_Replace_R) Btn_Replace_R->OnClick.Add(this, [this] { ConfirmReplace(); });
    if (ShowTypeToggles_Replace)
        CollectTabs(*ShowTypeToggles_Replace, mShowTypeToggleList_Replace, mShowTypeOnImgList_Replace);
    for (int group = 0; group < static_cast<int>(mShowTypeToggleList_Replace.size()); ++group) {
        mShowTypeToggleList_Replace[group]->OnValueChanged.Add(this, [this, group](bool on) {
            if (on) SelectReplaceGroup(group);
        });
    }
    Listen(kSelectReplaceEvent, [this](const std::string& text) {
        const int index = std::atoi(text.c_str());
        const auto cells = mReplaceEquipItemDic.find(mReplaceGroupIndex);
        if (cells == mReplaceEquipItemDic.end() || index < 0 || index >= static_cast<int>(cells->second.size())) return;
        // The first tap selects a cell, and a tap on the one already selected opens its details.
        if (index == mReplaceSelectdIndex && cells->second[index]) return cells->second[index]->ShowEquipInfo();
        SelectReplaceTarget(index);
    });
}

void UI_LuckyChest_New::SelectReplaceGroup(int group) {
    ShowOnly(mShowTypeOnImgList_Replace, group);
    mReplaceGroupIndex = group;
    for (auto& [g, cells] : mReplaceEquipItemDic)
        for (const auto& cell : cells)
            if (cell) cell->GetNode().SetActive(g == group);
    const auto cells = mReplaceEquipItemDic.find(group);
    const bool empty = cells == mReplaceEquipItemDic.end() || cells->second.empty();
    Img_Selected_Replace.SetActive(!empty);
    // In an empty group SelectReplaceTarget returns early and -1 stays, so TargetAt gives null and
    // ConfirmReplace does nothing. It also keeps the last group's index from being taken for a
    // choice in this one.
    mReplaceSelectdIndex = -1;
    SelectReplaceTarget(0);
}

void UI_LuckyChest_New::SelectReplaceTarget(int index) {
    const auto cells = mReplaceEquipItemDic.find(mReplaceGroupIndex);
    if (cells == mReplaceEquipItemDic.end() || index < 0 || index >= static_cast<int>(cells->second.size())) return;
    mReplaceSelectdIndex = index;
    // As in the choice, the frame follows a frame later, once the grid has placed the cells, and
    // the index is checked again against the group then shown.
    CallAfter(Frames(1), [this, index] {
        const auto now = mReplaceEquipItemDic.find(mReplaceGroupIndex);
        if (now == mReplaceEquipItemDic.end() || index >= static_cast<int>(now->second.size())) return;
        if (Img_Selected_Replace && now->second[index])
            Img_Selected_Replace->SetLocalPosition(now->second[index]->GetNode().LocalPosition());
    });
}

void UI_LuckyChest_New::ConfirmReplace() {
    const std::shared_ptr<BaseItemData>* found = TargetAt(mReplaceGroupIndex, mReplaceSelectdIndex);
    if (!found || !*found || !mLuckyData) return;
    // Kept from before the request, so the report names the target sent even if another was tapped
    // since.
    const int group = mReplaceGroupIndex;
    const int index = mReplaceSelectdIndex;
    const Handle<UI_LuckyChest_New> self(this);
    PlaneTcpOp::LuckChestChoose(*found, PositionCode(group, index), mLuckyData->chestdata().rewardlist(),
                                [self, group, index](std::shared_ptr<LuckyChestDataThirty> board) {
                                    if (!self || !board) return;
                                    self->Panel_Replace.SetActive(false);
                                    // Stored before InitOpenChestInfo, which takes the new target
                                    // from the board.
                                    self->StoreBoard(*board);
                                    self->InitOpenChestInfo();
                                    analytics::TrackEvent(
                                        kCategory, Format("text,LuckyChest_Select_{0}_{1}", group + 1, index + 1));
                                    analytics::TrackEvent(kCategory, "text,TechnologyBox_replace");
                                    // The present time in seconds starts the cool-down, whereas a
                                    // first choice sets the stamp to 0.
                                    SaveReplaceStamp(Calendar::GetTimeStamp(false));
                                    // Hides the button at once; the next Tick shows the countdown
                                    // in its place.
                                    self->Btn_Replace.SetActive(false);
                                });
}

// The reset.

void UI_LuckyChest_New::ConfirmReset() {
    const Handle<UI_LuckyChest_New> self(this);
    PlaneTcpOp::ResetLuckChest([self](std::shared_ptr<LuckyChestDataThirty> board) {
        // Without a board the question stays open and the old board stays in use.
        if (!self || !board) return;
        // The cool-down belongs to the old target, so it ends with the reset.
        SaveReplaceStamp(0);
        self->Panel_Reset.SetActive(false);
        self->StoreBoard(*board);
        self->InitSelectEquipInfo();
        analytics::TrackEvent(kCategory, "text,TechnologyBoxStart_again");
    });
}

// The cards.

void UI_LuckyChest_New::InitOpenChestInfo() {
    // Runs when the window opens on a chosen target, after a choice and after a replacement. The
    // target, the record and the pool are read anew each time; the listeners and the tiers are set
    // up once.
    if (!mLuckyData) return;
    Panel_Select.SetActive(false);
    Panel_OpenCard.SetActive(true);
    const LuckyChestDataThirty& board = mLuckyData->chestdata();
    mGoalItemData = nullptr;
    // The target comes either as a piece in reward or as an item in rewarditem. An itemid of 0
    // counts as no piece, and the item is then tried.
    if (board.has_reward() && board.reward().itemid() != 0) {
        const auto pieces = ItemConverters::ConvertFrom(board.reward());
        if (!pieces.empty()) mGoalItemData = pieces.front();
    } else if (board.has_rewarditem()) {
        mGoalItemData = ItemConverters::ConvertFrom(board.rewarditem());
    }
    RebuildOpenRecord();
    // This replaces the whole map, number 0 included, so the target has to be put back further
    // down before the cards are drawn.
    mRewardDic = PoolOf(board.rewardlist());

    if (!hasInitOpenChestInfo) {
        hasInitOpenChestInfo = true;
        LuckyCard.SetActive(false);
        InitTotalRewardsData();
        // Read before RefreshAfterOpenCard, which fills this pattern and writes the result over
        // it.
        mOpenTimesStr = ItemLook::FormatOf(Handle<Text>(Text_OpenCardCount));
        if (Btn_Preview) Btn_Preview->OnClick.Add(this, [this] { ShowPreviewTab(); });
        if (Bg_OpenCardCount) Bg_OpenCardCount->OnClick.Add(this, [this] { ShowTiersTab(); });
        if (Btn_Close_Menu) Btn_Close_Menu->OnClick.Add(this, [this] { Panel_Menu.SetActive(false); });
        if (Panel_Menu) Panel_Menu->OnClick.Add(this, [this](const PointerEvent&) { Panel_Menu.SetActive(false); });
        if (Btn_RewardPreview)
            Btn_RewardPreview->OnValueChanged.Add(this, [this](bool on) {
                if (on) ShowPreviewTab();
            });
        if (Btn_FlopReward)
            Btn_FlopReward->OnValueChanged.Add(this, [this](bool on) {
                if (on) ShowTiersTab();
            });
        if (Btn_WaysToObtain)
            Btn_WaysToObtain->OnValueChanged.Add(this, [this](bool on) {
                if (on) ShowWaysTab();
            });
        if (Btn_Stone_Add) Btn_Stone_Add->OnClick.Add(this, [this] { ShowWaysTab(); });
        // The event carries the tier's number as text.
        Listen(FlopRewardTaskItemSAComponent::kClaimEvent,
               [this](const std::string& tier) { ClaimTier(std::atoi(tier.c_str())); });
        if (Btn_Reset) Btn_Reset->OnClick.Add(this, [this] { Panel_Reset.SetActive(true); });
        if (Btn_Close_Reset) Btn_Close_Reset->OnClick.Add(this, [this] { Panel_Reset.SetActive(false); });
        if (Panel_Reset) Panel_Reset->OnClick.Add(this, [this](const PointerEvent&) { Panel_Reset.SetActive(false); });
        if (Btn_Reset_R) Btn_Reset_R->OnClick.Add(this, [this] { ConfirmReset(); });
        if (Btn_Replace) Btn_Replace->OnClick.Add(this, [this] { OpenReplace(); });
        InitChargeInfo();
        Listen(LuckyCardSAComponent::kOpenEvent,
               [this](const std::string& place) { TurnCard(std::atoi(place.c_str())); });
    }
    // The target is entered even when it is null, so the board has a card for it in the count that
    // RefreshCardList takes from this map.
    mRewardDic[0] = mGoalItemData;
    if (GoalEquipIcon && mGoalItemData) {
        ItemLook::ShowGlyph(*GoalEquipIcon, ItemLook::GlyphOf(*mGoalItemData));
        mGoalItemData->GetIcon(ItemLook::Into(GoalEquipIcon));
    }
    RefreshAfterOpenCard();
    RefreshCardList();
}

void UI_LuckyChest_New::RebuildOpenRecord() {
    mOpenRecordDic.clear();
    if (!mLuckyData) return;
    const LuckyChestDataThirty& board = mLuckyData->chestdata();
    // The two lists run side by side: places 4 and 7 with rewards 3 and 0 mean that card 4 shows
    // pool prize 3 and card 7 the target. The shorter list sets the end, so an unpaired entry is
    // left out.
    const int turned = std::min(board.clientuiindex_size(), board.rewardindex_size());
    for (int k = 0; k < turned; ++k)
        mOpenRecordDic[static_cast<int>(board.clientuiindex(k))] = static_cast<int>(board.rewardindex(k));
}

bool UI_LuckyChest_New::TargetTurned() const {
    return std::ranges::any_of(mOpenRecordDic, [](const auto& turned) { return turned.second == 0; });
}

void UI_LuckyChest_New::RefreshAfterOpenCard() {
    // With no card turned yet, the first one is free of gems. TurnCard uses the same test, so the
    // price shown and the price checked agree.
    const bool first = mOpenRecordDic.empty();
    OpenCard.SetActive(!first);
    OpenCard_First.SetActive(first);
    SetText(Text_TMP_GemNum, first ? "0" : Counts::CountText(kGemCost));
    ShowStones();
    // Once the target is out there is nothing left to replace, so the reset is offered instead.
    // Before that, whether the replacement may be used is left to RefreshReplaceButton.
    if (TargetTurned()) {
        Text_OpenBoxTips.SetActive(false);
        Btn_Replace.SetActive(false);
        Btn_Replace_CD.SetActive(false);
        Btn_Reset.SetActive(true);
    } else {
        Text_OpenBoxTips.SetActive(true);
        Btn_Reset.SetActive(false);
    }
    RefreshTotalRewardsState();
}

void UI_LuckyChest_New::RefreshCardList() {
    // One card per pool prize and one for the target: 29 pool prizes make 30 cards, with places 0
    // to 29.
    const int cards = static_cast<int>(mRewardDic.size());
    for (int k = 0; k < cards; ++k) {
        // Stays null for a card not yet turned, which leaves it face down.
        std::shared_ptr<BaseItemData> prize;
        if (const auto turned = mOpenRecordDic.find(k); turned != mOpenRecordDic.end()) {
            if (const auto found = mRewardDic.find(turned->second); found != mRewardDic.end()) prize = found->second;
        }
        // Cards from an earlier call are given their new contents and kept, so a replaced target
        // or a new board adds no second set.
        if (k < static_cast<int>(mLuckyCardItemList.size())) {
            if (mLuckyCardItemList[k]) mLuckyCardItemList[k]->InitWithData(k, prize);
            continue;
        }
        if (!LuckyCard || !OpenCard_Frame) return;
        const Handle<Node> copy = Instantiate(*LuckyCard, Handle<Node>(OpenCard_Frame));
        const auto card = copy->GetComponent<LuckyCardSAComponent>();
        // Filled before it is switched on, so that it starts with its place and prize known.
        if (card) card->InitWithData(k, prize);
        copy->SetActive(true);
        // Added even if it is null, since the index in this list has to stay the card's place.
        mLuckyCardItemList.push_back(card);
    }
}

void UI_LuckyChest_New::TurnCard(int place) {
    // Taps are ignored between a turned card and its reward window.
    if (isWaitingShowRewards || !mLuckyData) return;
    int openType = 0;
    const auto stones = Running<Storage>().GetStorageItemByType(ItemType::eLuckyStone);
    // A stone held is used before gems are looked at, so openType 1 needs no price check; type 0
    // pays with gems.
    if (stones && stones->mCount_ > 0) {
        openType = 1;
    } else {
        // The first card costs no gems, so it passes with an empty wallet.
        const int price = mOpenRecordDic.empty() ? 0 : kGemCost;
        if (Running<Wallet>().DiamondCount() < price) {
            Running<Tips>().ShowTips(kNotEnoughGemsTip, true);
            return;
        }
    }
    if (place < 0 || place >= static_cast<int>(mRewardDic.size())) return;
    // insert fails for a card whose request is still out, so a second tap on it sends nothing. It
    // comes after the checks above because a tap turned down there would leave the place marked
    // with no reply to clear it.
    if (!mTurning_.insert(place).second) return;
    const Handle<UI_LuckyChest_New> self(this);
    PlaneTcpOp::OpenLuckChest(
        place, openType,
        [self, place](bool isFinal, std::shared_ptr<LuckyChestDataThirty> board, const ItemList& goods) {
            // Done before the board is tested, or a reply without one would leave the card locked.
            if (self) self->mTurning_.erase(place);
            if (!self || !board) return;
            self->StoreBoard(*board);
            // The record must be rebuilt from the stored board first: the refresh below and the
            // card's prize are both looked up in it.
            self->RebuildOpenRecord();
            self->RefreshAfterOpenCard();
            if (place < static_cast<int>(self->mLuckyCardItemList.size())) {
                if (const auto turned = self->mOpenRecordDic.find(place);
                    turned != self->mOpenRecordDic.end() && self->mLuckyCardItemList[place]) {
                    const auto prize = self->mRewardDic.find(turned->second);
                    self->mLuckyCardItemList[place]->OpenCard(prize != self->mRewardDic.end() ? prize->second
                                                                                              : nullptr);
                }
            }
            // Holds back further taps until the delay has passed and the reward window is being
            // opened.
            self->isWaitingShowRewards = true;
            // A copy, because goods is a reference from the caller and the delayed action runs
            // after this reply has returned.
            UI_GotItem::Goods shown(goods.begin(), goods.end());
            self->CallAfter(Seconds(kRewardDelay), [self, shown] {
                if (!self) return;
                self->isWaitingShowRewards = false;
                if (const auto manager = UI_Manager::GetInstance())
                    if (const auto window = manager->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
                        window->InitWithData(shown, false, false);
            });
            analytics::TrackEvent(kCategory, "text,TechnologyBox_open");
            // The number of prizes on the new board, so the third card turned reports 3.
            analytics::TrackEvent(kCategory, Format("text,TechnologyBoxStart_{0}", board->rewardindex_size()));
            if (isFinal) analytics::TrackEvent(kCategory, "text,TechnologyBox_reward");
        },
        // Refused or lost, the card was not turned: it may be tapped again.
        [self, place] {
            if (self) self->mTurning_.erase(place);
        });
}

// The lucky stones: the count held, and the pack that sells them.

void UI_LuckyChest_New::ShowStones() {
    const auto stones = Running<Storage>().GetStorageItemByType(ItemType::eLuckyStone);
    // Holding no stones may mean no entry in the storage, which is shown as 0.
    SetText(Text_TMP_StoneNum, Counts::CountText(stones ? stones->mCount_ : 0));
}

void UI_LuckyChest_New::InitChargeInfo() {
    const std::shared_ptr<ChargePointInfo> pack = Running<Purchases>().GetChargeInfoByType(ChargeType::eLucktStonePack);
    // With no pack on sale its area is hidden, and neither the button nor the payment listener is
    // set up.
    StoneGiftPack.SetActive(pack != nullptr);
    if (!pack) return;
    SetText(Text_Price_StoneGiftPack, pack->price_real);
    if (Btn_Buy_StoneGiftPack)
        Btn_Buy_StoneGiftPack->OnClick.Add(this, [pack] {
            // The action holds the pack itself, so the pack lives as long as the button may be
            // tapped.
            Manager<Payments>().PayWithUnEncryptPayload(pack->payID,
                                                        RewardSets::ConstructNewPaymentItems(pack->rewards));
        });
    for (const auto& reward : pack->rewards) {
        // Only items get a tile, since the cast to ItemData below is right for nothing else.
        if (!reward || reward->mBaseItemType_ != BaseItemType::eItem || !StoneGiftPack_Items) continue;
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(std::static_pointer_cast<ItemData>(reward));
        if (!cell) continue;
        cell->GetNode().SetParent(*StoneGiftPack_Items, Keep::eLocal);
        cell->GetNode().SetLocalScale(Vec3(0.8f));
        // Remembered so that OnDisposed can hand the cell back to its pool.
        mChargeNormalItems.push_back(cell);
    }
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        // The event comes for other payments as well, so the stones are counted anew only when the
        // pay ID belongs to this pack.
        const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(std::atoi(text.c_str()));
        if (type == static_cast<int>(ChargeType::eLucktStonePack)) ShowStones();
    });
}

// The running total: the first tier not yet claimed, and whether it can be.

void UI_LuckyChest_New::RefreshTotalRewardsState() {
    if (!mLuckyData) return;
    const LuckyChestDataThirty& board = mLuckyData->chestdata();
    const int turned = static_cast<int>(board.opentimes());
    // Ends as the opens needed by the tier where the loop stops, or by the last tier when it runs
    // through.
    int threshold = 0;
    bool mark = false;
    const int tiers = RowCount(tables::LuckyChestTier::kTable);
    for (int tier = 0; tier < tiers; ++tier) {
        threshold = Cell(tables::LuckyChestTier::Opens, tier);
        // Not reached yet: this tier is the next goal, and no mark is shown.
        if (turned < threshold) break;
        // For tiers at 5, 10 and 20 with 12 turned and the first claimed, the loop stops at 10
        // with the mark on. With the second claimed too it stops at 20 without it.
        if (tier >= board.cumrewards_size() || board.cumrewards(tier) == 0) {
            // A tier that the server's list does not cover gives no mark, and the loop goes on
            // past it.
            mark = tier < board.cumrewards_size();
            if (mark) break;
        }
    }
    Mark_Hint_OpenCard.SetActive(mark);
    SetText(Text_OpenCardCount, Format(mOpenTimesStr, turned, threshold));
    // 12 of 20 fills the bar to 0.6. The division is reached only when the threshold is above the
    // turned count, so a table without tiers gives a full bar and no division by zero.
    if (Bg_Fill) Bg_Fill->SetFraction(turned < threshold ? static_cast<float>(turned) / threshold : 1.f);
}

// The tiers and the preview.

void UI_LuckyChest_New::InitTotalRewardsData() {
    mTotalRewardDic.clear();
    if (!mLuckyData) return;
    // The tier links number the reward lists from 1 and the board from 0, so list 0 takes the
    // links marked 1.
    const int list = mLuckyData->chestdata().rewardlist() + 1;
    for (int tier = 0; tier < RowCount(tables::LuckyChestTier::kTable); ++tier) {
        std::vector<std::shared_ptr<BaseItemData>> rewards;
        for (const DataLinkList& link : Links(tables::LuckyChestTier::kTable, tier)) {
            if (link.values.size() < 2 || link.Value(1) != list) continue;
            if (auto reward = Storage::CreateBaseItem(link.table, link.row, link.Value(0)))
                rewards.push_back(std::move(reward));
        }
        // A tier without rewards for this list is kept as well, so that the place in this vector
        // stays the tier's number.
        mTotalRewardDic.emplace_back(Cell(tables::LuckyChestTier::Opens, tier), std::move(rewards));
    }
}

void UI_LuckyChest_New::InitTotalRewardItems() {
    if (hasInitTotalRewardItems || !mLuckyData) return;
    hasInitTotalRewardItems = true;
    FlopRewardTaskItem.SetActive(false);
    if (!FlopRewardTaskItem || !FlopReward_ItemList) return;
    const LuckyChestDataThirty& board = mLuckyData->chestdata();
    for (int tier = 0; tier < static_cast<int>(mTotalRewardDic.size()); ++tier) {
        const Handle<Node> copy = Instantiate(*FlopRewardTaskItem, Handle<Node>(FlopReward_ItemList));
        const auto row = copy->GetComponent<FlopRewardTaskItemSAComponent>();
        if (!row) continue;
        row->InitWithData(tier, mTotalRewardDic[tier].first, mTotalRewardDic[tier].second);
        // A tier counts as claimed when its entry is not 0; one beyond the end of the server's
        // list counts as unclaimed.
        row->RefreshState(static_cast<int>(board.opentimes()),
                          tier < board.cumrewards_size() && board.cumrewards(tier) != 0);
        copy->SetActive(true);
        mFlopRewardItemList.push_back(row);
    }
}

void UI_LuckyChest_New::RefreshTotalRewardItems() {
    if (!mLuckyData) return;
    const LuckyChestDataThirty& board = mLuckyData->chestdata();
    // Before the tiers have been opened for the first time this list is empty and nothing happens.
    for (int tier = 0; tier < static_cast<int>(mFlopRewardItemList.size()); ++tier)
        if (mFlopRewardItemList[tier])
            mFlopRewardItemList[tier]->RefreshState(static_cast<int>(board.opentimes()),
                                                    tier < board.cumrewards_size() && board.cumrewards(tier) != 0);
}

void UI_LuckyChest_New::ShowPreviewTab() {
    Panel_Menu.SetActive(true);
    // Needed when the preview is opened by its button and not by the tab. Asking IsOn first keeps
    // a call that came from the tab's own change from setting it again.
    if (Btn_RewardPreview && !Btn_RewardPreview->IsOn()) Btn_RewardPreview->SetOn(true);
    // Comes on each opening, because the target may have been replaced since the last one.
    RefreshPreviewRewards();
    ShowTab(Bg_RewardPreview.Get());
}

void UI_LuckyChest_New::ShowTiersTab() {
    Panel_Menu.SetActive(true);
    if (Btn_FlopReward && !Btn_FlopReward->IsOn()) Btn_FlopReward->SetOn(true);
    ShowTab(Bg_FlopReward.Get());
    InitTotalRewardItems();
}

void UI_LuckyChest_New::ShowWaysTab() {
    Panel_Menu.SetActive(true);
    if (Btn_WaysToObtain && !Btn_WaysToObtain->IsOn()) Btn_WaysToObtain->SetOn(true);
    ShowTab(Bg_WaysToObtain.Get());
    InitWaysToObtain();
}

void UI_LuckyChest_New::ShowTab(Node* shown) {
    for (Node* page : {Bg_RewardPreview.Get(), Bg_FlopReward.Get(), Bg_WaysToObtain.Get()})
        if (page) page->SetActive(page == shown);
    // A tab that is on shows its bright caption, one that is off its quiet one.
    const std::pair<Toggle*, Node*> tabs[] = {{Btn_RewardPreview.Get(), Text_PreviewOff.Get()},
                                              {Btn_FlopReward.Get(), Text_FlopRewardOff.Get()},
                                              {Btn_WaysToObtain.Get(), Text_WaysToObtainOff.Get()}};
    // Captions follow the toggles and not the page shown, so callers set their toggle on before
    // they call this.
    for (const auto& [tab, offCaption] : tabs) {
        if (!tab) continue;
        if (const Handle<Node> label = tab->GetNode().Find("Label")) label->SetActive(tab->IsOn());
        if (offCaption) offCaption->SetActive(!tab->IsOn());
    }
}

void UI_LuckyChest_New::InitWaysToObtain() {
    // The flag is set only once the template and the list are there, so a call without them leaves
    // the work for a later one.
    if (hasInitWaysToObtain || !WaysToObtainItem || !WaysToObtain_ItemList) return;
    hasInitWaysToObtain = true;
    WaysToObtainItem.SetActive(false);
    const auto addWay = [this](std::string_view text, std::function<void()> go) {
        const Handle<Node> way = Instantiate(*WaysToObtainItem, WaysToObtain_ItemList);
        way->SetActive(true);
        if (const Handle<Node> label = way->Find("Text_Way"))
            if (const auto words = label->GetComponent<Text>()) words->SetText(Localizer::Get(text));
        if (const Handle<Node> button = way->Find("Btn_Go"))
            if (const auto tap = button->GetComponent<Button>()) tap->OnClick.Add(this, std::move(go));
    };
    // The pack is named as a way only while it is on sale.
    if (Running<Purchases>().GetChargeInfoByType(ChargeType::eLucktStonePack)) {
        addWay("LuckyChest_WayPack", [this] {
            // The menu is closed first, so that it does not cover the pack that is about to flash.
            Panel_Menu.SetActive(false);
            LightStonePack();
        });
    }
    if (mTotalRewardDic.empty()) InitTotalRewardsData();
    // The tiers are offered as a way only if one of them pays stones from this reward list. The
    // cast gives null for equipment, which is then passed over.
    const bool tiersPayStones = std::ranges::any_of(mTotalRewardDic, [](const auto& tier) {
        return std::ranges::any_of(tier.second, [](const std::shared_ptr<BaseItemData>& reward) {
            const auto item = std::dynamic_pointer_cast<ItemData>(reward);
            return item && item->mItemType_ == ItemType::eLuckyStone;
        });
    });
    if (tiersPayStones) addWay("LuckyChest_WayTiers", [this] { ShowTiersTab(); });
}

void UI_LuckyChest_New::LightStonePack() {
    if (!Bg_StoneGiftPack) return;
    constexpr float kLightSeconds = 0.25f;
    constexpr int kFlashes = 2;
    Tween flashes(this);
    // Each flash takes 0.25 seconds to light and 0.25 to fade, so two take one second and end with
    // the light out.
    for (int flash = 0; flash < kFlashes; ++flash) {
        flashes.Append(Tween(this).Fade(Handle<CanvasGroup>(Bg_StoneGiftPack), 1.f, kLightSeconds))
            .Append(Tween(this).Fade(Handle<CanvasGroup>(Bg_StoneGiftPack), 0.f, kLightSeconds));
    }
}

void UI_LuckyChest_New::RefreshPreviewRewards() {
    if (Jackpot_Icon && mGoalItemData) {
        // Stands before the once-only part, so a replaced target gets its new picture on the next
        // opening.
        ItemLook::ShowGlyph(*Jackpot_Icon, ItemLook::GlyphOf(*mGoalItemData));
        mGoalItemData->GetIcon(ItemLook::Into(Jackpot_Icon));
    }
    if (hasInitPreviewRewards) return;
    hasInitPreviewRewards = true;
    if (Jackpot_Item)
        Jackpot_Item->OnClick.Add(this, [this] {
            // Looks at the target when tapped and not when the listener is added, so the details
            // are those of the present target.
            if (!mGoalItemData) return;
            const auto manager = UI_Manager::GetInstance();
            if (!manager) return;
            if (mGoalItemData->mBaseItemType_ == BaseItemType::eItem) {
                if (const auto popup = manager->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
                    popup->InitWithData(mGoalItemData, true);
            } else if (mGoalItemData->mBaseItemType_ == BaseItemType::eEquipment) {
                if (const auto popup = manager->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName)) {
                    popup->mIsChatShow_ = true;
                    popup->InitWithData(std::static_pointer_cast<BaseEquipmentData>(mGoalItemData),
                                        EquipGoodPos::eNone);
                }
            }
        });
    LuckyRewardItem.SetActive(false);
    if (!LuckyRewardItem) return;
    // Holds the mDataIndex_ of the prizes already listed, so one that fills several cards appears
    // once in the preview.
    std::set<int> shown;
    for (const auto& [number, prize] : mRewardDic) {
        // Number 0 is the target, which already stands in the jackpot's place.
        if (number < 1 || !prize || !shown.insert(prize->mDataIndex_).second) continue;
        const Handle<Node> copy = Instantiate(*LuckyRewardItem, LuckyRewardItem->Parent());
        // The prize is set before the copy is switched on.
        if (const auto cell = copy->GetComponent<LuckyRewardItemSAComponent>()) cell->mData = prize;
        copy->SetActive(true);
    }
}

void UI_LuckyChest_New::ClaimTier(int tier) {
    if (tier < 0) return;
    const Handle<UI_LuckyChest_New> self(this);
    PlaneTcpOp::GetLuckyChestTotalReward(tier, [self](std::shared_ptr<LuckyChestDataThirty> board) {
        if (!self || !board) return;
        self->StoreBoard(*board);
        // Both the bar with its mark and the rows read the claimed tiers, so both are redrawn from
        // the new board. On a refusal they stay as they were.
        self->RefreshTotalRewardsState();
        self->RefreshTotalRewardItems();
    });
}

// Once a second.

void UI_LuckyChest_New::Update() {
    if (!mLuckyData) return;
    mTimeInterval += Time::Delta();
    // The work below runs when more than a second has gathered, which spares the labels a new text
    // in each frame.
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    Tick();
}

void UI_LuckyChest_New::Tick() {
    const int64_t now = Calendar::GetTimeStamp(false);
    // During the choice there is no target to replace, so the button is left alone.
    if (mLuckyData->chestdata().luckychestindex() != -1) RefreshReplaceButton(now);
    RefreshRemainingTime(now);
}

void UI_LuckyChest_New::RefreshReplaceButton(int64_t now) {
    // There is nothing to replace before the cards have been set up or after the target is out;
    // both forms of the button go.
    if (!hasInitOpenChestInfo || TargetTurned()) {
        Btn_Replace.SetActive(false);
        Btn_Replace_CD.SetActive(false);
        return;
    }
    const int64_t stamp = Running<TimedOffers>().mLuckyChestReplaceTimeStamp_;
    // The +1 keeps the countdown up through its last second: it shows zero when exactly
    // kReplaceCoolDown seconds have passed, and the button returns one second later.
    if (stamp != 0 && now - stamp < kReplaceCoolDown + 1) {
        Btn_Replace.SetActive(false);
        Btn_Replace_CD.SetActive(true);
        SetText(Text_Replace_CD,
                Calendar::FormatTimeHMS(static_cast<int32_t>(std::max<int64_t>(stamp + kReplaceCoolDown - now, 0))));
    } else {
        Btn_Replace.SetActive(true);
        Btn_Replace_CD.SetActive(false);
    }
}

void UI_LuckyChest_New::RefreshRemainingTime(int64_t now) {
    // Zero means that there is no end to count to, or that it has already been announced.
    if (mEndTime == 0) return;
    // The end is in milliseconds and now in seconds: with an end of 5000 the event is over at
    // second 5, while an end of 5001 still has 1 left then.
    if (mEndTime - now * 1000 < 1) {
        // Cleared before the window is asked for, so the next second does not open another.
        mEndTime = 0;
        SetText(Text_Chest_Activity, Tips::GetShowText(kEndedText));
        const Handle<UI_LuckyChest_New> self(this);
        UI_Date_Update::ShowTimeExpiredWindow([self] {
            if (self) self->Close();
        });
        return;
    }
    std::string left;
    // When no time text can be made, the label keeps what it showed before.
    if (Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(mEndTime), left))
        SetText(Text_Chest_Activity, Format(mTimeStr, left));
}

REGISTER_CLASS(UI_LuckyChest_New, UI_WindowBase);
