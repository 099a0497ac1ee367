/*
 * Borrows a particle node from the pool to lay over a button and later hands it back, so each
 * handle that Attach returns needs its Release.
 */
#include "ui/menu/pass/TokenParticle.h"

#include "framework/pools/PoolManager.h"
#include "game/Facets.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {

constexpr float kParticleScale = 90.f;

}  // namespace

Handle<Node> token_particle::Attach(Button& cell) {
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject("TokenParticle");
    if (!prototype) return {};
    Handle<Node> particle = PoolManager::GetInstance()->GetPoolObject(prototype, true);
    if (!particle) return {};
    Node& node = cell.GetNode();
    // The copy becomes the cell's sibling, which is why the cell's own local position fits it
    // unchanged.
    particle->SetParent(node.Parent(), Keep::eLocal);
    particle->SetLocalPosition(node.LocalPosition());
    particle->SetLocalScale(Vec3(kParticleScale));
    return particle;
}

// Emptying the caller's handle makes a second call do nothing.
void token_particle::Release(Handle<Node>& particle) {
    if (particle) PoolManager::GetInstance()->StoreObject(particle);
    particle = {};
}
