#pragma once

#include "framework/singletons/Singleton.h"
#include "net/backend/BackEndGate.h"
#include "net/backend/BackEndRequests.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "net/http/BackEndEnvelope.h"

/// The game's way to the HTTP back end, made of topic facets. Its state is static; the component only hosts routines.
class BackEnd final : public Singleton<BackEnd>,
                      public BackEndEnvelope,
                      public BackEndGate,
                      public BackEndRequests,
                      public ItemConverters,
                      public RewardSets {
public:
    using ItemConverters::ConvertFrom;
    using RewardSets::ConvertFrom;
};
