#include "game/modes/homeland/HomelandAssets.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/stage/BattleStart.h"
#include "game/session/SpriteAtlases.h"

void HomelandAssets::SetHomelandBundleContainer() {
    Manager<BattleStart>().ReleaseBundle();
    NotBuiltYet("AssetBundleManager::GetHomelandAssetContainer");
    mBossIconSA_ = Assets::Load<SpriteSheet>("Enemies/Homeland/Boss_ICON");
    mCannonThumbSA_ = Assets::Load<SpriteSheet>("Enemies/Homeland/Battery_Atk_Show");
}

Routine HomelandAssets::SetHomelandCannonSpriteAtlas() {
    co_await NextFrame();
    Manager<SpriteAtlases>().mBatteryIconSA_ = Assets::Load<SpriteSheet>("Enemies/Homeland/Battery_ICON");
}

void HomelandAssets::PopHomelandLoading(std::function<void()> callback) {
    const auto curtain = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Loading_Home");
    if (curtain) return NotBuiltYet("UI_Loading_Home::ShowClose");
    if (callback) callback();
}
