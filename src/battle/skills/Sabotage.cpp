// What an opponent does to the player: a duellist's tricks, and a homeland's boosters.

#include "data/skills/InteractionSkill.h"
#include "data/skills/PlatformSkill.h"
#include "engine/assets/Assets.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/score/InteractionSkills.h"

namespace {

/// A slowing trick's own value is the percentage, so its time is fixed.
constexpr int kSlowSeconds = 15;

// A path that yields no prefab places nothing.
void PlaceObject(const std::string& path) {
    if (const Handle<Node> prefab = Assets::LoadPrefab(path)) Instantiate(*prefab);
}

}  // namespace

// The last field tells the window the direction: 1 for a trick that was received, 0 for one that
// this player sent, as PvpSkillItem does.
void InteractionSkill::Announce(bool received) const {
    UI_Manager::Refresh("GetPvpSkillShow", Format("{0}|{1}|1|{2}|{3}", Localizer::Get(mName_),
                                                  Localizer::Get(mDescription_), mIndex_, received ? 1 : 0));
}

// Runs on the side that suffers the trick. The announcement comes before the switch, so the types
// without an effect here are shown too.
void InteractionSkill::Execute() const {
    Announce(true);
    auto& tricks = Manager<InteractionSkills>();
    switch (mType_) {
        using enum IS_Type;
        case ePlayerViewSizeChange:
            UI_Manager::Refresh("ShowBlindEffect", ToText(mFloatVal_));
            return tricks.RemoveUsingInteractionSkillInTime(mType_);
        case ePlayerControlChange:
            UI_Manager::Refresh("RefreshPlayerControlTime", ToText(mFloatVal_));
            return tricks.RemoveUsingInteractionSkillInTime(mType_);
        // No removal is asked for here, unlike the two cases above, and the window gets the fixed
        // time instead of the trick's value.
        case ePlayerMoveSpeedChangeByPercent:
            return UI_Manager::Refresh("RefreshPlayerMoveSlowTime", ToText(kSlowSeconds));
        case eAddTemplateObject:
            if (tricks.IsInteractionSkillUsing(mType_, true)) {
                // Fetched before the removal, because its path is needed afterwards. The object
                // placed is that of the trick in use, which need not be this one.
                const auto inUse = tricks.GetUsingInteractionSkill(mType_, true);
                tricks.RemoveUsingInteractionSkillInTime(mType_);
                PlaceObject(inUse->mStringVal_);
            }
            return;
        // The waves and the enemies read the others.
        default:
            return;
    }
}

// A booster has no announcement and does not go through InteractionSkills; its effect starts at
// once.
void PlatformSkill::Execute() const {
    switch (mType_) {
        using enum SkillType;
        case eAddTemplateObject:
            // A path of a single character counts as none.
            if (mStringVal_.size() > 1) PlaceObject(mStringVal_);
            return;
        case ePlayerViewSizeChange:
            return UI_Manager::Refresh("ShowBlindEffect", ToText(mFloatVal_));
        case ePlayerControlChange:
            return UI_Manager::Refresh("RefreshPlayerControlTime_HL", ToText(mFloatVal_));
        // Here the value is sent as the time, where a duel's slowing trick sends kSlowSeconds.
        case ePlayerMoveSpeedChangeByPercent:
            return UI_Manager::Refresh("RefreshPlayerMoveSlowTime_HL", ToText(mFloatVal_));
        case ePlatformSkillNone:
            return;
    }
}
