/*
 * Drives the equipment showcase by taps in a running game and checks what the window, its dots and
 * its preview models then show. The shared fixture opens the window at stage 2 and waits for the
 * first model, so a case starts with nothing loading. From there a case turns the suits, closes
 * the window or picks entries, and reads the result from the window's accessors or from its nodes.
 * Loading is the state to watch: input sent before it ends is meant to be ignored, so waits stand
 * between the steps.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/sync/EquipmentCatalogue.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/cells/Btn_EquipItemSAComponent.h"
#include "ui/hangar/showcase/UI_Equipment_Display.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

struct AtShowcase : InHangar {
    AtShowcase() {
        ReachStage(2);
        // Suit indexes run from 1, so this count is also the index of the last suit.
        suits = static_cast<int>(Running<EquipmentCatalogue>().GetSuitDataDic().size());
        showcase = Open<UI_Equipment_Display>(UI_Equipment_Display::kName);
        REQUIRE(game.RunUntil([&] { return !showcase->IsLoading(); }, 10));
        game.RunSeconds(0.3);
    }

    // Waits out the new suit's model, because a second arrow tapped during the load would have no
    // effect.
    void Turn(std::string_view arrow) {
        game.Tap(Format("UI_Equipment_Display/{0}", arrow));
        REQUIRE(game.RunUntil([&] { return !showcase->IsLoading(); }, 10));
    }

    bool DotOn(int dot) {
        // The dots run against the suit indexes: dot = suits - index, so suit 11 of 11 lights dot
        // 0 and suit 1 lights dot 10.
        const Node& dots = *showcase->GetNode().FindDescendant("Dots");
        return dots.Children().at(static_cast<size_t>(dot))->GetComponent<Toggle>()->IsOn();
    }

    int suits = 0;
    Handle<UI_Equipment_Display> showcase;
};

}  // namespace

TEST_CASE_FIXTURE(AtShowcase, "the showcase starts at the last suit and turns round at both ends") {
    REQUIRE(suits == 11);
    CHECK(showcase->CurSuitIndex() == suits);
    CHECK(DotOn(0));
    // The last suits are made for their own planes.
    CHECK(showcase->GetNode().FindDescendant("Text_Fighter_Exclusive")->IsActiveSelf());
    CHECK(showcase->PlaneModel());
    CHECK(showcase->BattlePlaneModel());
    CHECK(showcase->WingmanModel(true));
    CHECK(showcase->WingmanModel(false));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EquipmentDisplay");
    // Left from the last suit wraps to the first, and Right from there wraps back.
    Turn("Btn_Left");
    CHECK(showcase->CurSuitIndex() == 1);
    CHECK(DotOn(suits - 1));
    for (const auto& piece : showcase->Entries()) CHECK(piece->mSuitIndex_ == 1);
    CHECK_FALSE(showcase->GetNode().FindDescendant("Text_Fighter_Exclusive")->IsActiveSelf());
    Turn("Btn_Right");
    CHECK(showcase->CurSuitIndex() == suits);
}

TEST_CASE_FIXTURE(AtShowcase,
                  "while a model loads the arrows and the back button wait, and closing empties the stage") {
    game.Tap("UI_Equipment_Display/Btn_Left");
    // One frame in, the plane's model is still on its way.
    REQUIRE(showcase->IsLoading());
    // The tap has already moved the index to 1, though its model is not there yet; this call must
    // leave it alone.
    showcase->ChangeSuit(1);
    CHECK(showcase->CurSuitIndex() == 1);
    game.Tap("UI_Equipment_Display/Btn_Back");
    game.Step(2);
    CHECK(game.IsOpen(UI_Equipment_Display::kName));
    REQUIRE(game.RunUntil([&] { return !showcase->IsLoading(); }, 10));
    game.Tap("UI_Equipment_Display/Btn_Back");
    game.WaitUntilGone(UI_Equipment_Display::kName);
    const Handle<Node> show = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_show");
    REQUIRE(show);
    CHECK_FALSE(show->IsActiveSelf());
    // The children are counted two frames after the stage was seen switched off.
    game.Step(2);
    CHECK(show->Children().empty());
}

TEST_CASE_FIXTURE(AtShowcase,
                  "a weapon or a wingman chosen goes into the preview, and the chosen one again shows its details") {
    const auto& entries = showcase->Entries();
    REQUIRE(entries.size() >= 2);
    int wingman = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->mGoodType_ == GoodType::eWingman && wingman < 0) wingman = static_cast<int>(i);
    // Above 0, not just found: entry 0 has to be something other than a wingman.
    REQUIRE(wingman > 0);
    CHECK(showcase->CurWingmanIndex() == wingman);
    // The count is one past the last zero-based entry, and the chosen wingman must survive it.
    showcase->OnEquipItemSelected(static_cast<int>(entries.size()));
    CHECK(showcase->CurWingmanIndex() == wingman);
    // The first cell is on from the start, so a tap on it shows its details at once.
    const Node& content = *showcase->GetNode().FindDescendant("EquipList")->Find("Content");
    // The first cell is the content's child 1, not child 0.
    const auto first = content.Children().at(1)->GetComponent<Btn_EquipItemSAComponent>();
    game.TapAt(first->GetComponent<UiRect>()->ScreenRect().Center());
    game.Step(2);
    CHECK(UI_Manager::Find<UI_Equip_Popup>());
}

TEST_CASE_FIXTURE(AtShowcase,
                  "the forge stands in the middle while the shop is shut, and beside the shop once it opens") {
    const Handle<Node> root(&showcase->GetNode());
    Node& shop = Named(root, "Btn_Shop");
    for (const bool open : {false, true}) {
        CAPTURE(open);
        shop.SetActive(open);
        game.Step(2);
        const Rect forge = Named<UiRect>(root, "Btn_Legende").ScreenRect();
        if (!open) {
            CHECK(forge.Center().x == doctest::Approx(360.f));
            continue;
        }
        const Rect store = Named<UiRect>(root, "Btn_Shop").ScreenRect();
        CHECK(forge.Max().x < store.x);
        // The pair is centred as a whole on x 360, half of the 720 wide screen: a forge from 100
        // and a shop ending at 620 would give (100 + 620) / 2 = 360.
        CHECK((forge.x + store.Max().x) / 2.f == doctest::Approx(360.f));
        CHECK(forge.x >= 0.f);
        CHECK(store.Max().x <= 720.f);
    }
}
