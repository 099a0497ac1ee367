/*
 * Checks how assets are found, replaced, refused and loaded over several frames. Files added to
 * the test engine act as the built-in assets, and a mounted bundle is searched before them.
 * Asynchronous loads deliver their result on a later frame, so the cases step the engine before
 * they look.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

/// Holds a routine's result in its own frame, as a window's routine does.
class Loader final : public Component {
public:
    // The prefab handle lives in the routine's frame and is filled by the load, so stopping the
    // routine in between takes away the place the load would write to. The results belong to the
    // caller and must outlive the routine.
    Routine LoadShip(std::vector<bool>* results) {
        Handle<Node> prefab;
        co_await Assets::AwaitPrefab(*this, "Ship", prefab);
        results->push_back(static_cast<bool>(prefab));
    }
};

}  // namespace

TEST_CASE("a mounted bundle hides built-in assets, and what came from it outlasts it") {
    TestEngine game;
    game.AddFile("Notes/Motd.bytes", "built in");
    auto bundle = Bundle::Unpack(Bundle::Pack({{"Notes/Motd.bytes", "downloaded"}, {"Notes/Ship.xml", "<Node/>"}}));
    Assets::Mount(bundle);
    // The bundle finds a path by the bare file name, whatever its case.
    const auto text = Assets::Load<BytesAsset>(*bundle->FindPath("motd"));
    const Handle<Node> ship = Assets::LoadPrefab("Notes/Ship");
    CHECK(Assets::Load<BytesAsset>("Notes/Motd", AssetScope::BuiltIn())->bytes == "built in");
    CHECK(Assets::List("Notes") == std::vector<std::string>{"Notes/Ship"});

    // The exchange gives up the test's own hold on the bundle, so from here on only the loaded
    // assets could keep their data alive.
    Assets::Unmount(*std::exchange(bundle, nullptr));
    Assets::ReleaseUnused();
    // The doubled parentheses are needed because CHECK cannot take apart an expression joined with
    // &&.
    CHECK((text->bytes == "downloaded" && Instantiate(*ship) && !Assets::LoadPrefab("Notes/Ship")));
    CHECK(Assets::Load<BytesAsset>("Notes/Motd")->bytes == "built in");
}

TEST_CASE("a cut or damaged bundle is refused") {
    const std::string bytes = Bundle::Pack({{"a.bytes", std::string(1000, 'x')}});
    for (size_t size = 0; size < bytes.size(); ++size) CHECK_FALSE(Bundle::Unpack(bytes.substr(0, size)));
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // Flips one bit in each byte in turn, so headers and contents alike have to be covered by
        // the check.
        damaged[at] ^= 0x01;
        CHECK_FALSE(Bundle::Unpack(damaged));
    }
}

TEST_CASE("an asset path cannot lead out of the asset folders") {
    TestEngine game;
    // The file is really added, so the refusal comes from the path and not from a missing file.
    game.AddFile("../data/secret.bytes", "x");
    CHECK_FALSE(Assets::Load<BytesAsset>("../data/secret"));
    CHECK_FALSE(Assets::Load<BytesAsset>((game->DataFolder() / "secret").string()));
}

TEST_CASE("an asynchronous load calls back a frame later, unless its owner has gone") {
    TestEngine game;
    game.AddFile("Ship.xml", "<Node/>");
    const Handle<Node> owner = Node::Create();
    std::vector<bool> results;
    const auto note = [&](Handle<Node> prefab) { results.push_back(static_cast<bool>(prefab)); };
    Assets::LoadPrefabAsync(nullptr, "Ship", note);
    Assets::LoadPrefabAsync(nullptr, "Missing", note);
    Assets::LoadPrefabAsync(owner.Get(), "Ship", note);
    owner->DestroyNow();
    CHECK(results.empty());
    game.Step();
    // A missing prefab still calls back, with an empty handle. The load whose owner was destroyed
    // does not call back at all.
    CHECK(results == std::vector{true, false});
}

TEST_CASE("a routine that waits for a load gets it on the next frame, and one stopped meanwhile writes nothing") {
    TestEngine game;
    game.AddFile("Ship.xml", "<Node/>");
    const Handle<Loader> loader = Node::Create()->AddComponent<Loader>();
    std::vector<bool> results;
    loader->StartRoutine(loader->LoadShip(&results), "Load");
    game.Step(2);
    CHECK(results == std::vector{true});

    // Stopped and started again before the load arrives: the first routine's frame is gone when its load comes.
    loader->StartRoutine(loader->LoadShip(&results), "Load");
    loader->StopRoutine("Load");
    loader->StartRoutine(loader->LoadShip(&results), "Load");
    game.Step(2);
    // Three starts but only two results: the stopped routine adds nothing.
    CHECK(results == std::vector{true, true});
}
