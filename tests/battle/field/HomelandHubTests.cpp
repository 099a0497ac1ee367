/*
 * Drives the homeland's hub through simulated touches and through its calls for lights. Hub builds
 * a small scene with a camera and three boxes, gives each box its type in code and records the
 * name of each one whose touch event fires. Tap turns a world point into a screen point, so the
 * touch goes through the registered camera. The second case skips touches and calls the lights
 * directly.
 */
#include <doctest/doctest.h>

#include "battle/field/homeland/HL_BatteryBase.h"
#include "battle/field/homeland/HL_InitialData.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/flow/registries/SceneRegistry.h"
#include "support/game/TestGame.h"

namespace {

using Type = HL_InitialData::CheckObjectType;

/// The hub model under its own camera: a box for the battle pass in the middle, one for the box on the right.
struct Hub : TestGame {
    Hub() {
        Start();
        Spawn(R"(<Node name="HL_Camera" position="0 0 -10"><Camera orthographic="true" size="5"/>
                   <RegisteredObject/></Node>)");
        // The boxes are 2 wide, so they cover x from -1 to 1, 2 to 4 and -4 to -2. Elsewhere is
        // alone on layer 8, the other two are on 19.
        hub = Spawn(R"(<Node><HL_InitialData/>
                         <Node name="Pass" layer="19"><Collider3D size="2 2 2"/><HL_InitialCheckObject/></Node>
                         <Node name="Box" layer="19" position="3 0 0"><Collider3D size="2 2 2"/>
                           <HL_InitialCheckObject/></Node>
                         <Node name="Elsewhere" layer="8" position="-3 0 0"><Collider3D size="2 2 2"/>
                           <HL_InitialCheckObject/></Node>
                         <Node name="Glow"/><Node name="Stars"/>
                       </Node>)")
                  ->GetComponent<HL_InitialData>();
        for (const auto& [name, type] : {std::pair("Pass", Type::eBattlePass), std::pair("Box", Type::eBox),
                                         std::pair("Elsewhere", Type::eRankRewards)}) {
            const auto object = hub->GetNode().Find(name)->GetComponent<HL_InitialCheckObject>();
            object->mType_ = type;
            // The handler keeps this and a pointer to a string literal, which stays valid after
            // the loop; the Hub itself must stay where it is.
            object->mTouchEvent_.Add([this, name] { touched.emplace_back(name); });
            hub->mCheckObjectDic_[type] = object;
        }
        hub->BP_Effect_ = hub->GetNode().Find("Glow");
        hub->Reward_Effect_ = hub->GetNode().Find("Stars");
    }

    /// A tap on the point of the world in the camera's plane.
    void Tap(Vec2 world) {
        const auto camera = Manager<SceneRegistry>().GetRegisterGameObject<Camera>("HL_Camera");
        const Vec2 screen(camera->WorldToScreen(Vec3(world, 0.f)));
        // Press and release each get a step of their own, so they fall into separate frames.
        InputFeed::TouchDown(1, screen);
        Step();
        InputFeed::TouchUp(1, screen);
        Step();
    }

    Handle<HL_InitialData> hub;
    std::vector<std::string> touched;
};

}  // namespace

TEST_CASE("a touch on the homeland's hub reaches the thing under it, on its layer only, once per touch") {
    Hub game;
    game.Tap({0.f, 0.f});
    game.Tap({3.f, 0.5f});
    game.Tap({-3.f, 0.f});
    // This tap is inside the camera's view, which reaches y = 5, but above the boxes.
    game.Tap({0.f, 4.f});
    CHECK(game.touched == std::vector<std::string>{"Pass", "Box"});
}

TEST_CASE("the hub lights what has news, the defence log has no light, and a platform's foot shows its exchange") {
    Hub game;
    game.hub->ShowOrHideEffectByType(Type::eBattlePass, false);
    game.hub->ShowOrHideEffectByType(Type::eBox, true);
    game.hub->ShowOrHideEffectByType(Type::eDefenseLog, false);
    game.hub->ShowOrHideEffectByType(Type::eRankRewards, true);
    CHECK_FALSE(game.hub->BP_Effect_->IsActive());
    CHECK(game.hub->Reward_Effect_->IsActive());

    const auto foot =
        game.Spawn(R"(<Node><HL_BatteryBase/><Node name="FX" active="false"/></Node>)")->GetComponent<HL_BatteryBase>();
    // The first call comes before there is an effect to show and must pass without one.
    foot->ShowOrHideExchangeFX(true);
    foot->mExchangeFX_ = foot->GetNode().Find("FX");
    foot->ShowOrHideExchangeFX(true);
    CHECK(foot->mExchangeFX_->IsActive());
    foot->ShowOrHideExchangeFX(false);
    CHECK_FALSE(foot->mExchangeFX_->IsActive());
}
