/*
 * Writes brightness and colour into the material properties of a model's renderers, which OnCreate
 * gathers once for both setters.
 */
#include "battle/objects/ModelNodes.h"

#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"

void ModelMaterialNode::OnCreate() {
    // One of the two may be empty, which is why the setters test each handle.
    mRenderers_ = {mr, mrSkinned};
    if (!mr && !mrSkinned) mRenderers_ = GetNode().GetComponentsInChildren<Renderer>(Search::eIncludeInactive);
}

void ModelMaterialNode::SetFloat(float v) {
    for (const Handle<Renderer>& renderer : mRenderers_) {
        if (renderer) renderer->Properties().SetFloat(MaterialProperties::kBrightness, v);
    }
}

void ModelMaterialNode::SetColor(Color c) {
    for (const Handle<Renderer>& renderer : mRenderers_) {
        if (renderer) renderer->Properties().SetColor(MaterialProperties::kColor, c);
    }
}

REGISTER_CLASS(ModelMaterialNode, Component, mr, mrSkinned);
REGISTER_CLASS(ModelFindNode, Component, ModelRotationMaxV_);
