/*
 * Sends each change of the base's layout to the server and passes the outcome to the caller. A
 * request carries the platform, cannon or boss as the caller holds it, or its id, with the
 * position or index it concerns. Most operations store nothing themselves: they answer with shared
 * pointers to the reply's layout and sets, and the callback installs them. The cannon and boss
 * upgrades instead refresh HomelandLayouts after answering, and the booster operation updates
 * HomelandBoosters before it answers. On failure the flag is false, the pointers are null and no
 * state changes.
 */
#include "ops/homeland/HomelandLayoutOps.h"

#include <span>

#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "ops/Replies.h"
#include "protocol/tcp/homeland/Layout.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"

namespace PlaneTcp {

namespace {

/// A booster's goods id less this is its row of the item table.
constexpr uint32_t kBoosterIdBase = 110000;
// Tied to the three numbered cannon fields of CannonCompositeGroup. A change here also needs a
// matching entry in kFields, since the filling loop uses this count to index that table.
constexpr size_t kCannonsPerForge = 3;

}  // namespace

// One request serves both directions: isRemove tells the server whether the platform is put on the
// position or taken off it. The platform is sent in either case.
void HomelandLayoutOps::HomelandSetPlatform(int pos, const HLPlatformItem& platform, bool isRemove,
                                            std::function<void(bool, Layout, Set)> callback) {
    auto request = Enveloped<ReqHomelandSetPlatform>();
    request.set_position(pos);
    *request.mutable_platform() = platform;
    request.set_isremove(isRemove);
    OperationFrame::Send<RespHomelandSetPlatform>(
        request,
        [callback](auto*, const RespHomelandSetPlatform& reply, auto&) {
            Answer(callback, true, OwnAll(reply.platformarray()), Own(reply.increase()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

// The cannon is addressed by two numbers, the position of the platform and the place on it. Of the
// two sets in the answer, increase comes before reduce; both have the same type, so the compiler
// would not notice a swap.
void HomelandLayoutOps::HomelandSetCannon(int pos, int equipIndex, const HLCannonItem& cannonItem, bool isRemove,
                                          std::function<void(bool, Layout, Set, Set)> callback) {
    auto request = Enveloped<ReqHomelandSetCannon>();
    request.set_position(pos);
    request.set_equipindex(equipIndex);
    *request.mutable_cannon() = cannonItem;
    request.set_isremove(isRemove);
    OperationFrame::Send<RespHomelandSetCannon>(
        request,
        [callback](auto*, const RespHomelandSetCannon& reply, auto&) {
            Answer(callback, true, OwnAll(reply.platformarray()), Own(reply.increase()), Own(reply.reduce()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr, nullptr); });
}

void HomelandLayoutOps::HomelandSetBoss(const HLBossPlaneItem& bossItem, int pos, bool isRemove,
                                        std::function<void(bool, Layout, Set)> callback) {
    auto request = Enveloped<ReqHomelandSetBoss>();
    *request.mutable_platform() = bossItem;
    request.set_position(pos);
    request.set_isremove(isRemove);
    OperationFrame::Send<RespHomelandSetBoss>(
        request,
        [callback](auto*, const RespHomelandSetBoss& reply, auto&) {
            // The boss reply hands over its change set where the platform and cannon replies hand
            // over increase.
            Answer(callback, true, OwnAll(reply.platformarray()), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

// The answer brings sets but no layout, and nothing is refreshed here, so the caller has to apply
// both sets for the new level to show.
void HomelandLayoutOps::HomelandUpgradePlatform(const HLPlatformItem& platform,
                                                std::function<void(bool, Set, Set)> callback) {
    auto request = Enveloped<ReqHomelandUpgradePlatform>();
    *request.mutable_platform() = platform;
    OperationFrame::Send<RespHomelandUpgradePlatform>(
        request,
        [callback](auto*, const RespHomelandUpgradePlatform& reply, auto&) {
            Answer(callback, true, Own(reply.increase()), Own(reply.reduce()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandLayoutOps::HomelandUpgradeCannon(const HLCannonItem& cannon, int addLevel, int platformId, int equipIndex,
                                              std::function<void(bool, Set)> callback) {
    auto request = Enveloped<ReqHomelandUpgradeCannon>();
    *request.mutable_cannon() = cannon;
    request.set_addlevel(addLevel);
    request.set_platformid(platformId);
    request.set_equipindex(equipIndex);
    OperationFrame::Send<RespHomelandUpgradeCannon>(
        request,
        [callback](auto*, const RespHomelandUpgradeCannon& reply, auto&) {
            // The callback runs while HomelandLayouts still holds the layout from before the
            // upgrade. Code that needs the new layout has to run after the refresh below, not
            // inside the callback.
            Answer(callback, true, Own(reply.increase()));
            Manager<HomelandLayouts>().RefreshHLPlatformConfigData(reply.platformarray());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void HomelandLayoutOps::HomelandUpgradeBoss(const HLBossPlaneItem& boss, std::function<void(bool, Set)> callback) {
    auto request = Enveloped<ReqHomelandUpgradeBoss>();
    *request.mutable_boss() = boss;
    OperationFrame::Send<RespHomelandUpgradeBoss>(
        request,
        [callback](auto*, const RespHomelandUpgradeBoss& reply, auto&) {
            // Answers the reduce set, whereas the cannon upgrade answers increase. Both callbacks
            // take a plain Set, so the types do not show the difference.
            Answer(callback, true, Own(reply.reduce()));
            Manager<HomelandLayouts>().RefreshHLPlatformConfigData(reply.platformarray());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void HomelandLayoutOps::HomelandDecomposeCannon(const HLCannonItem& cannon, int platformId, int equipIndex,
                                                std::function<void(bool, Set, Set, Layout)> callback) {
    auto request = Enveloped<ReqHomelandDecomposeCannon>();
    *request.mutable_cannon() = cannon;
    request.set_platformid(platformId);
    request.set_equipindex(equipIndex);
    OperationFrame::Send<RespHomelandDecomposeCannon>(
        request,
        [callback](auto*, const RespHomelandDecomposeCannon& reply, auto&) {
            // The layout comes last here, behind the two sets, unlike in the placing operations,
            // where it directly follows the flag.
            Answer(callback, true, Own(reply.increase()), Own(reply.reduce()), OwnAll(reply.platformarray()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr, nullptr); });
}

void HomelandLayoutOps::UnlockHomelandPlatform(int platformId, std::function<void(bool, Platforms, Set)> callback) {
    auto request = Enveloped<ReqUnlockHomelandPlatform>();
    request.set_platformid(platformId);
    OperationFrame::Send<RespUnlockHomelandPlatform>(
        request,
        [callback](auto*, const RespUnlockHomelandPlatform& reply, auto&) {
            // This is the list of platform items, not the layout of HLPlatformConfigData that the
            // placing operations return; the two types cannot stand in for each other.
            Answer(callback, true, OwnAll(reply.homeplatformarray()), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandLayoutOps::UnlockHomelandBoss(int bossId, std::function<void(bool, Bosses, Set)> callback) {
    auto request = Enveloped<ReqUnlockHomelandBoss>();
    request.set_bossid(bossId);
    OperationFrame::Send<RespUnlockHomelandBoss>(
        request,
        [callback](auto*, const RespUnlockHomelandBoss& reply, auto&) {
            Answer(callback, true, OwnAll(reply.homebossarray()), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandLayoutOps::UnlockHomelandStage(const std::vector<int>& platformIdList, const std::vector<int>& bossIdList,
                                            std::function<void(bool, Platforms, Bosses)> callback) {
    auto request = Enveloped<ReqUnlockHomelandStage>();
    // Either list may be empty, which leaves its field empty, so platforms and bosses can be
    // claimed together or separately in one request.
    request.mutable_platformidarray()->Add(platformIdList.begin(), platformIdList.end());
    request.mutable_bossidarray()->Add(bossIdList.begin(), bossIdList.end());
    request.set_dataversion(0);
    OperationFrame::Send<RespUnlockHomelandStage>(
        request,
        [callback](auto*, const RespUnlockHomelandStage& reply, auto&) {
            Answer(callback, true, OwnAll(reply.homeplatformarray()), OwnAll(reply.homebossarray()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandLayoutOps::HomeLandCannonComposite(const std::vector<std::shared_ptr<CannonGroup>>& cannons,
                                                std::function<void(bool, Set, Set)> callback) {
    auto request = Enveloped<ReqCompositeCannon>();
    for (const auto& group : cannons) {
        // The test comes before add_cannoncompositearray, so a rejected group leaves no empty
        // entry behind. Groups of 3, 2 and 3 cannons give two entries, and the callback is not
        // told of the one left out. If no group passes, the request still goes out with an empty
        // array.
        if (!group || group->size() != kCannonsPerForge) continue;
        CannonCompositeGroup& forge = *request.add_cannoncompositearray();
        using Field = HLCannonItem* (CannonCompositeGroup::*)();
        // The message has three separately named fields instead of an array, so a table of
        // pointers to their mutable accessors lets the loop pick one by index: cannon 0 goes to
        // cannon1, cannon 2 to cannon3.
        constexpr Field kFields[] = {&CannonCompositeGroup::mutable_cannon1, &CannonCompositeGroup::mutable_cannon2,
                                     &CannonCompositeGroup::mutable_cannon3};
        for (size_t i = 0; i < kCannonsPerForge; ++i) {
            // The null test must come before the accessor, because calling a mutable accessor
            // already marks the field as present. A null cannon thus leaves its field unset.
            if ((*group)[i]) *(forge.*kFields[i])() = HomelandConverters::ConvertTo(*(*group)[i]);
        }
    }
    OperationFrame::Send<RespCompositeCannon>(
        request,
        [callback](auto*, const RespCompositeCannon& reply, auto&) {
            Answer(callback, true, Own(reply.increase()), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandLayoutOps::SetHLPlatBooster(int itemIDs, int position, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqHomelandSetSkillItem>();
    request.set_skillitemid(itemIDs);
    request.set_position(position);
    // The remainder turns a goods id into its row: 110007 gives 7. An id below the base stays as
    // it is, so a plain row number works too. This equals a subtraction only up to 219999, beyond
    // which the remainder starts again at 0.
    const auto row = static_cast<int>(static_cast<uint32_t>(itemIDs) % kBoosterIdBase);
    // The duration is looked up by row, while the request names the booster by its full id.
    request.set_skillduration(static_cast<int32_t>(Manager<HomelandBoosters>().GetBoosterTimeWith(row)));
    OperationFrame::Send<RespHomelandSetSkillItem>(
        request,
        [callback](auto*, const RespHomelandSetSkillItem& reply, auto&) {
            const auto& ids = reply.skillitemarray();
            const auto& ends = reply.skillendtimestamparray();
            // Ids and end times are copied into two vectors in the order of the reply, with the
            // ends kept in 64 bits. CheckBoosterList gets them before the answer, so the callback
            // runs with the boosters already checked.
            const std::vector<uint32_t> itemIds(ids.begin(), ids.end());
            const std::vector<uint64_t> endTimes(ends.begin(), ends.end());
            Manager<HomelandBoosters>().CheckBoosterList(itemIds, endTimes, true);
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace PlaneTcp
