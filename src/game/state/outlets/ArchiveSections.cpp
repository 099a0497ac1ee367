#include "game/state/outlets/ArchiveSections.h"

#include "framework/NotBuiltYet.h"

namespace {

PerRun<Event<ArchiveSection>> gOnSaveRequested;

void Write(ArchiveSection section) {
    switch (section) {
        using enum ArchiveSection;
        case eGoldAndDiamonds:
            return NotBuiltYet("GameManager::SaveGoldValue");
        case eStamina:
            return NotBuiltYet("GameManager::SavePowerData");
        case eItems:
            return NotBuiltYet("GameManager::SaveItemData");
        case eEquipment:
            return NotBuiltYet("GameManager::SaveEquipmentData");
        case ePaidOffers:
            return NotBuiltYet("GameManager::SavePaymentEquipmentData");
        case eTalents:
            return NotBuiltYet("GameManager::SaveTanlentSkillData");
        case eSweeps:
            return NotBuiltYet("GameManager::SaveSweepData");
        case eTimedBoxes:
            return NotBuiltYet("GameManager::SaveTimeLinitBoxData");
        case eSupply:
            return NotBuiltYet("GameManager::SaveSupplyInfo");
        case eOtherInfo:
            return NotBuiltYet("GameManager::SaveOtherInfo");
        case eBattle:
            return NotBuiltYet("GameManager::SaveBattleData");
        case eBattleDetail:
            return NotBuiltYet("GameManager::SaveBattleDetailData");
        case eExpedition:
            return NotBuiltYet("GameManager::SaveExpeditionBattleData");
        case eStageProgress:
            return NotBuiltYet("GameManager::SaveStageProgress");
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
