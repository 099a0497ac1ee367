/*
 * Picks what a reward set holds to show and draws cannons and platforms into images and nodes that
 * the caller supplies. FirstOf gives the records; ShowCannon, CannonQuality and ShowPlatform then
 * turn them into looks, the cannon's through its catalogue row. A missing row, prototype or season
 * leads to an empty or unchanged look, so callers need no checks of their own. Nothing is kept
 * here between calls.
 */
#include "ui/homeland/HomelandRewardLook.h"

#include <algorithm>

#include "data/homeland/HomelandCannonData.h"
#include "engine/core/base/Format.h"
#include "engine/render/assets/SpriteSheet.h"
#include "engine/ui/graphics/Image.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/Calendar.h"
#include "game/session/SpriteAtlases.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/homeland/Platform_ViewSAComponent.h"
#include "ui/widgets/items/ItemLook.h"

namespace homeland_look {
namespace {

constexpr int kPlatformViewPrototype = 120;

}  // namespace

Shown FirstOf(const RewardItems& reward) {
    Shown shown;
    const auto items = BackEnd::ConvertFrom(reward);
    if (!items.empty()) shown.item = items.front();
    if (!reward.cannonarray().empty()) shown.cannon = HomelandConverters::ConvertFrom(reward.cannonarray(0));
    if (!reward.platformarray().empty()) shown.platform = HomelandConverters::ConvertFrom(reward.platformarray(0));
    return shown;
}

// The cap lets a caller use the result as an index into a list that ends at highest: a quality of
// 6 with highest 4 gives 4. A cannon without a row counts as 0.
int CannonQuality(const HL_CannonData& cannon, int highest) {
    const auto row = Running<HomelandCatalogue>().GetHomelandCannonData(cannon.mDataIndex_);
    return row ? std::min(static_cast<int>(row->mQualityType_), highest) : 0;
}

void ShowCannon(Handle<Image> icon, Handle<Image> back, const HL_CannonData& cannon) {
    const auto row = Running<HomelandCatalogue>().GetHomelandCannonData(cannon.mDataIndex_);
    const auto& atlas = Manager<SpriteAtlases>().mBatteryIconSA_;
    // A missing atlas or row sets a null sprite, so that a reused image does not keep the picture
    // of an earlier cannon.
    if (icon) icon->SetSprite(atlas && row ? atlas->Find(IconNameOfPath(row->mIconPath_)) : nullptr);
    if (back && row) Running<EquipmentCatalogue>().GetBackIconByType(row->mQualityType_, ItemLook::Into(back));
}

Handle<Node> ShowPlatform(Handle<Node> holder, const std::shared_ptr<HL_PlatformData>& platform) {
    if (!holder || !platform) return {};
    // The old content goes before the prototype is looked up, so a failure further down leaves the
    // holder empty.
    for (const Handle<Node>& child : holder->Children()) child->Destroy();
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kPlatformViewPrototype);
    const Handle<Node> view = prototype ? PoolManager::GetInstance()->GetPoolObject(prototype) : nullptr;
    const auto shown = view ? view->GetComponent<Platform_ViewSAComponent>() : nullptr;
    if (!shown) return {};
    view->SetParent(holder, Keep::eLocal);
    // A pooled view may still carry the place and scale of its last use.
    view->SetLocalPosition(Vec3(0.f));
    view->SetLocalScale(Vec3(1.f));
    shown->SetData(platform, true);
    return view;
}

void ShowSeasonTimeLeft(Handle<Text> label, const std::string& format, const HLBattlePassConfig* season) {
    if (!season || !label) return;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // Both ends are exclusive: at the very start or end time the label is hidden.
    const bool running = now > season->starttime() && now < season->endtime();
    label->GetNode().SetActive(running);
    std::string left;
    if (running && Manager<Calendar>().GetRemainingTimeStr(season->endtime(), left)) {
        label->SetText(Format(format, left));
    }
}

}  // namespace homeland_look
