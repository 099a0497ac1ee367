/*
 * Drives the cells of the epic treasure window: wheel segments, the results of a spin, the chests
 * for reaching a number of spins, their previews and the ticket pack. A cell is handed its data
 * first and draws it in OnStart; some can also redraw later. The results panel both shows and
 * grants prizes, so giving it a list changes the player's storage. Chests share the spin total and
 * the list of opened indexes in EventCounters, and tell one another of openings through UI_Manager
 * messages. Cells taken from a pool are kept in lists and must be handed back.
 */
#include "ui/draws/LootEpicCells.h"

#include <charconv>
#include <cmath>

#include "data/activities/GrandTotalAward.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Routine.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/EventCounters.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "ui/draws/UI_OfferGift_LootEpic.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// Names the source of a grant, and goes with storage additions, collect effects and reward windows
// alike.
constexpr std::string_view kGemEvent = "gem_LootEpic";
constexpr std::string_view kRefreshTickets = "LootEpic_RefreshTickets";
constexpr int kEventOverTip = 75;
constexpr int kNothingTip = 168;
// Equipment icons are drawn at 0.6 of their size; other goods go back to 1.
constexpr float kEquipmentIconScale = 0.6f;
// Four prizes or fewer share the single row of GetReward_List_0; from five on they are spread over
// the rows of GetReward_List_1.
constexpr int kFewPrizes = 5;
constexpr int kCellsPerRow = 4;

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class T>
void SetShown(const Handle<T>& part, bool shown) {
    if (part) part->GetNode().SetActive(shown);
}

// Without a running event the end is -1, which lies before the present, so that counts as over
// too. The very second of the end still counts as running.
bool IsOver() {
    const int64_t end = LootEpicEndTime();
    return end < Calendar::GetTimeStamp(false);
}

/// The experience that a percentage of the rank's need brings.
int ExperienceOf(int percent) {
    // Rounds up, so a fraction of a point becomes a whole one: a need of 1250 at 5 percent gives
    // 62.5, hence 63.
    const int need = Running<PlayerProgress>().GetCurRankUpgradeExp();
    return static_cast<int>(std::ceil(static_cast<double>(need * percent) / 100.0));
}

// Qualities 1 to 5 have glows of their own; 0 and whatever else falls outside that range get the
// white one.
std::string_view GlowOf(QualityType quality) {
    switch (static_cast<int>(quality)) {
        case 1:
            return "BoxFlopGlowGreenParticle";
        case 2:
            return "BoxFlopGlowBlueParticle";
        case 3:
            return "BoxFlopGlowPurpleParticle";
        case 4:
            return "BoxFlopGlowYellowParticle";
        case 5:
            return "BoxFlopGlowGoldenParticle";
        default:
            return "BoxFlopGlowWhiteParticle";
    }
}

}  // namespace

int64_t LootEpicEndTime() {
    // The end is divided by 1000 because callers compare it with a timestamp in seconds. IsOver
    // relies on -1 for a missing event.
    const auto& lotto = Running<TimedOffers>().mEpicLotto;
    return lotto ? static_cast<int64_t>(lotto->endtime() / 1000) : -1;
}

namespace loot_pictures {

void Draw(const BaseItemData& goods, const Handle<Image>& back, const Handle<Image>& icon,
          const Handle<Image>& skillBack, const Handle<Image>& skillIcon, bool hideSkillBack) {
    // Without an icon nothing is touched, not even the background, so the images keep their former
    // state.
    if (!icon) return;
    const auto* piece = dynamic_cast<const BaseEquipmentData*>(&goods);
    if (piece) {
        SetShown(back, true);
        Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityType_, ItemLook::Into(back));
        // A skill piece is shown by the skill pair in place of the plain icon, which is hidden so
        // that the two don't overlap. It returns early because the glyph and the scale below
        // belong to the plain icon.
        if (piece->mGoodType_ == GoodType::eSkillEq) {
            SetShown(icon, false);
            SetShown(skillBack, true);
            if (skillIcon) goods.GetIcon(ItemLook::Into(skillIcon));
            if (skillBack) goods.GetSkillBack(ItemLook::Into(skillBack));
            return;
        }
        // The wheel passes false and leaves this image as it stands, while a chest's preview
        // passes true to hide it for goods that are no skill.
        if (hideSkillBack) SetShown(skillBack, false);
        SetShown(icon, true);
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(goods));
        goods.GetIcon(ItemLook::Into(icon));
        icon->GetNode().SetLocalScale(Vec3(kEquipmentIconScale));
        return;
    }
    // Goods that are not equipment have no quality background, so one left from an earlier drawing
    // has to go.
    SetShown(back, false);
    if (hideSkillBack) SetShown(skillBack, false);
    SetShown(icon, true);
    ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(goods));
    goods.GetIcon(ItemLook::Into(icon));
    // Set back explicitly, since the same image may have shown a piece before and would otherwise
    // stay at 0.6.
    icon->GetNode().SetLocalScale(Vec3(1.f));
}

}  // namespace loot_pictures

// A segment.

void LootEpic_Wheel_ItemSAComponent::InitWithData(int index, std::shared_ptr<BaseItemData> data) {
    mIndex = index;
    mData = std::move(data);
    // Data that comes before the start is just kept, and OnStart draws it. Data that comes later
    // replaces the picture at once.
    if (mStarted_) Redraw();
}

void LootEpic_Wheel_ItemSAComponent::OnStart() {
    mStarted_ = true;
    Redraw();
}

void LootEpic_Wheel_ItemSAComponent::Redraw() {
    if (!mData) return;
    loot_pictures::Draw(*mData, Img_Bg, Img_Icon, SkillBg, SkillIcon, false);
    Text_TMP->SetText(Counts::TileCountText(mData->mCount_));
}

void LootEpic_Wheel_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ LootEpic_Wheel_ItemSAComponent:]{}", text);
}

// The results.

void Panel_GetRewardSAComponent::RefreshRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards) {
    // The old lists must be emptied first: DealData grants whatever they hold, so leftovers would
    // be granted a second time.
    Clear();
    for (const auto& prize : rewards) {
        if (!prize) continue;
        // Prizes are sorted into two lists because pieces and items have different cells and
        // different storage. Equipment is therefore shown after the items, whatever the order in
        // the incoming list.
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(prize)) {
            mEquipDataList.push_back(piece);
            continue;
        }
        const auto item = std::dynamic_pointer_cast<ItemData>(prize);
        if (!item) continue;
        if (!item->IsRandomItem()) {
            mItemDataList.push_back(item);
            continue;
        }
        // A random item is replaced by what it rolls and does not itself appear. The roll is kept
        // in the lists, so that the prizes shown are the very ones granted. Without a result the
        // item is skipped.
        const auto rolled = item->GetRandomList();
        if (!rolled) continue;
        for (const auto& good : *rolled) {
            if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(good)) {
                mEquipDataList.push_back(piece);
            } else if (const auto rolledItem = std::dynamic_pointer_cast<ItemData>(good)) {
                mItemDataList.push_back(rolledItem);
            }
        }
    }
    DealData();
}

// Picks the row by the prize's running number. With many prizes, 0 to 3 go to the first row, 4 to
// 7 to the second, and 8 onwards to the third, which has no upper limit here.
Handle<Node> Panel_GetRewardSAComponent::RowFor(bool few, int cell) const {
    if (few) return GetReward_List_01;
    if (cell < kCellsPerRow) return GetReward_List_11;
    if (cell < 2 * kCellsPerRow) return GetReward_List_12;
    return GetReward_List_13;
}

// Builds the cells and books the prizes in one pass, items first and then equipment. The number in
// cell runs on across both lists, so pieces continue the row that the items began. With 3 items
// and 3 pieces, the first piece is number 3 and ends the first row, and the other two open the
// second.
void Panel_GetRewardSAComponent::DealData() {
    const bool few = mItemDataList.size() + mEquipDataList.size() < kFewPrizes;
    SetShown(GetReward_List_0, few);
    SetShown(GetReward_List_1, !few);
    int cell = 0;
    bool itemsTouched = false;
    Storage& storage = Running<Storage>();
    for (const auto& item : mItemDataList) {
        // Experience arrives as a percentage of the rank's need and is turned into points in
        // place. The cell, the storage and later ShowFlyEffect all read the same count, so this
        // must come before them.
        if (item->mItemType_ == ItemType::eExp) item->mCount_ = ExperienceOf(item->mCount_);
        if (const auto shown = ItemNormal::CreateItemFromPool(item)) {
            shown->GetNode().SetParent(*RowFor(few, cell), Keep::eLocal);
            shown->SetClickEnable(true);
            // Cells start at scale zero and stay invisible until ShowEffect lets them grow, so
            // PlayEffect has to follow RefreshRewards.
            shown->GetNode().SetLocalScale(Vec3(0.f));
            mItemList.push_back(shown);
        }
        if (item->mItemType_ == ItemType::ePower) {
            // The server booked the stamina with the spin, whatever window lies beneath.
            storage.AddBaseItemToStorage(item, false);
        } else {
            // Booking doesn't depend on the cell above: a prize for which the pool gave no cell is
            // still granted.
            storage.AddBaseItemToStorage(item, false, kGemEvent);
            if (item->mItemType_ == ItemType::eGold)
                analytics::TrackOwnEvent("EpicTreasure_get_coins", Format("value,{0}", item->mCount_));
            // The refresh comes after the ticket is in storage, so listeners that read the count
            // find the new one.
            if (item->mItemType_ == ItemType::eLottoTicket) UI_Manager::Refresh(kRefreshTickets);
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "loopEpic", item->mCount_, false,
                                                              false);
            // Gold, diamonds and experience don't ask for the items section to be saved. A spin
            // that brought just these, or stamina, skips the save below.
            if (item->mItemType_ != ItemType::eGold && item->mItemType_ != ItemType::eDiamond &&
                item->mItemType_ != ItemType::eExp)
                itemsTouched = true;
        }
        ++cell;
    }
    // One save after the loop covers the whole batch, instead of one for each item.
    if (itemsTouched) SaveSection(ArchiveSection::eItems);
    EquipmentBag& bag = Running<EquipmentBag>();
    for (const auto& piece : mEquipDataList) {
        if (const auto shown = ItemEquip::CreateItemEquipFromPool(piece)) {
            shown->GetNode().SetParent(*RowFor(few, cell), Keep::eLocal);
            shown->SetClickEnable(true);
            shown->GetNode().SetLocalScale(Vec3(0.f));
            mEquipList.push_back(shown);
        }
        bag.AddEquipmentToStorage(piece, false);
        ++cell;
    }
    if (!mEquipDataList.empty()) SaveSection(ArchiveSection::eEquipment);
    // The later rows are shown only when something reaches them: 5 prizes need the second row, 9
    // need the third as well.
    if (!few) {
        SetShown(GetReward_List_12, cell > kCellsPerRow);
        SetShown(GetReward_List_13, cell > 2 * kCellsPerRow);
    }
}

void Panel_GetRewardSAComponent::PlayEffect() {
    StartRoutine(ShowEffect(), "ShowEffect");
}

// Pops the cells in one after another, 0.3 seconds apart, so that one finishes growing as the next
// begins. The third cell starts after about 0.9 seconds, and ten cells take about 3 seconds to
// start. The cells are gathered once after the first frame, items before equipment, as the index
// arithmetic below needs.
Routine Panel_GetRewardSAComponent::ShowEffect() {
    co_await NextFrame();
    std::vector<Handle<Node>> cells;
    for (const auto& cell : mItemList)
        if (cell) cells.push_back(Handle<Node>(&cell->GetNode()));
    const size_t items = cells.size();
    for (const auto& cell : mEquipList)
        if (cell) cells.push_back(Handle<Node>(&cell->GetNode()));
    for (size_t k = 0; k < cells.size(); ++k) {
        co_await Seconds(0.3f);
        const Handle<Node> cell = cells[k];
        // Tested again, because the cell may have gone during the wait.
        if (!cell) continue;
        if (ShowParticle) {
            ShowParticle->SetPosition(cell->Position());
            // Turned off and on again so that the one shared particle starts afresh at the new
            // cell.
            ShowParticle->SetActive(false);
            ShowParticle->SetActive(true);
        }
        Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_BoxEquipShow1_String);
        Tween(this).Scale(cell, 1.f, 0.3f).SetEase(Ease::eOutBack);
        // Numbers below items are item cells and have no glow. For the rest, k - items counts from
        // the first piece: with 3 items, k = 4 stands for piece 1.
        if (k < items) continue;
        const auto& piece = mEquipDataList[k - items];
        const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(GlowOf(piece->mQualityType_));
        if (!source) continue;
        const Handle<Node> glow = PoolManager::GetInstance()->GetPoolObject(source);
        // The glow hangs on the panel and not on the cell, which is still growing from zero and
        // would scale the glow with it. It is noted in mEquipBgPtcList so that ClearImmediately
        // can hand it back.
        glow->SetParent(GetNode(), Keep::eLocal);
        glow->SetPosition(cell->Position());
        glow->SetLocalScale(Vec3(0.8f));
        mEquipBgPtcList.push_back(glow);
    }
}

void Panel_GetRewardSAComponent::ShowFlyEffect() {
    // Reads the prizes still held from the last RefreshRewards, so it has to run before Clear.
    // Experience is already in points by now. Other kinds of item have no flight.
    for (const auto& item : mItemDataList) {
        const ItemType type = item->mItemType_;
        if (type == ItemType::eGold || type == ItemType::eDiamond || type == ItemType::ePower || type == ItemType::eExp)
            Manager<CollectPopUps>().ShowItemCollectEffect(type, item->mCount_, false, false, std::string(kGemEvent));
    }
}

// Returns the cells to their pools and forgets the prizes. It leaves the running effect and the
// glows alone; those are the part of ClearImmediately, so a full clean-up needs both.
void Panel_GetRewardSAComponent::Clear() {
    for (const auto& cell : mItemList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mEquipList)
        if (cell) cell->PoolStore();
    mItemList.clear();
    mEquipList.clear();
    mItemDataList.clear();
    mEquipDataList.clear();
}

void Panel_GetRewardSAComponent::ClearImmediately() {
    // The routine is stopped before the glows are returned, or it could add new ones to a list
    // just emptied.
    StopAllRoutines();
    for (const auto& glow : mEquipBgPtcList)
        if (glow) PoolManager::GetInstance()->StoreObject(glow, true);
    mEquipBgPtcList.clear();
}

void Panel_GetRewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Panel_GetRewardSAComponent:]{}", text);
}

// A chest of the spins.

void Icon_TurnChestSAComponent::InitWithData(std::shared_ptr<GrandTotalAward> data) {
    mData = std::move(data);
    const auto& opened = Manager<EventCounters>().mGrandTotalGettedIndexs_;
    // Takes the opened state from the shared list, so a chest built anew knows it was opened
    // before. Nothing is redrawn here; the look changes with RefreshStatus.
    mGotTag = mData && std::ranges::find(opened, mData->mIndex_) != opened.end();
}

void Icon_TurnChestSAComponent::OnStart() {
    BtnBox->OnClick.Add(this, [this] { Tap(); });
    // The number is written once, at the start, so the data has to be set by then.
    if (mData) Text_TurnNum_Chest->SetText(std::to_string(mData->mNeedTimes_));
    UI_Manager::Listen(Handle<Component>(this), "LootEpicBox_CheckState", [this](const std::string& text) {
        int chest = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), chest);
        // The message must be a whole number and nothing else: "3" passes, "3x" fails because
        // parsing stops before the end of the text. Messages for other chests are ignored.
        if (error != std::errc() || end != text.data() + text.size() || !mData || chest != mData->mIndex_) return;
        auto& opened = Manager<EventCounters>().mGrandTotalGettedIndexs_;
        // A chest already in the list needs no change. This also covers the chest just tapped,
        // which GetRewards has entered before the messages go out.
        if (std::ranges::find(opened, chest) != opened.end()) return;
        opened.push_back(chest);
        mGotTag = true;
        RefreshStatus(false);
    });
}

// Chooses a look from the spin total and mGotTag, and plays it only where it differs from the
// present one. The look starts at -1, which matches no state, so the first call picks one.
// Example: a locked chest needing 10 spins turns to kReady at 10, playing bx2 once and then bx3 in
// a loop.
void Icon_TurnChestSAComponent::RefreshStatus(bool transition) {
    if (!mData) return;
    const bool reached = Manager<EventCounters>().mGrandTotalTimes_ >= mData->mNeedTimes_;
    int look = mLook_;
    std::string once, loop;
    if (!mGotTag) {
        if (reached && mLook_ != kReady) {
            look = kReady;
            once = "bx2";
            loop = "bx3";
        } else if (!reached && mLook_ != kLocked) {
            look = kLocked;
            loop = "bx1";
        }
    } else if (mLook_ != kOpened) {
        look = kOpened;
        once = "bx4";
        loop = "bx5";
    } else if (!reached) {
        look = kLocked;
        loop = "bx1";
    }
    // An empty loop means the look is already right; leaving here keeps the running animation from
    // starting over.
    if (loop.empty()) return;
    // Recorded before the skeleton is tested, so Look() is right even without one.
    mLook_ = look;
    if (!Chest) return;
    // Without a transition the chest goes straight to its loop. The locked look has no opening
    // animation and does so in either case.
    if (transition && !once.empty()) {
        Chest->Play(once, false);
        Chest->Queue(loop, true);
    } else {
        Chest->Play(loop, true);
    }
}

void Icon_TurnChestSAComponent::Tap() {
    if (!mData) return;
    // Short of the needed spins, a tap shows what the chest holds. Once reached, it claims, and a
    // chest already claimed ignores the tap.
    if (Manager<EventCounters>().mGrandTotalTimes_ < mData->mNeedTimes_) {
        UI_Manager::Refresh("GrandRewards_Info_Pop", std::to_string(mData->mIndex_));
        return;
    }
    if (mGotTag) return;
    const bool firstChest = mData->mNeedTimes_ == 10;
    // Without TCP the chest is opened locally at once with the goods of its own data. With TCP it
    // waits for the server's goods, and nothing is marked as opened before they arrive.
    if (!*SessionFlags::IsUseTcp) {
        UI_Manager::Refresh("GrandRewards_Info_Hide");
        GetRewards(true, nullptr);
        RefreshStatus(true);
        if (firstChest) analytics::TrackOwnEvent("EpicTreasure_get_gems", "value, 200");
        return;
    }
    if (IsOver()) {
        Running<Tips>().ShowTips(kEventOverTip);
        return;
    }
    // The reply may come after the window has closed, so the callback holds a handle that it can
    // test, not this.
    PlaneTcpOp::OpenLootEpicBox(
        mData->mIndex_, [cell = Handle<Icon_TurnChestSAComponent>(this), firstChest](
                            const PlaneTcp::MaybeItems& goods, const std::optional<std::vector<int>>& opened) {
            // A failed or empty reply leaves the chest unclaimed, so it can be tapped again.
            if (!goods || goods->empty()) {
                Running<Tips>().ShowTips(kNothingTip);
                return;
            }
            // The goods come whether or not the window is still there.
            if (!cell) return Manager<SessionServices>().WaitToShowRewards(*goods, 1.5f, std::string(kGemEvent));
            UI_Manager::Refresh("GrandRewards_Info_Hide");
            cell->GetRewards(true, &*goods);
            cell->RefreshStatus(true);
            if (firstChest) analytics::TrackOwnEvent("EpicTreasure_get_gems", "value, 200");
            // The server's list brings the other chests up to date; each one listens for its own
            // index.
            if (opened)
                for (const int chest : *opened) UI_Manager::Refresh("LootEpicBox_CheckState", std::to_string(chest));
        });
}

void Icon_TurnChestSAComponent::GetRewards(bool popGotUI,
                                           const std::vector<std::shared_ptr<BaseItemData>>* rewardData) {
    if (!mData) return;
    mGotTag = true;
    auto& opened = Manager<EventCounters>().mGrandTotalGettedIndexs_;
    // The index is entered once, as the listener and InitWithData both search this list. The save
    // follows before the window is shown, so the claim doesn't depend on the window.
    if (std::ranges::find(opened, mData->mIndex_) == opened.end()) opened.push_back(mData->mIndex_);
    SaveSection(ArchiveSection::eGrandTotal);
    if (popGotUI && !mData->mAwardList_.empty()) {
        SharedList<BaseItemData> shown;
        if (rewardData) {
            // The server's goods take precedence and are shown as they came. The chest's own
            // awards are used only without them.
            shown = *rewardData;
        } else {
            for (const auto& good : mData->mAwardList_) {
                // A stack of equipment is split into single pieces: a count of 3 gives three
                // entries of 1. Other goods keep their count in one entry.
                if (dynamic_cast<const BaseEquipmentData*>(good.get()) && good->mCount_ > 1) {
                    for (int k = 0; k < good->mCount_; ++k)
                        shown.push_back(Storage::CreateBaseItem(good->mDataTypeIndex_, good->mDataIndex_, 1));
                } else {
                    shown.push_back(good);
                }
            }
        }
        Manager<SessionServices>().WaitToShowRewards(shown, 1.5f, std::string(kGemEvent));
    }
    static constexpr std::string_view kChestEvents[] = {"text,Epictreasure_10", "text,Epictreasure_25",
                                                        "text,Epictreasure_50", "text,Epictreasure_100",
                                                        "text,Epictreasure_200"};
    // The index picks the event's text, so index 2 sends Epictreasure_50. The bounds keep a chest
    // beyond these five from reading past the array; it sends no event.
    if (mData->mIndex_ >= 0 && mData->mIndex_ < static_cast<int>(std::size(kChestEvents)))
        analytics::TrackEvent("Epictreasure", kChestEvents[mData->mIndex_]);
}

void Icon_TurnChestSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Icon_TurnChestSAComponent:]{}", text);
}

// A chest's preview.

void GrandRewardSAComponent::InitWithData(std::shared_ptr<BaseItemData> data, int index) {
    // Just stores the goods. They are drawn once in OnStart, so this has to come before it.
    mData = std::move(data);
    mIndex = index;
}

void GrandRewardSAComponent::OnStart() {
    if (!mData) return;
    const auto* item = dynamic_cast<const ItemData*>(mData.get());
    // Shows experience in points rather than as a percentage. The result stays in a local, so the
    // shared data keeps its percentage.
    const int count = item && item->mItemType_ == ItemType::eExp ? ExperienceOf(mData->mCount_) : mData->mCount_;
    Text_rNum->SetText(Counts::CountText(count));
    loot_pictures::Draw(*mData, Img_Bg, Img_Icon, SkillBg, SkillIcon, true);
}

void GrandRewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ GrandRewardSAComponent:]{}", text);
}

void TotalReward_GrandRewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ TotalReward_GrandRewardSAComponent:]{}", text);
}

// The ticket pack.

void LootTicket_ItemSAComponent::OnStart() {
    // The mode is read here alone, so SetFree has to come before the start. Free mode returns
    // before the charge info is needed and works without it.
    if (mFreeTag) {
        SetShown(Btn_Buy, false);
        // True means that today's ticket is still waiting; the claim button and the claimed mark
        // exclude each other.
        const bool canClaim = Manager<EventCounters>().mLootEpicTicketFreeGetTag_;
        SetShown(Btn_Free, canClaim);
        SetShown(Btn_Claimed, !canClaim);
        Btn_Free->OnClick.Add(this, [this] { ClaimFree(); });
        const auto ticket = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(11, static_cast<int>(ItemType::eLottoTicket), 1));
        if (const auto cell = ticket ? ItemNormal::CreateItemFromPool(ticket) : nullptr) {
            cell->GetNode().SetParent(*LootTicket_Content, Keep::eLocal);
            mNormalItems.push_back(cell);
        }
        return;
    }
    if (!mChargeInfo) return;
    SetShown(Btn_Buy, true);
    SetShown(Btn_Free, false);
    SetShown(Btn_Claimed, false);
    Btn_Buy->OnClick.Add(this, [this] { Buy(); });
    Text_Price1->SetText(mChargeInfo->price_real);
    // Each good gets the cell of its kind, and the cell is remembered so that OnDestroy can return
    // it to the pool.
    for (const auto& good : mChargeInfo->rewards) {
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(good)) {
            if (const auto cell = ItemEquip::CreateItemEquipFromPool(piece)) {
                cell->GetNode().SetParent(*LootTicket_Content, Keep::eLocal);
                cell->JustShowEquipment(true);
                mEquipItems.push_back(cell);
            }
        } else if (const auto item = std::dynamic_pointer_cast<ItemData>(good)) {
            if (const auto cell = ItemNormal::CreateItemFromPool(item)) {
                cell->GetNode().SetParent(*LootTicket_Content, Keep::eLocal);
                mNormalItems.push_back(cell);
            }
        }
    }
}

void LootTicket_ItemSAComponent::Buy() {
    if (!mChargeInfo) return;
    // Asked at the tap, since the event may end while the window stands open.
    if (IsOver()) {
        Running<Tips>().ShowTips(kEventOverTip);
        return;
    }
    Manager<Payments>().PayWithUnEncryptPayload(mChargeInfo->payID,
                                                RewardSets::ConstructNewPaymentItems(mChargeInfo->rewards));
}

void LootTicket_ItemSAComponent::ClaimFree() {
    EventCounters& counters = Manager<EventCounters>();
    // Stops a second claim, as the tag drops with the first.
    if (!counters.mLootEpicTicketFreeGetTag_) return;
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
        window->InitWithData(Storage::CreateBaseItem(11, static_cast<int>(ItemType::eLottoTicket), 1), true,
                             std::string(kGemEvent));
    SetShown(Btn_Free, false);
    SetShown(Btn_Claimed, true);
    // The tag drops before the save and the refresh, so that both come after the ticket is spent.
    counters.mLootEpicTicketFreeGetTag_ = false;
    SaveSection(ArchiveSection::eOtherInfo);
    UI_Manager::Refresh(kRefreshTickets);
}

void LootTicket_ItemSAComponent::OnDestroy() {
    for (const auto& cell : mNormalItems)
        if (cell) cell->PoolStore();
    for (const auto& cell : mEquipItems)
        if (cell) cell->PoolStore();
    // Emptied after the return, so no cell can be given back twice.
    mNormalItems.clear();
    mEquipItems.clear();
}

void LootTicket_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ LootTicket_ItemSAComponent:]{}", text);
}

// The ticket panel.

void Panel_LootTicketSAComponent::OnStart() {
    InitPaymentItems();
}

void Panel_LootTicketSAComponent::InitPaymentItems() {
    // The item is inactive while its charge info goes in, because the cell reads the info in
    // OnStart and builds its goods there once.
    LootTicket_Item->SetActive(false);
    const auto info = Running<Purchases>().GetChargeInfoByType(ChargeType::eLootEpic3);
    if (const auto cell = LootTicket_Item->GetComponent<LootTicket_ItemSAComponent>()) cell->InitWithData(info);
    LootTicket_Item->SetActive(true);
}

void Panel_LootTicketSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Panel_LootTicketSAComponent:]{}", text);
}

REGISTER_CLASS(LootEpic_Wheel_ItemSAComponent, Component);
REGISTER_CLASS(Panel_GetRewardSAComponent, Component);
REGISTER_CLASS(Icon_TurnChestSAComponent, Component);
REGISTER_CLASS(GrandRewardSAComponent, Component);
REGISTER_CLASS(TotalReward_GrandRewardSAComponent, Component);
REGISTER_CLASS(LootTicket_ItemSAComponent, Component);
REGISTER_CLASS(Panel_LootTicketSAComponent, Component);
