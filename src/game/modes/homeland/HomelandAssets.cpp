/*
 * Loads the homeland's sprite sheets, two of them from its asset bundle with the built-in assets
 * as a fallback, and the cannon icons in a coroutine that first waits a frame. The bundle
 * container is held by BattleStart, so the one it held before is released first.
 */
#include "game/modes/homeland/HomelandAssets.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/stage/BattleStart.h"
#include "game/session/SpriteAtlases.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/BundleContainer.h"

void HomelandAssets::SetHomelandBundleContainer() {
    BattleStart& start = Manager<BattleStart>();
    start.ReleaseBundle();
    if (const auto bundles = AssetBundleManager::GetInstance()) {
        start.bundleContainer = bundles->GetHomelandAssetContainer("homeland");
    }
    // The homeland's bundle wins over the built-in sheets.
    const auto load = [&](std::string_view path) {
        const auto& container = start.bundleContainer;
        // No container and a container without the sheet both end in null here, which sends the
        // load to the built-in assets.
        auto sheet = container ? container->LoadSceneObject<SpriteSheet>(path) : nullptr;
        return sheet ? sheet : Assets::Load<SpriteSheet>(path);
    };
    mBossIconSA_ = load("Enemies/Homeland/Boss_ICON");
    mCannonThumbSA_ = load("Enemies/Homeland/Battery_Atk_Show");
}

Routine HomelandAssets::SetHomelandCannonSpriteAtlas() {
    co_await NextFrame();
    Manager<SpriteAtlases>().mBatteryIconSA_ = Assets::Load<SpriteSheet>("Enemies/Homeland/Battery_ICON");
}
