/*
 * OnCreate looks up the node's TrailRenderer once, and Update lowers its stored points in place,
 * scaled by frame time.
 */
#include "battle/player/model/Slipstream.h"

#include "engine/core/data/Register.h"
#include "engine/render/renderers/TrailRenderer.h"

REGISTER_CLASS(Slipstream, Component, mSpeed_);

void Slipstream::OnCreate() {
    mTrail_ = GetComponent<TrailRenderer>();
}

void Slipstream::Update() {
    for (TrailRenderer::Point& point : mTrail_->Points()) point.position.y -= mSpeed_ * Time::Delta();
}
