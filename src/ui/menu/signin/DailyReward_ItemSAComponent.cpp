/*
 * Draws the tab from the mark that RedPoints works out, once at start and again at each
 * DailyReward_Signed notice.
 */
#include "ui/menu/signin/DailyReward_ItemSAComponent.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/payments/RedPoints.h"

void DailyReward_ItemSAComponent::OnStart() {
    UI_Manager::Listen(this, "DailyReward_Signed", [this] { Refresh(); });
    Refresh();
}

void DailyReward_ItemSAComponent::Refresh() {
    const RedPoints::RedPointType mark = Manager<RedPoints>().CheckNewComerSign();
    SrcType.SetActive(mark.mIsShowButton_);
    // The sign-in's own marks say what is due; the tab never does.
    Red_Dot_re_0.SetActive(false);
    // Sent by every refresh that finds the tab hidden, the first one included, not just when it
    // goes from shown to hidden.
    if (!mark.mIsShowButton_) UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

void DailyReward_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ DailyReward_ItemSAComponent:]{}", text);
}

REGISTER_CLASS(DailyReward_ItemSAComponent, Component);
