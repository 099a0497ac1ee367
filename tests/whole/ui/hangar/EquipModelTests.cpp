/*
 * Checks the models shown on the equipment page: the plane on its stage, its wingmen, the effects
 * of a whole suit, and the contrails. The fixture opens the page and changes the worn pieces
 * directly in the game's state. Such a change does not count as shown until Redraw has sent the
 * plane's refresh and let a second pass, so the tests call it before they look at the models
 * again.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/equipment/WornEquipment.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "tables/Wingman.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

struct ModelOnEquipPage : InHangar {
    void OpenPage() {
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        page = Open<Page_EquipSAComponent>("Page_Equip", UILayer::kCommon);
        game.RunSeconds(1);
    }

    static void WearWingmen() {
        WornEquipment& worn = Running<WornEquipment>();
        worn.SetEquipmentToPos(EquipGoodPos::eLeftWingman, NewPlayer::Give(tables::Wingman::kTable, "DartBlue"), false);
        worn.SetEquipmentToPos(EquipGoodPos::eRightWingman, NewPlayer::Give(tables::Wingman::kTable, "FanBlue"), false);
    }

    /// Gives every piece of slots 0 to 5 that suit, as a remake would.
    static void WearSuit(int suit) {
        // Rows for slots 0 to 3, used only where a slot is empty. Slots 4 and 5 have no row here
        // and must already hold a piece, or the REQUIRE below ends the test, so WearWingmen comes
        // first.
        constexpr std::array<std::string_view, 4> kRows{"PulseBlue", "AlloyBlue", "TargetBlue", "TargetBlue"};
        for (int slot = 0; slot < 6; ++slot) {
            const auto place = static_cast<EquipGoodPos>(slot);
            auto piece = Running<WornEquipment>().GetEquipmentByPos(place);
            if (!piece && slot < 4) piece = NewPlayer::Wear(place, kRows[slot]);
            REQUIRE(piece);
            // Written straight into the worn piece, which sends no refresh. Redraw has to follow.
            piece->mSuitIndex_ = suit;
        }
    }

    void Redraw() {
        UI_Manager::Refresh("UpdateEquipUI_RefreshPlane");
        game.RunSeconds(1);
    }

    Handle<Page_EquipSAComponent> page;
};

}  // namespace

TEST_CASE_FIXTURE(ModelOnEquipPage, "the plane flown turns on its stage with its wingmen on the plane's anchors") {
    WearWingmen();
    OpenPage();
    const Handle<Node> holder = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_equip");
    REQUIRE(holder);
    REQUIRE(page->PlaneModel());
    CHECK(page->PlaneModel()->Parent() == holder);
    CHECK(page->PlaneModel()->Layer() == 31);
    for (const bool left : {true, false}) {
        CAPTURE(left);
        REQUIRE(page->WingmanModel(left));
        CHECK(page->WingmanModel(left)->Parent()->Name() == (left ? "Wingman_L" : "Wingman_R"));
    }
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EquipPageModel");
    // A drag turns the holder about its own up axis, and the plane's redraw sets it back.
    const float rest = holder->LocalEuler().y;
    game.Drag("Page_Equip/DontMovePageArea", Vec2(60.f, 0.f));
    // Makes sure that the drag turned the holder at all, since otherwise the check after the
    // redraw would prove nothing.
    CHECK(holder->LocalEuler().y != doctest::Approx(rest));
    Redraw();
    CHECK(holder->LocalEuler().y == doctest::Approx(rest));

    // Taking a wingman off takes its model away.
    Running<WornEquipment>().UnsetEquipmentFromPos(EquipGoodPos::eRightWingman);
    Redraw();
    CHECK_FALSE(page->WingmanModel(false));
}

TEST_CASE_FIXTURE(ModelOnEquipPage, "a whole suit shows its effect, the wingmen's suit on the wingmen only") {
    WearWingmen();
    OpenPage();
    CHECK_FALSE(page->SuitModel(0));
    WearSuit(4);
    Redraw();
    // Index 0 is the plane's own effect, 1 and 2 are the wingmen's. Suit 4 shows on the wingmen
    // and leaves the plane bare, and suit 1 below does the opposite.
    CHECK_FALSE(page->SuitModel(0));
    CHECK(page->SuitModel(1));
    CHECK(page->SuitModel(2));
    WearSuit(1);
    Redraw();
    CHECK(page->SuitModel(0));
    CHECK_FALSE(page->SuitModel(1));
    // Five of one suit and one of another show nothing.
    Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eArmor)->mSuitIndex_ = 2;
    Redraw();
    CHECK_FALSE(page->SuitModel(0));
}

TEST_CASE_FIXTURE(ModelOnEquipPage, "every plane's contrails fade out inside the model's view") {
    OpenPage();
    const Handle<Node> holder = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_equip");
    const Handle<Node> eye = Scenes::Find("HangarStage/ModelCamera");
    REQUIRE(holder);
    REQUIRE(eye);
    // The lower edge of the camera's view, taking its size as half the view's height: an eye at y
    // 2 with size 5 sees down to -3.
    const float foot = eye->Position().y - eye->GetComponent<Camera>()->size;
    // The page shows the plane flown; the others stand beside it on the same stage, as the selection shows them.
    std::vector<Handle<Node>> models{page->PlaneModel()};
    for (const auto& [row, plane] : Running<Roster>().GetAllPlaneDataDic()) {
        // A plane whose prefab does not load is passed over. The count below makes sure that
        // enough models remain for the test to mean something.
        if (const Handle<Node> prefab = Assets::LoadPrefab(plane->mModelPath_))
            models.push_back(ModelStage::Place(*prefab, holder));
    }
    REQUIRE(models.size() > 10);
    // The trails need time to lay down their points; the check below wants more than two on each.
    game.RunSeconds(1);
    for (const Handle<Node>& model : models) {
        CAPTURE(model->Name());
        const auto trails = model->GetComponentsInChildren<TrailRenderer>();
        REQUIRE(trails.size() == 2);
        for (const auto& trail : trails) {
            REQUIRE(trail->Points().size() > 2);
            // Looks at all points and not just the last, so no part of a trail may run out through
            // the lower edge.
            for (const TrailRenderer::Point& point : trail->Points()) CHECK(point.position.y > foot);
        }
    }
}
