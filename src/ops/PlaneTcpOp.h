#pragma once

#include "ops/OperationFrame.h"
#include "ops/account/AccountOps.h"
#include "ops/campaign/CampaignOps.h"
#include "ops/chests/ChestOps.h"
#include "ops/events/ForgingOps.h"
#include "ops/hangar/EquipmentOps.h"
#include "ops/hangar/HangarOps.h"
#include "ops/homeland/DelegateTaskOps.h"
#include "ops/homeland/HomelandIncomeOps.h"
#include "ops/homeland/HomelandLayoutOps.h"
#include "ops/homeland/HomelandRaidOps.h"
#include "ops/login/LoginOps.h"
#include "ops/mail/MailOps.h"
#include "ops/modes/ActivityOps.h"
#include "ops/modes/EndlessOps.h"
#include "ops/modes/ExpeditionOps.h"
#include "ops/modes/HitBallOps.h"
#include "ops/payment/PaymentOps.h"
#include "ops/pvp/PvpRoomOps.h"
#include "ops/rewards/RewardClaimOps.h"
#include "ops/shop/ExchangeOps.h"
#include "ops/shop/ShopOps.h"
#include "ops/tasks/TaskOps.h"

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
    , public PlaneTcp::ChestOps
    , public PlaneTcp::DelegateTaskOps
    , public PlaneTcp::ExchangeOps
    , public PlaneTcp::ForgingOps
    , public PlaneTcp::HitBallOps
    , public PlaneTcp::HomelandIncomeOps
    , public PlaneTcp::HomelandLayoutOps
    , public PlaneTcp::HomelandRaidOps
    , public PlaneTcp::MailOps
    , public PlaneTcp::RewardClaimOps
    , public PlaneTcp::ShopOps
    , public PlaneTcp::TaskOps
{};
// clang-format on
