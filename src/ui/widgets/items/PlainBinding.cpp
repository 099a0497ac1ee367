/*
 * Registers the five passive view classes, with PlainBinding as the base that the other four name.
 */
#include "ui/widgets/items/PlainBinding.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(PlainBinding, Component);
REGISTER_CLASS(Info_Item_Fail_BaseSAComponent, PlainBinding);
REGISTER_CLASS(Info_Item_Fail_NewSAComponent, PlainBinding);
REGISTER_CLASS(Info_Item_SetSAComponent, PlainBinding);
REGISTER_CLASS(Item_ChooseSAComponent, PlainBinding);
