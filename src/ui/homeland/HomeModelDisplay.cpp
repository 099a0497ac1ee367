#include "ui/homeland/HomeModelDisplay.h"

#include "game/flow/stage/BattleStart.h"
#include "services/bundles/BundleContainer.h"

Routine ShowHomeModel(Handle<Node> display, std::string path) {
    if (path.empty()) co_return;
    const std::shared_ptr<BundleContainer> bundles = Manager<BattleStart>().bundleContainer;
    if (!bundles) co_return;
    Handle<Node> model;
    co_await bundles->LoadSceneObjectAsync(path, [&model](Handle<Node> loaded) { model = loaded; });
    if (!model || !display) co_return;
    const Handle<Node> copy = Instantiate(*model, display);
    copy->SetLocalPosition(Vec3(0.f));
}
