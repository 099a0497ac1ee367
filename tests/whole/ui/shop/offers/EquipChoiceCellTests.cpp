/*
 * Builds choice cells from their prefabs over the main menu, taps them and compares the messages
 * they fire. Make gives each node its own name, by which Tap finds it, and Hear writes every
 * message of a group into one list as group:text. A single comparison at the end thus covers which
 * cells spoke, in which order and with which place.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "ui/shop/offers/EquipChoiceCells.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// A cell from its prefab over the menu, and what its taps fire.
struct ChoiceCells : InHangar {
    template <class Cell>
    Handle<Cell> Make(std::string_view prefab, std::string name) {
        const Handle<Node> node =
            Instantiate(*Assets::LoadPrefab(prefab), UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
        node->SetName(std::move(name));
        return node->GetComponent<Cell>();
    }
    // The listener keeps its own string of the group, as the view may not outlive the call.
    // heard_owner is handed over as it stands, so it has to be set before Hear is called.
    void Hear(std::string_view group) {
        UI_Manager::Listen(heard_owner, group, [this, g = std::string(group)](const std::string& text) {
            heard.push_back(g + ":" + text);
        });
    }
    std::vector<std::string> heard;
    Handle<Component> heard_owner;
};

}  // namespace

TEST_CASE_FIXTURE(ChoiceCells,
                  "the choice cells name their place when tapped; a plain item has no quality "
                  "background, and a cell without data ignores taps") {
    const auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(2, 3);
    REQUIRE(piece);
    const auto weapon = Make<EquipSeItemSAComponent>("Cells/EquipSeItem", "Weapon_Choice");
    weapon->InitWithData(piece, 2);
    const auto item = Make<LuckyEquipItemSAComponent>("Cells/LuckyEquipItem", "Lucky_Item");
    item->InitWithData(ItemData::Create(ItemType::eKeyEpic, 1), 4, true);
    const auto empty = Make<LuckyEquipItemSAComponent>("Cells/LuckyEquipItem", "Lucky_Empty");
    heard_owner = weapon;
    Hear("FirstPayGift_SelectEquip");
    Hear("LuckyChest_SelectEquip");
    Hear("LuckyChest_SelectReplaceEquip");
    game.Step(5);
    // The three cells share one parent, so they are moved 200 apart for each tap to land on its
    // own cell.
    weapon->GetNode().SetLocalPosition(Vec3(-200.f, 0.f, 0.f));
    item->GetNode().SetLocalPosition(Vec3(0.f, 0.f, 0.f));
    empty->GetNode().SetLocalPosition(Vec3(200.f, 0.f, 0.f));
    game.Step(2);

    CHECK(weapon->Background->GetSprite() != nullptr);
    CHECK(item->EquipIcon->GetSprite() != nullptr);
    // The cell without data still shows its prefab's sprite, which makes it the measure for a
    // background left untouched.
    const auto rowSprite = empty->SrcType->GetSprite();
    CHECK(item->SrcType->GetSprite() == rowSprite);

    game.Tap("Weapon_Choice");
    game.Tap("Lucky_Item");
    game.Tap("Lucky_Empty");
    // LuckyChest_SelectEquip is listened to as well, so a wrong group would add an entry; the cell
    // made with true answers on the replace group alone.
    CHECK(heard == std::vector<std::string>{"FirstPayGift_SelectEquip:2", "LuckyChest_SelectReplaceEquip:4"});
}
