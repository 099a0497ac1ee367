/*
 * Gives the names of a catalogue's actors by way of the shared name cache, and registers the
 * catalogue, its actors and their two enumerations. An actor's fields are registered with
 * IActorInfo, since ActorInfo adds none.
 */
#include "data/editor/ActorTypeList.h"

#include "data/table/Positions.h"
#include "engine/core/data/Register.h"

std::vector<std::string> ActorTypeList::GetActorNames() const {
    return actors.empty() ? *actorNames : CachedNames(*actorNames, actors, &ActorInfo::actorName);
}

REGISTER_ENUM(ActorType, ClipAnimation, SkeletalAnimation);
REGISTER_ENUM(ParameterType, ListType, LinkType, NumberType, StringType, BoolType);
REGISTER_CLASS(IActorInfo, Asset, actorName, prefabName, actorType, actions, paramterNames, paramterCnNames,
               paramterTypes, paramterDefaults, paramterFilters, paramterDescs);
REGISTER_CLASS(ActorInfo, IActorInfo);
REGISTER_CLASS(ActorTypeList, Asset, prefabFolder, actors);
