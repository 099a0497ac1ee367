#pragma once

#include "framework/Prelude.h"

/// The sections of the local archive that the player's model changes.
enum class ArchiveSection {
    eGoldAndDiamonds,
    eStamina,
    eItems,
    eExpeditionMap,
    eExpeditionRevive,
    eSweepUnlocks,
    eVideoShop,
    eDice,
    eEquipment,
    ePaidOffers,
    eTalents,
    eSweeps,
    eTimedBoxes,
    eSupply,
    eOtherInfo,
    eBattle,
    eBattleDetail,
    eExpedition,
    eStageProgress,
    eOtherInfo2,
    ePlayerInfo,
    eSettings,
    eUserProperties,
    eUserDistinct,
    eAnalyticsCounters,
    eFunnelSteps,
    eGoodsCounters,
    eGrandTotal,
    eLuckyEpicBox,
    eChristmas,
    eSpringFestival,
    eAnniversary,
    eSelfServiceShop,
    eTotalPay,
    eRebate,
    eTasks,
    eNoviceTasks,
    ePlanes,
    ePilots
};

bool IsArchiveLoaded();
/// Writes the section and saves the archive at once.
void SaveSection(ArchiveSection section);
/// The same, but not before the archive is loaded, as that would overwrite what it holds.
void SaveSectionIfLoaded(ArchiveSection section);

/// Fires for each call of either.
Event<ArchiveSection>& OnSaveRequested();
