#include "game/state/outlets/ArchiveSections.h"

#include "framework/NotBuiltYet.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/BattleSections.h"
#include "save/sections/hangar/BagSections.h"
#include "save/sections/hangar/HangarSections.h"
#include "save/sections/progress/ProgressSections.h"
#include "save/sections/progress/SupplySection.h"

namespace {

PerRun<Event<ArchiveSection>> gOnSaveRequested;

void Write(ArchiveSection section) {
    switch (section) {
        using enum ArchiveSection;
        case eGoldAndDiamonds:
            return NotBuiltYet("GameManager::SaveGoldValue");
        case eStamina:
            return HangarSections::SavePowerData(CurrentArchive(), true);
        case eItems:
            return BagSections::SaveItemData(CurrentArchive(), true);
        case eEquipment:
            return BagSections::SaveEquipmentData(CurrentArchive(), true);
        case ePaidOffers:
            return NotBuiltYet("GameManager::SavePaymentEquipmentData");
        case eTalents:
            return HangarSections::SaveTanlentSkillData(CurrentArchive(), true);
        case eSweeps:
            return NotBuiltYet("GameManager::SaveSweepData");
        case eTimedBoxes:
            return NotBuiltYet("GameManager::SaveTimeLinitBoxData");
        case eSupply:
            return SupplySection::SaveSupplyInfo(CurrentArchive(), true);
        case eOtherInfo:
            return NotBuiltYet("GameManager::SaveOtherInfo");
        case eBattle:
            return BattleSections::SaveBattleData(CurrentArchive(), true);
        case eBattleDetail:
            return BattleSections::SaveBattleDetailData(CurrentArchive(), true);
        case eExpedition:
            return NotBuiltYet("GameManager::SaveExpeditionBattleData");
        case eStageProgress:
            return ProgressSections::SaveStageProgress(CurrentArchive(), true);
        case eOtherInfo2:
            return NotBuiltYet("GameManager::SaveOtherInfo2");
        case ePlayerInfo:
            return NotBuiltYet("GameManager::SavePlayerInfo");
        case eSettings:
            return NotBuiltYet("GameManager::SaveSettingInfo");
        case eUserProperties:
            return NotBuiltYet("GameManager::SaveUserPropertyData");
        case eAnalyticsCounters:
            return NotBuiltYet("GameManager::saveDotData");
    }
}

}  // namespace

bool IsArchiveLoaded() {
    NotBuiltYet("GameManager::mArchiveData_");
    return false;
}

void SaveSection(ArchiveSection section) {
    OnSaveRequested()(section);
    Write(section);
}

void SaveSectionIfLoaded(ArchiveSection section) {
    OnSaveRequested()(section);
    if (IsArchiveLoaded()) Write(section);
}

Event<ArchiveSection>& OnSaveRequested() {
    return *gOnSaveRequested;
}
