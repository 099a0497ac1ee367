/*
 * Adds sorting groups to the `RenderWorld` while they are enabled, and registers both sortable
 * classes with the fields that set their order.
 */
#include "engine/render/Sortable.h"

#include "engine/core/data/Register.h"
#include "engine/render/frame/RenderWorld.h"

namespace engine {

void SortingGroup::OnEnable() {
    Use<RenderWorld>().Add(*this);
}

void SortingGroup::OnDisable() {
    Use<RenderWorld>().Remove(*this);
}

}  // namespace engine

REGISTER_CLASS(engine::Sortable, engine::Component, mSortingLayer_, mSortingOrder_, mSortingFudge_);
REGISTER_CLASS(engine::SortingGroup, engine::Sortable);
