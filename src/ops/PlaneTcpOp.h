#pragma once

#include "ops/OperationFrame.h"
#include "ops/account/AccountOps.h"
#include "ops/campaign/CampaignOps.h"
#include "ops/hangar/EquipmentOps.h"
#include "ops/hangar/HangarOps.h"
#include "ops/login/LoginOps.h"
#include "ops/modes/ActivityOps.h"
#include "ops/modes/EndlessOps.h"
#include "ops/modes/ExpeditionOps.h"
#include "ops/payment/PaymentOps.h"
#include "ops/pvp/PvpRoomOps.h"

/// Every request to the game server, one static operation each, gathered from the facets of their topics, so that a
/// caller writes `PlaneTcpOp::BuyPlane(index, callback)`. docs/operations.md tells how to add one.
// clang-format off
class PlaneTcpOp final : public OperationFrame
    , public AccountOps
    , public LoginOps
    , public PvpRoomOps
    , public CampaignOps
    , public ActivityOps
    , public ExpeditionOps
    , public EndlessOps
    , public EquipmentOps
    , public HangarOps
    , public PaymentOps
{};
// clang-format on
