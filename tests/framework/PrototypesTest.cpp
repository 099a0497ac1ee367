/*
 * Checks how prototypes are listed, found, released and read again, how the resource cache holds
 * assets, and how shipped bundles are opened. PrototypeFixture adds its files and lists before the
 * engine starts, because the prototypes are read at start-up; a case may add further lists before
 * calling Start. Weak pointers watch the assets, so that the tests themselves do not keep them
 * loaded.
 */
#include <doctest/doctest.h>

#include "engine/assets/Bundle.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/prototypes/LocalAssetBundleManager.h"
#include "framework/prototypes/ResourceCache.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

// Far above the indices of the game's own lists, which are loaded too.
constexpr int kCover = 5097;

struct PrototypeFixture {
    PrototypeFixture() {
        game.AddFile("Test/Spark.xml", R"(<Node name="Spark"/>)");
        game.AddFile("Test/Cover.xml", R"(<Node name="Cover"/>)");
        game.AddFile("Test/Film.bytes", "frames");
        // Film has no name of its own and is found by the last part of its path. Broken points to
        // a file that does not exist, and Twin is used again in the second list.
        AddList("TestA", R"(<Prototype path="Test/Spark" name="Twin"/>
                            <Prototype path="Test/Film" group="Plane"/>
                            <Prototype path="Test/Broken"/>)");
        // The index has to match kCover, which cannot be used inside the literal.
        AddList("TestB", R"(<Prototype path="Test/Cover" name="Twin" index="5097"/>)");
    }
    void AddList(const std::string& name, const std::string& entries) {
        game.AddFile("VELKData/GameProtoObjects/" + name + ".xml",
                     "<GameProtoObjectDatas><datas>" + entries + "</datas></GameProtoObjectDatas>");
    }
    // Kept apart from the constructor so that a case can add lists, or expect an error, before
    // they are read.
    Handle<GameProtoObjectsManager> Start() {
        game.Start();
        return GameProtoObjectsManager::GetInstance();
    }

    TestEngine game;
};

}  // namespace

TEST_CASE_FIXTURE(PrototypeFixture, "prototypes from several lists are found by index and by name") {
    const auto prototypes = Start();
    const LogWatch failures("GetProtoObject Failed");
    CHECK(prototypes->GetProtoObject(kCover)->Name() == "Cover");
    // Two lists use the name Twin, and the entry for Cover is the one it finds.
    CHECK(prototypes->GetProtoObject("Twin") == prototypes->GetProtoObject(kCover));
    CHECK(prototypes->GetProtoObject<BytesAsset>("Film")->bytes == "frames");
    CHECK_FALSE(prototypes->GetProtoObject(kCover - 1));
    CHECK_FALSE(prototypes->GetProtoObject(-1));
    CHECK_FALSE(prototypes->GetProtoObject("Unknown"));
    CHECK_FALSE(prototypes->GetProtoObject("Broken"));
    // A gap in the indices, a negative index and an unknown name fail silently. Only a listed
    // prototype that cannot be loaded is logged.
    CHECK(failures.Lines() == std::vector<std::string>{"kpz============ GetProtoObject Failed : [Broken]"});
}

TEST_CASE_FIXTURE(PrototypeFixture, "prototypes are released by group or all at once") {
    const auto prototypes = Start();
    // The returned handle ends with this statement, so from here on only the manager keeps the
    // film alive.
    const std::weak_ptr film = prototypes->GetProtoObject<BytesAsset>("Film");
    prototypes->GetProtoObject(kCover);
    prototypes->ReleaseProtoObjectByGroup("Plane", true);
    CHECK(film.expired());
    CHECK(prototypes->IsProtoObjectLoaded("Twin"));
    prototypes->ReleaseAll();
    CHECK_FALSE(prototypes->IsProtoObjectLoaded(kCover));
    // Releasing drops the loaded object but not its entry, so it is loaded again on request.
    CHECK(prototypes->GetProtoObject(kCover));
}

TEST_CASE_FIXTURE(PrototypeFixture, "reading the lists again keeps what is loaded, found by index and by name") {
    const auto prototypes = Start();
    const Handle<Node> cover = prototypes->GetProtoObject(kCover);
    AddList("TestC", R"(<Prototype path="Test/Spark" name="Late"/>)");
    // Reads the lists anew while the engine runs. The entries may be rebuilt, but Cover must
    // remain the same object under both its index and its name.
    prototypes->InitWhenGameProtoObjectsRefresh();
    CHECK(prototypes->IsProtoObjectLoaded(kCover));
    CHECK(prototypes->GetProtoObject(kCover) == cover);
    CHECK(prototypes->GetProtoObject("Twin") == cover);
    CHECK(prototypes->GetProtoObject("Late")->Name() == "Spark");
}

TEST_CASE_FIXTURE(PrototypeFixture, "two prototypes may not state one index") {
    AddList("TestC", R"(<Prototype path="Test/Spark" index="5097"/>)");
    // Set up before Start, since the clash with TestB's index comes to light while the lists are
    // read.
    const ExpectedError error("both have the index 5097");
    Start();
}

TEST_CASE_FIXTURE(PrototypeFixture, "the resource cache keeps an asset loaded until it is unloaded") {
    const auto cache = Service<ResourceCache>::Get();
    const std::weak_ptr film = cache->Load<BytesAsset>("Test/Film");
    Assets::ReleaseUnused();
    CHECK_FALSE(film.expired());
    // The asset is there but is no node, so asking for the wrong type gives an empty handle.
    CHECK_FALSE(cache->Load<Node>("Test/Film"));
    cache->Unload("Test/Film");
    CHECK(film.expired());
}

TEST_CASE("shipped bundles give their assets once they are opened") {
    TestEngine game;
    // The manifest inside this bundle lists the others by name, here just effects. The calls below
    // ask for Effects, so the case of the name must not matter.
    game.AddFile("Android", Bundle::Pack({{"AssetBundleManifest.bytes", "effects\n"}}));
    game.AddFile("effects", Bundle::Pack({{"Fx/Spark.xml", R"(<Node name="Spark"/>)"}}));
    const auto bundles = LocalAssetBundleManager::GetInstance();
    // Starts the routine and runs frames until it ends; the case stops here if it never does.
    const auto run = [&](Routine routine) {
        const RoutineHandle running = bundles->StartRoutine(std::move(routine));
        REQUIRE(game.RunUntil([&] { return !running.IsRunning(); }));
    };
    std::vector<bool> results;
    // Records one entry for each call, so an empty list means that the callback was not reached.
    const auto receive = [&](Handle<Node> prefab) { results.push_back(!prefab->Name().empty()); };

    // Without a callback the asset is returned at once; with one, the call gives a routine that
    // has to be run. Before the bundles are opened, the first gives nothing and the second ends
    // without calling back.
    CHECK_FALSE(bundles->LoadSceneObject("Effects", "Spark"));
    run(bundles->LoadSceneObject("Effects", "Spark", receive));
    CHECK(results.empty());

    run(bundles->LoadLocalAssetBundleAsync());
    CHECK(bundles->LoadSceneObject("Effects", "Spark"));
    run(bundles->LoadSceneObject("Effects", "Spark", receive));
    CHECK(results == std::vector{true});

    const LogWatch failure("异步加载数据asset[abPath = effects, assetName = Missing]");
    run(bundles->LoadSceneObject("Effects", "Missing", receive));
    CHECK(failure.Count() == 1);
}
