#pragma once

#include "game/Facets.h"

class BattlePassConfig;
namespace PlaneTcp {
class RespLogin;
class RespLoginStepTri;
}  // namespace PlaneTcp

/// A facet of GameRunningData: what the server configures for this player at login, apart from the saved progress.
/// Each part goes to the handler that owns it, in a fixed order; nothing here catches what they throw.
class ServerConfig {
public:
    /// The third step of the login.
    void CheckServerConfigInLoginStepThreeTCP(const PlaneTcp::RespLoginStepTri& reply);
    /// The older login in one step.
    void CheckServerConfigTcp(const PlaneTcp::RespLogin& reply);
    /// Takes nothing from it.
    void CheckServerConfig(const PlaneTcp::RespLogin&) {}

    /// Makes the last season received the running one, if it still runs and the player may see it.
    void CheckBattlePass();
    const std::shared_ptr<::BattlePassConfig>& BattlePassConfig() const;
};
