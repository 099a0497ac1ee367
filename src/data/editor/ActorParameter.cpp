/*
 * Refreshes the tools' copy of a placed actor from its element. The values go one way, so edits
 * that the element does not have are overwritten.
 */
#include "data/editor/ActorParameter.h"

#include "data/editor/ActorFlags.h"
#include "data/editor/ActorTypeList.h"
#include "data/editor/SceneAsset.h"
#include "engine/core/data/Register.h"

void ActorParameter::UpdateActor() {
    if (!infoElement) return;
    Left = infoElement->Left;
    Top = infoElement->Top;
    Right = infoElement->Right;
    Bottom = infoElement->Bottom;
    gameDataString = infoElement->elementName;
    // This is the element's mask of set bits; its own actorFlags is the asset that names them.
    actorFlags = infoElement->flagValue;
    infoValues = infoElement->infoValues;
}

REGISTER_CLASS(ActorParameter, Component, Left, Top, Right, Bottom, gameDataString, actorFlags, flagAsset, infoValues,
               infoElement, infoAsset);
