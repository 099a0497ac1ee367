/*
 * Gives the info button an empty click handler on start and registers three components.
 */
#include "ui/widgets/cells/InfoCells.h"

#include "engine/core/data/Register.h"

void Btn_InfoSAComponent::OnStart() {
    SrcType->OnClick.Add(this, [] {});
}

REGISTER_CLASS(Btn_InfoSAComponent, Component);
REGISTER_CLASS(Text_InfoSAComponent, Component);
REGISTER_CLASS(WaysToObtainItemSAComponent, Component);
