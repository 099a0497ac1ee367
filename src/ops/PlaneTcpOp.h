#pragma once

#include "ops/OperationFrame.h"

/// Every request to the game server, one static operation each, gathered from the facets of their topics, so that a
/// caller writes `PlaneTcpOp::BuyPlane(index, callback)`. docs/operations.md tells how to add one.
class PlaneTcpOp final : public OperationFrame {};
