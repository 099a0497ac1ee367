/*
 * Shows the expedition's map as five columns of cells joined by routes, and opens the window that
 * belongs to a clicked cell. Init builds the cells and routes once; RefreshItemUI then redraws
 * their contents whenever the map's records change and the refresh event arrives. Pictures and
 * glows load in the background, and a generation number lets late arrivals from an older drawing
 * be thrown away. When a fade-in is wanted, cells start at scale zero and Update waits until
 * enough base pictures are accounted for. The records belong to ExpeditionMap and are only pointed
 * to here.
 */
#include "ui/modes/expedition/UI_Expedition_Main.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "data/expedition/ExpeditionEventData.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/Calendar.h"
#include "game/session/MainMenuFlags.h"
#include "game/sync/Tips.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/battle/pause/UI_Tips_MySkill.h"
#include "ui/battle/quit/UI_Tips_QuitStage.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/ExpeditionPopUps.h"
#include "ui/modes/expedition/UI_Expedition_OpenChest.h"
#include "ui/modes/expedition/UI_Expedition_Start.h"
#include "ui/modes/expedition/UI_Expedition_WaitResurrection.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

using enum ExpeditionEventType;

// The tip shown in place of the countdown once the activity is over.
constexpr int kEndedText = 75;
/// The distance from the foot of the map that stays in view before the map scrolls.
constexpr float kScrollSlack = 640.f;
constexpr float kScrollSeconds = 0.3f;
/// The routes between the cells: dim ahead, lit where the player has been.
constexpr float kRouteWidth = 6.f;
const Color kRouteAhead = Color::FromBytes(42, 55, 102);
const Color kRouteTaken = Color::FromBytes(74, 222, 128);

// A missing view is ignored. A View of a Node is switched directly, while other parts are switched
// through the node that carries them.
template <class T>
void ShowIf(View<T>& view, bool shown) {
    if (!view) return;
    if constexpr (std::is_same_v<T, Node>) {
        view->SetActive(shown);
    } else {
        view->GetNode().SetActive(shown);
    }
}

// Plays `clip` and, if `then` is given, queues it as a loop. A missing skeleton or clip leaves the
// effect as it is.
void Play(const Handle<Node>& effect, std::string_view clip, bool loop, std::string_view then = {}) {
    if (!effect) return;
    // Inactive children are searched too, because during a pending fade-in the glow is switched
    // off just before it is told to play.
    const auto skeleton = effect->GetComponentInChildren<SkeletonGraphic>(Search::eIncludeInactive);
    if (!skeleton || !skeleton->HasClip(clip)) return;
    skeleton->Play(clip, loop);
    if (!then.empty() && skeleton->HasClip(then)) skeleton->Queue(then, true);
}

}  // namespace

void Expedition_Level_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Expedition_Level_ItemSAComponent:]{0}", text);
}

void UI_Expedition_Main::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_Main:]{0}", text);
}

// `isShowEffect` asks for the fade-in. DrawCell and the load callbacks read this flag to decide
// what to hide and what to count.
void UI_Expedition_Main::SetActivityEndTime(uint64_t time, bool isShowEffect) {
    mActivityEndTime_ = time;
    mIsOpenFadeEffect_ = isShowEffect;
}

void UI_Expedition_Main::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
        // Both parts move down by the notch's height. A missing view becomes a null entry and is
        // skipped.
        for (Node* node : {Bg_Black ? &*Bg_Black : nullptr, Btn_Info ? &Btn_Info->GetNode() : nullptr}) {
            if (node) node->SetLocalPosition(node->LocalPosition() - Vec3(0.f, notch, 0.f));
        }
    }
    Manager<CurrentBattle>().SetCurrentActivityModeType(expedition::kActivity, true);
    // A new map window ends the wait for the previous battle. If the flag stayed set, Back would
    // refuse to leave this map.
    expedition::SetBattleOnItsWay(false);
    ShowIf(Expedition_Level_Item, false);
    // Kept as the format pattern, since the countdown overwrites the shown text every second.
    if (Text_Time) mActivityTimeText_ = Text_Time->GetText();

    ExpeditionMap& map = Manager<ExpeditionMap>();
    // The records must exist before the cells are made, because each click handler below captures
    // its own record.
    map.CreateExpeditionModeDataArrayByRule();
    mEmdArrayList_ = &map.mExpeditionModeDataArrayList_;

    // From left to right, which fixes the meaning of `col`: index 2 is the middle column.
    // mCellArray_, mItemArray_ and the map's records are all indexed in this order.
    Node* const columns[mCell_] = {Expedition_Level_List_L2 ? &*Expedition_Level_List_L2 : nullptr,
                                   Expedition_Level_List_L1 ? &*Expedition_Level_List_L1 : nullptr,
                                   Expedition_Level_List_M ? &*Expedition_Level_List_M : nullptr,
                                   Expedition_Level_List_R1 ? &*Expedition_Level_List_R1 : nullptr,
                                   Expedition_Level_List_R2 ? &*Expedition_Level_List_R2 : nullptr};
    for (int col = 0; col < mCell_; ++col) {
        for (int row = 0; row < mCellArray_[col]; ++row) {
            if (!Expedition_Level_Item || !columns[col]) break;
            const Handle<Node> node = Instantiate(*Expedition_Level_Item, Handle<Node>(columns[col]));
            node->SetName(Format("item[{0}-{1}]", col, row));
            // Ten rows stand in the middle; a shorter column is centred beside it, half a cell lower for each cell
            // less, so that each cell sits between two of its inner neighbour's.
            const float height = UiRect::Of(*columns[col]).Height();
            const float step = height / 10.f;
            const float offset = static_cast<float>(10 - mCellArray_[col]) / 2.f;
            // In a column 1000 high a step is 100. With ten rows, row 0 lands at 450 and row 9 at
            // -450. With nine rows the offset is 0.5, so row 0 lands at 400, half a step lower.
            node->SetLocalPosition(Vec3(0.f, height / 2.f - step * (offset + static_cast<float>(row) + 0.5f), 0.f));
            node->SetActive(true);
            const auto cell = node->GetComponent<Expedition_Level_ItemSAComponent>();
            // Pushed even when null, so that the position in the list stays equal to the row.
            mItemArray_[col].push_back(cell);
            if (!cell || !cell->SrcType) continue;
            // Bound to the cell as the map has it now; a redraw keeps the same records.
            cell->SrcType->OnClick.Add(this, [this, data = GetExpeditionDataByPos(col, row)] {
                // Tested at the time of the click, as the record may have been unlocked or passed
                // since the handler was bound.
                if (data->mIsUnlock_ && !data->mIsPass_) ClickGrid(data);
            });
        }
    }

    // Needs the final positions of all cells, so it follows the loop above.
    DrawRoutes(columns);

    const auto click = [this](View<Button>& button, std::function<void()> action) {
        if (button) button->OnClick.Add(this, std::move(action));
    };
    click(Btn_Back, [this] { Back(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Back(); });
    click(Btn_MySkill, [] {
        // The expedition's battle data is loaded from the archive first, so that it is in place
        // when the skill window opens.
        ExpeditionSections::LoadBattleExpeditionData(CurrentArchive());
        if (const auto skills = UI_Manager::Open<UI_Tips_MySkill>()) skills->SetExpeditionType();
    });
    click(Btn_Reset, [] { UI_Manager::Open<UI_Expedition_RestTips>(); });
    // Reads the difficulty when clicked, unlike the three chest buttons below, which each show a
    // fixed one.
    click(Btn_Box, [this] { OpenReward(Manager<ExpeditionRun>().mCurrentDifficult_); });
    click(Btn_EasyChest, [this] { OpenReward(0); });
    click(Btn_NromalChest, [this] { OpenReward(1); });
    click(Btn_HardChest, [this] { OpenReward(2); });
    click(Btn_Info, [] { UI_Manager::Open<UI_Expedition_Rule>(); });
    click(Btn_GoHome, [] { UI_Manager::Open<UI_Tips_QuitStage>(); });

    RefreshItemUI();
    RefeshBoxStatus();
    Listen("ExpeditionModeRefreshUI", [this](const std::string&) {
        // Later refreshes draw the cells at full size at once, without the fade-in.
        mIsOpenFadeEffect_ = false;
        RefreshItemUI();
    });
    const int difficulty = Manager<ExpeditionRun>().mCurrentDifficult_;
    mCurrentDifficultyIndex_ = difficulty;
    ShowIf(EasyChest, difficulty == 0);
    ShowIf(NromalChest, difficulty == 1);
    ShowIf(HardChest, difficulty == 2);
    // With the whole map passed, the chest window follows by itself after a short delay.
    if (Manager<ExpeditionRun>().mIsAllPass_) StartRoutine(OpenRewardByBox(), "OpenRewardByBox");
    KeloSdk::Instance().TrackVelkEvent("yzh_start", "");
}

// Makes one line for each way on from each cell. This happens once; later refreshes only recolour
// the lines through LightRoutes.
void UI_Expedition_Main::DrawRoutes(Node* const (&columns)[mCell_]) {
    if (!Expedition_Level_Routes) return;
    Node& routes = *Expedition_Level_Routes;
    const Vec3 origin = routes.LocalPosition();
    const auto place = [&](int col, int row) -> std::optional<Vec2> {
        const auto cell = CellAt(col, row);
        if (!cell || !columns[col]) return std::nullopt;
        // Turns a cell's place in its column into a place under the routes node. The sum is right
        // only while the columns and the routes node share a parent and the columns are neither
        // scaled nor turned.
        const Vec3 at = columns[col]->LocalPosition() + cell->GetNode().LocalPosition() - origin;
        return Vec2(at.x, at.y);
    };
    for (int col = 0; col < mCell_; ++col) {
        for (int row = 0; row < std::ssize(mItemArray_[col]); ++row) {
            const auto from = place(col, row);
            if (!from) continue;
            for (const auto& [toCol, toRow] : ExpeditionMap::WaysOn(col, row)) {
                const auto to = place(toCol, toRow);
                if (!to) continue;
                // A line is a flat bar set at the midpoint and turned along the span. For a span
                // of (30, 40) it is 50 long and turned by about 53 degrees.
                const Vec2 span = *to - *from;
                const float length = std::sqrt(span.x * span.x + span.y * span.y);
                const Handle<Node> line =
                    Node::Create(Format("route[{0}-{1}>{2}-{3}]", col, row, toCol, toRow), routes);
                UiRect::Of(*line).SetSize(Vec2(length, kRouteWidth));
                line->SetLocalPosition(Vec3((from->x + to->x) / 2.f, (from->y + to->y) / 2.f, 0.f));
                line->SetLocalEuler(Vec3(0.f, 0.f, std::atan2(span.y, span.x) * 180.f / std::numbers::pi_v<float>));
                const auto image = line->AddComponent<Image>();
                // Lines cross the map, so they must not catch clicks meant for the cells.
                image->SetHitTarget(false);
                mRoutes_.push_back({{col, row}, {toCol, toRow}, image});
            }
        }
    }
    LightRoutes();
}

void UI_Expedition_Main::LightRoutes() {
    for (const Route& route : mRoutes_) {
        if (!route.line) continue;
        // Only the start of the route counts, so every way out of a passed cell lights up,
        // including those to cells that the player has not entered.
        const bool taken = GetExpeditionDataByPos(route.from.first, route.from.second)->mIsPass_;
        route.line->SetColor(taken ? kRouteTaken : kRouteAhead);
    }
}

void UI_Expedition_Main::Back() {
    // The button and the back key both come here, so neither can leave while a battle is being
    // handed over.
    if (expedition::IsBattleOnItsWay()) return;
    Close();
    CurrentBattle& battle = Manager<CurrentBattle>();
    // Setting the index to its own value is meant for the effect of the call: it makes the
    // campaign's stage current again after the activity mode set in Init.
    battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
}

void UI_Expedition_Main::OpenReward(int difficulty) {
    if (const auto reward = UI_Manager::Open<UI_Expedition_Reward>()) reward->OnInit(difficulty);
}

// A position outside the map, or a call before the list is set, gives a fresh default record
// instead of null, so callers dereference the result without a test. Changes made to such a record
// reach nobody.
std::shared_ptr<ExpeditionModeData> UI_Expedition_Main::GetExpeditionDataByPos(int col, int row) const {
    if (!mEmdArrayList_) return std::make_shared<ExpeditionModeData>();
    const auto& map = *mEmdArrayList_;
    const bool inside = col >= 0 && col < std::ssize(map) && row >= 0 && row < std::ssize(map[col]);
    return inside ? map[col][row] : std::make_shared<ExpeditionModeData>();
}

// Unlike GetExpeditionDataByPos this can return null, both for a position outside the map and for
// a cell without its component.
Handle<Expedition_Level_ItemSAComponent> UI_Expedition_Main::CellAt(int col, int row) const {
    if (col < 0 || col >= mCell_ || row < 0 || row >= std::ssize(mItemArray_[col])) return nullptr;
    return mItemArray_[col][row];
}

void UI_Expedition_Main::RefreshItemUI() {
    // Raised before anything is drawn: the new loads capture this number, and callbacks carrying
    // an older one destroy what they bring.
    ++mDrawGeneration_;
    // The glows listed here are children of the cells, which DrawCell is about to destroy.
    mEffectModeArrayList_.clear();
    for (int col = 0; col < mCell_; ++col) {
        for (int row = 0; row < std::ssize(mItemArray_[col]); ++row) {
            const auto& cell = mItemArray_[col][row];
            if (cell) DrawCell(*GetExpeditionDataByPos(col, row), *cell);
        }
    }
    LightRoutes();
    GoToItem();
}

// Rebuilds one cell from its record: clears the old pictures, picks the base and the overlay,
// starts their loads and sets whether the cell can be clicked.
void UI_Expedition_Main::DrawCell(const ExpeditionModeData& data, Expedition_Level_ItemSAComponent& cell) {
    Node& node = cell.GetNode();
    for (const Handle<Node>& child : node.Children()) {
        // The click target is part of the cell itself and holds the handler bound in Init, so it
        // survives every redraw.
        if (cell.SrcType && child == &cell.SrcType->GetNode()) continue;
        child->Destroy();
    }
    const Handle<Node> handle(&node);
    // CreateFadeItemEffect brings the scale back to 1. Until then the cell takes up its place
    // unseen.
    if (mIsOpenFadeEffect_) node.SetLocalScale(Vec3(0.f));
    const auto row = expedition::EventRow(data.mExpeditionEventType_);
    if (!row) {
        // A cell that draws nothing still counts towards the fade-in, which would otherwise never start.
        if (mIsOpenFadeEffect_) ++mAysncResCount_;
        return;
    }
    const ExpeditionEventType type = data.mExpeditionEventType_;
    std::string base;
    std::string overlay;
    // Passed comes before the event type, so a passed boss cell shows the pass picture of its row.
    // It also gets no overlay, as overlays are set only in the last branch.
    if (data.mIsPass_) {
        base = row->mLevelPassPath_;
    } else if (type == eBossBattle) {
        base = data.mIsUnlock_ ? row->mBossLevelUnLockPath_ : row->mBossLevelLockPath_;
    } else if (type == eEliteBattle) {
        base = data.mIsUnlock_ ? row->mEliteLevelUnLockPath_ : row->mEliteLevelLockPath_;
    } else {
        base = data.mIsUnlock_ ? row->mNormalLevelUnLockPath_ : row->mNormalLevelLockPath_;
        if (type == eAngel) overlay = row->mAngelLevelPath_;
        if (type == eDemon) overlay = row->mDemonLevelPath_;
        if (type == eBusinessman) overlay = row->mBusinessmanLevelPath_;
        if (type == eRandom) overlay = row->mRandomLevelPath_;
    }
    // LoadPicture never answers for an empty address, so a cell without a base picture is counted
    // here.
    if (base.empty() && mIsOpenFadeEffect_) ++mAysncResCount_;
    AsyncAddStatusModel(handle, base, "Model", false, data.mIsPass_);
    AsyncAddStatusModel(handle, overlay, "EventModel", data.mIsUnlock_, false);
    if (data.mIsUnlock_) {
        // The bubble of an unlocked cell sits on its overlay if it has one. Otherwise this extra
        // picture carries it.
        if (overlay.empty()) AsyncAddStatusModel(handle, row->mSelectNowPath_, "NowModel", true, false);
        AsyncAddEffect(handle, "ModeEffect");
    }
    if (cell.SrcType) {
        const bool clickable = data.mIsUnlock_ && !data.mIsPass_;
        cell.SrcType->SetInteractable(clickable);
        // The image stops taking hits as well, so a closed cell does not catch the pointer at all.
        if (const auto image = cell.SrcType->GetNode().GetComponent<Image>()) image->SetHitTarget(clickable);
    }
    if (!overlay.empty()) AsyncAddEffect(handle, "EventModeEffect");
    if (data.mIsNow_) {
        // The cell is drawn from a plain reference, so the shared record is found again by its
        // address. GoToItem and the fade-in use it later.
        for (const auto& column : *mEmdArrayList_)
            for (const auto& record : column)
                if (record.get() == &data) mNowExpData_ = record;
    }
}

void UI_Expedition_Main::AsyncAddStatusModel(Handle<Node> cell, const std::string& path, std::string name,
                                             bool showBubble, bool passed) {
    if (path.empty() || !cell) return;
    // Only the base picture counts towards the fade-in; overlays, extra pictures and glows do not
    // hold it up.
    const bool isBase = name == "Model";
    const Handle<UI_Expedition_Main> self(this);
    const int generation = mDrawGeneration_;
    expedition::LoadPicture(*this, *cell, name, path, passed,
                            [self, cell, isBase, showBubble, generation](Handle<Node> picture) {
                                if (!self) return;
                                // A failed base picture counts as loaded, so that the fade-in still comes.
                                if (isBase && self->mIsOpenFadeEffect_) ++self->mAysncResCount_;
                                if (!picture) return;
                                // The cells were redrawn while this picture loaded, so it belongs
                                // to an older state and would lie over the new one.
                                if (generation != self->mDrawGeneration_ || !cell) {
                                    picture->Destroy();
                                    return;
                                }
                                if (const auto bubble = picture->Find("Bg_Bubble/Icon_Now2"))
                                    bubble->SetActive(showBubble);
                                // While a fade-in is pending the flag stays hidden. It is the last
                                // part that CreateFadeItemEffect shows.
                                if (const auto flag = picture->FindDescendant("Icon_Flag"))
                                    flag->SetActive(!self->mIsOpenFadeEffect_);
                                // Loads finish in any order, so each arrival sets the order again:
                                // the base first among the cell's children, the overlay last.
                                if (const auto model = cell->Find("Model")) model->SetAsFirstSibling();
                                if (const auto overlay = cell->Find("EventModel")) overlay->SetAsLastSibling();
                            });
}

// Adds a glow under `name`, with the same generation check as the pictures. The name also picks
// the animation: "EventModeEffect" plays "obtain" once, any other plays "show" and then loops
// "stand".
void UI_Expedition_Main::AsyncAddEffect(Handle<Node> cell, std::string name) {
    if (!cell) return;
    const Handle<UI_Expedition_Main> self(this);
    const int generation = mDrawGeneration_;
    expedition::LoadGlow(*this, *cell, name, [self, cell, name, generation](Handle<Node> effect) {
        if (!effect) return;
        if (!self || generation != self->mDrawGeneration_ || !cell) {
            effect->Destroy();
            return;
        }
        if (self->mIsOpenFadeEffect_) effect->SetActive(false);
        if (name == "EventModeEffect") {
            Play(effect, "obtain", false);
        } else {
            // Only these glows are listed, for the common switch-on at the end of
            // CreateFadeItemEffect.
            self->mEffectModeArrayList_.push_back(effect);
            Play(effect, "show", false, "stand");
        }
        // The glow has just been added behind the overlay in the child order, so the overlay is
        // moved to the end again.
        if (const auto overlay = cell->Find("EventModel")) overlay->SetAsLastSibling();
    });
}

void UI_Expedition_Main::RefeshBoxStatus() {
    const ExpeditionRun& run = Manager<ExpeditionRun>();
    // The columns are open, current and completed. The three conditions exclude each other, so one
    // icon shows for each difficulty; a completed one shows as completed even when it is also the
    // current one.
    View<Node>* const icons[3][3] = {{&Icon_EasyChest_Unselected, &Icon_EasyChest_Selected, &Icon_EasyChest_Got},
                                     {&Icon_NromalChest_Unselected, &Icon_NromalChest_Selected, &Icon_NromalChest_Got},
                                     {&Icon_HardChest_Unselected, &Icon_HardChest_Selected, &Icon_HardChest_Got}};
    for (const auto& [difficulty, completed] : run.mdiffDifficultDic_) {
        if (difficulty < 0 || difficulty > 2) continue;
        const bool current = difficulty == run.mCurrentDifficult_;
        ShowIf(*icons[difficulty][0], !completed && !current);
        ShowIf(*icons[difficulty][1], !completed && current);
        ShowIf(*icons[difficulty][2], completed);
    }
}

// Scrolls the map so that the current cell comes into view, and does nothing without a current
// record.
void UI_Expedition_Main::GoToItem() {
    if (!mNowExpData_ || !Expedition_Level_List_M || !ScrollView_Map) return;
    const float height = UiRect::Of(*Expedition_Level_List_M).Height();
    // Row 0 is at the top, so this is the distance from the foot of the middle column. At a height
    // of 1600, row 2 gives 1280 and the content moves down by 640; row 7 gives 480 and nothing
    // moves.
    const float a = height / 10.f * static_cast<float>(10 - mNowExpData_->mRow);
    if (a <= kScrollSlack) return;
    Node& content = ScrollView_Map->Content().GetNode();
    const Vec3 at = content.LocalPosition();
    Tween(this).MoveLocal(Handle<Node>(&content), Vec3(at.x, at.y - (a - kScrollSlack), at.z), kScrollSeconds);
}

void UI_Expedition_Main::ClickGrid(const std::shared_ptr<ExpeditionModeData>& emd) {
    // A pending revival comes first: no cell can be started until it is settled, and the chosen
    // record is left unchanged.
    if (Manager<ExpeditionRun>().mIsNeedRevive_) {
        UI_Manager::Open<UI_Expedition_WaitResurrection>();
        return;
    }
    // The record goes both to the map, as the current one, and to the start window.
    Manager<ExpeditionMap>().mCurrentExpeditionModeData_ = emd;
    if (const auto start = UI_Manager::Open<UI_Expedition_Start>()) start->mExpData_ = emd;
}

// Plays the fade-in, one independent sequence for each cell. It relies on DrawCell having set the
// scale to zero and on the callbacks having hidden the glows and flags.
void UI_Expedition_Main::CreateFadeItemEffect() {
    int nowRow = mNowExpData_ ? mNowExpData_->mRow : 0;
    for (int col = 0; col < mCell_; ++col) {
        const int count = std::ssize(mItemArray_[col]);
        for (int row = 0; row < count; ++row) {
            const auto& cell = mItemArray_[col][row];
            if (!cell) continue;
            const Handle<Node> node(&cell->GetNode());
            // The resting place is read before the sequence moves the cell, so that it can return
            // there exactly.
            const Vec3 at = node->LocalPosition();
            const Handle<Node> model = node->Find("Model");
            const Handle<Node> eventEffect = node->Find("EventModeEffect");
            const Handle<Node> overlay = node->Find("EventModel");
            const Handle<Node> glow = node->Find("ModeEffect");
            const Handle<Node> flag = model ? model->FindDescendant("Icon_Flag") : nullptr;
            // The lowest row comes first: of ten rows, row 9 waits 0.3 s and row 0 waits 3 s. The
            // cell then jumps to twice its height from the centre, so one resting at 450 slides in
            // from 900.
            Tween sequence =
                Tween(this).AppendInterval(static_cast<float>(count - row) * 0.3f).AppendCallback([node, at] {
                    if (node) node->SetLocalPosition(Vec3(at.x, 2.f * at.y, at.z));
                });
            if (model) {
                sequence = sequence.Append(Tween(this).Scale(node, 1.f, 0.5f).SetEase(Ease::eOutQuad))
                               .Join(Tween(this).MoveLocal(node, at, 0.5f).SetEase(Ease::eOutQuad));
            } else {
                // Without a base picture there is nothing to animate, but the scale is still zero
                // and must be restored.
                sequence = sequence.AppendCallback([node, at] {
                    if (!node) return;
                    node->SetLocalScale(Vec3(1.f));
                    node->SetLocalPosition(at);
                });
            }
            // The steps from here on follow one another, so a missing part brings the later ones
            // forward. In row 9 of ten, a cell with all parts shows its event effect at 0.9 s,
            // finishes its overlay at 2.4 s, and shows its glow at 2.5 s and its flag at 2.8 s.
            if (eventEffect)
                sequence = sequence.AppendInterval(0.1f).AppendCallback([eventEffect] {
                    if (eventEffect) eventEffect->SetActive(true);
                });
            if (overlay) {
                // A canvas group is preferred to the image, since it fades everything below the
                // overlay too. The alpha drops to zero now, while the cell is still too small to
                // be seen.
                const auto group = overlay->GetComponent<CanvasGroup>();
                if (group) group->SetAlpha(0.f);
                const auto image = overlay->GetComponent<Image>();
                if (image && !group) image->SetAlpha(0.f);
                sequence = sequence.AppendInterval(1.f);
                if (group) {
                    sequence = sequence.Append(Tween(this).Fade(group, 1.f, 0.5f));
                } else if (image) {
                    sequence = sequence.Append(Tween(this).Fade(Handle<Graphic>(image), 1.f, 0.5f));
                }
            }
            if (glow)
                sequence = sequence.AppendInterval(0.1f).AppendCallback([glow] {
                    // A redraw can destroy the node before its turn comes, so each callback tests
                    // its handle again.
                    if (glow) glow->SetActive(true);
                });
            if (flag)
                sequence = sequence.AppendInterval(0.3f).AppendCallback([flag] {
                    if (flag) flag->SetActive(true);
                });
        }
    }
    // Copied, because a redraw clears the member while this timer is still running. With the
    // current cell in row 4 the glows come on after 0.5 s.
    const auto effects = mEffectModeArrayList_;
    Tween(this).AppendInterval(static_cast<float>(nowRow + 1) * 0.1f).AppendCallback([effects] {
        for (const auto& effect : effects)
            if (effect) effect->SetActive(true);
    });
}

void UI_Expedition_Main::Update() {
    // The flag is cleared before the effect starts, so it plays once, and any glow that loads
    // later is shown at once.
    if (mIsOpenFadeEffect_ && mAysncResCount_ >= kAllCells) {
        mAysncResCount_ = 0;
        mIsOpenFadeEffect_ = false;
        CreateFadeItemEffect();
    }
    // The countdown needs only one step a second, so frames in between end here.
    mTimeInterval_ += Time::RealDelta();
    if (mTimeInterval_ < 1.f) return;
    mTimeInterval_ = 0.f;
    TickCountdown();
}

// Shows the time left, or ends the activity on the first tick at or after the end time. An end
// time that was never set counts as over only if its starting value is not later than now.
void UI_Expedition_Main::TickCountdown() {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    if (mActivityEndTime_ > now) {
        std::string left;
        if (Text_Time && Manager<Calendar>().GetRemainingTimeStr(mActivityEndTime_, left))
            Text_Time->SetText(Format(mActivityTimeText_, left));
        return;
    }
    // Ticks go on after the end, so this keeps the expiry window from opening again every second.
    if (mActivityEnd_) return;
    mActivityEnd_ = true;
    if (Text_Time) Text_Time->SetText(Tips::GetShowText(kEndedText));
    // The window can be gone by the time the player answers, so the callback tests a handle.
    // Pop-ups above the map are closed before the map itself.
    const Handle<UI_Expedition_Main> self(this);
    UI_Date_Update::ShowTimeExpiredWindow([self] {
        if (!self) return;
        UI_Manager::GetInstance()->CloseSameLayerAllWindowUpon(Handle<Node>(&self->GetNode()), UILayer::kPopUp);
        self->Close();
    });
}

Routine UI_Expedition_Main::OpenRewardByBox() {
    co_await Seconds(0.8);
    UI_Manager::Open<UI_Expedition_OpenChest>();
}

// Switches between the full map and the reduced view for use during a battle. The flag must be set
// first, as DoInGameLogic reads only the member.
void UI_Expedition_Main::SetIsInGame(bool isInGame) {
    mIsInGame_ = isInGame;
    DoInGameLogic();
}

void UI_Expedition_Main::DoInGameLogic() {
    // In a game the menu parts are hidden, Btn_GoHome takes the place of Btn_Info, and the map
    // shrinks to 0.8. Every part is set both ways, so calling this again with the other value
    // restores the full view.
    for (View<Node>* part : {&TopMenu, &Background, &Bg_Black, &Chest_List, &LowerBar}) ShowIf(*part, !mIsInGame_);
    ShowIf(Btn_Info, !mIsInGame_);
    ShowIf(Btn_GoHome, mIsInGame_);
    if (Expedition_Level_List) Expedition_Level_List->SetLocalScale(Vec3(mIsInGame_ ? 0.8f : 1.f));
}

void UI_Expedition_Main::OnDisposed() {
    // Takes off the back key action registered in Init, which captures this window and must not
    // outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Expedition_Level_ItemSAComponent, Component);
REGISTER_CLASS(UI_Expedition_Main, UI_WindowBase);
