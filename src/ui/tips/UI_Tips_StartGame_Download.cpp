/*
 * Offers the missing bundles, downloads them and continues into the battle. Open stores the list
 * and the actions in statics, and Init shows the size or leaves at once without a connection.
 * StartDownload hooks the shared listener, whose events move the bar, shorten the list and close
 * the window on a failure or after the last bundle. ExitWindow stops the download and unhooks the
 * listener, while bundleNames and ContinueAction stay for a prompt opened again.
 */
#include "ui/tips/UI_Tips_StartGame_Download.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/VelkDownloadManager.h"
#include "ui/tips/UI_Tips_Download_Error.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kNoNetworkTip = 39;
/// A 32-bit build shows no speed and never the error window.
constexpr bool kWidePointers = sizeof(void*) == 8;

// Uses the statics as they stand and captures no window, so it can serve as the error window's
// action after this one has closed.
void Reopen() {
    if (const auto manager = UI_Manager::GetInstance()) {
        manager->CreateAndAddWindowByName(UI_Tips_StartGame_Download::NAME, UILayer::kPopUp);
    }
}

}  // namespace

void UI_Tips_StartGame_Download::Open(std::vector<std::string> bundles, int stageIndex,
                                      std::function<void(bool)> continueAction, std::function<void()> cancelAction) {
    // The statics are filled before the window opens, because Init reads them. An omitted cancel
    // action replaces an earlier one with an empty one.
    bundleNames = std::move(bundles);
    StageIndex = stageIndex;
    ContinueAction = std::move(continueAction);
    CancelAction = std::move(cancelAction);
    Reopen();
}

void UI_Tips_StartGame_Download::Init() {
    // The pause and the flag come before the early exit below; OnDisposed takes both back.
    if (const auto keys = BackKeyControl::GetInstance()) keys->Pause();
    IsExist = true;
    if (!NetManager::IsNetConnect()) {
        ExitWindow();
        Running<Tips>().ShowTips(kNoNetworkTip);
        return;
    }
    DefaultListenerInstance::TrackEvent(0);
    if (!kWidePointers) Text_Downloaded->GetNode().SetActive(false);
    Text_Download->SetText(
        Format(ItemLook::FormatOf(Text_Download), AssetBundleManager::GetDownloadBundleSize(bundleNames)));
    Download_Fill->GetNode().SetActive(false);
    Btn_Close->OnClick.Add(this, [this] {
        // Runs before ExitWindow, which empties CancelAction.
        if (const auto action = CancelAction) action();
        DefaultListenerInstance::TrackEvent(1);
        ExitWindow();
    });
    Btn_Confirm->OnClick.Add(this, [this] { StartDownload(); });
}

void UI_Tips_StartGame_Download::StartDownload() {
    DefaultListenerInstance::TrackEvent(2);
    Download_Fill->GetNode().SetActive(true);
    Download_Fill->SetValue(0);
    // With the button hidden, a second tap cannot start the download again.
    Btn_Confirm->GetNode().SetActive(false);
    mFinished_ = 0;
    // Each bundle's part of the bar, whatever its size: four bundles give 0.25 each. An empty list
    // gives 1 and avoids a division by zero.
    mShare_ = bundleNames.empty() ? 1.f : 1.f / static_cast<float>(bundleNames.size());

    const Handle<UI_Tips_StartGame_Download> self(this);
    DefaultListenerInstance::StartAction = [](const std::string& url, int64_t) {
        DefaultListenerInstance::TrackEvent(11, url);
    };
    DefaultListenerInstance::ProgressAction = [self](const std::string&, float progress, int64_t, float speed) {
        if (!self) return;
        if (kWidePointers)
            self->Text_Downloaded->SetText(Format(Localizer::Get("Download_Speed"), Format("{0:0.0}", speed)));
        // With four bundles, one finished and the next half done, the bar stands at 0.25 * (1 +
        // 0.5) = 0.375.
        self->Download_Fill->SetValue(self->mShare_ * (static_cast<float>(self->mFinished_) + progress));
    };
    DefaultListenerInstance::FailureAction = [self](const std::string& url, const std::string& error) {
        DefaultListenerInstance::TrackEvent(4, url, error);
        if (self) self->ExitWindow();
        if (!kWidePointers) return;
        // Set after ExitWindow, which empties this action. Confirming then offers what is left:
        // with three bundles and one arrived, the other two.
        UI_Tips_Download_Error::ComfirmAction = Reopen;
        if (const auto manager = UI_Manager::GetInstance()) {
            manager->CreateAndAddWindowByName(UI_Tips_Download_Error::NAME, UILayer::kPopUp);
        }
    };
    DefaultListenerInstance::CompleteAction = [self](const std::string& url, const std::string&) {
        if (self) ++self->mFinished_;
        const std::string name = BundleNameOfAddress(url);
        const auto found = std::find(bundleNames.begin(), bundleNames.end(), name);
        // A name that is not in the list changes nothing here, though mFinished_ has already
        // counted it.
        if (found != bundleNames.end()) bundleNames.erase(found);
        DefaultListenerInstance::TrackEvent(3, url);
        if (!bundleNames.empty()) return;
        if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->WriteStatusCache();
        // A copy: leaving clears the hooks.
        const auto next = ContinueAction;
        if (self) self->ExitWindow();
        if (next) next(true);
    };
    UI_Tips_Download_Error::ComfirmAction = Reopen;
    if (const auto manager = AssetBundleManager::GetInstance()) manager->DownloadBundle(bundleNames);
}

void UI_Tips_StartGame_Download::ExitWindow() {
    CancelAction = nullptr;
    // The download is stopped and the handlers are emptied before StartPreDownload is called, so
    // by then none of this prompt's progress, failure or completion handlers is in place.
    if (const auto downloader = VelkDownloadManager::GetInstance()) downloader->StopDownload();
    DefaultListenerInstance::ProgressAction = nullptr;
    DefaultListenerInstance::FailureAction = nullptr;
    DefaultListenerInstance::CompleteAction = nullptr;
    UI_Tips_Download_Error::ComfirmAction = nullptr;
    if (const auto manager = UI_Manager::GetInstance()) manager->RemoveWindowByObj(GetNode(), true);
    if (const auto bundles = AssetBundleManager::GetInstance()) bundles->StartPreDownload(false);
}

void UI_Tips_StartGame_Download::OnDisposed() {
    IsExist = false;
    if (const auto keys = BackKeyControl::GetInstance()) keys->Resume();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_StartGame_Download, UI_WindowBase);
