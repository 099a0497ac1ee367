#pragma once

#include "engine/assets/Asset.h"
#include "framework/Prelude.h"

enum class ActorType { ClipAnimation, SkeletalAnimation };
enum class ParameterType { ListType, LinkType, NumberType, StringType, BoolType };

/// One kind of actor that the level tools can place.
class IActorInfo : public Asset {
public:
    std::string actorName;
    std::string prefabName;
    ActorType actorType = ActorType::ClipAnimation;
    std::vector<std::string> actions;

    // One entry in each for every parameter.
    std::vector<std::string> paramterNames;
    std::vector<std::string> paramterCnNames;
    std::vector<ParameterType> paramterTypes;
    std::vector<std::string> paramterDefaults;
    std::vector<std::string> paramterFilters;
    std::vector<std::string> paramterDescs;
};

class ActorInfo final : public IActorInfo {};

/// The catalogue of those kinds.
class ActorTypeList final : public Asset {
public:
    /// From a cache that all catalogues share. It notices only a change in number, and not one to none.
    std::vector<std::string> GetActorNames() const;

    std::string prefabFolder;
    std::vector<std::shared_ptr<ActorInfo>> actors;

private:
    static inline PerRun<std::vector<std::string>> actorNames;
};
