#pragma once

#include "ops/OperationFrame.h"
#include "ops/account/AccountOps.h"
#include "ops/login/LoginOps.h"

/// Every request to the game server, one static operation each, gathered from the facets of their topics, so that a
/// caller writes `PlaneTcpOp::BuyPlane(index, callback)`. docs/operations.md tells how to add one.
// clang-format off
class PlaneTcpOp final : public OperationFrame
    , public AccountOps
    , public LoginOps
{};
// clang-format on
