/*
 * Copies the referenced effect under the loader's node when the loader is created, lines it up
 * with that node, and names the node as the one that the copy's ending acts on.
 */
#include "framework/effects/ParticleSystemExtendLoader.h"

#include "engine/core/data/Register.h"
#include "framework/effects/ParticleSystemExtend.h"

void ParticleSystemExtendLoader::OnCreate() {
    // Done before the copy is made, so the effect then arrives under an inactive node.
    if (mInvisibleFirst_) GetNode().SetActive(false);
    if (!mParticleSystemExtend_) return;

    const Handle<Node> effect = Instantiate(mParticleSystemExtend_->GetNode(), GetNode());
    effect->SetLocalPosition(Vec3(0.f));
    effect->SetLocalRotation(kNoRotation);
    effect->SetLocalScale(Vec3(1.f));
    effect->GetComponent<ParticleSystemExtend>()->mPoolObject_ = GetNode();
}

REGISTER_CLASS(ParticleSystemExtendLoader, Component, mParticleSystemExtend_, mInvisibleFirst_);
