/*
 * Lets a timeline take the plane from the player, give it back, or start from where it is, through
 * methods registered by name.
 */
#include "battle/timeline/PlaneCues.h"

#include "engine/core/data/Register.h"
#include "game/flow/PlaneOrders.h"

void PlaneCues::TakeOver() {
    plane::SetControl(false);
    plane::SetDestination(plane::kHome);
}

void PlaneCues::HandOver() {
    plane::SetControl(true);
    plane::SetFiring(true);
}

void PlaneCues::MoveToPlane() {
    const Handle<Node> node = plane::GetNode();
    // Without a plane the node goes to the plane's home.
    GetNode().SetPosition(node ? node->Position() : plane::kHome);
}

REGISTER_CLASS(PlaneCues, Component);
REGISTER_METHODS(PlaneCues, TakeOver, HandOver, MoveToPlane);
