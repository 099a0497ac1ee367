/*
 * Changes the plane's body for two stage skills. Shrinking bounces the plane, its shadow and the
 * node that looks out for enemies to a new scale. A phantom is chained to the end of the plane's
 * own list, which also supplies its number.
 */
#include "battle/skills/PlaneChanges.h"

#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {

constexpr float kShrinkFromScale = 2.f;
constexpr float kShrinkSeconds = 0.5f;

void BounceTo(Handle<Node> node, float scale) {
    // The tween starts from double size, so the node is set to that first.
    node->SetLocalScale(Vec3(kShrinkFromScale));
    Tween(node).Scale(node, scale, kShrinkSeconds).SetEase(Ease::eOutBounce);
}

}  // namespace

void ShrinkPlane(Player& plane, float scale) {
    BounceTo(&plane.GetNode(), scale);
    plane.ScaleShadow(scale);

    const Handle<Node> lookout = Manager<SceneRegistry>().GetRegisterGameObject("EnemyAndBulletCheck");
    if (!lookout) return;
    // Dividing cancels the node's scale: at scale 0.5 a radius of 2 becomes 4, which measures 2
    // again in the world.
    if (const auto circle = lookout->GetComponent<CircleCollider>()) circle->SetRadius(circle->Radius() / scale);
    BounceTo(lookout, scale);
}

void AddPhantom(Player& plane, const StageSkill& skill) {
    // With a boost of 20 and a base value of 50 the phantom gets 1.2 * 50 * 0.01 = 0.6.
    const float factor = 1 + perks::Boost(skill.mSkillType_, ExtraSkillType::eExtra_SkillHurt) * 0.01f;
    // The first phantom follows the plane itself, and a later one follows the last phantom.
    const Handle<Node> leader = plane.Plantoms.empty() ? Handle<Node>(&plane.GetNode()) : plane.Plantoms.back();
    const Handle<Node> phantom = plane.CreatePlantom(leader, factor * skill.GetBaseVal() * 0.01f);
    if (!phantom) return;
    plane.Plantoms.push_back(phantom);
    phantom->SetName(Format("Plantom{0}", plane.Plantoms.size()));
}
