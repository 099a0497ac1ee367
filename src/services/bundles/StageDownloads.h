#pragma once

#include "framework/Prelude.h"

/// What the bundles and downloads ask of the game above them: the battle under way, the windows that tell of
/// downloads, and the watch of the frame rate, which a download's slow frames must not sway. The
/// game gives the answers, once, with a static `const StageDownloads::Source kSource(answers)` in one of its source
/// files.
class StageDownloads {
public:
    /// Names the answers that `Current()` gives for as long as the program runs.
    class Source {
    public:
        explicit Source(const StageDownloads& answers);
    };

    /// Throws std::logic_error when no layer has named them.
    static const StageDownloads& Current();

    /// The stage of the battle under way, or of the last one.
    virtual int CurrentStageIndex() const = 0;
    /// The battle under way is of the campaign's stages.
    virtual bool InNormalMode() const = 0;
    /// Opens the window of a failed download and ends once it is answered; without the window it ends at once.
    virtual Routine UntilDownloadErrorAnswered() const = 0;
    /// The background download of what the stages after `stage` need, with its tip.
    virtual Routine PreLoadTip(int stage) const = 0;
    /// Switches the watch that offers a lower quality off or back on.
    virtual void WatchFrameRate(bool watch) const = 0;

protected:
    ~StageDownloads() = default;
};
