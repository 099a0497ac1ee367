/*
 * Registers the small binding components by class; only the button one has code, an empty click
 * handler that it adds when it starts.
 */
#include "ui/menu/activities/SmallBindings.h"

#include "engine/core/data/Register.h"

void Btn_InfoSAComponent::OnStart() {
    SrcType->OnClick.Add(this, [] {});
}

REGISTER_CLASS(Btn_InfoSAComponent, Component);
REGISTER_CLASS(Text_InfoSAComponent, Component);
REGISTER_CLASS(Text_SuitDescSAComponent, Component);
REGISTER_CLASS(TabbarSAComponent, Component);
REGISTER_CLASS(WaysToObtainItemSAComponent, Component);
REGISTER_CLASS(Bg_ActivityMap_RewardListSAComponent, Component);
