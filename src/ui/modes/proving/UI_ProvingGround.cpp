/*
 * Runs the season's hub with its path of level cards, the window of one level before its battle,
 * and the window of the plane's upgrades. A press on an open card stores the level's index in
 * TrialField and opens the level window, which reads it back, sees to downloads, asks the server
 * and hands over to the battle. The windows share their state through TrialField, Storage and
 * Wallet rather than by calling each other. Level indices count from 0, and the texts show them
 * one higher. The hub's layout methods share mItemHeight_, the vertical step between levels, and
 * must run in the order that InitUI gives them.
 */
#include "ui/modes/proving/UI_ProvingGround.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

#include "data/activities/TrialFieldData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/LineLayout.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/TrialField.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "ops/PlaneTcpOp.h"
#include "ops/modes/TrialFieldEntry.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Modes.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/modes/ModeEntry.h"
#include "ui/ranking/UI_ProvingGround_RankingRewards.h"
#include "ui/ranking/UI_Ranking.h"
#include "ui/shop/offers/RescueOffers.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

constexpr float kPackItemScale = 0.6f;
constexpr float kScrollDelay = 0.1f;
constexpr float kScrollSeconds = 0.3f;
constexpr float kScrollBase = 960.f;
/// Room above the top level for the glow around the current one.
constexpr float kPathTop = 16.f;
/// The columns' spacing in the layout, between the cards of one column.
constexpr float kColumnSpacing = 90.f;
/// How far a few levels stand above each other at most, in the layout's units.
constexpr float kLongestStep = 300.f;
/// How much larger than laid out the level cards of a season short enough to need no scrolling grow at most.
constexpr float kLargestCards = 1.3f;
// Kept free beside a card: on both sides within its column, or between a wide card and its side of
// the map.
constexpr float kCardMargin = 24.f;
/// How much of the map's width the cards of a season short enough to stand each level clear above the last take.
constexpr float kWideCards = 0.62f;
/// The least room between a level and the next above it, for the stroke that joins them.
constexpr float kLinkRoom = 40.f;
constexpr int kBossEvery = 5;
const Color kDisabledColor(0.23f, 0.27f, 0.44f, 1.f);
const Color kMeetsAdvice = Color::FromBytes(74, 222, 128);
const Color kShortOfAdvice = Color::FromBytes(255, 77, 109);

TrialField& Trial() {
    return Manager<TrialField>();
}

// A view that the layout lacks is passed over, so callers need no test of their own.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

// An item that the storage does not know counts as none held.
int HeldOf(ItemType type) {
    const auto held = Running<Storage>().GetStorageItemByType(type);
    return held ? held->mCount_ : 0;
}

// The level counts from 0. The callers test the result, as a level may have no row.
std::shared_ptr<TrialFieldUpgradeData> UpgradeRow(int level) {
    return Running<ModeCatalogue>().GetTrialFieldUpgradeData(level);
}

int UpgradeRows() {
    return static_cast<int>(Running<ModeCatalogue>().mTrialFieldUpgradeDataDic_.size());
}

// A row without an item needs no cards.
int CardsOf(const TrialFieldUpgradeData& row) {
    return row.mItem_ ? row.mItem_->mCount_ : 0;
}

// Empty when the pack is not among the charge infos; each caller tests for that.
std::shared_ptr<ChargePointInfo> SeasonPack() {
    return Running<Purchases>().GetChargeInfoByType(ChargeType::eTrialFieldBattlePass);
}

}  // namespace

// A level of the path.

void ProvingGround_Level_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ ProvingGround_Level_ItemSAComponent:]{0}", text);
}

void ProvingGround_Level_ItemSAComponent::OnStart() {
    if (!Btn_Click) return;
    Btn_Click->OnClick.Add(this, [this] {
        // Read at the press and not when the button is wired, because InitUI sets the flag after
        // it has made the card.
        if (!mIsPass_) return (void)Running<Tips>().ShowTips(UI_ProvingGround_Main::kLockedTip);
        // Must be stored before the window opens, since the level window takes its level from here
        // in Init.
        Trial().mTrialFieldCurrentSelectLevelNum_ = mCurrentSelectLevelNum_;
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ProvingGround_LevelInfo::kName);
    });
}

// Takes the index from 0, keeps it for the press, and writes the best score of that level.
void ProvingGround_Level_ItemSAComponent::SetCurrentSelectLevelNum(int level) {
    mCurrentSelectLevelNum_ = level;
    if (Text_Score) Text_Score->SetText(Counts::CountText(Trial().GetTrialFieldLevelTallScoreByLevelNum(level)));
}

void ProvingGround_Level_ItemSAComponent::ShowScoreItem(bool show) {
    ShowIf(Bg_ProvingGround_ScoreList, show);
}

// Gives both looks of the card, open and complete, the same picture. It arrives later, when the
// card may be gone; an empty path or a failed load leaves the images as laid out.
void ProvingGround_Level_ItemSAComponent::LoadHRIconAsync(const std::string& path) {
    if (path.empty()) return;
    const Handle<ProvingGround_Level_ItemSAComponent> cell(this);
    Assets::LoadAsync<Sprite>(this, path, [cell](std::shared_ptr<Sprite> sprite) {
        if (!cell || !sprite) return;
        for (const View<Image>* image : {&cell->Bg_Level, &cell->Bg_Level_Complete}) {
            if (!*image) continue;
            // Within the cell's frame, which the path's layout keeps.
            (*image)->SetSprite(sprite);
        }
    });
}

// The hub.

void UI_ProvingGround_Main::ShowLog(std::string_view text) const {
    Log::Info("[ UI_ProvingGround_Main:]{0}", text);
}

// True when the cards and the gold suffice and a further level exists. With 10 rows, index 8 can
// still rise and index 9 is the top, since 9 + 1 is not below 10.
bool UI_ProvingGround_Main::CanUpgrade(int level) {
    const auto row = UpgradeRow(level);
    if (!row) return false;
    return HeldOf(ItemType::eTrialFieldUpgradeCard) >= CardsOf(*row) &&
           Running<Wallet>().GoldCount() >= row->mCostCoinCount_ && level + 1 < UpgradeRows();
}

void UI_ProvingGround_Main::Init() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    // On a screen with a notch the title and the season's panel move down by its height; the rest
    // of the window stays in place.
    if (KeloSdk::Instance().HasNotch() && notch > 0.f) {
        for (const View<Node>* node : {&Title, &BattlePass})
            if (*node) (*node)->SetLocalPosition((*node)->LocalPosition() - Vec3(0.f, notch, 0.f));
    }
    const auto close = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    };
    // With the rules open, the back key closes only them; the next press closes the hub.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this, close] {
        if (Panel_ProvingGround_Rule && Panel_ProvingGround_Rule->IsActiveSelf()) {
            return ShowIf(Panel_ProvingGround_Rule, false);
        }
        close();
    });
    if (Btn_Back) Btn_Back->OnClick.Add(this, close);
    if (PlaneUpgrade) {
        PlaneUpgrade->OnClick.Add(
            this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ProvingGround_PlaneUpgrade::kName); });
    }
    if (Reward) {
        Reward->OnClick.Add(this, [] { UI_Manager::Open<UI_ProvingGround_RankingRewards>(); });
    }
    if (Leaderboard) {
        Leaderboard->OnClick.Add(this, [] {
            if (const auto board = UI_Manager::Open<UI_Ranking>()) board->InitRankIndex(Rankings::kTrialFieldRanking);
        });
    }
    if (Rule) Rule->OnClick.Add(this, [this] { ShowIf(Panel_ProvingGround_Rule, true); });
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { ShowIf(Panel_ProvingGround_Rule, false); });
    if (Bg_Gift_Pack) Bg_Gift_Pack->OnClick.Add(this, [this] { BuyPack(); });
    InitUI();
    InitPack();
}

// Builds one card for each level, then places them, then fills in time, score and rank. The
// placing comes after all the cards exist, and the scrolling after the placing, because each step
// uses what the one before it settled.
void UI_ProvingGround_Main::InitUI() {
    ShowIf(Bg_EndTime, false);
    // The label's text is the pattern for the time left and must be kept before RefreshTime first
    // writes over it.
    if (Text_EndTime_FlyingCheckers) mEndTimeStr_ = ItemLook::FormatOf(*Text_EndTime_FlyingCheckers);
    if (!ProvingGround_Level_Item) return;
    ShowIf(ProvingGround_Level_Item, false);
    const StageCatalogue& stages = Running<StageCatalogue>();
    const int count = stages.GetTrialFieldStageDataCount();
    // The index of the level now to be played. With 3, the cards of levels 1 to 4 can be opened,
    // level 4 glows as the current one, and level 5 and those above show the lock.
    const int reached = Trial().TrialFieldCurrentPassLevelNum();
    Node& templateNode = ProvingGround_Level_Item->GetNode();
    // Neighbouring levels stand in different columns, so a step up the path is half the distance
    // between two cards of one column: a card of 210 with a spacing of 90 gives 150.
    if (const auto rect = templateNode.GetComponent<UiRect>()) mItemHeight_ = (rect->Size().y + kColumnSpacing) * 0.5f;
    // Made from the last level down to the first, as the columns fill from the top and the path
    // has to end there. Even indices go to the right column and odd ones to the left, so level 1
    // starts on the right.
    for (int i = count - 1; i >= 0; --i) {
        const Handle<Node> column(i % 2 == 1 ? &*Level_List_L : &*Level_List_R);
        const Handle<Node> copy = Instantiate(templateNode, column);
        // GrowCards and FitPathToLevels look the cards up by this name, counted from 1, so the
        // three places must agree.
        copy->SetName("item_" + std::to_string(i + 1));
        copy->SetActive(true);
        const auto cell = copy->GetComponent<ProvingGround_Level_ItemSAComponent>();
        if (!cell) continue;
        ShowIf(cell->Img_Glow_Now, i == reached);
        ShowIf(cell->Bg_Level_NowPoint, i == reached);
        // Index 4 is level 5, the first boss; levels 10 and 15 follow.
        const bool boss = (i + 1) % kBossEvery == 0;
        ShowIf(cell->Img_Glow_Boss, boss);
        ShowIf(cell->Bg_LevelBoss_Num, boss);
        ShowIf(cell->Bg_LevelNormal_Num, !boss);
        ShowIf(cell->Img_Level_Lock, i > reached);
        // Each card carries the stroke that leads to the next level, on the side that depends on
        // its column. The last level has none after it and shows neither.
        const bool last = i == count - 1;
        ShowIf(cell->LineL_1, i % 2 == 0 && !last);
        ShowIf(cell->LineR_2, i % 2 == 1 && !last);
        if (cell->Text_LevelNormal_Num) cell->Text_LevelNormal_Num->SetText(std::to_string(i + 1));
        if (const auto stage = stages.GetTrialFieldStageData(i)) cell->LoadHRIconAsync(stage->mShowSpritePath_);
        // Includes the current level, which is open though not yet beaten.
        cell->mIsPass_ = reached >= i;
        cell->SetCurrentSelectLevelNum(i);
        cell->ShowScoreItem(reached >= i);
    }
    StaggerColumns(count);
    FitPathToLevels(count);
    // Set before RefreshTime, which does nothing without it; the time panel then stays hidden as
    // it was put above.
    mConfig_ = Running<TimedOffers>().mTrialFieldConfig_;
    RefreshTime();
    if (Text_TMP_Total_ScoreNum) Text_TMP_Total_ScoreNum->SetText(Counts::CountText(Trial().GetTrialFieldTotalScore()));
    RefreshSelfRank();
    // Needs the final step between levels, so it follows the fitting of the path. It takes the
    // level's number as shown.
    GoToTargetItem(reached + 1);
    if (const auto pack = SeasonPack(); pack && Text_Price_Gift_Pack) Text_Price_Gift_Pack->SetText(pack->price_real);
}

void UI_ProvingGround_Main::StaggerColumns(int count) {
    // The column that holds the last level starts at the top and the other half a step lower, so that the path
    // climbs from the first level at the bottom to the last at the top, whichever column the last one falls in.
    const bool lastOnTheLeft = count % 2 == 0;
    for (const auto& [column, first] :
         {std::pair{Level_List_L.Get(), lastOnTheLeft}, {Level_List_R.Get(), !lastOnTheLeft}}) {
        const auto layout = column ? column->GetComponent<ColumnLayout>() : Handle<ColumnLayout>();
        if (!layout) continue;
        // Changes the top of the present padding and leaves the sides alone, because GrowCards may
        // have put its margins there.
        Insets padding = layout->Padding();
        padding.top = kPathTop + (first ? 0.f : mItemHeight_);
        layout->SetPadding(padding);
    }
}

void UI_ProvingGround_Main::GrowCards(int count) {
    // A season of few levels shows its cards larger, as far as the whole path still fits the map without scrolling.
    // Where each level can stand clear above the last, with room for the stroke between them, the cards are wider
    // than their columns, each against its own side of the map, so that the path fills the map rather than a column
    // of it; otherwise each stays in the middle of its column, at the steps laid out.
    if (!ProvingGround_Level_List || !ProvingGround_Level_Item || count <= 1) return;
    // The cards' size before any growth, taken from the template, which keeps it while the copies
    // are resized.
    const Vec2 laidOut = UiRect::Of(ProvingGround_Level_Item->GetNode()).Size();
    const Vec2 map = UiRect::Of(*ProvingGround_Level_List).Size();
    const float steps = static_cast<float>(count - 1);
    // The height each card could have if no two levels overlapped in height. A map of 1000 with 3
    // levels leaves (1000 - 32 - 80) / 3 = 296; cards laid out 200 high then count as wide and
    // grow by the full 1.3 to 260.
    const float clearHeight = (map.y - 2.f * kPathTop - steps * kLinkRoom) / (1.f + steps);
    const bool wide = clearHeight >= laidOut.y;
    Vec2 size = laidOut;
    if (wide) {
        size.y = laidOut.y * std::min(kLargestCards, clearHeight / laidOut.y);
        // At least the width laid out. On a map 1000 wide the cards become 620 wide, more than a
        // column of 500.
        size.x = std::max(laidOut.x, map.x * kWideCards);
    } else {
        // The path is one card high plus half a card and half a spacing for each step; this is the
        // scale at which it just fills the map. For 5 levels of 250 on a map of 1000: (1000 - 32 -
        // 180) / (250 * 3) = 1.05.
        const float fits =
            (map.y - 2.f * kPathTop - steps * kColumnSpacing * 0.5f) / (laidOut.y * (1.f + steps * 0.5f));
        // Each column is half of the map, and a card keeps a margin on both sides within it.
        const float scale = std::min({fits, kLargestCards, (map.x * 0.5f - 2.f * kCardMargin) / laidOut.x});
        // Cards are not made smaller here: without room to grow they keep their size and step, and
        // a longer path scrolls.
        if (scale <= 1.f) return;
        size = laidOut * scale;
    }
    for (int i = 0; i < count; ++i)
        if (const Handle<Node> card = ProvingGround_Level_List->FindDescendant("item_" + std::to_string(i + 1)))
            UiRect::Of(*card).SetSize(size);
    // The step follows the new card height. FitPathToLevels works the height back out of it, so
    // the two must change together.
    mItemHeight_ = (size.y + kColumnSpacing) * 0.5f;
    // Wide cards overlap their columns by as much as they are wider than half the map, a margin in from its sides.
    if (wide && Level_List_L && Level_List_L->Parent()) {
        // The spacing turns negative when both cards and their margins are wider than the map. A
        // width of 620 on a map of 1000 gives 1000 - 2 * 644 = -288, and the columns overlap by
        // that much.
        if (const auto row = Level_List_L->Parent()->GetComponent<RowLayout>())
            row->SetSpacing(map.x - 2.f * (size.x + kCardMargin));
    }
    // A wide card keeps a margin toward its own side of the map alone. Without wide cards both
    // sides go back to 0, which leaves the card to its column.
    for (Node* column : {Level_List_L.Get(), Level_List_R.Get()}) {
        const auto layout = column ? column->GetComponent<ColumnLayout>() : Handle<ColumnLayout>();
        if (!layout) continue;
        Insets padding = layout->Padding();
        const bool left = column == Level_List_L.Get();
        padding.left = wide && left ? kCardMargin : 0.f;
        padding.right = wide && !left ? kCardMargin : 0.f;
        layout->SetPadding(padding);
    }
}

void UI_ProvingGround_Main::FitPathToLevels(int count) {
    // A season of few levels spreads its path over the room between the season's panel and the buttons, each level a
    // longer step above the last; a long one keeps the steps as laid out and scrolls.
    if (!ProvingGround_Level_List || count <= 1) return;
    GrowCards(count);
    // Undoes the sum that made the step: 2 * 150 - 90 gives the card height of 210 again. It must
    // come after GrowCards, which may have changed the step.
    const float cellHeight = 2.f * mItemHeight_ - kColumnSpacing;
    // The height of the whole path at the present step. Five cards of 210 with a step of 150 need
    // 32 + 210 + 600 = 842.
    const float wanted = 2.f * kPathTop + cellHeight + mItemHeight_ * static_cast<float>(count - 1);
    const float room = UiRect::Of(*ProvingGround_Level_List).Height();
    // Without room to spare the steps and strokes stay as laid out, and the path scrolls if it is
    // taller than the map.
    if (room <= wanted) return;
    // In a room of 1000 those five levels get a step of (1000 - 32 - 210) / 4 = 189.5, so that the
    // first and the last card reach the ends of the map.
    const float step = (room - 2.f * kPathTop - cellHeight) / static_cast<float>(count - 1);
    mItemHeight_ = std::min(step, kLongestStep);
    // Two cards of one column lie two steps apart, so the space between them is two steps less a
    // card: 379 - 210 = 169 in the same example.
    for (Node* column : {Level_List_L.Get(), Level_List_R.Get()})
        if (const auto layout = column ? column->GetComponent<ColumnLayout>() : Handle<ColumnLayout>())
            layout->SetSpacing(2.f * mItemHeight_ - cellHeight);
    // The lower column's start was set with the old step and has to move with the new one, or the
    // levels would no longer rise evenly.
    StaggerColumns(count);
    // The path's links run from each level to the next, wherever the longer steps put them.
    Layouts::RebuildNow(*ProvingGround_Level_List);
    // The rebuild just before is needed first, because LinkLevels measures where the cards really
    // stand. The last level is left out, as nothing follows it.
    for (int i = 0; i + 1 < count; ++i) {
        const Handle<Node> from = ProvingGround_Level_List->FindDescendant("item_" + std::to_string(i + 1));
        const Handle<Node> to = ProvingGround_Level_List->FindDescendant("item_" + std::to_string(i + 2));
        const auto cell = from ? from->GetComponent<ProvingGround_Level_ItemSAComponent>() : nullptr;
        if (!cell || !to) continue;
        if (Node* link = i % 2 == 0 ? cell->LineL_1.Get() : cell->LineR_2.Get()) LinkLevels(*from, *to, *link);
    }
}

// Lays the stroke from the middle of one card toward the middle of the next, shortened to the part
// that shows between them. The offset is taken in the space of the first card, to which the stroke
// belongs.
void UI_ProvingGround_Main::LinkLevels(Node& from, const Node& to, Node& link) {
    const Vec3 toward = from.ToLocal(to.ToWorld(Vec3(0.f)));
    const float distance = glm::length(Vec2(toward));
    if (distance <= 0.f) return;
    // The link shows only between the two cards: each card hides the part of it that runs from its middle to its edge.
    const Vec2 half = UiRect::Of(from).Size() * 0.5f;
    // How far the line runs inside a card before it leaves through a side or through the top or
    // bottom, whichever comes first. With half sizes of 100 and 50 and an offset of 300 by 400,
    // these are 166.7 and 62.5, so 62.5 counts. A line straight along one axis never meets the
    // other pair of edges, and FLT_MAX takes that case out without dividing by zero.
    const float along = std::min(std::abs(toward.x) > 0.f ? half.x * distance / std::abs(toward.x) : FLT_MAX,
                                 std::abs(toward.y) > 0.f ? half.y * distance / std::abs(toward.y) : FLT_MAX);
    // The stroke reaches this far under each card so that no gap shows at the edges. In the
    // example its length is 500 - 125 + 12 = 387; cards that overlap would give less than zero,
    // which is held at 0.
    constexpr float kUnderCards = 6.f;
    UiRect& rect = UiRect::Of(link);
    rect.SetAnchoredPosition(Vec2(toward) * 0.5f);
    rect.SetSize({rect.Width(), std::max(0.f, distance - 2.f * along + 2.f * kUnderCards)});
    // The stroke is drawn upright, so a next card straight above needs no turn, and one up and to
    // the right by equal amounts needs -45 degrees.
    link.SetLocalEuler({0.f, 0.f, glm::degrees(std::atan2(-toward.x, toward.y))});
}

void UI_ProvingGround_Main::GoToTargetItem(int num) {
    // The first three levels need no scrolling, as the path is built upward from them.
    if (num <= 3 || !ProvingGround_Level_List) return;
    const auto scroll = ProvingGround_Level_List->GetComponent<ScrollView>();
    if (!scroll) return;
    // Each further level moves the content one step lower: with a step of 150, level 5 gives 150 *
    // -3 - 960 = -1410, and level 6 gives -1560.
    const float y = mItemHeight_ * static_cast<float>(2 - num) - kScrollBase;
    const Handle<Node> content(&scroll->Content().GetNode());
    // The content's place is read after the delay, so its x and z are those it has by then. It may
    // also be gone by that time, hence the handle.
    CallAfter(Seconds(kScrollDelay), [this, content, y] {
        if (!content) return;
        const Vec3 at = content->LocalPosition();
        Tween(this).MoveLocal(content, Vec3(at.x, y, at.z), kScrollSeconds);
    });
}

// Called once while the hub is built and then about once a second from Update, so whatever it does
// must bear repeating.
void UI_ProvingGround_Main::RefreshTime() {
    if (!mConfig_) return;
    ShowIf(Bg_EndTime, true);
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // The time left shows from the start up to but not including the end, and the notice that the
    // season is over from the end on. Before the start neither is shown.
    ShowIf(Text_EndTime_FlyingCheckers, mConfig_->starttime() <= now && now < mConfig_->endtime());
    ShowIf(Text_EndTime_TimeOver, now >= mConfig_->endtime());
    std::string left;
    if (Text_EndTime_FlyingCheckers && Manager<Calendar>().GetRemainingTimeStr(mConfig_->endtime(), left)) {
        Text_EndTime_FlyingCheckers->SetText(Format(mEndTimeStr_, left));
    }
    // The flag lets the notice open once, though this test holds on each later call too.
    if (now >= mConfig_->endtime() && !showEnd) {
        showEnd = true;
        const Handle<UI_ProvingGround_Main> window(this);
        // The windows opened from the hub are closed before the hub itself. The notice may outlast
        // the hub, so the hub is held by a handle and the others are looked up by name.
        UI_Date_Update::ShowTimeExpiredWindow([window] {
            const auto windows = UI_Manager::GetInstance();
            for (const std::string_view name :
                 {UI_ProvingGround_LevelInfo::kName, UI_ProvingGround_PlaneUpgrade::kName,
                  UI_ProvingGround_RankingRewards::kName, UI_Ranking::kName, std::string_view("UI_PlayerInfo")})
                if (windows->GetWindow(name)) windows->RemoveWindowByName(name, true);
            if (window) window->Close();
        });
    }
}

// The rank arrives later. If none is found, or the hub has closed meanwhile, the label is left as
// it is.
void UI_ProvingGround_Main::RefreshSelfRank() {
    const Handle<UI_ProvingGround_Main> window(this);
    RankingRelay::GetSelfRankInfo(RankType::RT_TrialField, [window](bool found, const Rankings::ExRankData& entry) {
        if (found && window && window->Text_TMP_RankNum)
            window->Text_TMP_RankNum->SetText(std::to_string(entry.mRank_));
    });
}

// The dot shows when at least one of the three attributes could be raised now.
void UI_ProvingGround_Main::CheckUpgradeHint() {
    const TrialField& trial = Trial();
    const bool any = CanUpgrade(trial.mTrialFieldPlaneHpLv_) || CanUpgrade(trial.mTrialFieldPlaneAtkLv_) ||
                     CanUpgrade(trial.mTrialFieldPlaneScoreLv_);
    ShowIf(Red_Dot_PlaneUpgrade, any);
}

void UI_ProvingGround_Main::Update() {
    // Frame times add up until they pass one second, so the clock and the dot are not worked out
    // on each frame.
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RefreshTime();
    CheckUpgradeHint();
}

void UI_ProvingGround_Main::InitPack() {
    const auto pack = SeasonPack();
    if (!pack || !Gift_Pack) return;
    for (const auto& reward : pack->rewards) {
        // Rewards that are not items are passed over, as is an item for which the pool gives no
        // view.
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        const auto view = item ? ItemNormal::CreateItemFromPool(item) : Handle<ItemNormal>();
        if (!view) continue;
        Node& node = view->GetNode();
        node.SetParent(Handle<Node>(&*Gift_Pack), Keep::eLocal);
        // An item from the pool may still carry the place and size of its last use, so both are
        // set after it joins the panel.
        node.SetLocalPosition(Vec3(0.f));
        node.SetLocalScale(Vec3(kPackItemScale));
    }
    // A purchase's answer names its pay id; nothing here changes with it.
    Listen("PaymentResultWithPayload", [](const std::string&) {});
}

// Sends the pack's contents along with its pay id. Gems, gold, equipment and goods are copied into
// a fresh message one by one, so a further kind of content would have to be copied here as well.
void UI_ProvingGround_Main::BuyPack() {
    const auto pack = SeasonPack();
    if (!pack) return;
    PaymentItems payment = RewardSets::NewPaymentItems();
    const PaymentItems contents = RewardSets::ConstructNewPaymentItems(pack->rewards);
    payment.set_diamond(contents.diamond());
    payment.set_gold(contents.gold());
    *payment.mutable_equipments() = contents.equipments();
    *payment.mutable_goods() = contents.goods();
    Manager<Payments>().PayWithPayload(pack->payID, HTTPSendClient::UEncrypt(payment.SerializeAsString()));
}

void UI_ProvingGround_Main::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

// The level before its battle.

void UI_ProvingGround_LevelInfo::ShowLog(std::string_view text) const {
    Log::Info("[ UI_ProvingGround_LevelInfo:]{0}", text);
}

void UI_ProvingGround_LevelInfo::Init() {
    InitUI();
    InitButtonEvent();
}

void UI_ProvingGround_LevelInfo::InitUI() {
    const TrialField& trial = Trial();
    // The index that the card stored before it opened this window; the title shows it one higher.
    const int level = trial.mTrialFieldCurrentSelectLevelNum_;
    if (Title) Title->SetText(Format(ItemLook::FormatOf(*Title), level + 1));
    const auto stage = Running<StageCatalogue>().GetTrialFieldStageData(level);
    if (stage && Reward_ItemList) {
        for (const auto& reward : stage->mRewardGoodsList_) {
            const auto view = ItemNormal::CreateItemFromPool(reward);
            if (!view) continue;
            // A reward that the table names without an amount, such as the gold that the battle pays, shows its kind.
            if (reward && reward->mCount_ <= 0) view->HideCountText(true);
            view->GetNode().SetParent(Handle<Node>(&*Reward_ItemList), Keep::eLocal);
        }
    }
    if (stage && Text_AtkNum_Recommend) Text_AtkNum_Recommend->SetText(Counts::CountText(stage->mRecommendAtk_));
    if (stage && Text_HpNum_Recommend) Text_HpNum_Recommend->SetText(Counts::CountText(stage->mRecommendHp_));
    // The plane's own figure reads green where it meets the advice, and in the danger colour where it falls short.
    const auto showOwn = [](const View<Text>& label, int own, std::optional<int> advised) {
        if (!label) return;
        label->SetText(Counts::CountText(own));
        // Figures equal to the advice meet it: against 500, an own value of 500 is green and 499
        // is in the danger colour. A level without a row gives no advice, and the value then reads
        // green.
        label->SetColor(advised && own < *advised ? kShortOfAdvice : kMeetsAdvice);
    };
    if (const auto row = UpgradeRow(trial.mTrialFieldPlaneAtkLv_))
        showOwn(Text_AtkNum_Now, row->mUpAtkNum_, stage ? std::optional(stage->mRecommendAtk_) : std::nullopt);
    if (const auto row = UpgradeRow(trial.mTrialFieldPlaneHpLv_))
        showOwn(Text_HpNum_Now, row->mUpHpNum_, stage ? std::optional(stage->mRecommendHp_) : std::nullopt);
    const int tickets = HeldOf(ItemType::eTrialFieldTicket);
    if (Text_Tickets_1) Text_Tickets_1->SetText(Format(ItemLook::FormatOf(*Text_Tickets_1), tickets, 1));
    // The two tests are opposites, so exactly one start button shows: the ticket's while any
    // ticket is held, otherwise the gems'.
    ShowIf(Btn_Tickets_Start, tickets > 0);
    ShowIf(Btn_GemStart, tickets < 1);
    if (Highest_Score) Highest_Score->SetText(Counts::CountText(trial.GetTrialFieldLevelTallScoreByLevelNum(level)));
}

void UI_ProvingGround_LevelInfo::InitButtonEvent() {
    const auto close = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    };
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    if (Btn_Close) Btn_Close->OnClick.Add(this, close);
    if (Btn_GemStart) {
        Btn_GemStart->OnClick.Add(this, [this] {
            // Tested before the downloads, so that a player short of gems gets the tip and no
            // download prompt.
            if (Running<Wallet>().DiamondCount() < kGems) {
                return (void)Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
            }
            // The download prompt can outlast this window, so the start goes through a handle and
            // is dropped if the window has closed.
            CheckExpeditionStageBundle([window = Handle<UI_ProvingGround_LevelInfo>(this)] {
                if (window) window->Start(true);
            });
        });
    }
    if (Btn_Tickets_Start) {
        Btn_Tickets_Start->OnClick.Add(this, [this] {
            CheckExpeditionStageBundle([window = Handle<UI_ProvingGround_LevelInfo>(this)] {
                if (window) window->Start(false);
            });
        });
    }
}

bool UI_ProvingGround_LevelInfo::CheckExpeditionStageBundle(std::function<void()> action) {
    const auto stage = Running<StageCatalogue>().GetTrialFieldStageData(Trial().mTrialFieldCurrentSelectLevelNum_);
    const auto bundles = AssetBundleManager::GetInstance();
    // A level without a row, or no bundle manager, counts as nothing missing, and the action runs
    // at once. Otherwise the action is handed on to the prompt.
    std::vector<std::string> missing =
        stage && bundles ? bundles->BundleOfActivityStage(stage->mIndex_) : std::vector<std::string>{};
    if (missing.empty()) {
        action();
        return true;
    }
    ModeEntry::CheckBundles(std::move(missing), kPromptStage, std::move(action));
    return false;
}

// Starts the chosen level for a ticket or for gems. The press is made good once, the level is
// stored for the battle, and then the server is asked, or without a server connection the curtain
// falls right away.
void UI_ProvingGround_LevelInfo::Start(bool withGems) {
    // One press, one battle, and none in place of another that is on its way.
    if (battle_hand_over::UnderWay()) return;
    const View<Button>& pressed = withGems ? Btn_GemStart : Btn_Tickets_Start;
    if (pressed) {
        // Two presses during a download leave two waiting starts. The first switches the button
        // off, and the second ends here.
        if (!pressed->IsInteractable()) return;
        pressed->SetInteractable(false);
    }
    const int level = Trial().mTrialFieldCurrentSelectLevelNum_;
    // Stored ahead of both branches, so that the battle finds its level whichever way it begins.
    Trial().SetCurrentTrialFieldModeIndex(level);
    if (*SessionFlags::IsUseTcp) {
        // The server hears of the level's start, and seeds its battle, before the curtain falls; meanwhile the start
        // is on its way, as it is while it waits for the curtain.
        const Handle<UI_ProvingGround_LevelInfo> window(this);
        // The callback below captures this without naming it in its body: its copy keeps the
        // object alive until the reply has been dealt with, even if the window closes. Without
        // that capture it would end with this method, before the server had answered.
        const auto onItsWay = std::make_shared<battle_hand_over::Waiting>();
        TrialFieldEntry::Enter(level, [window, withGems, onItsWay](bool success) {
            if (success) return ModeEntry::WaitToBattle(kWaitToBattleSeconds, false);
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (!window) return;
            const View<Button>& again = withGems ? window->Btn_GemStart : window->Btn_Tickets_Start;
            // A refused start gives back the button that was pressed, so the player can try again.
            if (again) again->SetInteractable(true);
        });
    } else {
        ModeEntry::WaitToBattle(kWaitToBattleSeconds, false);
    }
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    counters.mTrialfieldPlayCount += 1;
    // The events carry the running totals and not the share of this press, so the counters are
    // saved at the end for the next one to build on.
    analytics::TrackEvent("join_trialfield", "value," + std::to_string(counters.mTrialfieldPlayCount));
    if (withGems) {
        counters.mTrialfieldPlayGems += kGems;
        analytics::TrackEvent("trialfield_gems", "value," + std::to_string(counters.mTrialfieldPlayGems));
    }
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

void UI_ProvingGround_LevelInfo::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

// The plane's upgrades.

void UI_ProvingGround_PlaneUpgrade::ShowLog(std::string_view text) const {
    Log::Info("[ UI_ProvingGround_PlaneUpgrade:]{0}", text);
}

// This and the two lookups below choose one attribute's members in the same way, with the score
// for whatever is neither health nor attack. They return references, so callers write straight
// into the window's fields.
UI_ProvingGround_PlaneUpgrade::Row& UI_ProvingGround_PlaneUpgrade::RowOf(AttributeType attribute) {
    return attribute == eHp ? mHp_ : attribute == eAtk ? mAtk_ : mScore_;
}

UI_ProvingGround_PlaneUpgrade::UpUnlockData& UI_ProvingGround_PlaneUpgrade::UnlockOf(AttributeType attribute) {
    return attribute == eHp ? mHpUpUnlockData_ : attribute == eAtk ? mAtkUpUnlockData_ : mScoreUpUnlockData_;
}

std::string& UI_ProvingGround_PlaneUpgrade::AddStrOf(AttributeType attribute) {
    return attribute == eHp ? mHpAddStr_ : attribute == eAtk ? mAtkAddStr_ : mScoreAddStr_;
}

// What the next level adds over this one: 150 after 120 gives 30. At the top there is no next row
// and the result is 0.
int UI_ProvingGround_PlaneUpgrade::GetTrialFieldSubValue(AttributeType attribute, int level) {
    const auto now = UpgradeRow(level);
    const auto next = UpgradeRow(level + 1);
    if (!now || !next) return 0;
    switch (attribute) {
        case eHp:
            return next->mUpHpNum_ - now->mUpHpNum_;
        case eAtk:
            return next->mUpAtkNum_ - now->mUpAtkNum_;
        case eScore:
            return next->mUpScoreNum_ - now->mUpScoreNum_;
    }
    return 0;
}

void UI_ProvingGround_PlaneUpgrade::Init() {
    for (const AttributeType attribute : {eHp, eAtk, eScore}) {
        Row& row = RowOf(attribute);
        // The patterns are taken before RefreshUI below writes over the labels, and are used again
        // at each refresh.
        if (row.plus) AddStrOf(attribute) = ItemLook::FormatOf(*row.plus);
        if (row.upgrade) row.upgrade->OnClick.Add(this, [this, attribute] { Upgrade(attribute); });
    }
    const auto close = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    };
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    if (Btn_Close) Btn_Close->OnClick.Add(this, close);
    RefreshUI();
    for (const AttributeType attribute : {eHp, eAtk, eScore}) {
        const Row& row = RowOf(attribute);
        if (!row.cards) continue;
        // The button that opens the card's popup sits on the parent of the count label, not on the
        // label itself.
        if (const Handle<Node> parent = row.cards->GetNode().Parent())
            if (const auto button = parent->GetComponent<Button>()) button->OnClick.Add(this, [this] { OpenCard(); });
    }
}

// Reads levels, cards and gold anew and redraws all three rows. It also stores what each row can
// afford, and Upgrade relies on that, so it must run again after anything that changes these
// amounts.
void UI_ProvingGround_PlaneUpgrade::RefreshUI() {
    const TrialField& trial = Trial();
    const int rows = UpgradeRows();
    const int cards = HeldOf(ItemType::eTrialFieldUpgradeCard);
    const int gold = Running<Wallet>().GoldCount();
    for (const AttributeType attribute : {eHp, eAtk, eScore}) {
        Row& row = RowOf(attribute);
        const int level = attribute == eHp    ? trial.mTrialFieldPlaneHpLv_
                          : attribute == eAtk ? trial.mTrialFieldPlaneAtkLv_
                                              : trial.mTrialFieldPlaneScoreLv_;
        const auto data = UpgradeRow(level);
        // Tells whether a further row exists: with 10 rows, index 8 shows as level 9 and can rise,
        // while index 9 shows the maximum instead of the button.
        const bool more = level + 1 < rows;
        if (row.level) row.level->SetText(Format(Localizer::Get("Common_Level"), level + 1));
        if (data && row.value) {
            const int value = attribute == eHp    ? data->mUpHpNum_
                              : attribute == eAtk ? data->mUpAtkNum_
                                                  : data->mUpScoreNum_;
            row.value->SetText(attribute == eScore ? Localizer::GetPercent(value) : Counts::CountText(value));
        }
        ShowIf(row.plus, more);
        // The score bonus is a share, so its rise carries the same sign as its value.
        if (row.plus) {
            const int rise = GetTrialFieldSubValue(attribute, level);
            row.plus->SetText(Format(AddStrOf(attribute),
                                     attribute == eScore ? Localizer::GetPercent(rise) : Counts::CountText(rise)));
        }
        const int need = data ? CardsOf(*data) : 0;
        const int price = data ? data->mCostCoinCount_ : 0;
        if (row.cards) row.cards->SetText(std::to_string(cards) + "/" + std::to_string(need));
        if (row.gold) row.gold->SetText(Counts::CountText(price));
        ShowIf(row.upgrade, more);
        ShowIf(row.max, !more);
        // The same three conditions as CanUpgrade, so the hints here agree with the dot on the
        // hub.
        const bool hint = cards >= need && gold >= price && more;
        ShowIf(row.hint, hint);
        // Despite its name mMaxLv_ is true while a further level exists and false at the top;
        // Upgrade reads it in that sense.
        UnlockOf(attribute) = {.mCoinEnough_ = gold >= price, .mMaterialsEnough_ = cards >= need, .mMaxLv_ = more};
        // The button looks disabled while it cannot be afforded, and looks itself again when it can.
        if (row.upgrade) {
            if (const auto image = row.upgrade->GetComponent<Image>()) {
                std::optional<Color>& enabled = mEnabledColor_[attribute];
                // The button's own colour is kept at the first refresh, before the disabled one is
                // ever set. Read later, it could be the disabled colour, and the button would
                // never look enabled again.
                if (!enabled) enabled = image->GetColor();
                image->SetColor(hint ? *enabled : kDisabledColor);
            }
        }
    }
}

// Judges by what the last refresh stored. Missing gold is met first and opens the gold offer,
// missing cards come next with a tip, and the top level or a request still under way ends the
// press quietly.
void UI_ProvingGround_PlaneUpgrade::Upgrade(AttributeType attribute) {
    const UpUnlockData& unlock = UnlockOf(attribute);
    if (!unlock.mCoinEnough_) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_RescueGoldCoins::kName);
        return;
    }
    if (!unlock.mMaterialsEnough_) return (void)Running<Tips>().ShowTips(kNoMaterialsTip);
    if (!unlock.mMaxLv_ || mUpgrading_) return;
    mUpgrading_ = true;
    const Handle<UI_ProvingGround_PlaneUpgrade> window(this);
    PlaneTcpOp::UpgradePlaneAttribute(attribute, [window](bool success) {
        if (!window) return;
        // Cleared for either answer, so that a refusal does not block the next try. The rows are
        // redrawn on success alone, as nothing has changed otherwise.
        window->mUpgrading_ = false;
        if (success) window->RefreshUI();
    });
}

void UI_ProvingGround_PlaneUpgrade::OpenCard() {
    const auto held = Running<Storage>().GetStorageItemByType(ItemType::eTrialFieldUpgradeCard);
    // With no card in the storage, one with a count of 0 is made, so that the popup can still
    // describe it.
    const auto card = held ? held : ItemData::Create(ItemType::eTrialFieldUpgradeCard, 0);
    if (const auto popup = UI_Manager::Open<UI_Material_Popup>()) popup->InitWithData(card, true);
}

void UI_ProvingGround_PlaneUpgrade::OnDisposed() {
    // Init registered the window with the back key, and the entry has to go before the window
    // does.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(ProvingGround_Level_ItemSAComponent, Component);
REGISTER_CLASS(UI_ProvingGround_Main, UI_WindowBase);
REGISTER_CLASS(Text_Buff_DescSAComponent, Component);
REGISTER_CLASS(UI_ProvingGround_LevelInfo, UI_WindowBase);
REGISTER_CLASS(UI_ProvingGround_PlaneUpgrade, UI_WindowBase);
