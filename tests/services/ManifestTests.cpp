/*
 * Checks how a bundle manifest is parsed, compared with the files on disk, saved and replaced at a
 * restart, and what AssetBundleManager derives from it. JSON text goes through CurrentDependence
 * into an AssetBundleData; a bundle's name and version there give its file name, and the version
 * is also the MD5 the file must have. Cases that use the manager reach one shared instance, whose
 * manifest some of them replace, and work posted to it runs only at DrainCallbacks. TestTables
 * comes first in each case.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <optional>

#include "engine/core/base/Files.h"
#include "net/wire/Md5.h"
#include "services/bundles/AssetBundleData.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/BundleContainer.h"
#include "support/data/TestTables.h"
#include "support/framework/Language.h"

namespace {

constexpr const char* kManifest = R"({"assetVersion":"7",
    "abVersions":{"stage_05":"AAAA","map_orbit":"BBBB","gamedata":"CCCC"},
    "abSizes":{"stage_05":"1500","map_orbit":"2048"},
    "StageDependence":{"stage_05":{"map":"Map_Orbit","0":"map_orbit"}}})";

// CurrentDependence fills the object in place. It throws on a leaf of the wrong type or an
// unusable name, but text that is no JSON leaves an empty manifest of version 0.
AssetBundleData Parsed(std::string_view text) {
    AssetBundleData manifest;
    manifest.CurrentDependence(std::string(text));
    return manifest;
}

std::string Md5Of(std::string_view bytes) {
    std::string hex = wire::ToHex(wire::Md5(bytes));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

}  // namespace

TEST_CASE("a manifest gives versions, sizes and map lists, and refuses a leaf that is no string") {
    TestTables game;
    const AssetBundleData manifest = Parsed(kManifest);
    CHECK(manifest.assetVersion == 7);
    CHECK(manifest.GetBundleVersion("stage_05") == "AAAA");
    CHECK(manifest.GetBundleVersion("stage_06").empty());
    CHECK(manifest.GetBundleSize("map_orbit") == 2048);
    CHECK(manifest.GetBundleSize("gamedata") == 0);
    CHECK(manifest.ResourcesGameDataVersion == "CCCC");
    CHECK(manifest.GetStageMapIndexBundleNameList("stage_05", "0") == std::vector<std::string>{"map_orbit"});
    CHECK(manifest.GetStageMapBundleNameList("stage_09").empty());
    CHECK(manifest.GetDeFilePath("stage_05", "AAAA") == game->DataFolder() / "DownloadData" / "stage_05_AAAA.ab");

    AssetBundleData numbers;
    // The same version passes as the string "7" above; as a bare number it is refused.
    CHECK_THROWS(numbers.CurrentDependence(R"({"assetVersion":7})"));
    AssetBundleData garbage = Parsed("not json");
    CHECK(garbage.GetBundlesCount() == 0);
    CHECK(garbage.assetVersion == 0);
}

TEST_CASE("a manifest whose bundle name or MD5 would lead out of the download folder is refused") {
    TestTables game;
    for (const char* versions : {R"({"stage_05":"../../../../home/x"})", R"({"stage_05":"A/B"})",
                                 R"({"../stage_05":"AAAA"})", R"({"stage_05":"A\\B"})", R"({"stage_05":"A\u0000B"})"}) {
        CAPTURE(versions);
        AssetBundleData manifest;
        // Name and version both become part of a file name, so a separator in either would change
        // the folder. The doubled braces are fmt's way to write single ones: the text becomes
        // {"abVersions":{...}}.
        CHECK_THROWS_AS(manifest.CurrentDependence(fmt::format(R"({{"abVersions":{}}})", versions)),
                        std::invalid_argument);
    }
    // Dots without a separator stay inside one file name, here "stage_05.._..AAAA.ab", so they are
    // accepted.
    CHECK(Parsed(R"({"abVersions":{"stage_05..":"..AAAA"}})").GetBundleVersion("stage_05..") == "..AAAA");
}

TEST_CASE("which bundles an entry still needs: missing or damaged files, not unlisted ones") {
    TestTables game;
    AssetBundleData manifest = Parsed(kManifest);
    std::filesystem::create_directories(manifest.downloadPath);
    std::vector<std::string> list;
    manifest.UpdateList(list, manifest, "stage_05");
    // The map is named in capitals in the entry, and looked up lower-cased.
    CHECK(list == std::vector<std::string>{"stage_05", "map_orbit"});

    // A file whose MD5 is right counts as present; one that is damaged does not, and stays.
    const std::string bytes = "stage five";
    // The version has to be the MD5 of the bytes for the file to match. It is also part of the
    // path, so it must be set before GetDeFilePath is asked where to write.
    manifest.ModifyBundleVersion("stage_05", Md5Of(bytes));
    WriteFileAtomically(manifest.GetDeFilePath("stage_05", manifest.GetBundleVersion("stage_05")), bytes);
    WriteFileAtomically(manifest.GetDeFilePath("map_orbit", "BBBB"), "damaged");
    list.clear();
    manifest.UpdateList(list, manifest, "stage_05");
    CHECK(list == std::vector<std::string>{"map_orbit"});
    CHECK(std::filesystem::exists(manifest.GetDeFilePath("map_orbit", "BBBB")));

    // An unlisted entry adds nothing; an unlisted bundle counts as present.
    list.clear();
    manifest.UpdateList(list, manifest, "stage_09");
    CHECK(list.empty());
    CHECK(manifest.MatchBundleVersion("tower_0", "X"));
    // With the built-in version, the game data of the manifest's own MD5 is present without a file.
    CHECK(manifest.MatchBundleVersion("gamedata", "CCCC"));
    // At json version 2 the manifest no longer counts as the built-in one, so the same MD5 without
    // a file stops matching.
    manifest.JsonVerion(2);
    CHECK_FALSE(manifest.MatchBundleVersion("gamedata", "CCCC"));
}

TEST_CASE("the sweep deletes the bundle files of other versions and leaves the rest alone") {
    TestTables game;
    const AssetBundleData manifest = Parsed(kManifest);
    const auto folder = manifest.downloadPath;
    // Two of the five go: stage_05_OLD.ab has another version than AAAA, and gone_AAAA.ab names a
    // bundle that is not listed. odd.ab has no underscore to part a name from a version, and the
    // .dat file is no bundle.
    for (const char* name :
         {"stage_05_AAAA.ab", "stage_05_OLD.ab", "gone_AAAA.ab", "VelkDownloadConfig.dat", "odd.ab"}) {
        WriteFileAtomically(folder / name, "x");
    }
    manifest.ClearExpiredAbFile();
    std::vector<std::string> left;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        left.push_back(file.path().filename().string());
    // directory_iterator gives the files in no fixed order.
    std::sort(left.begin(), left.end());
    CHECK(left == std::vector<std::string>{"VelkDownloadConfig.dat", "odd.ab", "stage_05_AAAA.ab"});
}

TEST_CASE("the saved manifest is read back, and gives way to the built-in one when either version differs") {
    TestTables game;
    AssetBundleData manifest = Parsed(kManifest);
    // The built-in manifest has json version 1 and counts as first used; values unlike those show
    // that the saved ones are read back.
    manifest.JsonVerion(7);
    manifest.FirstUsed(false);
    manifest.DataSaver(&manifest);
    const auto back = AssetBundleData::FromSavedText(ReadFile(manifest.GetConfigPath()).value_or(""));
    CHECK(back->assetVersion == 7);
    CHECK(back->jsonVersion == 7);
    CHECK_FALSE(back->isFirstUsed);
    CHECK(back->appVersion == AssetBundleManager::AppVersionName());
    CHECK(back->allStageDepen == manifest.allStageDepen);

    // A manifest of no version is never saved.
    AssetBundleData empty = Parsed("{}");
    std::filesystem::remove(manifest.GetConfigPath());
    empty.DataSaver(&empty);
    CHECK_FALSE(std::filesystem::exists(manifest.GetConfigPath()));

    // The saved copy is of a newer asset version than the built-in one: the built-in one wins at the next start.
    manifest.DataSaver(&manifest);
    game.Restart();
    const auto manager = AssetBundleManager::GetInstance();
    CHECK(manager->bundleData->assetVersion != 7);
    CHECK(manager->bundleData->FirstUsed());
    // The file is replaced too: it now holds the asset version in use, not the 7 saved above.
    CHECK(AssetBundleData::FromSavedText(ReadFile(manifest.GetConfigPath()).value_or(""))->assetVersion ==
          manager->bundleData->assetVersion);
}

TEST_CASE("names, sizes and the order in which posted results run") {
    TestTables game;
    CHECK(AssetBundleManager::GetBundleName("7") == "stage_07");
    CHECK(AssetBundleManager::GetBundleName("123") == "stage_123");
    // This argument counts from zero, so 6 is stage_07, whereas GetBundleName takes the stage's
    // own number.
    CHECK(AssetBundleManager::GetStageName(6) == "stage_07");
    // The name has an underscore of its own, so the version is cut off at the last one.
    CHECK(BundleNameOfAddress("http://host/a/stage_05_ABC.abc") == "stage_05");
    // Whole units, cut toward zero, written as each language writes them, with a no-break space that keeps the figure
    // and its unit on one line.
    struct Size {
        std::string_view language;
        int64_t bytes;
        std::string_view text;
    };
    // A unit is 1024 of the one before. 1048575 is one byte short of a megabyte and stays at 1023
    // KB; 5000 / 1024 is 4.88 and gives 4.
    for (const Size& size : std::initializer_list<Size>{{"English", 1023, "1023\u00A0bytes"},
                                                        {"English", 1024, "1\u00A0KB"},
                                                        {"English", 1048575, "1023\u00A0KB"},
                                                        {"English", 1048576, "1\u00A0MB"},
                                                        {"English", 1500000, "1\u00A0MB"},
                                                        {"FR", 2500000, "2\u00A0Mo"},
                                                        {"RU", 5000, "4\u00A0КБ"},
                                                        {"AR", 3145728, "3\u00A0ميغابايت"}}) {
        CAPTURE(size.language);
        UseLanguage(size.language);
        CHECK(AssetBundleManager::GetSizeString(size.bytes) == size.text);
    }
    UseLanguage("English");

    const auto manager = AssetBundleManager::GetInstance();
    std::string order;
    // Calls do not run in the order they were posted. Of a b c d e, every second one runs first,
    // counted from the last: e, c, a; then the rest, again from the last: d, b. One drain runs all
    // five.
    for (const char* name : {"a", "b", "c", "d", "e"}) AssetBundleManager::AddCall([&order, name] { order += name; });
    manager->DrainCallbacks();
    CHECK(order == "ecadb");
}

TEST_CASE("the first four stages and the supply chase have no container, nor has an unlisted entry") {
    TestTables game;
    const auto manager = AssetBundleManager::GetInstance();
    manager->bundleData = std::make_shared<AssetBundleData>(Parsed(
        R"({"assetVersion":"3","abVersions":{"stage_03":"A","stage_04":"B","activity_1":"C","activity_2":"D"}})"));
    // stage_03 is listed and still gets no container. The number is used as it is, 4 for stage_04,
    // unlike in GetStageName, which adds one.
    CHECK_FALSE(manager->GetStageContainer(3));
    const auto four = manager->GetStageContainer(4);
    // Being listed is enough for a container; whether its file could be opened is told by Inited.
    REQUIRE(four);
    CHECK(four->StageName() == "stage_04");
    // Its file is not there: every load gives nothing.
    CHECK_FALSE(four->Inited());
    CHECK_FALSE(four->LoadGameObject("Waves/Any"));
    CHECK_FALSE(manager->GetActivityContainer(1));
    CHECK(manager->GetActivityContainer(2));
    CHECK_FALSE(manager->GetEndlessStageContainer(0));
}

TEST_CASE("the predownload switch takes only a JSON true") {
    TestTables game;
    const auto manager = AssetBundleManager::GetInstance();
    for (const auto& [extra, on] :
         std::vector<std::pair<std::string, bool>>{{R"({"bundle_predownload":true})", true},
                                                   {R"({"bundle_predownload":"true"})", false},
                                                   {"garbage", false}}) {
        // The first row turns the switch on and the manager keeps it, so each round starts from
        // off.
        manager->mPreDownloadActive_ = false;
        manager->ReadPreDownloadSwitch(extra);
        CHECK(manager->mPreDownloadActive_ == on);
    }
}

TEST_CASE("the predownload takes the next two stages and every other entry up to them, in unlock order") {
    TestTables game;
    AssetBundleData manifest = Parsed(R"({"assetVersion":"3",
        "abVersions":{"stage_09":"A","stage_10":"A","stage_11":"A","stage_12":"A","tower_0":"A","endless_0":"A",
                      "map_sea":"A"},
        "StageDependence":{"stage_09":{},"stage_10":{"map":"map_sea"},"stage_11":{"map":"map_sea"},"stage_12":{},
                           "tower_0":{},"endless_0":{"map":"map_sea"}}})");
    // stage_09 lies before the given stage and stage_12 beyond the next two. map_sea has no entry
    // of its own in StageDependence, so it is no candidate; the list builder adds it below.
    CHECK(manifest.PreDownloadCandidates(10) ==
          std::vector<std::string>{"endless_0", "tower_0", "stage_10", "stage_11"});
    // What the list builder's thread does, here on the spot; its answer comes through the manager's queue.
    const auto manager = AssetBundleManager::GetInstance();
    // Stays empty until the callback runs, which tells an answer with no names from no answer at
    // all.
    std::optional<std::vector<std::string>> list;
    UpdateBundleListUtil{manifest, manifest.PreDownloadCandidates(10),
                         [&](std::vector<std::string> names) { list = std::move(names); }}
        .Run();
    manager->DrainCallbacks();
    REQUIRE(list);
    // map_sea stands right after endless_0, the first entry that needs it, and is not repeated for
    // stage_10 and stage_11.
    CHECK(*list == std::vector<std::string>{"endless_0", "map_sea", "tower_0", "stage_10", "stage_11"});
}

TEST_CASE("a routine run at once goes through its nested routines and stops at its first wait") {
    TestTables game;
    const auto owner = Node::Create("Owner")->AddComponent<GameEntering>();
    std::string steps;
    const auto nested = [&]() -> Routine {
        steps += "nested ";
        co_return;
    };
    // The closure is a temporary that lives to the end of this statement, and the coroutine
    // reaches its captures through it. The body must therefore not be resumed once WaitCoroutine
    // has returned.
    CouroutineManager::WaitCoroutine(*owner, [&]() -> Routine {
        steps += "first ";
        co_await nested();
        co_await Seconds(1);
        steps += "after the wait";
    }());
    // Longer than the one-second wait, so a routine that was merely postponed would have added its
    // last words by now; it is dropped instead.
    game.RunSeconds(2);
    CHECK(steps == "first nested ");
}

TEST_CASE("a saved manifest is used again only while the application's version is the same") {
    TestTables game;
    // The manager saves its working manifest when it goes, under the running version.
    AssetBundleData& working = *AssetBundleManager::GetInstance()->bundleData;
    working.JsonVerion(9);
    working.FirstUsed(false);
    game.Restart();
    CHECK(AssetBundleManager::GetInstance()->bundleData->jsonVersion == 9);
    CHECK_FALSE(AssetBundleManager::GetInstance()->bundleData->FirstUsed());

    // The same copy from another build of the game gives way to the built-in manifest.
    AssetBundleData older = *AssetBundleManager::GetInstance()->bundleData;
    older.appVersion = "an older build";
    // Written straight to the file, so that the changed appVersion gets there as set.
    WriteFileAtomically(older.GetConfigPath(), older.ToSavedText());
    // A manifest of no version is not saved, so the copy above stays as it is.
    AssetBundleManager::GetInstance()->bundleData = std::make_shared<AssetBundleData>();
    game.Restart();
    CHECK(AssetBundleManager::GetInstance()->bundleData->jsonVersion == 1);
    CHECK(AssetBundleManager::GetInstance()->bundleData->FirstUsed());
}
