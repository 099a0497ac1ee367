/*
 * Fills a window with the player's statistics once, when it opens. Init writes eight numbers from
 * PlayerStats, then copies a hidden template line for each remaining effect of the plane, the
 * pilot and the equipment, and last sizes the frame to the number of lines made. The FeedsNumbers
 * overloads keep out effects that the numbers already include, so nothing is shown twice. mLines_
 * links the steps: AddLine raises it, and both the word for an empty list and the frame's height
 * depend on it.
 */
#include "ui/hangar/UI_AllStats.h"

#include <algorithm>
#include <cmath>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/ExtraSkill.h"
#include "data/skills/ExtraSkillType.h"
#include "data/skills/PilotSkill.h"
#include "data/skills/StageSkill.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"
#include "tables/StageSkill.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

void SetNumber(const Handle<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

/// Those that one of the eight numbers already counts.
bool FeedsNumbers(PlaneExtraABType type) {
    // A new type falls to the default and gets a line of its own, so one that is added to a number
    // must be added here too.
    switch (type) {
        case PlaneExtraABType::pabAttack:
        case PlaneExtraABType::pabHP:
        case PlaneExtraABType::pabCritRate:
        case PlaneExtraABType::pabCritAtk:
        case PlaneExtraABType::pabDodge:
        case PlaneExtraABType::pabRecover:
        case PlaneExtraABType::pabCoin:
        case PlaneExtraABType::pabSpeed:
        case PlaneExtraABType::pabAttackPer:
        case PlaneExtraABType::pabHPPer:
            return true;
        default:
            return false;
    }
}

bool FeedsNumbers(PilotExtraABType type) {
    // Tests a range, so it relies on the enum's order: a type inserted between eHp and eCoin would
    // vanish from the list.
    return type >= PilotExtraABType::eHp && type <= PilotExtraABType::eCoin;
}

bool FeedsNumbers(ExtraSkillType type) {
    switch (type) {
        case ExtraSkillType::eExtraLife:
        case ExtraSkillType::eExtraAttack:
        case ExtraSkillType::eExtraCrit:
        case ExtraSkillType::eExtraCritDamage:
        case ExtraSkillType::eExtraRecovery:
        case ExtraSkillType::eExtraGold:
        case ExtraSkillType::eExtraSpeed:
        case ExtraSkillType::eExtraDodge:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string UI_AllStats::FormatPercent(float f) {
    // The single-precision product lies a hair above a whole number for values such as 1.2 (120.0000076); rounded
    // to thousandths first, the ceiling does not turn that into 121.
    const float product = f * 100.f;
    const double rounded = std::round(static_cast<double>(product) * 1000.0) / 1000.0;
    // A real fraction still rounds up: 0.123 gives 12.3 and is shown as 13 percent.
    return Localizer::GetPercent(static_cast<int>(std::ceil(rounded)));
}

void UI_AllStats::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    ShowNumbers();
    // The template is hidden, not destroyed, because AddLine copies it for each sentence.
    if (Text_SpecialStats) Text_SpecialStats->GetNode().SetActive(false);
    ShowSpecialStats();
    // Must come after ShowSpecialStats, which settles how many lines there are.
    FitFrame();
}

void UI_AllStats::FitFrame() {
    // As the prefab lays the effects out: a line of 64, 8 between lines, 12 above the first and below the last.
    constexpr float kLine = 64.f, kSpacing = 8.f, kPadding = 12.f;
    const Handle<Node> frame = GetNode().FindDescendant("Panel");
    const Handle<Node> box = GetNode().FindDescendant("Specials");
    // An empty list still gets the height of one line, which leaves room for Text_NotYet.
    if (frame && box) FitFrameToRows(*frame, *box, std::max(1, mLines_), kLine, kSpacing, kPadding);
}

void UI_AllStats::ShowNumbers() {
    const PlayerStats& stats = Running<PlayerStats>();
    SetNumber(Text_AtkNum, Counts::CountText(stats.GetPlayerBaseAttackValue()));
    SetNumber(Text_HpNum, Counts::CountText(stats.GetPlayerBaseMaxHp()));
    // The statistic is a factor on the time between shots; as a speed, 0.8 of the time is 120 %.
    SetNumber(Text_AtkSpdNum, FormatPercent(2.f - stats.GetPlayerBaseAtkSpeed()));
    SetNumber(Text_CritRNum, FormatPercent(stats.GetPlayerBaseCriValue()));
    SetNumber(Text_CritDNum, FormatPercent(stats.GetPlayerBaseCriDmgValue()));
    SetNumber(Text_DodgeRNum, FormatPercent(stats.GetPlayerBaseDodgeValue()));
    SetNumber(Text_ItemEffectNum, FormatPercent(stats.GetPlayerBaseDropRecoveryRiseValue()));
    SetNumber(Text_CoinDropsNum, FormatPercent(stats.GetPlayerNormalLevelGoldRiseValue()));
}

void UI_AllStats::ShowSpecialStats() {
    Roster& roster = Running<Roster>();
    for (const auto& [type, value] : roster.GetAllPlaneAttribute()) {
        if (FeedsNumbers(type)) continue;
        // A type without a description is left out rather than shown as an empty line.
        if (const std::string pattern = roster.GetPlaneAttributeDesc(type); !pattern.empty())
            AddLine(Format(pattern, value));
    }
    // With no current plane its skills are skipped, and the other sources still add their lines.
    if (const auto plane = roster.GetPlayerPlaneData()) {
        for (const int id : plane->mSkillList_) {
            if (const auto skill = BaseItemData::CreateBaseItem<StageSkill>(tables::StageSkill::kNumber, id))
                AddLine(skill->mDescription_());
        }
    }
    // Pilot effects appear only from the pilot upgrade's stage on, or earlier when the tutorial
    // flag lifts that limit. Before that, neither the attributes nor the pilot's skill is listed.
    if (Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PilotUpgrade ||
        Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_) {
        for (const auto& [type, value] : roster.GetAllPilotAttribute()) {
            if (FeedsNumbers(type)) continue;
            if (const std::string pattern = roster.GetPilotAttributeDesc(type); !pattern.empty())
                AddLine(Format(pattern, value));
        }
        if (const auto pilot = roster.GetCurPilotData(); pilot && pilot->mPilotSkill_)
            AddLine(pilot->mPilotSkill_->mDescription_());
    }
    // Equipment bonuses come ready worded from GetFormatDes, so no pattern is looked up for them.
    for (const ExtraSkill& skill : EquipmentBonuses::GetExtraAdditionStatisticsExceptWingman(false)) {
        if (!FeedsNumbers(skill.mABTtype_)) AddLine(skill.GetFormatDes());
    }
    // Decided after the last source, since a line from any of them hides the word.
    if (Text_NotYet) Text_NotYet->SetActive(mLines_ == 0);
}

void UI_AllStats::AddLine(const std::string& text) {
    // Without the template nothing is made or counted, so mLines_ stays 0 and Text_NotYet is
    // shown.
    if (!Text_SpecialStats) return;
    const Node& source = Text_SpecialStats->GetNode();
    const Handle<Node> copy = Instantiate(source, source.Parent());
    // The copy inherits the template's hidden state and has to be switched on.
    copy->SetActive(true);
    if (const auto line = copy->GetComponent<Text_SpecialStatsSAComponent>()) line->SetText(text);
    ++mLines_;
}

void UI_AllStats::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_AllStats::OnDisposed() {
    // The back key's callback captures this window, so it is taken out before the window goes.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Text_SpecialStatsSAComponent, Component);
REGISTER_CLASS(UI_AllStats, UI_WindowBase);
