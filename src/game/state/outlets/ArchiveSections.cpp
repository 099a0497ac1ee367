/*
 * Turns the name of an archive section into the call that stores it, so that the code that changes
 * the model needs no knowledge of the many section writers. SaveSection() and
 * SaveSectionIfLoaded() are the ways in: both fire the event first and then hand the section to
 * Write(), the second only if the archive is loaded. Write() keeps no state and passes the current
 * archive to the writer. Nothing is collected or delayed here, so each call that gets through is a
 * write of its own.
 */
#include "game/state/outlets/ArchiveSections.h"

#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepRecords.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/GoldSection.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/account/ProfileSections.h"
#include "save/sections/account/SettingsSections.h"
#include "save/sections/battle/BattleSections.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "save/sections/hangar/BagSections.h"
#include "save/sections/hangar/HangarSections.h"
#include "save/sections/offers/EventSections.h"
#include "save/sections/offers/OfferSections.h"
#include "save/sections/offers/ShopSections.h"
#include "save/sections/offers/SpendingSections.h"
#include "save/sections/progress/DotSections.h"
#include "save/sections/progress/ProgressSections.h"
#include "save/sections/progress/SupplySection.h"
#include "save/sections/progress/TaskSection.h"

namespace {

// Reached through OnSaveRequested() by the two savers and by subscribers alike, so that both sides
// work on the same event.
PerRun<Event<ArchiveSection>> gOnSaveRequested;

// Each section has one case, and there is no default. A section that is added to the enum needs
// its case here too: without one the switch falls through to the end, and a save of it fires the
// event but writes nothing. The writers are either static functions or methods of a manager, and
// the latter need that manager to exist when the section is saved.
void Write(ArchiveSection section) {
    switch (section) {
        using enum ArchiveSection;
        case eGoldAndDiamonds:
            return GoldSection::SaveGoldValue(CurrentArchive(), true);
        case eStamina:
            return HangarSections::SavePowerData(CurrentArchive(), true);
        case eItems:
            return BagSections::SaveItemData(CurrentArchive(), true);
        case eEquipment:
            return BagSections::SaveEquipmentData(CurrentArchive(), true);
        case ePaidOffers:
            return ShopSections::SavePaymentEquipmentData(CurrentArchive(), true);
        case eTalents:
            return HangarSections::SaveTanlentSkillData(CurrentArchive(), true);
        case eSweeps:
            return SweepRecords::SaveSweepData(CurrentArchive(), true);
        case eExpeditionMap:
            return Manager<ExpeditionMap>().SaveExpeditionModeData(CurrentArchive(), true);
        case eExpeditionRevive:
            return Manager<ExpeditionRun>().SaveExpeditionModeReviveState(CurrentArchive(), true);
        case eSweepUnlocks:
            return Manager<SweepRecords>().SaveSweepTypeUnluckTag(CurrentArchive(), true);
        case eVideoShop:
            return Manager<VideoShop>().SaveVideoADShopData(CurrentArchive(), true);
        case eDice:
            return Manager<DiceBoard>().SaveDiceData(CurrentArchive(), true);
        case eTimedBoxes:
            return ShopSections::SaveTimeLinitBoxData(CurrentArchive(), true);
        case eSupply:
            return SupplySection::SaveSupplyInfo(CurrentArchive(), true);
        case eOtherInfo:
            return OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
        case eBattle:
            return BattleSections::SaveBattleData(CurrentArchive(), true);
        case eBattleDetail:
            return BattleSections::SaveBattleDetailData(CurrentArchive(), true);
        case eExpedition:
            return ExpeditionSections::SaveExpeditionBattleData(CurrentArchive(), true, false);
        case eStageProgress:
            return ProgressSections::SaveStageProgress(CurrentArchive(), true);
        case eOtherInfo2:
            return OtherInfoSections::SaveOtherInfo2(CurrentArchive(), true);
        case ePlayerInfo:
            return ProfileSections::SavePlayerInfo(CurrentArchive(), true);
        case eSettings:
            return SettingsSections::SaveSettingInfo(CurrentArchive(), true);
        case eUserProperties:
            return OfferSections::SaveUserPropertyData(CurrentArchive(), true);
        case eUserDistinct:
            return OfferSections::SaveUserDistinctData(CurrentArchive(), true);
        case eAnalyticsCounters:
            return DotSections::saveDotData(CurrentArchive(), true);
        case eFunnelSteps:
            return DotSections::SaveLoudouTrackData(CurrentArchive(), true);
        case eGoodsCounters:
            return DotSections::SaveDotDataWithGoods(CurrentArchive(), true);
        case eGrandTotal:
            return EventSections::SaveGrandTotalData(CurrentArchive(), true);
        case eLuckyEpicBox:
            return EventSections::SaveLuckyEpicBoxData(CurrentArchive(), true);
        case eChristmas:
            return EventSections::SaveChristmasData(CurrentArchive(), true);
        case eSpringFestival:
            return EventSections::SaveSpringFestivalData(CurrentArchive(), true);
        case eAnniversary:
            return EventSections::SaveAnniversaryData(CurrentArchive(), true);
        case eSelfServiceShop:
            return ShopSections::SaveSelfServiceShopData(CurrentArchive(), true);
        case eTotalPay:
            return SpendingSections::SaveTotalPayData(CurrentArchive(), true);
        case eRebate:
            return SpendingSections::SaveRebateData(CurrentArchive(), true);
        case eTasks:
            return TaskSection::SaveTaskData(CurrentArchive(), true);
        case eNoviceTasks:
            return NoviceTaskRecords::SaveNoviceTaskData(CurrentArchive(), true);
        case ePlanes:
            return HangarSections::SavePlaneData(CurrentArchive(), true);
        case ePilots:
            return HangarSections::SavePilotData(CurrentArchive(), true);
    }
}

}  // namespace

// Asks the archive's manager anew on each call, so the answer turns true as soon as loading is
// done.
bool IsArchiveLoaded() {
    return Manager<PlayerArchive>().ArchiveIsLoad();
}

// Does not look whether the archive is loaded, so the caller must be sure of it. The model has to
// be changed before the call, since the writer is given only the archive and no new values. The
// event comes before the write, so it says that a save was asked for, not that one is complete.
void SaveSection(ArchiveSection section) {
    OnSaveRequested()(section);
    Write(section);
}

// For changes that may come while the game still starts. The event stands outside the test, so
// subscribers hear of the request even when nothing is written. A skipped write is not remembered:
// the change reaches the archive only if the section is saved again later.
void SaveSectionIfLoaded(ArchiveSection section) {
    OnSaveRequested()(section);
    if (IsArchiveLoaded()) Write(section);
}

// Returns a reference, so subscribing through it changes the shared event and not a copy.
Event<ArchiveSection>& OnSaveRequested() {
    return *gOnSaveRequested;
}
