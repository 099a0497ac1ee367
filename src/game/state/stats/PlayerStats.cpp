/*
 * Works out the plane's numbers outside the effects of a battle. Flat amounts from talents,
 * equipment, plane and pilot are summed first, and the percentages, themselves added together, are
 * then applied once to that sum. Nothing is stored here, so a change in a source shows at the next
 * call. The battle's own numbers start from these.
 */
#include "game/state/stats/PlayerStats.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/session/PlaneSelection.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/stats/StatSources.h"

namespace {

using namespace stats;
using enum ExtraSkillType;
using enum PlaneExtraABType;
using PilotBonus = PilotExtraABType;

// Keeps the factor above zero, however many speed bonuses come together.
constexpr float kFastestAttackFactor = 0.05f;
constexpr int kLargeFleet = 6;
constexpr float kLargeFleetHpFactor = 1.05f;

// The selected index is used as the enum's value, so the order of the planes has to match
// PlaneType.
PlaneType FlownPlane() {
    return static_cast<PlaneType>(Manager<PlaneSelection>().GetCurSelectedPlaneIndex());
}

/// The percentage that a plane's own suit adds to its attack, hit points and fire rate.
int OwnSuitBonus() {
    switch (FlownPlane()) {
        case PlaneType::PlaneGrey:
            return Bonus(eExtraGreyADRise);
        case PlaneType::PlaneDarkblade:
            return Bonus(eExtraDarkADRise);
        case PlaneType::PlaneLightWing:
            return Bonus(eExtraLightWingADRise);
        case PlaneType::PlaneSage:
            return Bonus(eExtraSageADRise);
        case PlaneType::PlaneMagicMirror:
            return Bonus(eExtraMirrorADRise);
        default:
            return 0;
    }
}

// Null while pilots are not in force, so that callers leave out the pilot's flat values.
std::shared_ptr<PilotData> PilotInForce() {
    return Roster::ArePilotsInForce() ? Running<Roster>().GetCurPilotData() : nullptr;
}

// Serves critical rate and critical damage alike; ownPercent picks the plane's field that belongs
// to the one asked for. Crystals count per mille and the rest in percent: 5, 3 and 2 with 10 from
// crystals and 4 from the plane give 0.15.
float CriticalValue(ExtraSkillType equipment, PlaneExtraABType planes, PilotBonus pilots, ExtraSkillType crystals,
                    int PlayerPlaneData::* ownPercent) {
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    return Percent(Bonus(equipment)) + Percent(Bonus(planes)) + Percent(Bonus(pilots)) + PerMille(Bonus(crystals)) +
           Percent(plane ? (*plane).*ownPercent : 0);
}

// Passes no rise, so the talent that lifts worn equipment is left out. 0 if the bag has no piece
// of that kind.
int BestAttackInBag(GoodType kind) {
    int best = 0;
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) {
        if (piece->mGoodType_ == kind) best = std::max(best, piece->GetAtkValue(0.f));
    }
    return best;
}

int BestAttackOf(const auto& records) {
    int best = 0;
    for (const auto& [key, record] : records) best = std::max(best, record->GetAtkValue());
    return best;
}

}  // namespace

int PlayerStats::GetPlayerBaseAttackValue() const {
    const float rise = Percent(Bonus(TalentType::eRiseEquipment));
    int attack = Bonus(TalentType::eRiseAttack);
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        // Wingmen add nothing to this attack, though their hit points do count in
        // GetPlayerBaseMaxHp.
        if (piece->mGoodType_ != GoodType::eWingman) attack += piece->GetAtkValue(rise);
    }
    if (const auto plane = Running<Roster>().GetPlayerPlaneData()) attack += plane->GetAtkValue();
    if (const auto pilot = PilotInForce()) attack += pilot->GetAtkValue();

    // Percentages add up and do not compound: 10 and 15 raise by 25 %, not by 26.5 %.
    const int percent = Bonus(eExtraAttack) + Bonus(pabAttackPer) + Bonus(PilotBonus::eAtk) + OwnSuitBonus();
    // The crystals' flat attack is outside the percentage. An attack of 1000 with 25 % and 30 from
    // crystals gives 1000 + 30 + 250 = 1280.
    return attack + Bonus(eExtraCrystalAtkUp) + CeilToInt(Percent(percent) * attack);
}

int PlayerStats::GetPlayerBaseMaxHp() const {
    const float rise = Percent(Bonus(TalentType::eRiseEquipment));
    int hp = Bonus(TalentType::eRiseLife);
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) hp += piece->GetHpValue(rise);
    if (const auto plane = Running<Roster>().GetPlayerPlaneData()) hp += plane->GetHpValue();
    if (const auto pilot = PilotInForce()) hp += pilot->GetHpValue();

    const int percent = Bonus(eExtraLife) + Bonus(pabHPPer) + Bonus(PilotBonus::eHp) + OwnSuitBonus();
    // Rounded up as attack is: 1010 hit points with 25 % gain 253.
    return hp + Bonus(eExtraCrystalHpUp) + CeilToInt(Percent(hp * percent));
}

float PlayerStats::GetPlayerBaseAtkSpeed() const {
    const float gain = Percent(Bonus(eExtraSpeed)) + Percent(Bonus(pabSpeed)) + Percent(Bonus(PilotBonus::eSpeed)) +
                       PerMille(Bonus(eExtraCrystalSpeedUp));
    // Bonuses shorten the time between shots, so they are subtracted. 10 % from equipment and 50
    // per mille from crystals leave 0.85.
    const float factor = 1.f - gain - Percent(Bonus(TalentType::eRiseSpeed)) - Percent(OwnSuitBonus());
    return std::max(factor, kFastestAttackFactor);
}

float PlayerStats::GetPlayerBaseCriValue() const {
    return CriticalValue(eExtraCrit, pabCritRate, PilotBonus::eCritRate, eExtraCrystalCritUp,
                         &PlayerPlaneData::mCriPercentVal_);
}

float PlayerStats::GetPlayerBaseCriDmgValue() const {
    return CriticalValue(eExtraCritDamage, pabCritAtk, PilotBonus::eCritAtk, eExtraCrystalCritDmgUp,
                         &PlayerPlaneData::mCriDmgVal_);
}

float PlayerStats::GetPlayerBaseDodgeValue() const {
    return Percent(Bonus(eExtraDodge)) + Percent(Bonus(pabDodge)) + Percent(Bonus(PilotBonus::eDodge));
}

float PlayerStats::GetPlayerNormalLevelGoldRiseValue() const {
    return Percent(GetPlayerNormalLevelGoldRiseValueInt());
}

int PlayerStats::GetPlayerNormalLevelGoldRiseValueInt() const {
    // This bonus counts only while that plane is the one flown, even if its pieces are worn on
    // another.
    const int sageBonus = FlownPlane() == PlaneType::PlaneSage ? Bonus(eExtraSageRiseGold) : 0;
    // Starts from 100, so bonuses of 20 in total give 120, or a factor of 1.2.
    return 100 + Bonus(eExtraGold) + sageBonus + Bonus(pabCoin) + Bonus(PilotBonus::eCoin);
}

int PlayerStats::GetAllUnLockPlayerBaseMaxHp() const {
    const Roster::PlaneMap fleet = Running<Roster>().GetAllUnLockPlaneDataDic();
    int hp = 0;
    for (const auto& [row, plane] : fleet) hp += plane->GetHpValue();
    // Six planes with 6000 hit points between them count as 6300; five get the plain sum.
    return std::ssize(fleet) >= kLargeFleet ? CeilToInt(hp * kLargeFleetHpFactor) : hp;
}

int PlayerStats::GetPlayerMaxAtkInExpedition() const {
    const Roster& roster = Running<Roster>();
    // Takes the best pilot of the roster, not the current one, as is done with planes and
    // equipment. Changing what is worn or flown therefore does not lower the figure by itself.
    const int pilot = Roster::ArePilotsInForce() ? BestAttackOf(roster.mAllPilotDataDic_) : 0;
    return BestAttackInBag(GoodType::eWeapon) + BestAttackInBag(GoodType::eMicrochip) +
           BestAttackOf(roster.mAllPlaneDataDic_) + pilot + Bonus(TalentType::eRiseAttack);
}
