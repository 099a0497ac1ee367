#include "services/bundles/StageDownloads.h"

#include "game/flow/CurrentBattle.h"
#include "game/flow/show/FrameRateWatch.h"
#include "ui/tips/UI_Tips_Download_Error.h"
#include "ui/tips/UI_Tips_PreDownloading.h"

namespace {

class DownloadWindows final : public StageDownloads {
public:
    int CurrentStageIndex() const override { return Manager<CurrentBattle>().mCurrentStageIndex_; }
    bool InNormalMode() const override { return Manager<CurrentBattle>().IsNormalModeType(); }
    Routine UntilDownloadErrorAnswered() const override { return UI_Tips_Download_Error::UntilAnswered(); }
    Routine PreLoadTip(int stage) const override { return UI_Tips_PreDownloading::StartPreLoadTip(stage); }
    void WatchFrameRate(bool watch) const override { ::WatchFrameRate(watch); }
};

const DownloadWindows kAnswers;
const StageDownloads::Source kSource(kAnswers);

}  // namespace
