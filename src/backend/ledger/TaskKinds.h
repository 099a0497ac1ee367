#pragma once

namespace backend {

/// What a daily, weekly or first-week task counts, named and numbered as the task tables' list `TaskKind` has them.
/// `Ledger::TaskEvent` counts each under its number, for the day, the week and for ever.
enum class TaskKind {
    eNone = 0,
    eGoldChest = 1,
    eEpicChest = 2,
    eKills = 3,
    eBosses = 4,
    eWeapon = 5,
    eArmor = 6,
    eWingman = 7,
    eChip = 8,
    eTalent = 9,
    eForge = 10,
    eDismantle = 11,
    eActivity = 12,
    eCampaign = 13,
    eDevilDeal = 14,
    eAdvert = 15,
    eLogin = 16,
    eSupplyShop = 17,
    eWeeklyTasks = 18,
    eScrollMap = 19,
    eEquipment = 20,
    ePlane = 21,
    ePatrol = 22,
    eEndless = 23,
    eEndlessChest = 24,
    eFreeGift = 25,
    /// No kind of the daily and weekly tables: the sweeps collected, one a claim however many it collects, which only
    /// the first week's `Sweeps` reads.
    eSweeps = 1015,
};

}  // namespace backend
