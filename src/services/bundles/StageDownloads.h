#pragma once

#include "framework/Prelude.h"
#include "framework/singletons/NamedAnswers.h"

/// What the bundles and downloads ask of the game above them: the battle under way, the windows that tell of
/// downloads, and the watch of the frame rate, which a download's slow frames must not sway. The
/// game gives the answers, once, with a static `const StageDownloads::Source kSource(answers)` in one of its source
/// files.
class StageDownloads : public NamedAnswers<StageDownloads> {
public:
    /// The stage of the battle under way, or of the last one.
    virtual int CurrentStageIndex() = 0;
    /// The battle under way is of the campaign's stages.
    virtual bool InNormalMode() = 0;
    /// Opens the window of a failed download and ends once it is answered; without the window it ends at once.
    virtual Routine UntilDownloadErrorAnswered() = 0;
    /// The background download of what the stages after `stage` need, with its tip.
    virtual Routine PreLoadTip(int stage) = 0;
    /// Switches the watch that offers a lower quality off or back on.
    virtual void WatchFrameRate(bool watch) = 0;

protected:
    ~StageDownloads() = default;
};
