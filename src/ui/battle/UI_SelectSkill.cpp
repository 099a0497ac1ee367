#include "ui/battle/UI_SelectSkill.h"

#include "battle/player/Player.h"
#include "battle/player/weapons/PlayerSkillWeapons.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/TreeChanges.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/effects/UI_ParticleRenderOption.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Window.h"
#include "framework/windows/WindowCopiesAhead.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/record/BattleRecorder.h"
#include "game/session/PlayerHistory.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "game/state/battle/SkillOffers.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/AnalyticsEvents.h"
#include "tables/StageSkill.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/menu/rewards/UI_Video_AdOrTickets.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kSettleSeconds = 0.3f;
constexpr float kMySkillPopSeconds = 0.5f;
constexpr float kDescStepSeconds = 0.3f;
/// The first battle teaches the choice at this wave.
constexpr int kFirstPlayLessonWave = 2;
constexpr float kReelSparksScale = 1.45f;
/// The frames after the opening in which the window readies nothing: the opening's own, and the next.
constexpr int kQuietFramesBeforeReady = 2;
constexpr float kFirstPlayTipScale = 1.2f;
/// The prompt opens on the layer of pop-ups.
constexpr int kVideoPromptLayer = 0;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool IsScrollMap() {
    const auto stage = Battle().CurrentStage();
    return stage && stage->mStageType_ == StageType::eScrollMap;
}

/// The sign of skills, for one whose own picture is missing: else a reel would stop on the last skill spun past.
constexpr std::string_view kSkillGlyph = "Icons/Glyphs[Skill]";

void ShowIcon(const Handle<Image>& image, const StageSkill& skill) {
    if (!image) return;
    ItemLook::ShowGlyph(*image, kSkillGlyph);
    skill.GetIcon(ItemLook::Into(image));
}

/// The same in this frame, from the pictures that the stage's opening has read: the reels start full in the frame
/// that builds the window, not a frame later with the loader's answers.
void ShowIconNow(const Handle<Image>& image, const StageSkill& skill) {
    if (!image) return;
    const auto icon = skill.mIconSpritePath_.empty() ? nullptr : Assets::Load<Sprite>(skill.mIconSpritePath_);
    if (!icon) return ShowIcon(image, skill);
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
}

/// A reel's name shows when its reel stops. Until then it is there at no size rather than switched off, so that its
/// letters are laid out ahead and not in the stop's frame. A name already shown, as during a re-roll, stays.
void HideNameUntilStop(Node& name) {
    if (name.IsActiveSelf()) return;
    name.SetLocalScale(Vec3(0.f));
    name.SetActive(true);
}

/// "enabled,first stage index,re-rolls per battle"; the re-roll is for the plain modes only.
bool IsVideoOffered() {
    const auto parts = Split(RemoteText("levelskill_refresh"), ',');
    if (parts.size() < 3 || parts[0] != "1") return false;
    if (Battle().GetCurrentStageIndex() < std::stoi(parts[1])) return false;
    return Battle().IsMode(GameModeType::eNormalMode) || Battle().IsMode(GameModeType::eDefendMode) ||
           Battle().IsMode(GameModeType::eBossMode);
}

}  // namespace

void Skill_DescSAComponent::initWithData(std::string_view name, std::string_view description, bool isShowMark) {
    if (Text_TMP_SkillName_D) Text_TMP_SkillName_D->SetText(std::string(name));
    if (Text_TMP_SkillDesc) Text_TMP_SkillDesc->SetText(std::string(description));
    if (Mark_Hint_NewTips) Mark_Hint_NewTips->SetActive(isShowMark);
}

REGISTER_CLASS(Bg_Skill_ItemSAComponent, Component);
REGISTER_CLASS(Skill_DescSAComponent, Component);

void UI_SelectSkill::setLvDataIndex(int playerLv, const std::vector<int>* localSkills) {
    mPlayerLv_ = playerLv;
    if (Text_TMP_Level) Text_TMP_Level->SetText(Format(ItemLook::FormatOf(*Text_TMP_Level), playerLv + 1));
    SkillOffer offer;
    if (Battle().mFirstPlayTag_) {
        offer = Running<ModeSkillOffers>().GetLvUpAbleStageSkillsDataInFirstPlayModel();
    } else if (Battle().IsMode(GameModeType::eEndlessMode)) {
        offer = Running<SkillOffers>().GetStageSkillsDataInEndless();
    } else {
        offer = Running<SkillOffers>().GetLvUpAbleStageSkillsData(playerLv);
    }
    allSkills = std::move(offer.unlocked);
    if (localSkills) {
        goalSkills.clear();
        for (const int type : *localSkills) {
            goalSkills.push_back(BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, type));
        }
    } else {
        goalSkills = std::move(offer.offered);
    }
    for (const auto& skill : goalSkills) {
        BattleRecorder::NoteChoice(battle_record::Choice::eOffered, static_cast<int32_t>(skill->mSkillType_));
    }
    initUI();
}

void UI_SelectSkill::SaveRandSkill(int tag) {
    SavedBattle& saved = Manager<SavedBattle>();
    std::vector<int>* list = tag == 0   ? &saved.mTalentRandSkillIndexList_
                             : tag == 1 ? &saved.mPlaneSkillRandSkillIndexList_
                                        : nullptr;
    if (list) {
        for (const auto& skill : goalSkills) list->push_back(static_cast<int>(skill->mSkillType_));
    }
    saved.SaveBattleAndDetail();
}

void UI_SelectSkill::Init() {
    // Opened by name alone, it offers the skills of the level that the plane has reached.
    if (goalSkills.empty()) setLvDataIndex(Running<BattleLevel>().GetPlayerLevelInBattleScene(), nullptr);
    if (Text_Time_Video) mVideoTimesStr_ = ItemLook::FormatOf(*Text_Time_Video);
    *ChangeResolutionByCheckFPS::mCheckActived_ = false;
    if (Battle().mPlayer_) {
        mPlayer_ = Handle(&Battle().mPlayer_->GetNode());
        Battle().mPlayer_->SetPlayerCanControl(false);
    }
    if (Btn_MySkill) {
        Btn_MySkill->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_MySkill"); });
        Btn_MySkill->GetNode().SetActive(false);
    }
    if (Btn_Skill_Desc) {
        Btn_Skill_Desc->OnClick.Add(this, [this] {
            Btn_Skill_Desc->GetNode().SetActive(false);
            StartRoutine(ShowSkillDesc());
        });
    }
    SetButtonEnable(false);
    if (Bg_Skill_Item && Bg_Skill_Item->mIcon1)
        skillIconHeight = Bg_Skill_Item->mIcon1->GetNode().GetComponent<UiRect>()->SizeDelta().y;
    rollTag = true;
    if (!IsScrollMap() && Battle().mPlayer_) Battle().mPlayer_->SetEmitterPause(true);
    // The back key cannot close it: a skill must be chosen.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    InitVideo();
    StartRoutine(ClearPool());
}

Routine UI_SelectSkill::ClearPool() {
    // Once the window has readied the rest, in a frame of its own.
    co_await While([this] { return !mReadyAhead_; });
    co_await NextFrame();
    co_await PoolManager::GetInstance()->ClearUnused();
}

void UI_SelectSkill::KeepCopiesAhead() {
    WindowCopiesAhead::Keep(kName, kCopiesAhead, [](Node& copy) {
        if (const auto choice = copy.GetComponent<UI_SelectSkill>()) choice->MakeReelsAndRows();
    });
}

void UI_SelectSkill::MakeReelsAndRows() {
    std::ignore = Cell(kReels - 1);
    std::ignore = DescRow(kReels - 1);
}

Handle<Bg_Skill_ItemSAComponent> UI_SelectSkill::Cell(int index) {
    while (static_cast<int>(sItemList.size()) <= index) {
        if (sItemList.empty()) {
            sItemList.push_back(*Bg_Skill_Item);
            continue;
        }
        const Handle<Node> copy = Instantiate(Bg_Skill_Item->GetNode(), Bg_Skill_Item->GetNode().Parent());
        sItemList.push_back(copy->GetComponent<Bg_Skill_ItemSAComponent>());
    }
    return sItemList[index];
}

Handle<Skill_DescSAComponent> UI_SelectSkill::DescRow(int index) {
    while (static_cast<int>(desList.size()) <= index) {
        if (desList.empty()) {
            desList.push_back(*Skill_Desc);
            continue;
        }
        const Handle<Node> copy = Instantiate(Skill_Desc->GetNode(), Skill_Desc->GetNode().Parent());
        desList.push_back(copy->GetComponent<Skill_DescSAComponent>());
    }
    return desList[index];
}

void UI_SelectSkill::initUI() {
    PlayerHistory& history = Manager<PlayerHistory>();
    for (int i = 0; i < kReels && i < static_cast<int>(goalSkills.size()); ++i) {
        const StageSkill& skill = *goalSkills[i];
        const auto cell = Cell(i);
        if (cell->Text_TMP_SkillName_I) cell->Text_TMP_SkillName_I->SetText(skill.mName_());
        DescRow(i)->initWithData(skill.mName_(), skill.mDescription_(), history.IsShowNewMark({goalSkills[i]}));
        // The reels start full: until an icon first wraps it shows a skill of the pool.
        for (int icon = 0; icon < 2; ++icon) {
            const auto& shown = allSkills.empty() ? goalSkills[i] : allSkills[Random::Range(0, allSkills.size())];
            ShowIconNow(cell->Icon(icon), *shown);
        }
        cell->mButton->OnClick.Clear();
        cell->mButton->OnClick.Add(this, [this, i] {
            SetButtonEnable(false);
            selectedSkill(i);
        });
    }
    if (Mark_Hint) Mark_Hint->SetActive(history.IsShowNewMark(goalSkills));
    // Seen at once; the server hears of it with the rest of what the window readies.
    history.SetNewMarked(goalSkills, false);
    mMarksToReport_ = true;
    ReadyAnnouncements();
    StopRoutine(kReadyAheadRoutine);
    mReadyAhead_ = false;
    StartRoutine(ReadyAhead(), std::string(kReadyAheadRoutine));
}

void UI_SelectSkill::ReadyAnnouncements() {
    // Each is several median frames of work, too much for a frame of its own: the frame that opens the window is
    // heavy anyway.
    const auto screen = UI_InGame::Find();
    for (const auto& skill : goalSkills) {
        if (screen) screen->ShapeSkillCaptionAhead(skill->mName_(), skill->mDescription_());
        // The first volley of the weapon taken finds its bullets made.
        PlayerSkillWeapons::KeepShotsAheadOf(skill->mSkillType_, skill->GetImprovedValue());
    }
}

Routine UI_SelectSkill::ReadyAhead() {
    // The frame that opens the window builds it, and the next one takes its first touch and its icons' pictures.
    for (int frame = 0; frame < kQuietFramesBeforeReady; ++frame) co_await NextFrame();
    ReportMarks();
    co_await NextFrame();
    // The reels' names, the button of the skills held and the level that the bar shows after the next level-up all
    // show well after this: laid out one a frame now, the frames that show them only place their letters.
    for (const auto& cell : std::vector(sItemList)) {
        if (cell && cell->Text_TMP_SkillName_I) {
            HideNameUntilStop(cell->Text_TMP_SkillName_I->GetNode());
            std::ignore = cell->Text_TMP_SkillName_I->Shaped();
        }
        co_await NextFrame();
    }
    if (Btn_MySkill) {
        for (const auto& label : Btn_MySkill->GetNode().GetComponentsInChildren<Text>(Search::eIncludeInactive))
            std::ignore = label->Shaped();
        co_await NextFrame();
    }
    if (const auto screen = UI_InGame::Find()) screen->ShapeNextLevelAhead();
    co_await NextFrame();
    mReadyAhead_ = true;
}

void UI_SelectSkill::ReportMarks() {
    if (std::exchange(mMarksToReport_, false)) PlayerHistory::ReportNewMarked();
}

void UI_SelectSkill::SetButtonEnable(bool enable) {
    for (int i = 0; i < kReels; ++i) Cell(i)->mButton->SetInteractable(enable);
    if (Btn_MySkill) Btn_MySkill->SetInteractable(enable);
}

void UI_SelectSkill::Update() {
    if (!rollTag) return;
    usedTime += Time::RealDelta();
    for (int reel = 0; reel < kReels && reel < static_cast<int>(goalSkills.size()); ++reel) {
        if (rollOver[reel]) continue;
        const auto cell = Cell(reel);
        for (int icon = 0; icon < 2; ++icon) {
            const Handle<Node> node = Handle(&cell->Icon(icon)->GetNode());
            Vec3 at = node->LocalPosition();
            at.y -= rollSpeed;
            if (at.y > -skillIconHeight) {
                node->SetLocalPosition(at);
                continue;
            }
            at.y = skillIconHeight;
            node->SetLocalPosition(at);
            if (usedTime > rollTime[reel]) {
                StopReel(reel, icon);
                break;
            }
            if (!allSkills.empty()) ShowIcon(cell->Icon(icon), *allSkills[Random::Range(0, allSkills.size())]);
            if (cell->Bg_SkillPlus) cell->Bg_SkillPlus->SetActive(false);
        }
    }
    if (!rollOver[kReels - 1]) return;
    rollTag = false;
    SetButtonEnable(true);
    if (Btn_MySkill) {
        const Handle<Node> node = Handle(&Btn_MySkill->GetNode());
        node->SetActive(true);
        node->SetLocalScale(Vec3(0.f));
        Tween(this).Scale(node, 1.f, kMySkillPopSeconds).RealTime();
    }
    if (Battle().mFirstPlayTag_ && Battle().mCurrentWave_ == kFirstPlayLessonWave) FirstPlayDeal();
}

void UI_SelectSkill::StopReel(int reel, int icon) {
    const auto cell = Cell(reel);
    const StageSkill& skill = *goalSkills[reel];
    iconTag[reel] = icon;
    ShowIcon(cell->Icon(icon), skill);
    if (cell->Bg_SkillPlus) cell->Bg_SkillPlus->SetActive(skill.IsImproved());
    rollOver[reel] = true;
    if (const Handle<Node> sparks = PoolUnderCell("randSkillParticle", reel, kReelSparksScale)) {
        mRandSkillParticleList_.push_back(sparks);
        // Its sparks' first burst and the reel's new picture fill the frame: copies made ahead wait for a quieter one.
        CountTreeChange();
    }
    Tween(this)
        .MoveLocal(Handle(&cell->Icon(icon)->GetNode()), Axis::eY, 0.f, kSettleSeconds)
        .SetEase(Ease::eOutBack)
        .RealTime();
    Tween(this)
        .MoveLocal(Handle(&cell->Icon(1 - icon)->GetNode()), Axis::eY, -skillIconHeight, kSettleSeconds)
        .SetEase(Ease::eOutBack)
        .RealTime();
    if (cell->Text_TMP_SkillName_I) {
        const Handle<Node> name = Handle(&cell->Text_TMP_SkillName_I->GetNode());
        name->SetActive(true);
        name->SetLocalScale(Vec3(0.f));
        Tween(this).Scale(name, 1.f, kSettleSeconds).SetEase(Ease::eOutBack).RealTime();
    }
}

Handle<Node> UI_SelectSkill::PoolUnderCell(std::string_view proto, int cell, float scale) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(proto);
    const auto pools = PoolManager::GetInstance();
    if (!source || !pools) return nullptr;
    const Handle<Node> object = pools->GetPoolObject(source);
    if (!object) return nullptr;
    object->SetParent(Handle(&Cell(cell)->GetNode()), Keep::eLocal);
    object->SetLocalPosition(Vec3(0.f));
    object->SetLocalEuler(Vec3(0.f));
    object->SetLocalScale(Vec3(scale));
    // Particles join the drawing order of the window they are now in.
    if (const auto order = object->GetComponent<UI_ParticleRenderOption>()) order->CheckCavansAndRoot();
    return object;
}

void UI_SelectSkill::FirstPlayDeal() {
    mFirstPlayTip_ = PoolUnderCell("Item_Tutorial", 1, kFirstPlayTipScale);
    if (!mFirstPlayTip_) return;
    // The pointer's words belong to the gem lesson.
    if (const Handle<Node> words = mFirstPlayTip_->Find("Words")) words->SetActive(false);
    const auto own = mFirstPlayTip_->GetComponent<Canvas>();
    const auto window = GetComponent<Canvas>();
    if (own && window) own->SetSortingOrder(window->SortingOrder() + 1);
}

void UI_SelectSkill::selectedSkill(int index) {
    // The pointer has done its work once a skill is chosen.
    if (const auto pools = PoolManager::GetInstance(); pools && mFirstPlayTip_) pools->StoreObject(mFirstPlayTip_);
    mFirstPlayTip_ = nullptr;
    Running<BattleLevel>().PopUpLevelUpInfoInBattleScene();
    const auto cell = Cell(index);
    BattleRecorder::NoteChoice(battle_record::Choice::eSkill, static_cast<int32_t>(goalSkills[index]->mSkillType_));
    const Handle<Node> icon = Handle(&cell->Icon(iconTag[index])->GetNode());
    Manager<PlaneEffects>().SkillFlyToPlayer(
        icon->Position(), icon->Rotation(), Vec3(1.f), goalSkills[index], false,
        [] {
            if (Battle().mPlayer_) Battle().mPlayer_->SetPlayerCanControl(true);
        },
        Battle().IsExpeditionActivityWaveOver(), true);
    GetNode().GetComponent<UI_Window>()->RunOutAction();
    if (Battle().mFirstPlayTag_) {
        analytics::TrackEvent("Funnel_update_1");
    } else if (Battle().GetCurrentStageIndex() == 0) {
        AnalyticsEvents& events = Manager<AnalyticsEvents>();
        if (Battle().mCurrentWave_ == 4) events.DoLoudouTrackLogic(0, "Funnel_update_2", true);
        if (Battle().mCurrentWave_ == 7) events.DoLoudouTrackLogic(1, "Funnel_update_3", true);
    }
}

Routine UI_SelectSkill::ShowSkillDesc() {
    for (const auto& row : desList) {
        row->GetNode().SetActive(true);
        if (const auto base = row->GetNode().GetComponent<UI_Base>()) base->RunEnterAction();
        co_await RealSeconds(kDescStepSeconds);
    }
}

void UI_SelectSkill::InitVideo() {
    mVideoOffered_ = IsVideoOffered();
    if (!mVideoOffered_ || !Btn_Video) return;
    RedrawVideo();
    Btn_Video->OnClick.Add(this, [this] {
        if (rollTag || Running<BattleTally>().mRefreshSkillByVideoTimes_ <= 0) return;
        UI_Video_AdOrTickets::PopRewardAdOrTicket(
            [this](int, const std::function<void()>& closeAction) {
                RefreshSkill();
                if (closeAction) closeAction();
            },
            [] {}, kVideoPromptLayer);
    });
}

void UI_SelectSkill::RedrawVideo() {
    const int left = Running<BattleTally>().mRefreshSkillByVideoTimes_;
    Btn_Video->GetNode().SetActive(left > 0);
    if (Text_Time_Video) Text_Time_Video->SetText(Format(mVideoTimesStr_, left));
}

void UI_SelectSkill::RefreshSkill() {
    usedTime = 0.f;
    rollTag = true;
    rollOver = {};
    SkillOffer offer = Running<SkillOffers>().GetLvUpAbleStageSkillsData(mPlayerLv_);
    allSkills = std::move(offer.unlocked);
    goalSkills = std::move(offer.offered);
    initUI();
    int& left = Running<BattleTally>().mRefreshSkillByVideoTimes_;
    if (left > 0) --left;
    if (Btn_Video) RedrawVideo();
}

void UI_SelectSkill::OnDisposed() {
    if (const auto pools = PoolManager::GetInstance()) {
        for (const Handle<Node>& sparks : mRandSkillParticleList_) {
            if (sparks) pools->StoreObject(sparks);
        }
        if (mFirstPlayTip_) pools->StoreObject(mFirstPlayTip_);
    }
    mRandSkillParticleList_.clear();
    // A window gone before it readied the rest still tells the server what it showed.
    ReportMarks();
    *ChangeResolutionByCheckFPS::mCheckActived_ = true;
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SelectSkill, UI_WindowBase);
