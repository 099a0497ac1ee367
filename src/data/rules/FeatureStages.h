#pragma once

/// The stage that the player must have reached for each feature to open: the game opens them there (`UnlockStages`
/// holds them too), and the server refuses their requests before it.
struct FeatureStages {
    /// The number on the stage at which a feature of this unlock stage opens: stages are counted from 0 and shown
    /// from 1, and every "opens at" text names the stage as the player sees it.
    static constexpr int ShownStage(int unlockStage) { return unlockStage + 1; }

    static constexpr int UL_Chest = 2;
    static constexpr int UL_Chat = 3;
    static constexpr int UL_Annihilation = 3;
    static constexpr int UL_Tanlent_TimeCollect = 4;
    static constexpr int UL_Endless = 4;
    static constexpr int UL_EquipSkill1 = 4;
    static constexpr int UL_EquipDismate = 4;
    static constexpr int UL_PlaneUpgrade = 5;
    static constexpr int UL_PilotUpgrade = 5;
    static constexpr int UL_IllegalZone = 5;
    static constexpr int UL_HonorRoad = 6;
    static constexpr int UL_BossRush = 6;
    static constexpr int UL_EquipRecast = 7;
    static constexpr int UL_EquipSkill2 = 8;
    static constexpr int UL_WorldBoss = 9;
    static constexpr int UL_Pvp = 11;
    static constexpr int UL_Evolution = 14;
    static constexpr int UL_StageHard = 15;
    static constexpr int UL_Homeland = 15;
    static constexpr int UL_HL_UnlockDeck2 = 22;
    static constexpr int UL_HL_UnlockDeck3 = 29;
};
