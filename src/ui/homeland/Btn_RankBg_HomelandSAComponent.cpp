#include "ui/homeland/Btn_RankBg_HomelandSAComponent.h"

#include <memory>

#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/state/PlayerProgress.h"
#include "net/NetHost.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_HomeDefense.h"
#include "ui/loading/UI_Loading_Home.h"

namespace {

/// A base opened from the season's ranking, to look at only.
constexpr int kRankingView = 2;

/// Loads the base as the one being looked at, clears the pop-ups and, behind the homeland's curtain, opens it.
void ShowBase(const PlaneTcp::HomelandRaidOps::Layout& layout, int stage, SharedList<HL_BoosterData> boosters) {
    // Not over a battle begun meanwhile, a raid's among them.
    if (!homeland_windows::MayShowBase()) return;
    if (layout) Manager<HomelandLayouts>().RefreshHLOtherPlayerPlatformConfigData(*layout);
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName("PopUp");
    UI_Loading_Home::PopHomelandLoading([stage, boosters = std::move(boosters)] {
        if (const auto view = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeDefense>("UI_HomeDefense"))
            view->SetOtherPlayerData(kRankingView, false, stage, boosters, 0);
    });
}

/// The ask for a base ends when the last handler that holds it goes, called or not: another's base takes a second
/// request for the profile, whose empty answer calls nothing back.
struct BaseAsked {
    BaseAsked() = default;
    BaseAsked(const BaseAsked&) = delete;
    BaseAsked& operator=(const BaseAsked&) = delete;
    ~BaseAsked() { homeland_windows::EndAskingForBase(); }
};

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
    if (!homeland_windows::BeginAskingForBase()) return;
    // Held over both requests: a tap while the profile is on its way would ask again, and open a second view.
    const auto asked = std::make_shared<BaseAsked>();
    PlaneTcpOp::HomelandQueryPlayer(
        uuid, [uuid, asked](bool success, auto layout, const SharedList<HL_BoosterData>& boosters) {
            if (!success) return;
            // Only the player's own base comes with its boosters.
            if (uuid == SelfUUID()) return ShowBase(layout, Running<PlayerProgress>().mAchieveStage_, boosters);
            PlaneTcpOp::GetPlayerInfo(uuid, [layout, asked](bool known, std::shared_ptr<PlayerInfo> info) {
                if (known && info) ShowBase(layout, info->mStage_, {});
            });
        });
}

REGISTER_CLASS(Btn_RankBg_HomelandSAComponent, RankListCellRow);
