/*
 * Asks which bundles the coming stages need, then shows a tip for a few seconds while they
 * download. StartPreLoadTip fills the static name and list and opens the window, whose Init starts
 * the download. The listener handlers and the list are static, so the download is followed to its
 * end after the tip has closed.
 */
#include "ui/tips/UI_Tips_PreDownloading.h"

#include <algorithm>

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "net/http/NetManager.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/VelkDownloadManager.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The name that the player knows the stage of that bundle by, as the play page shows it.
std::string ShownStage(const std::string& bundle) {
    // The index in the catalogue gives the bundle name to compare. Empty entries are skipped, the
    // first match wins, and a bundle that no stage has is shown under its own name.
    const auto& stages = Running<StageCatalogue>().GetAllStageData();
    for (size_t index = 0; index < stages.size(); ++index) {
        if (stages[index] && AssetBundleManager::GetStageName(static_cast<int>(index)) == bundle)
            return stages[index]->mName_();
    }
    return bundle;
}

}  // namespace

Routine UI_Tips_PreDownloading::StartPreLoadTip(int stage) {
    needOpen = true;
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager || !manager->mPreDownloadActive_) co_return;
    co_await NextFrame();
    if (!NetManager::IsNetConnect()) co_return;
    // The answer may come after this routine has ended, so the callback holds the stage by value
    // and otherwise uses statics.
    manager->bundleData->GetAllResNeedDownloadWithOrder(
        Running<PlayerProgress>().mAchieveStage_, [stage](std::vector<std::string> list) {
            if (list.empty()) return;
            // Name and list are set before the window is created, because Init reads both.
            StageName = AssetBundleManager::GetStageName(stage);
            bundleList = std::move(list);
            if (!needOpen) return;
            if (const auto windows = UI_Manager::GetInstance()) {
                _wind = windows->CreateAndAddWindowByName(NAME, UILayer::kTopMost);
            }
        });
    co_await Seconds(kShownSeconds);
    Exit();
    // An answer that comes later opens nothing.
    needOpen = false;
}

// Runs from the timer and from the last completed bundle, whichever is first; the cleared handle
// turns the second call into nothing.
void UI_Tips_PreDownloading::Exit() {
    if (!_wind) return;
    if (const auto windows = UI_Manager::GetInstance()) windows->RemoveWindowByObj(_wind, true);
    _wind = nullptr;
}

void UI_Tips_PreDownloading::Init() {
    // The pattern is read before SetText overwrites it, and kept for the progress updates.
    mFormat_ = ItemLook::FormatOf(Text_TMP_Tips);
    const std::string shown = ShownStage(StageName);
    Text_TMP_Tips->SetText(Format(mFormat_, shown));
    const auto manager = AssetBundleManager::GetInstance();
    if (!manager || !manager->mPreDownloadActive_) return;

    const Handle<UI_Tips_PreDownloading> self(this);
    // These handler slots are shared with the prompt before a battle; whoever sets them last
    // receives the events.
    DefaultListenerInstance::StartAction = [](const std::string& url, int64_t) {
        DefaultListenerInstance::TrackEvent(8, url);
    };
    DefaultListenerInstance::ProgressAction = [self, shown](const std::string&, float progress, int64_t size, float) {
        // The tip may have gone meanwhile; the download goes on regardless.
        if (!self) return;
        // The size and the share that has come stand in two tints, and apart by the language's own mark, so that the
        // two figures read as two, in the language's own brackets: "(12 MB, 45.0%)", "（12 MB、45.0%）".
        const std::string figures =
            Format("<color=#93A4D6>{0}</color>{1}<color=#FFC53D>{2:0.0}%</color>",
                   AssetBundleManager::GetSizeString(size), TextListSeparator(), progress * 100);
        const std::string detail = Format(Localizer::Get("Download_PreDownloading_Progress"), shown, figures);
        self->Text_TMP_Tips->SetText(Format(self->mFormat_, detail));
    };
    // A failed bundle stays in bundleList, so the list does not run empty until that bundle has
    // completed too.
    DefaultListenerInstance::FailureAction = [](const std::string& url, const std::string& error) {
        DefaultListenerInstance::TrackEvent(10, url, error);
    };
    // Captures nothing, so it still works once the window is gone.
    DefaultListenerInstance::CompleteAction = [](const std::string& url, const std::string&) {
        const std::string name = BundleNameOfAddress(url);
        bundleList.erase(std::remove(bundleList.begin(), bundleList.end(), name), bundleList.end());
        DefaultListenerInstance::TrackEvent(9, url);
        if (!bundleList.empty()) return;
        Exit();
        if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->WriteStatusCache();
    };
    // Comes last, so that the handlers are in place before the first event.
    manager->DownloadBundle(bundleList);
}

REGISTER_CLASS(UI_Tips_PreDownloading, UI_WindowBase);
