/*
 * Makes a display copy of a plane model under a parent, and can strip it of particles and
 * contrails. Make also disables colliders on inactive nodes, which would otherwise work once such
 * a node is switched on.
 */
#include "battle/field/PlaneCopy.h"

#include "engine/assets/Assets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/renderers/TrailRenderer.h"

Handle<Node> PlaneCopy::Make(std::string_view modelAddress, Node& parent) {
    const Handle<Node> prefab = Assets::LoadPrefab(modelAddress);
    if (!prefab) return {};
    const Handle<Node> model = Instantiate(*prefab, parent);
    for (const auto& collider : model->GetComponentsInChildren<Collider2D>(Search::eIncludeInactive)) {
        collider->SetEnabled(false);
    }
    model->SetLocalPosition(Vec3(0.f));
    model->SetLocalRotation(kNoRotation);
    return model;
}

void PlaneCopy::SwitchOffParticles(Node& model) {
    // Deactivates the whole node and so its children, whereas a contrail loses only its component.
    for (const auto& particles : model.GetComponentsInChildren<ParticleSystem>()) particles->GetNode().SetActive(false);
    for (const auto& contrail : model.GetComponentsInChildren<TrailRenderer>()) contrail->SetEnabled(false);
}
