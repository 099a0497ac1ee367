#pragma once

#include <memory>

#include "game/Facets.h"

namespace engine {
class Slider;
struct SceneLoad;
}  // namespace engine

/// A facet of GameManager: the ways from one scene to the next. Each passes the loading scene, whose bar it fills.
///
/// The waits before the time scale is set back to 1 go by real time: a battle left while paused would hang on them.
class SceneTransitions : public ManagerFacet {
public:
    static constexpr const char* kBattleScene = "Scene_Game";
    static constexpr const char* kMenuScene = "Scene_MainMenu";
    static constexpr const char* kSplashScene = "Scene_Splash";
    static constexpr const char* kLoadingScene = "Scene_Loading";

    /// Closes the curtain, whose end leads through the loading scene back to the splash. Start it on an owner that
    /// outlives the manager.
    static Routine GoSplash();
    /// GoSplash, on the HTTP back end's node.
    static void TestGoSplash();
    /// After the closing curtain: into the loading scene, which picks the transition by the game state. Once for
    /// curtains that close together: the loading scene is asked for again only once it has come.
    void GoToSceneLoading();
    /// Loads the splash, and there shows why the login is being held back.
    static Routine GoToSplashAndShowNotice();

    /// From the loading scene to the menu, for the game states `eNormal` and `eEndPlay`.
    void DoBackMainMenuLogic(Handle<engine::Slider> bar = {});
    /// Into the battle that has been chosen, for the game state `eReadyPlay`.
    void DoReadyPlayLogic(Handle<engine::Slider> bar = {});
    /// Back to the splash, which then makes a new manager, for the game state `eGoToSplash`.
    void DoGoToSplashLogic(Handle<engine::Slider> bar = {});
    /// Destroys the pools' idle objects, at most once a minute.
    Routine DoPoolManagerClearUnused();
    /// The system's warning that memory runs short: the picture is made smaller at once, and at most every 10 seconds
    /// the loaded templates and the pools' idle objects are let go.
    void OnLowMemory();

private:
    Routine DoBackMainMenuLogicCoroutine(Handle<engine::Slider> bar);
    Routine DoReadyPlayLogicCoroutine(Handle<engine::Slider> bar);
    Routine DoGoToSplashLogicCoroutine(Handle<engine::Slider> bar);
    static Routine DropLastScene();
    Routine GoToSceneLoadingCoroutine();
    /// What a battle leaves that the next scene must not find.
    void TearDown();
    void EndBattleState();
    static Routine FillBar(Handle<engine::Slider> bar);

    Routine LowMemory();

    /// The loading scene asked for by the last closing curtain, until it has come.
    std::shared_ptr<engine::SceneLoad> mLoadingSceneAsked_;
    /// In real seconds since the start.
    double mLastPoolManagerClearUnusedTime = Time::RealNow();
    /// The last clean-up for a low-memory warning, in real seconds since the start.
    double lastGCRealtimeSinceStartup_ = 0;
    static inline PerRun<bool> isRunningGoSplash_;
};
