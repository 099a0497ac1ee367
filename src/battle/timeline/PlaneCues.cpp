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

REGISTER_CLASS(PlaneCues, Component);
REGISTER_METHODS(PlaneCues, TakeOver, HandOver);
