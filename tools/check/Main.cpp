// Loads every compiled prefab, scene and data asset with the game's own classes, and fails if any is refused, or if
// the content inspector finds a clip or a window that is not there.

#include "TableReferences.h"
#include "backend/calendar/Calendar.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/platform/Folders.h"
#include "framework/actions/WindowActions.h"
#include "framework/inspect/ContentInspector.h"
#include "framework/localization/TextKey.h"
#include "framework/windows/registration/WindowRegistry.h"

using namespace engine;

int main() {
    bool refused = false;
    Log::SetListener([&](LogLevel level, std::string_view) { refused |= level == LogLevel::eError; });
    {
        const Engine engine({.assetFolders = {BuiltInAssetFolder()}, .dataFolder = InstallFolder() / "check"});
        TextKey::sRefuseMissing_ = true;
        for (const std::string& path : Assets::List("")) {
            const Handle<Node> prefab = Assets::LoadPrefab(path);
            if (!prefab) {
                Assets::Load<Asset>(path);
                continue;
            }
            for (const std::string& finding : ContentInspector::CheckClipAnimations(*prefab, path)) Log::Error(finding);
        }
        WindowRegistry windows;
        windows.InitWhenEngineInitialize();
        NamedWindowAction::RefreshNameLists(windows);
        for (const std::string& finding : ContentInspector::CheckGameActions()) Log::Error(finding);
        CheckTableReferences(InstallFolder() / "generated");
        try {
            backend::Calendar::Load(BuiltInAssetFolder() / "calendar");
        } catch (const std::exception& error) {
            Log::Error("The calendar is refused: {}", error.what());
        }
    }
    return refused ? EXIT_FAILURE : EXIT_SUCCESS;
}
