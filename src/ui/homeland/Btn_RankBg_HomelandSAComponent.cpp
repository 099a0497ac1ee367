#include "ui/homeland/Btn_RankBg_HomelandSAComponent.h"

#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/data/Register.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "net/NetHost.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"

namespace {

/// Loads the base as the one being looked at, clears the pop-ups and, behind the homeland's curtain, opens it.
void ShowBase(const PlaneTcp::HomelandRaidOps::Layout& layout) {
    if (layout) Manager<HomelandLayouts>().RefreshHLOtherPlayerPlatformConfigData(*layout);
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName("PopUp");
    HomelandAssets::PopHomelandLoading([] {
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_HomeDefense");
        NotBuiltYet(window ? "UI_HomeDefense::SetOtherPlayerData" : "UI_HomeDefense", AskedBy::ePlayer);
    });
}

}  // namespace

std::string Btn_RankBg_HomelandSAComponent::SelfUUID() {
    return NetHost::Current().LoginUuid();
}

void Btn_RankBg_HomelandSAComponent::RefreshOwn() {
    Country->GetNode().SetActive(false);
}

void Btn_RankBg_HomelandSAComponent::OnTap() {
    if (!mData_) return;
    const std::string uuid = mData_->mUuid_;
    PlaneTcpOp::HomelandQueryPlayer(uuid, [uuid](bool success, auto layout, const auto&) {
        if (!success) return;
        if (uuid == SelfUUID()) return ShowBase(layout);
        PlaneTcpOp::GetPlayerInfo(uuid, [layout](bool known, std::shared_ptr<PlayerInfo> info) {
            if (known && info) ShowBase(layout);
        });
    });
}

REGISTER_CLASS(Btn_RankBg_HomelandSAComponent, RankListCellRow);
