/*
 * Answers what StageDownloads asks about the battle, its tips and the frame rate by forwarding to
 * the code that knows.
 */
#include "services/bundles/StageDownloads.h"

#include "game/flow/CurrentBattle.h"
#include "game/flow/show/FrameRateWatch.h"
#include "ui/tips/UI_Tips_Download_Error.h"
#include "ui/tips/UI_Tips_PreDownloading.h"

namespace {

class DownloadWindows final : public StageDownloads {
public:
    int CurrentStageIndex() override { return Manager<CurrentBattle>().mCurrentStageIndex_; }
    bool InNormalMode() override { return Manager<CurrentBattle>().IsNormalModeType(); }
    Routine UntilDownloadErrorAnswered() override { return UI_Tips_Download_Error::UntilAnswered(); }
    Routine PreLoadTip(int stage) override { return UI_Tips_PreDownloading::StartPreLoadTip(stage); }
    // The leading :: reaches the free function; without it this method would call itself without
    // end.
    void WatchFrameRate(bool watch) override { ::WatchFrameRate(watch); }
};

DownloadWindows kAnswers;
// Must stay below kAnswers, which it takes at static initialisation.
const StageDownloads::Source kSource(kAnswers);

}  // namespace
