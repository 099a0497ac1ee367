/*
 * Raises equipment and planes through upgrade requests and checks the price, the limits, the worn
 * slot and the task counts. HangarRig prepares a player by writing the stored record and ledger
 * directly, sends the request, and reads the outcome back through a fresh login step. LogIn comes
 * first in each test, then the stage, rank and funds that the upgrade needs, since a shortage of
 * any of these gives a refusal with its own code.
 */
#include <map>

#include "backend/ServerRig.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace {

// Goods keys: these come to 110000 and 110018.
constexpr uint32_t kWeaponMaterial = 11 * 10000 + 0;
constexpr uint32_t kPlaneMaterial = 11 * 10000 + 18;

}  // namespace

struct HangarRig : ServerRig {
    // Asks the server again on each call, so a check sees the stored state and not a copy from
    // before an upgrade. Take a copy where a before-and-after comparison is needed.
    PlaneTcp::Person Person() { return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person(); }
    // A key with no entry in the package counts as 0.
    uint32_t Goods(uint32_t key) {
        const PlaneTcp::Person person = Person();
        for (const GoodsItem& goods : person.goodpackage().items()) {
            if (goods.itemid() == key) return goods.count();
        }
        return 0;
    }
    /// Gold and materials, as battles would have brought them.
    void Earn(uint32_t gold, uint32_t material) {
        Fund([&](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eGold, 0, gold);
            for (const uint32_t key : {kWeaponMaterial, kPlaneMaterial}) {
                ledger.Grant(backend::Holding::eGoods, key, material);
            }
        });
    }
    /// Past the stage that opens plane upgrades, at a rank level (from 0, as the record counts it).
    void Reach(uint32_t stage, uint32_t rank) {
        EditRecord([&](PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(stage);
            record.set_level(rank);
        });
    }
    /// The new player's only piece, at level 1.
    uint32_t Starter() { return Person().equipmentpackage().items(0).itemid(); }
    // An item id includes the level, and the request names the level to reach, not the one held.
    // With the starter at id S and level 1, RaiseStarter(3) names S + 3, which is level 4, and the
    // server finds the old piece by taking addlevel off. Starter() is read on each call, so a
    // second call continues from the raised piece.
    PlaneTcp::ReqUpgradeEquipment RaiseStarter(uint32_t levels) {
        PlaneTcp::ReqUpgradeEquipment request;
        request.mutable_item()->set_itemid(Starter() + levels);
        request.mutable_item()->set_count(1);
        request.set_addlevel(levels);
        return request;
    }
};

TEST_CASE_FIXTURE(HangarRig, "too poor to upgrade, or naming a level that the piece never had, changes nothing") {
    LogIn();
    Reach(5, 10);
    const PlaneTcp::Person before = Person();
    // Nothing was earned, so the price is what refuses this one (1004); raising by 0 levels is a
    // bad request (400) whatever the player owns.
    CHECK(Refusal<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(1)) == 1004);
    CHECK(Refusal<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(0)) == 400);
    PlaneTcp::ReqUpgradePlane plane;
    plane.set_addlevel(2);
    // Sends a copy, because the same request is used again below with another plane index.
    CHECK(Refusal<PlaneTcp::RespUpgradePlane>(PlaneTcp::ReqUpgradePlane(plane)) == 1004);
    plane.set_planeindex(9);
    CHECK(Refusal<PlaneTcp::RespUpgradePlane>(std::move(plane)) == 404);
    // Comparing the whole serialized record catches a change in any of its fields, not just in
    // gold or levels.
    CHECK(Person().SerializeAsString() == before.SerializeAsString());
    CHECK_FALSE(before.isupgradeequiment());
}

TEST_CASE_FIXTURE(HangarRig, "a batch of levels is priced level by level, and the piece is held at its new level") {
    LogIn();
    Reach(5, 10);
    Earn(50'000, 500);
    // Kept from before the upgrade, since Starter() would return the new id afterwards.
    const uint32_t starter = Starter();
    const uint32_t gold = Person().gold();
    const auto reply = Get<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(3));
    CHECK(reply.itemid() == starter + 3);
    CHECK(reply.gold() < gold);
    CHECK(reply.goods().itemid() == kWeaponMaterial);
    CHECK(reply.goods().count() < 500);

    const PlaneTcp::Person after = Person();
    CHECK(after.gold() == reply.gold());
    // The next login tells the game that the player has upgraded once, so it does not teach it again.
    CHECK(after.isupgradeequiment());
    REQUIRE(after.equipmentpackage().items_size() == 1);
    CHECK(after.equipmentpackage().items(0).itemid() == starter + 3);
    // The old level is gone, so the same batch cannot be paid for twice.
    PlaneTcp::ReqUpgradeEquipment again;
    // Written out by hand, because RaiseStarter(3) would now start from the raised piece and name
    // starter + 6. This names starter + 3 again, which asks for a starter that is no longer held.
    again.mutable_item()->set_itemid(starter + 3);
    again.set_addlevel(3);
    CHECK(Refusal<PlaneTcp::RespUpgradeEquipment>(std::move(again)) == 1004);

    PlaneTcp::ReqUpgradePlane plane;
    // With no plane index set, this raises plane 0 from level 1 to 6, which the rank level of 11
    // shown here allows.
    plane.set_addlevel(5);
    const auto raised = Get<PlaneTcp::RespUpgradePlane>(std::move(plane));
    CHECK(raised.level() == 6);
    CHECK(Person().gettedplanelv(0) == 6);
    // The goods in the reply give the amount left, not the amount spent.
    CHECK(Goods(kPlaneMaterial) == raised.goods().count());
}

TEST_CASE_FIXTURE(HangarRig,
                  "a worn piece that the game names as not worn is still worn at its new level, unless a "
                  "copy at its old level is left to wear") {
    LogIn();
    Reach(5, 10);
    Earn(50'000, 500);
    const uint32_t starter = Starter();
    struct Case {
        const char* what;
        uint32_t copies;
        uint32_t worn;
    };
    // The new player wears the starter in the weapon slot; the game's take-off or put-on may not have come yet.
    const Case cases[]{
        {"its only copy", 1, starter + 1},
        {"one of two copies", 2, starter},
    };
    for (const Case& given : cases) {
        CAPTURE(given.what);
        // The first case leaves starter + 1 in the slot, so the slot is put back before the next
        // one.
        EditRecord([&](PlaneTcp::Person& record) { record.mutable_equipedeqs(0)->set_itemid(starter); });
        Fund([&](backend::Ledger& ledger) {
            // Empties both levels that a case can leave behind, so that the grant below sets the
            // exact number of copies.
            for (const uint32_t level : {starter, starter + 1}) {
                const int64_t key = backend::EquipmentId(level, 0);
                ledger.Spend(backend::Holding::eEquipment, key, ledger.Balance(backend::Holding::eEquipment, key));
            }
            ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(starter, 0), given.copies);
        });
        PlaneTcp::ReqUpgradeEquipment raise;
        raise.mutable_item()->set_itemid(starter + 1);
        raise.set_addlevel(1);
        // Says that the piece is not worn, although the record has it in slot 0.
        raise.set_wearpos(-1);
        Get<PlaneTcp::RespUpgradeEquipment>(std::move(raise));
        const PlaneTcp::Person after = Person();
        REQUIRE(after.equipedeqs_size() == 1);
        CHECK(after.equipedeqs(0).pos() == 0);
        // With one copy, the raise uses up the starter, so the slot has to follow to starter + 1.
        // With two, one becomes starter + 1 and the other stays, so the slot keeps the starter.
        CHECK(after.equipedeqs(0).itemid() == given.worn);
    }
}

TEST_CASE_FIXTURE(HangarRig, "a piece is raised no higher than its quality's highest level") {
    LogIn();
    // Far more than the raises cost, so that the level limit is what refuses them (1006).
    Earn(5'000'000, 50'000);
    // The starter is a white weapon, whose highest level is 20.
    const uint32_t starter = Starter();
    // From level 1, 20 more would make 21 and is refused as a whole, not cut down to 20; 19 more
    // lands exactly on 20.
    CHECK(Refusal<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(20)) == 1006);
    CHECK(Person().equipmentpackage().items(0).itemid() == starter);
    CHECK(Get<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(19)).itemid() == starter + 19);
    PlaneTcp::ReqUpgradeEquipment past;
    past.mutable_item()->set_itemid(starter + 20);
    past.set_addlevel(1);
    CHECK(Refusal<PlaneTcp::RespUpgradeEquipment>(std::move(past)) == 1006);
    CHECK(Person().equipmentpackage().items(0).itemid() == starter + 19);
}

TEST_CASE_FIXTURE(HangarRig,
                  "a plane is raised once its upgrades open, at the sixth stage or with a plane that opens them, and "
                  "never past the rank level shown") {
    LogIn();
    Earn(50'000, 500);
    struct Case {
        const char* what;
        // Counted from 0, so 5 is the sixth stage.
        uint32_t stage;
        // A record rank of 2 is shown as 3: raising the plane by 2 gives level 3 and passes, by 3
        // gives level 4 and is refused.
        uint32_t rank;
        bool premiumPlane;
        uint32_t levels;
        // The expected error code, or 0 when the raise should succeed.
        uint32_t refusal;
    };
    // The first plane stands at level 1; the rank level shown is the record's plus one.
    const Case cases[]{
        {"before the sixth stage", 4, 10, false, 1, 1007},
        {"past the rank level shown", 5, 2, false, 3, 1007},
        {"up to the rank level shown", 5, 2, false, 2, 0},
        {"before the sixth stage with a plane that opens upgrades", 4, 10, true, 1, 0},
    };
    for (const Case& given : cases) {
        CAPTURE(given.what);
        Reach(given.stage, given.rank);
        Fund([&](backend::Ledger& ledger) {
            // Puts plane 0 back to level 1, since an accepted case leaves it higher and the checks
            // below count from 1.
            ledger.SetLevel(backend::Holding::ePlane, 0, 1);
            // Plane 6 is not taken away again, so a case that needs upgrades to be closed has to
            // stand before this one in the table.
            if (given.premiumPlane) ledger.SetLevel(backend::Holding::ePlane, 6, 1);
        });
        const PlaneTcp::Person before = Person();
        PlaneTcp::ReqUpgradePlane plane;
        plane.set_addlevel(given.levels);
        if (given.refusal != 0) {
            CHECK(Refusal<PlaneTcp::RespUpgradePlane>(std::move(plane)) == given.refusal);
            CHECK(Person().gettedplanelv(0) == 1);
            CHECK(Person().gold() == before.gold());
        } else {
            CHECK(Get<PlaneTcp::RespUpgradePlane>(std::move(plane)).level() == 1 + given.levels);
        }
    }
}

TEST_CASE_FIXTURE(HangarRig, "every level raised counts toward the first week's upgrade tasks") {
    LogIn();
    Reach(5, 10);
    Earn(50'000, 500);
    Get<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(3));
    // Starts from the piece that the line above raised. The two requests add 3 + 2 = 5 levels, and
    // the task counts levels, not requests.
    Get<PlaneTcp::RespUpgradeEquipment>(RaiseStarter(2));
    PlaneTcp::ReqUpgradePlane plane;
    plane.set_addlevel(4);
    Get<PlaneTcp::RespUpgradePlane>(std::move(plane));
    // Kinds of the seven-day event: pieces upgraded, planes upgraded.
    const PlaneTcp::Person person = Person();
    // A task type that the record lacks reads as 0 from the map, so the checks below fail with a
    // number instead of an exception.
    std::map<uint32_t, uint32_t> counts;
    for (const NoviceTaskCompleteData& entry : person.allnovicetaskdata().alltaskcompletedata())
        counts[entry.tasktype()] = entry.completecount();
    CHECK(counts[9] == 5);
    CHECK(counts[10] == 4);
    // Day 1's task of five pieces upgraded is done, and pays.
    PlaneTcp::ReqGetNoviceTaskReward claim;
    // The day index counts from 0. The claim has to follow the raises, because they are what
    // completes the task.
    claim.set_dayindex(0);
    claim.set_taskindex(8);
    CHECK(Get<PlaneTcp::RespGetNoviceTaskReward>(std::move(claim)).has_rewards());
}
