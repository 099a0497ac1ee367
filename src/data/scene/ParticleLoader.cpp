/*
 * Makes the effect under the node's own parent, so its position, angles and scale are relative to
 * that parent, not to the node.
 */
#include "data/scene/ParticleLoader.h"

#include "engine/core/data/Register.h"

void ParticleLoader::OnCreate() {
    if (!mParticle) return;
    const Handle<Node> effect = Instantiate(*mParticle, GetNode().Parent());
    effect->SetLocalPosition(mLocalPosition);
    effect->SetLocalEuler(mRotate);
    effect->SetLocalScale(mLocalScale);
}

REGISTER_CLASS(ParticleLoader, Component, mParticle, mLocalPosition, mRotate, mLocalScale);
