/*
 * Turns a typed line into one developer action: changing the honor road's completed-level count,
 * opening a window by name, or altering the current battle. The branches act directly on shared
 * managers, so an effect outlasts the call. The typed line is only read here, so calling again
 * with the same text repeats the action.
 */
#include "ui/devtools/KeyBoardManager.h"

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/HonorRoad.h"
#include "game/state/battle/StageCatalogue.h"
#include "ui/loading/UI_LoadingSpine.h"

namespace {

/// What "max" jumps to in the endless mode, whose waves do not end.
constexpr int kEndlessLastWave = 98;

}  // namespace

void KeyBoardManager::OpenWindow(std::string_view name) {
    UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kPopUp, UI_Manager::UIAddType::eSuperposition);
}

bool KeyBoardManager::DealKeySeq() {
    if (keySeq_.empty()) return false;
    const size_t blank = keySeq_.rfind(' ');
    // "go 2HR" yields "2hr"; a line ending in a blank yields an empty word, which matches no
    // command.
    std::string command = blank == std::string::npos ? keySeq_ : keySeq_.substr(blank + 1);
    // The cast matters because std::tolower is undefined for negative char values.
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    HonorRoad& road = Manager<HonorRoad>();
    if (command == "hr") {
        road.mHonorRoadCompleteLevelNum_ = 0;
    } else if (command == "1hr") {
        // Stops at zero, so the count is not taken below it here.
        if (road.mHonorRoadCompleteLevelNum_ > 0) --road.mHonorRoadCompleteLevelNum_;
    } else if (command == "2hr") {
        ++road.mHonorRoadCompleteLevelNum_;
    } else if (command == "pop") {
        OpenWindow("UI_Dialog");
    } else if (command == "hkq") {
        OpenWindow("UI_FormationCruise");
    } else if (command == "time") {
        OpenWindow("UI_TimingLogin");
    } else if (command == "stageunlock") {
        OpenWindow("UI_StageUnlocked");
    } else if (command == "ppp") {
        CurrentBattle& battle = Manager<CurrentBattle>();
        battle.SetCurrentActivityModeType(2, true);
        battle.SetGameState(GameState::eReadyPlay);
        if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
    } else if (command == "max") {
        CurrentBattle& battle = Manager<CurrentBattle>();
        if (battle.IsMode(GameModeType::eEndlessMode)) {
            battle.mCurrentWave_ = kEndlessLastWave;
        } else {
            const auto stage = Running<StageCatalogue>().GetCurrentStageData();
            // With no current stage the wave becomes 0.
            battle.mCurrentWave_ = stage ? stage->mWaveCount_ : 0;
        }
    } else {
        return false;
    }
    // Means the word was recognised, even if nothing changed, as with "1hr" at zero.
    return true;
}

REGISTER_CLASS(KeyBoardManager, Component);
