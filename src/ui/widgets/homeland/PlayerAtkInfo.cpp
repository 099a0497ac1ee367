/*
 * Fills one raid log line from a profile fetched by uuid. InitWith sends the request and returns;
 * when the reply comes, it shows the line, stores the fight results and the profile, and InitUI
 * draws from those two fields. A failed or empty reply leaves the line as it was.
 */
#include "ui/widgets/homeland/PlayerAtkInfo.h"

#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/core/data/Register.h"
#include "game/session/SessionFlags.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/DefenceInfo.h"

void PlayerAtkInfo::InitWith(const std::string& uuid, std::vector<bool> defeats) {
    // The reply may come after the line is gone, so the callback holds a handle and tests it
    // before touching anything.
    const Handle<PlayerAtkInfo> self(this);
    PlaneTcpOp::GetPlayerInfo(uuid, [self, defeats = std::move(defeats)](bool ok, std::shared_ptr<PlayerInfo> info) {
        if (!ok || !info || !self) return;
        self->GetNode().SetActive(true);
        self->mDefeatList_ = defeats;
        self->mPlayerInfo_ = std::move(info);
        self->InitUI();
    });
}

void PlayerAtkInfo::InitUI() {
    RefreshAvatar();
    RefreshDefeatStatus();
}

void PlayerAtkInfo::RefreshAvatar() {
    if (!mPlayerInfo_) return;
    const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(mPlayerInfo_->mIconIndex_);
    // An unknown icon index ends here, which also leaves the frames and the name unchanged.
    if (!avatar) return;
    if (Avatar) {
        if (Manager<SessionFlags>().mStyleTag_) {
            avatar->GetIconEN(ItemLook::Into(Avatar));
        } else {
            avatar->GetIcon(ItemLook::Into(Avatar));
        }
    }
    // The index picks the frame by position: 2 shows Bg_Avatar_Gold. A value outside 0 to 3 hides
    // every frame that exists.
    const int frame = mPlayerInfo_->mExclusiveIndex();
    const View<Node>* frames[] = {&Bg_Avatar_Nomal, &Bg_Avatar_Silver, &Bg_Avatar_Gold, &Bg_Avatar_Super};
    for (int index = 0; index < 4; ++index) {
        if (*frames[index]) (*frames[index])->SetActive(index == frame);
    }
    if (Name_Normal) Name_Normal->SetText(mPlayerInfo_->mNameStr_);
}

void PlayerAtkInfo::RefreshDefeatStatus() {
    if (!Result_Pics) return;
    Node& templ = Result_Pics->GetNode();
    // The template itself is no mark, so it stays hidden and each clone is switched on. The flag
    // is turned round, since the list says beaten and the mark wants held: {true, false} gives
    // SetDefenceStatus(false), then SetDefenceStatus(true).
    templ.SetActive(false);
    for (const bool beaten : mDefeatList_) {
        const Handle<Node> mark = Instantiate(templ, templ.Parent());
        mark->SetActive(true);
        mark->GetComponent<DefenceInfo>()->SetDefenceStatus(!beaten);
    }
}

REGISTER_CLASS(PlayerAtkInfo, Component);
