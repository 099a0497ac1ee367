// How the hangar, the forge and the talents open their windows, for the gallery.

#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/rules/TalentType.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/HangarRequests.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "support/game/TestGame.h"
#include "support/player/Journey.h"
#include "tables/Crystal.h"
#include "tables/Weapon.h"
#include "ui/hangar/UI_Equip_Dismantle_Popup.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_GetNewPilot.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/UI_TalentUpgraded.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/hangar/forge/UI_Equip_Forge_Pop.h"
#include "ui/hangar/forge/UI_Equip_Recast.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

std::shared_ptr<BaseEquipmentData> Weapon(std::string_view row, int level = 1) {
    auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::Weapon::kNumber,
                                                                 TestGame::Row(tables::Weapon::kTable, row));
    piece->mLv_ = level;
    return piece;
}

std::shared_ptr<CrystalData> Crystal() {
    auto record = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number,
                                                            TestGame::Row(tables::Crystal::kTable, "Ruby2"));
    record->mCount_ = 3;
    return record;
}

// The forge of the menu's player, whose bag holds pieces to fuse, after its lesson.
const AddToGallery kForge{"UI_Equip_Forge", AfterForgeLesson({})};

// The hangar's statistics, of the player whose attack and hit points the hangar gives beside them.
const AddToGallery kAllStats{"UI_AllStats", AtFiguresStage({})};

// A piece's windows show a purple weapon of the bag.
const AddToGallery kPiece{"UI_Equip_Popup", {.open = [](Journey&) {
                              const Handle<Node> window = OpenByName("UI_Equip_Popup");
                              WindowPart<UI_Equip_Popup>(window).InitWithData(Weapon("PulsePurple"),
                                                                              EquipGoodPos::eNone);
                              return window;
                          }}};
const AddToGallery kDismantle{"UI_Equip_Dismantle_Popup", {.open = [](Journey&) {
                                  const Handle<Node> window = OpenByName("UI_Equip_Dismantle_Popup");
                                  WindowPart<UI_Equip_Dismantle_Popup>(window).InitWithData(Weapon("PulsePurple"));
                                  return window;
                              }}};
// The suit remake opens on a red piece; without one it closes at once. The bag holds a yellow piece of each kind
// that its recipe takes.
const AddToGallery kRecast{"UI_Equip_Recast",
                           {.before =
                                [] {
                                    for (const std::string_view row : {"PulseYellow", "ScatterYellow"})
                                        Running<EquipmentBag>().AddEquipmentToStorage(Weapon(row, 3), false);
                                },
                            .open =
                                [](Journey&) {
                                    const Handle<Node> window = OpenByName("UI_Equip_Recast");
                                    WindowPart<UI_Equip_Recast>(window).InitWithData(Weapon("PulseRed"),
                                                                                     EquipGoodPos::eNone);
                                    return window;
                                }}};

// The crystal windows have nothing to show without crystals: the player holds three rubies while one is pictured, and
// each window counts the same three.
GalleryEntry HoldingRubies(GalleryEntry entry) {
    return PutBackAfter(std::move(entry), [] {
        Running<Storage>().AddBaseItemToStorage(Crystal(), false);
        return std::function<void()>([] { Running<Storage>().ConsumeCrystals(Crystal()); });
    });
}

const AddToGallery kCrystalsAll{"UI_CrystalCoreAll_Popup", HoldingRubies({})};
// The crystal core of a player who holds the crystals that its pop-ups show: the weapon's grid lists them.
const AddToGallery kCrystalCore{"UI_CrystalCore", HoldingRubies({})};
const AddToGallery kCrystal{"UI_CrystalCore_Popup", {.open = [](Journey&) {
                                const Handle<Node> window = OpenByName("UI_CrystalCore_Popup");
                                WindowPart<UI_CrystalCore_Popup>(window).InitWithData(Crystal(), false, -1);
                                return window;
                            }}};

// The upgrade windows show the plane and the pilot in use.
const AddToGallery kPlaneUpgrade{
    "UI_Plane_Upgrade", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName("UI_Plane_Upgrade");
        WindowPart<UI_Plane_Upgrade>(window).InitWithData(Running<Roster>().GetPlayerPlaneData());
        return window;
    }}};
const AddToGallery kPilotUpgrade{
    "UI_Pilot_Upgrade", {.open = [](Journey&) {
        const Handle<Node> window = OpenByName("UI_Pilot_Upgrade");
        WindowPart<UI_Pilot_Upgrade>(window).InitWithData(Running<Roster>().GetCurPilotData());
        return window;
    }}};

// A plane or a pilot that the player has just been given, as the roster announces it.
const AddToGallery kNewPlane{"UI_GetNewPlane", {.open = [](Journey&) {
                                 Running<Roster>().GrantPlane(1);
                                 return UI_Manager::GetInstance()->GetWindow(UI_GetNewPlane::kName);
                             }}};
const AddToGallery kNewPilot{"UI_GetNewPilot", {.open = [](Journey&) {
                                 Running<Roster>().GrantPilot(PilotType::PilotIndex1);
                                 return UI_Manager::GetInstance()->GetWindow(UI_GetNewPilot::kName);
                             }}};

// The talent page's roulette, once the server has drawn the talent that rises.
const AddToGallery kTalent{"UI_TalentUpgraded",
                           {.before =
                                [] {
                                    Manager<HangarRequests>().mTanlentOnReqTag = false;
                                    Manager<HangarRequests>().mTalentRandResult =
                                        static_cast<int>(TalentType::eRiseAttack);
                                },
                            // It spins, lands, and shows the values one after the other, in about three seconds.
                            .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(4); }}};

// The forge's result: three blue guns of the bag fused into a purple one, once its pieces have flown in.
const AddToGallery kForgeResult{"UI_Equip_Forge_Pop",
                                {.open =
                                     [](Journey&) {
                                         SharedList<BaseEquipmentData> inputs;
                                         for (int piece = 0; piece < 3; ++piece) {
                                             inputs.push_back(Weapon("PulseBlue", 3));
                                             Running<Storage>().AddBaseItemToStorage(inputs.back(), false);
                                         }
                                         const Handle<Node> window = OpenByName(UI_Equip_Forge_Pop::kName);
                                         auto& pop = WindowPart<UI_Equip_Forge_Pop>(window);
                                         pop.InitWithData(inputs, UI_Equip_Forge_Pop::kForge, true);
                                         pop.SetResult({Weapon("PulsePurple", 3)});
                                         return window;
                                     },
                                 .finish =
                                     [](Journey& game, const Handle<Node>& window) {
                                         const auto pop = window->GetComponent<UI_Equip_Forge_Pop>();
                                         CHECK(game.RunUntil([&] { return !window || pop->IsRevealed(); }));
                                         game.RunSeconds(0.5);
                                     }}};

// A material's cell, tapped in a piece's window: the material and how many the player has, the same that the piece's
// cost counts.
const AddToGallery kMaterial{
    "UI_Material_Popup",
    {.open =
         [](Journey& game) {
             const Handle<Node> piece = OpenByName("UI_Equip_Popup");
             WindowPart<UI_Equip_Popup>(piece).InitWithData(Weapon("PulsePurple"), EquipGoodPos::eNone);
             game.RunSeconds(0.6);
             game.Tap("UI_Equip_Popup/Material_Item");
             game.RunSeconds(0.2);
             return Handle<Node>(UI_Manager::GetInstance()->GetWindow(UI_Material_Popup::kName));
         },
     .close =
         [](Journey& game, const Handle<Node>&) {
             UI_Manager::GetInstance()->RemoveWindowByName(UI_Material_Popup::kName, true);
             UI_Manager::GetInstance()->RemoveWindowByName("UI_Equip_Popup", true);
             game.RunSeconds(0.2);
         }}};

}  // namespace
