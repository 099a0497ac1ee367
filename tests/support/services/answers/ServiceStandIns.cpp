// What the bundles, downloads and the desktop platform ask of the game and its windows. A program that links the
// services layer alone has neither: each ask refuses, so that a test which reaches above the services shows where.

#include <stdexcept>

#include "services/bundles/StageDownloads.h"
#include "services/sdk/desktop/PretendSheets.h"

namespace {

[[noreturn]] void Refuse(const char* asked) {
    throw std::logic_error(fmt::format("the services' tests have no game to answer {}", asked));
}

class StandInDownloads final : public StageDownloads {
public:
    int CurrentStageIndex() override { Refuse("CurrentStageIndex"); }
    bool InNormalMode() override { Refuse("InNormalMode"); }
    Routine UntilDownloadErrorAnswered() override { Refuse("UntilDownloadErrorAnswered"); }
    Routine PreLoadTip(int) override { Refuse("PreLoadTip"); }
    void WatchFrameRate(bool) override { Refuse("WatchFrameRate"); }
};

class StandInSheets final : public PretendSheets {
public:
    void ShowStore(int, std::string, std::string, std::string) override { Refuse("ShowStore"); }
    void ShowRewardAd(std::string, int) override { Refuse("ShowRewardAd"); }
};

StandInDownloads kDownloads;
const StageDownloads::Source kDownloadsSource(kDownloads);
StandInSheets kSheets;
const PretendSheets::Source kSheetsSource(kSheets);

}  // namespace
