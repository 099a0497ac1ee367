// The screens around play in the operations' tests: none is up. A blocked account or a finished battle closes the
// curtain on its way to another scene; here that is only noted, and the scene stays.

#include "game/session/SessionScreens.h"
#include "support/game/answers/Asked.h"

namespace {

class NoSessionScreens final : public SessionScreens {
public:
    void OpenCurtain() override { Note("OpenCurtain"); }
    void CloseCurtain() override { Note("CloseCurtain"); }
    bool LoadingUp() override { return false; }
    bool ChoosingSave() override { return false; }
    bool HudUp() override { return false; }
    Handle<Node> ShowConnecting(std::string_view, std::string_view) override {
        Note("ShowConnecting");
        return nullptr;
    }
    void ShowNetworkError(std::string_view, Action, std::function<bool()>) override { Note("ShowNetworkError"); }
    void ShowDownloadError(Action) override { Note("ShowDownloadError"); }
    Routine UntilDownloadErrorAnswered() override {
        Note("UntilDownloadErrorAnswered");
        co_return;
    }

private:
    static void Note(std::string_view screen) { NoteAsked("SessionScreens", screen); }
};

NoSessionScreens kScreens;
const SessionScreens::Source kSource(kScreens);

}  // namespace
