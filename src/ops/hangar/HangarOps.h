#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include "engine/core/base/OrderedMap.h"

/// A facet of PlaneTcpOp: planes, pilots, talents and the stage skills on offer. Buying and upgrading call back
/// before the server's counts are set, so that a callback that takes its own price is overruled afterwards.
class HangarOps {
public:
    using Done = std::function<void(bool success)>;

    /// The server picks the talent; the caller takes the price and raises it.
    static void UpgradeTalent(
        std::function<void(bool, uint32_t gold, uint32_t talentIndex, const std::string& error)> callback);
    static void BuyPlane(int planeIndex, Done callback);
    static void UpgradePlane(int planeIndex, int addLevel, Done callback);
    static void ChangePlane(int planeIndex, Done callback);
    static void BuyPilot(int pilotIndex, Done callback);
    static void UpgradePilot(int pilotIndex, int addLevel, Done callback);
    static void ChangePilot(int pilotIndex, Done callback);
    /// 0 after a watched advertisement, 1 for a video ticket.
    static void ChangeSkills(int type, Done callback);
    /// Every stage skill that the player has been shown.
    static void NewMarkedSkill();

    // The crystals set into the slots' sockets, by group of sockets and socket 0 to 3.

    static void UnlockCrystalSlot(int position, int index, Done callback);
    static void EquipCrystal(int position, int index, uint32_t itemId, Done callback);
    static void UnEquipCrystal(int position, int index, Done callback);
    /// Crystal number to the count to merge.
    static void CompositeCrystals(const engine::OrderedMap<uint32_t, int>* crystals, Done callback);
};
