/*
 * Draws one row of a stage's ranking and opens the profile of the player who is tapped. The record
 * and the start of the cell may come in either order: SetData stores the record and draws only
 * once the cell has started, while OnStart draws a record that came earlier. After the start,
 * SetData with a record runs the drawing again. A tap first asks for the player's details, and the
 * window opens only when the answer reports success.
 */
#include "ui/widgets/cells/StageRankCell.h"

#include "data/Edition.h"
#include "data/profile/AvatarData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/NetHost.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/http/Rankings.pb.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/avatar/FBAvatar.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// Shows the nodes of the list only at the chosen place, when the list is as long as expected.
template <class View>
void ShowOnly(const std::vector<Handle<View>>& views, size_t expected, const std::function<bool(int)>& shown) {
    // A list of another length is left just as it is, so the callers can rely on a fixed layout
    // for their index rules.
    if (views.size() != expected) return;
    for (int k = 0; k < static_cast<int>(views.size()); ++k) {
        if (!views[k]) continue;
        if constexpr (std::is_same_v<View, Node>) {
            views[k]->SetActive(shown(k));
        } else {
            views[k]->GetNode().SetActive(shown(k));
        }
    }
}

}  // namespace

void StageRankCell::SetData(const std::shared_ptr<StageRankingShowData>& record, int rank) {
    mData = record;
    mRanking = rank;
    // A null record is stored but not drawn, because InitUI dereferences mData without a test.
    if (record && isStart) InitUI();
}

void StageRankCell::OnStart() {
    isStart = true;
    if (mData) InitUI();
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { ShowProfile(); });
}

void StageRankCell::InitUI() {
    const StageRankingShowData& row = *mData;
    const std::string own = NetHost::Current().LoginUuid();
    // Places 0 to 2 of the list belong to the first three ranks and place 3 to the player's own
    // row, so the player at rank 1 sees both 1 and 3 lit.
    ShowOnly(mBgObjs, 4, [&](int k) { return k < 3 ? k == mRanking : row.uuid() == own; });
    if (mRankNum) mRankNum->SetText(std::to_string(mRanking + 1));
    if (mRankTime) mRankTime->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(row.ranktime())));
    ShowOnly(mRankBgObjs, 3, [&](int k) { return k == mRanking; });

    if (const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(static_cast<int>(row.iconindex()));
        avatar && mAvatar) {
        if (Manager<SessionFlags>().mStyleTag_) {
            avatar->GetIconEN(ItemLook::Into(mAvatar));
        } else {
            avatar->GetIcon(ItemLook::Into(mAvatar));
        }
    }
    if (!row.avatarurl().empty() && mAvatar) {
        if (const auto own_picture = mAvatar->GetComponent<FBAvatar>())
            own_picture->SetData(row.uuid(), row.avatarurl());
    }

    // Card 0 lights no medal and uses the plain name. Card 2 lights medal 1 and name 2, since the
    // medals start at the first card and the names at no card.
    const int card = static_cast<int>(Edition::IsChina ? row.monthcardindex() : row.vipindex());
    ShowOnly(mMedalObjs, 3, [&](int k) { return k + 1 == card; });
    if (mNames.size() == 4) {
        for (int k = 0; k < 4; ++k) {
            if (!mNames[k]) continue;
            mNames[k]->GetNode().SetActive(k == card);
            if (k == card) mNames[k]->SetText(row.namestr());
        }
    }
    if (mCountry) {
        if (Edition::GAME_CN == 1) {
            mCountry->GetNode().SetActive(false);
        } else if (const auto flag =
                       Sprite::FindByKey(Format("Textures/Icon_Country/Flag/{0}@3x", row.countrycode()))) {
            mCountry->SetSprite(flag);
        }
    }
}

void StageRankCell::ShowProfile() {
    if (!mData) return;
    // The callback holds its own share of the record, so the pointer it passes on stays valid even
    // if the row has been given another record before the answer comes.
    PlaneTcpOp::GetPlayerInfo(mData->uuid(), [record = mData](bool ok, std::shared_ptr<PlayerInfo> info) {
        if (!ok) return;
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_PlayerInfo", UILayer::kPopUp);
        if (const auto card = window ? window->GetComponent<UI_PlayerInfo>() : nullptr)
            card->InitWithStageRankData(std::move(info), record.get());
    });
}

REGISTER_CLASS(StageRankCell, RecycleScrollerCell, mBgObjs, mRankBgObjs, mMedalObjs, mAvatar, mCountry, mRankTime,
               mRankNum, mNames);
REGISTER_CLASS(StageRankScrollController, Component, scroller, cellTemplate);
