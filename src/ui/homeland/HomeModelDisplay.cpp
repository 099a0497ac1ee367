#include "ui/homeland/HomeModelDisplay.h"

#include "engine/assets/Assets.h"
#include "game/flow/stage/BattleStart.h"
#include "services/bundles/BundleContainer.h"

Routine ShowHomeModel(Handle<Node> display, std::string path) {
    if (path.empty()) co_return;
    Handle<Node> model;
    if (const std::shared_ptr<BundleContainer> bundles = Manager<BattleStart>().bundleContainer) {
        co_await bundles->LoadSceneObjectAsync(path, [&model](Handle<Node> loaded) { model = loaded; });
    }
    // The pictures that windows show of the platforms are built in, and the bundle need not carry them.
    if (!model) model = Assets::LoadPrefab(path);
    if (!model || !display) co_return;
    const Handle<Node> copy = Instantiate(*model, display);
    copy->SetLocalPosition(Vec3(0.f));
}
