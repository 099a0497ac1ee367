/*
 * Exercises the save archives on real files: loading with fallback, saving behind the frame,
 * renaming, and the formats of the player's and the account's records. An archive "N" lives in a
 * main copy, a backup "Nbak" and a temporary "Ntemp", and it must be loaded before it can be
 * saved. Saves made within a frame are gathered and handed to a writer thread at the frame's end,
 * so the tests step the engine or wait for the writer before they look at the disk. Load errors
 * and failed writes arrive as lines in the rig's reports.
 */
#include <doctest/doctest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/MainThread.h"
#include "framework/Prelude.h"
#include "net/wire/Base64.h"
#include "save/files/ArchiveData.h"
#include "save/files/PairLists.h"
#include "save/files/UserArchiveData.h"
#include "save/files/UuidArchiveData.h"
#include "support/HeldWriter.h"
#include "support/TestEngine.h"
#include "support/net/ArchiveFiles.h"

namespace {

using Lines = std::vector<std::string>;

// Members are destroyed in reverse order, so the archive goes before the reports and the engine
// that it was used with.
struct ArchiveRig {
    TestEngine engine;
    ArchiveReports reports;
    UserArchiveData user{"N"};

    void SaveName(const std::string& name) {
        user.SetLoginUserName(name);
        user.Save();
    }
};

// The exact JSON of a user archive that was saved with this name. It serves both as expected
// output and as file content, so a new field in the record has to be added here.
std::string Named(std::string_view name) {
    return fmt::format(R"({{"newFlag":"saved","version":2,"mCurUserName":"{}"}})", name);
}

// The piece is a format string: its braces must be doubled, and a {} in it becomes the running
// index, which gives distinct keys.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += fmt::format(fmt::runtime(piece), i);
    return text;
}

}  // namespace

TEST_CASE_FIXTURE(ArchiveRig, "the first save leaves three equal copies, and later ones keep the old text as backup") {
    // Saved before any load, so nothing may reach the disk; otherwise an empty record could
    // replace a good one that was not read yet.
    SaveName("too early");
    CHECK_FALSE(ArchiveBase::HasExist("N"));

    user.Load();
    CHECK((user.newFlag.empty() && !user.IsLoadError()));
    SaveName("one");
    for (const char* copy : {"N", "Nbak", "Ntemp"}) CHECK(ArchiveFile(copy) == "aB19/" + wire::ToBase64(Named("one")));

    SaveName("two");
    // The backup is the text last written: a save that a later one overtakes while it waits is not written at all.
    FileWriter::FinishRunning();
    SaveName("three");
    CHECK(ArchiveJson("N") == Named("three"));
    CHECK(ArchiveJson("Nbak") == Named("two"));
    // The main copy and the backup remain. The temporary copy of the first save has gone by now.
    CHECK(std::ranges::distance(std::filesystem::directory_iterator(ArchiveBase::ArchivePath())) == 2);
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(ArchiveRig, "older forms load, and every kind of damage falls back to the backup") {
    // The first three rows must load from the main copy: base64 behind another prefix, plain JSON
    // behind a byte order mark, and a record with an unknown field, a version that is no number
    // and brackets inside the name. The others must fall back: empty, not an object, not base64,
    // cut short, or not UTF-8. The last three are well-formed JSON but too much of it: 100,000
    // levels deep, 200,001 keys, and 17 MiB of trailing blanks.
    const std::pair<std::string, std::string> mainAndName[] = {
        {"1234" + wire::ToBase64(Named("main")), "main"},
        {"\xEF\xBB\xBF" + Named("main"), "main"},
        {R"({"unknown":[1],"version":"x","mCurUserName":"[{:\"main"})", "[{:\"main"},
        {"", "backup"},
        {"[]", "backup"},
        {"aB19/*", "backup"},
        {"aB19/" + wire::ToBase64(Named("main").substr(0, 30)), "backup"},
        {Named("\xFF"), "backup"},
        {Repeated(R"({{"a":)", 100'000) + "1" + Repeated(R"(,"b":1}})", 100'000), "backup"},
        {"{" + Repeated(R"("{}":0,)", 200'000) + R"("a":0})", "backup"},
        {Named("main") + std::string(17 << 20, ' '), "backup"}};
    PutArchiveFile("Nbak", Named("backup"));
    for (const auto& [main, name] : mainAndName) {
        CAPTURE(main.substr(0, 40));
        PutArchiveFile("N", main);
        UserArchiveData archive("N");
        archive.Load();
        CHECK(archive.LoginUserName() == name);
        CHECK_FALSE(archive.IsLoadError());
        // Falling back costs exactly one report, for the main copy; the older forms load without
        // any.
        CHECK(reports.Take().size() == (name == "backup" ? 1 : 0));
    }
}

TEST_CASE_FIXTURE(ArchiveRig, "an archive with no good copy reports each, and starts afresh") {
    for (const char* copy : {"N", "Nbak", "Ntemp"}) PutArchiveFile(copy, "garbage");
    user.Load();
    CHECK(user.IsLoadError());
    const std::string found = "| FileName N | OriginFile Exist True | TempFile Exist True | BakFile Exist True";
    CHECK(reports.Take() == Lines{"Archive OnLoad Error - read origin File " + found,
                                  "Archive OnLoad Error  - Read back File " + found,
                                  "Archive OnLoad Error  - Read temp File " + found + " ",
                                  "Archive OnLoad Error - read All File Failed" + found + " "});
    // An archive that failed to load can still be saved. As a main copy exists, if a damaged one,
    // this does not count as a first save and the backup does not receive the new text.
    SaveName("new");
    CHECK((ArchiveJson("N") == Named("new") && ArchiveFile("Nbak") == "garbage"));
}

TEST_CASE_FIXTURE(ArchiveRig, "a kill in the middle of saving leaves a main copy that loads") {
    // The saver alone writes, so that its writer is a thread of its own process.
    PutArchiveFile("N", Named("0"));
    user.Load();
    int lastSaved = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t saver = fork();
        REQUIRE(saver >= 0);
        // The child counts up in its own copy of lastSaved, so the parent's value stays at what
        // the previous round found on disk.
        if (saver == 0) {
            while (true) SaveName(std::to_string(++lastSaved));
        }
        // The delay grows from 500 to 11,230 microseconds over the 30 rounds, so that the kill
        // lands at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 370 * round));
        kill(saver, SIGKILL);
        // Waits until the child is really gone, so that it cannot write while the copies are read.
        waitpid(saver, nullptr, 0);

        UserArchiveData survivor("N");
        survivor.Load();
        REQUIRE(ArchiveBase::HasExist("N"));
        // A kill before the child's first write leaves the old number, hence "at least": the
        // record may stand still but must not go back.
        CHECK(Parse<int>(survivor.LoginUserName()) >= lastSaved);
        lastSaved = Parse<int>(survivor.LoginUserName());
    }
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(ArchiveRig, "a save is written behind the frame, and a failed one is reported at the next frame") {
    user.Load();
    // A folder under the temporary copy's name makes writing that copy fail.
    std::filesystem::create_directory(ArchiveBase::ArchivePath() + "Ntemp");
    SaveName("pilot");
    FileWriter::FinishRunning();
    // The write has failed by now, but the report waits for the main thread, which passes it on in
    // the next step.
    CHECK(reports.Take().empty());
    engine.Step();
    CHECK(reports.Take() == Lines{"Archive OnSave Error | FileName N"});

    std::filesystem::remove(ArchiveBase::ArchivePath() + "Ntemp");
    SaveName("pilot");
    // No step and no wait for the writer comes before this, so loading has to see to it that the
    // pending save is written first.
    UserArchiveData reader("N");
    reader.Load();
    CHECK(reader.LoginUserName() == "pilot");
}

TEST_CASE_FIXTURE(ArchiveRig, "the saves of one frame write the record once, as it stands at the frame's end") {
    user.Load();
    // Runs the work as part of a frame, so that its saves are gathered until that frame ends.
    const auto inFrame = [&](std::function<void()> work) {
        MainThread::Current()->Post(std::move(work));
        engine.Step();
    };
    const auto onDisk = [](const std::string& name) {
        // Lets the writer finish first, so a missing file means that no write was handed over, not
        // that it was late.
        FileWriter::FinishRunning();
        return std::filesystem::exists(ArchiveBase::ArchivePath() + name);
    };

    inFrame([&] {
        SaveName("one");
        SaveName("two");
        CHECK_FALSE(onDisk("N"));
        // Changed without a save, yet it is written: the record is read at the frame's end, not
        // when Save is called.
        user.SetLoginUserName("three");
    });
    // The first write leaves three equal copies: a second one would have kept the first as backup.
    CHECK((ArchiveJson("N") == Named("three") && ArchiveJson("Nbak") == Named("three")));

    SUBCASE("an archive that goes before the frame ends is written") {
        inFrame([] {
            UserArchiveData passing("P");
            passing.Load();
            passing.SetLoginUserName("passing");
            passing.Save();
        });
        CHECK(ArchiveJson("P") == Named("passing"));
    }
    SUBCASE("a reader waits for the saves before it") {
        inFrame([&] {
            SaveName("four");
            UserArchiveData reader("N");
            reader.Load();
            CHECK(reader.LoginUserName() == "four");
        });
    }
    SUBCASE("what was saved under the old name goes there") {
        inFrame([&] {
            SaveName("old");
            // The save before this is still pending. It must be settled under "N" before the name
            // changes, or "old" would be lost or land in "M".
            user.mFileName("M");
            SaveName("new");
        });
        CHECK((ArchiveJson("N") == Named("old") && ArchiveJson("M") == Named("new")));
    }
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(ArchiveRig, "a player's archive is written as it stood at the frame's end, however late the writer") {
    ArchiveData player("A");
    player.Load();
    // Holds the writer until Release, so that the record changes between the frame's end and the
    // write. Reading 5 back shows that the text was fixed at the frame's end; a writer that read
    // the live object would store 6.
    HeldWriter busy;

    MainThread::Current()->Post([&] {
        player._mGold_ = 5;
        player._mBattleData_ = "{\"wave\":3}";
        player.Save();
    });
    engine.Step();
    player._mGold_ = 6;
    player._mBattleData_.clear();
    busy.Release();
    FileWriter::FinishRunning();

    ArchiveData reader("A");
    reader.Load();
    CHECK(reader._mGold_ == 5);
    CHECK(reader._mBattleData_ == "{\"wave\":3}");
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(ArchiveRig, "renaming deletes the old main copy only once the new one is written") {
    PutArchiveFile("N", Named("pilot"));
    SUBCASE("written") {
        // The archive was not loaded here, so the record under "M" comes from the file of "N".
        // Delete returns false because the old main copy has already gone.
        user.Rename("M");
        CHECK((ArchiveJson("M") == Named("pilot") && !ArchiveBase::Delete("N")));
    }
    SUBCASE("not written") {
        // The blocked temporary copy makes the write under "M" fail, and then "N" is the last good
        // copy and has to stay.
        std::filesystem::create_directory(ArchiveBase::ArchivePath() + "Mtemp");
        user.Rename("M");
        CHECK(reports.Take() == Lines{"Archive OnSave Error | FileName M"});
        CHECK(ArchiveBase::HasExist("N"));
    }
}

TEST_CASE_FIXTURE(ArchiveRig, "a name that leads out of the folder touches no file") {
    PutArchiveFile("../outside", Named("secret"));
    user.Load();
    // The last name has a zero byte in it, kept by the explicit length of 3. As a C path it would
    // end there and mean "N", the archive that is loaded.
    for (const std::string& name : Lines{"../outside", "..\\outside", ".", "..", std::string("N\0x", 3)}) {
        UserArchiveData archive(name);
        archive.Load();
        archive.Save();
        user.Rename(name);
        CHECK_FALSE((archive.IsLoad() || ArchiveBase::HasExist(name) || ArchiveBase::Delete(name)));
    }
    CHECK((user.FileName() == "N" && ArchiveFile("../outside") == Named("secret")));
    CHECK(std::filesystem::is_empty(ArchiveBase::ArchivePath()));
}

TEST_CASE_FIXTURE(ArchiveRig, "a player's archive starts with its defaults, and survives a volume that is no number") {
    // One volume that is no number resets both: the save below writes "1" for the music too,
    // although its 0.5 could be read.
    PutArchiveFile("P", R"({"_MusicVolumeS_":"0.5","_SoundVolumeS_":"loud"})");
    ArchiveData data("P");
    data.Load();
    CHECK(reports.Take() == Lines{"Archive SeStringToFloat Error | FileName P"});
    data.Save();
    const std::string json = ArchiveJson("P");
    CHECK(json.starts_with(R"({"newFlag":"saved","version":2,"_MusicVolumeS_":"1","_SoundVolumeS_":"1",)"));
    CHECK(Contains(json, R"("_mGoldCount_":700,"_mDiamondCount_":0,"_mGold_":700,"_mDiamond_":0,)"));
    CHECK(Contains(json, R"("_mFbInfo_":"","_mGameVersionMajor_":-1,"_mGameVersionMinor_":0,)"));

    // Each save writes the volumes as they are then.
    for (const float volume : {0.25f, 1.f}) {
        data._mMusicVolume_ = volume;
        data.Save();
        CHECK(Contains(ArchiveJson("P"), fmt::format(R"("_MusicVolumeS_":"{}","_SoundVolumeS_":"1",)", volume)));
    }
}

TEST_CASE_FIXTURE(ArchiveRig, "the account archive moves a lone sync version into its map, despite a damaged map") {
    // The version 4,000,000,000 is beyond a signed 32-bit number. It belongs to the account "a"
    // that is logged in, so after the switch to "b" the version reads 0. The broken map costs one
    // report and does not stop the move.
    PutArchiveFile("Uuid", R"({"_LoginUUID_":"a","_syncVersion_":4000000000,"_uuid2openIdMap_":"[{"})");
    UuidArchiveData account("Uuid");
    account.Load();
    CHECK(reports.Take() == Lines{"Archive Load Error | FileName Uuid"});
    CHECK(account.SyncVersion() == 4'000'000'000);
    account.SetLoginUUID("b");
    CHECK((account.SyncVersion() == 0 && account.LocalUuids() == Lines{"a"}));

    account.SetSyncData({1, 255});
    account.AddMapUUid("b", "7", "Web");
    // The maps are stored as text inside the record, and the inner map of platforms as text inside
    // that, hence the growing escapes. The platform "Web" is stored in lower case. No Save is
    // called here, as the setters bring the record to disk.
    CHECK(
        ArchiveJson("Uuid") ==
        R"({"newFlag":"saved","version":2,"_deviceUid_":"","_LoginUUID_":"b","_LoginOpenID_":"","_Platform_CN":"",)"
        R"("_IsHadOpenID_CN":"","_syncData_":[1,255],"_endPoint_":"","_syncVersion_":4000000000,"_lastSyncVersion_":0,)"
        R"("_uuid2openIdMap_":"[{\"key\":\"b\",\"value\":\"[{\\\"key\\\":\\\"web\\\",\\\"value\\\":\\\"7\\\"}]\"}]",)"
        R"("_localArchiveName_":"","_localArchiveSaved_":false,)"
        R"("_syncVersions_":"[{\"key\":\"a\",\"value\":\"4000000000\"},{\"key\":\"b\",\"value\":\"0\"}]"})");
}

TEST_CASE_FIXTURE(ArchiveRig, "a platform account finds its player, and never takes over somebody else's") {
    UuidArchiveData account("Uuid");
    CHECK(account.FindMappedUUid("1", "web", "a") == "a");
    // An id without a platform does not count as a binding; the one with a platform below does.
    account.AddMapUUid("a", "guest", "");
    CHECK_FALSE(account.IsBindOpenId("a"));
    account.AddMapUUid("a", "1", "WEB");
    CHECK(account.IsBindOpenId("a"));

    // The id "1" leads to "a" even from another platform. The id "2" may still join "a" on the
    // store, where "a" has none, but not on the web, where "a" already has "1": there a new player
    // id of 32 hex digits is made.
    CHECK(account.FindMappedUUid("1", "store", "b") == "a");
    CHECK(account.FindMappedUUid("2", "store", "a") == "a");
    const std::string fresh = account.FindMappedUUid("2", "Web", "a");
    CHECK((fresh.size() == 32 && fresh.find_first_not_of("0123456789abcdef") == fresh.npos));

    account.UnmapOpenIdUUid("1", "store", "");
    CHECK(account.FindMappedUUid("guest", "", "b") == "b");
}

TEST_CASE("pair lists skip what is not well formed") {
    PairLists::NumberAndTextMap orders;
    // Three entries are tried: a bare number and a value1 given as text are skipped, and 1.9 is
    // cut to 1.
    CHECK(PairLists::LoadFromJsonStr(R"([7,{"key":"z","value1":1.9,"value2":""},{"key":"a","value1":"2","value2":""}])",
                                     orders));
    CHECK(PairLists::GenerateJsonStr(orders) == R"([{"key":"z","value1":1,"value2":""}])");
    // Empty text clears this kind of map and returns false, while the overload for number maps
    // below leaves its map as it was.
    CHECK((!PairLists::LoadFromJsonStr("", orders) && orders.empty()));
    CHECK_THROWS(PairLists::LoadFromJsonStr("[", orders));

    PairLists::NumberMap numbers{{"kept", 1}};
    PairLists::LoadFromJsonStr(numbers, "");
    CHECK(numbers.contains("kept"));
    // An object's members are read like a list's entries. The old content goes, and of two equal
    // keys the later one wins.
    PairLists::LoadFromJsonStr(numbers, R"({"x":{"key":"a","value":1},"y":{"key":"a","value":2}})");
    CHECK(numbers == PairLists::NumberMap{{"a", 2}});
}
