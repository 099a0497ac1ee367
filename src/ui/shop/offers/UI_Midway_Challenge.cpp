/*
 * Offers a pass that starts the furthest stage from its middle wave, and serves it once it is
 * bought. Init wires the buttons, keeps the two label templates, fills the skill list from the
 * HalfProgress record and ends in RefreshBtnState, which picks one of two faces: the offer with
 * its price, or the pass with two start buttons and a countdown. A payment does not switch the
 * face by itself: it asks CampaignOps for the pass, and the answer runs RefreshBtnState again.
 * Update counts the pass down and goes back to the offer when it runs out.
 */
#include "ui/shop/offers/UI_Midway_Challenge.h"

#include "data/rewards/ChargePointInfo.h"
#include "data/skills/StageSkill.h"
#include "data/skills/StageSkillType.h"
#include "data/stages/StageData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ops/campaign/CampaignOps.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "ui/menu/play/Plane_TimeBonus_Item_StageSAComponent.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

constexpr int kStageSkillTable = 15;
// Bounds that CloseWithStart hands to Random::Range for the next goal of failures.
constexpr int kLeastGoal = 3;
constexpr int kGoalEnd = 7;
/// The skills' view lies this far inside their box, at top and bottom together.
constexpr float kSkillsInset = 16.f;

/// The template's text: the localised one when the label has a key, else the label's own.
std::string TemplateOf(Text* label) {
    if (!label) return {};
    if (const auto localized = label->GetNode().GetComponent<LocalizerUITextGUI>())
        return localized->GetLocalizeredText();
    return label->GetText();
}

}  // namespace

void UI_Midway_Challenge::Init() {
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, false);
    offer::WireClose(*this, {}, Panel.Get(), close);
    // Btn_Close does not share the plain close action, because leaving through it can also start
    // the stage.
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWithStart(); });
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            // mChargeInfo is filled further down, after this handler is added, so it is tested at
            // the click.
            if (mChargeInfo) offer::BuyEmpty(mChargeInfo->payID);
        });
    if (Btn_TimeLimit)
        Btn_TimeLimit->OnClick.Add(this, [this] {
            // The payload picks the start: "HalfStart" asks for the middle, an empty one for the
            // beginning.
            UI_Manager::Refresh("PagePlay_CheckToEnterNormalStage", "HalfStart");
            Close(true);
        });
    if (Btn_ReopenGame)
        Btn_ReopenGame->OnClick.Add(this, [this] {
            UI_Manager::Refresh("PagePlay_CheckToEnterNormalStage", "");
            Close(true);
        });
    // The server's answer can arrive after the window has closed, so the callback holds a Handle
    // and tests it before the refresh.
    const Handle<UI_Midway_Challenge> self(this);
    Listen("PaymentResultWithPayload", [self](const std::string& text) {
        // Payments of other charge types reach this listener too and are dropped, as is a text
        // that yields no pay id.
        const std::optional<int> payId = offer::StrictPayId(text);
        if (!payId || offer::ChargeTypeOf(*payId) != static_cast<int>(ChargeType::eStageHalfProgress)) return;
        analytics::TrackEvent("buy_mid_pack");
        // The pass is the server's: the window shows what it says, whenever the answer comes.
        CampaignOps::GetChapterHalfProgress([self](bool) {
            if (self) self->RefreshBtnState();
        });
    });

    mChargeInfo = Running<Purchases>().GetChargeInfoByType(ChargeType::eStageHalfProgress);
    if (mChargeInfo && Text_Buy) Text_Buy->SetText(mChargeInfo->price_real);
    // The templates must be read before RefreshBtnState, which writes finished texts into the same
    // labels.
    mWaveStr1 = TemplateOf(Text_State_1.Get());
    mWaveStr2 = TemplateOf(Text_State_2.Get());
    InitSkillList();
    RefreshBtnState();
}

void UI_Midway_Challenge::CloseWithStart() {
    // An inactive Btn_ReopenGame means that RefreshBtnState last showed the offer, so closing
    // counts as declining it. While the pass is shown, this button closes the window and starts
    // nothing.
    if (Btn_ReopenGame && !Btn_ReopenGame->GetNode().IsActiveSelf()) {
        // Declining the offer starts the stage as usual, and the failures count again towards a new goal.
        HalfProgress& half = Manager<HalfProgress>();
        half.mHalfStageFialedCount = 0;
        half.mHalfStageGoalRandFailedNum = Random::Range(kLeastGoal, kGoalEnd);
        SaveSection(ArchiveSection::eOtherInfo2);
        UI_Manager::Refresh("PagePlay_CheckToEnterNormalStage", "");
    }
    Close(true);
}

void UI_Midway_Challenge::InitSkillList() {
    HalfSkillItem.SetActive(false);
    HalfProgress& half = Manager<HalfProgress>();
    // The record is kept for its stage, so opening the window again shows the same skills. It is
    // cleared and drawn anew when it belongs to another stage or holds no skills.
    if (half.mHalfStartStage != Manager<CurrentBattle>().mCurrentStageIndex_ ||
        half.mCahpterHalfGettedStageSkillIndexList_.empty()) {
        half.ClearHalfProgress();
        half.RandHalfProgress();
    }
    for (const int skill : half.mCahpterHalfGettedStageSkillIndexList_) CreateSkillItem(skill);
    if (half.mChapterHalfMasterOption == 2) CreateSkillItem(static_cast<int>(StageSkillType::ePlayerMaxHpChange));
    if (half.mChapterHalfMasterOption == 1) CreateSkillItem(static_cast<int>(StageSkillType::ePlayerAtkUpNormal));
    // Comes after the cells, because the frame is sized by the rows that they make.
    FitSkills();
}

void UI_Midway_Challenge::FitSkills() {
    // The frame ends below the skills' last row, so that the headline, the skills and the price keep their bands.
    const Handle<Node> grid = HalfSkillItem ? HalfSkillItem->Parent() : Handle<Node>();
    const auto layout = grid ? grid->GetComponent<engine::GridLayout>() : Handle<engine::GridLayout>();
    const Handle<Node> box = grid ? grid->Parent() : Handle<Node>();
    const Handle<Node> skills = box ? box->Parent() : Handle<Node>();
    const Handle<Node> body = skills ? skills->Parent() : Handle<Node>();
    const Handle<Node> frame = body ? body->Parent() : Handle<Node>();
    // The frame is found only if each node below it was, so skills is not null here. With a link
    // missing, the frame keeps its size.
    if (layout && frame) FitFrameToGrid(*frame, *skills, *layout, kSkillsInset);
}

void UI_Midway_Challenge::CreateSkillItem(int skillType) {
    const std::shared_ptr<StageSkill> skill = StageSkill::CreateStageSkill(skillType);
    if (!skill || !HalfSkillItem) return;
    skill->Init(kStageSkillTable, skillType);
    const Handle<Node> parent = HalfSkillItem->Parent();
    if (!parent) return;
    const Handle<Node> cell = Instantiate(*HalfSkillItem, parent);
    cell->SetActive(true);
    mSkillCells_.push_back(cell);
    const auto item = cell->GetComponent<HalfSkillItemSAComponent>();
    if (!item) return;
    item->Bg_SkillPlus.SetActive(skill->IsImprovedForMaxNormalStage());
    if (item->Text_SkillName) item->Text_SkillName->SetText(skill->mName_());
    if (Image* icon = item->Icon_Skill.Get()) {
        // The sprite may be delivered after the cell is gone, so the callback keeps a Handle
        // instead of the raw pointer.
        skill->GetIcon([icon = Handle<Image>(icon)](std::shared_ptr<Sprite> sprite) {
            if (icon && sprite) icon->SetSprite(sprite);
        });
    }
}

// A pass counts only for the current stage, and only while that stage is the furthest one reached.
// At the exact moment of expiredat it is already over.
bool UI_Midway_Challenge::IsPassValid() const {
    const auto& pass = Manager<HalfProgress>().mChapterHalfProgress;
    const int stage = Manager<CurrentBattle>().mCurrentStageIndex_;
    return pass && static_cast<int>(pass->chapter()) == stage && stage == Running<PlayerProgress>().mAchieveStage_ &&
           Calendar::GetTimeStamp(false) < pass->expiredat();
}

void UI_Midway_Challenge::RefreshBtnState() {
    const bool valid = IsPassValid();
    if (valid) {
        UpdateTimeTag = true;
        // Starts above the one-second threshold in Update, so the countdown is written at the next
        // update and not a second later.
        UpdateTimeInterval = 1.1f;
    }
    Btn_Buy.SetActive(!valid);
    Btn_TimeLimit.SetActive(valid);
    Btn_ReopenGame.SetActive(valid);
    Text_State_1.SetActive(!valid);
    Text_State_2.SetActive(valid);
    const auto stage = Running<StageCatalogue>().GetAchievedMaxStageData();
    // With 20 waves the label says 11, with 15 it says 8. Without stage data the count is 0 and
    // the wave is 1.
    const int wave = MiddleWave(stage ? stage->mWaveCount_ : 0);
    Text* shown = valid ? Text_State_2.Get() : Text_State_1.Get();
    if (shown) shown->SetText(Format(valid ? mWaveStr2 : mWaveStr1, wave));
}

void UI_Midway_Challenge::Update() {
    if (!UpdateTimeTag) return;
    UpdateTimeInterval += Time::Delta();
    if (UpdateTimeInterval <= 1.f) return;
    UpdateTimeInterval = 0.f;
    // Read afresh at each tick, so a replaced pass is counted from its new end. No pass at all
    // counts as run out.
    const auto& pass = Manager<HalfProgress>().mChapterHalfProgress;
    const int64_t left = pass ? pass->expiredat() - Calendar::GetTimeStamp(false) : 0;
    if (left < 1) {
        // The tag is cleared first, because RefreshBtnState sets it again if it finds the pass
        // valid, and clearing it afterwards would stop that countdown.
        UpdateTimeTag = false;
        return RefreshBtnState();
    }
    if (Text_Time) Text_Time->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
}

REGISTER_CLASS(UI_Midway_Challenge, OfferWindow);
