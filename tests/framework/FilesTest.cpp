/*
 * Exercises stored texts, file reading and copying, folder walks and the XML attribute scanner.
 * The cases that store, read or copy start a TestEngine before their first file call; the walk
 * uses a temporary project folder, and the scanner needs only text. Steps within a case build on
 * one another, since later calls read, copy or delete what earlier ones wrote.
 */
#include <doctest/doctest.h>

#include "framework/Prelude.h"
#include "framework/files/FileCache.h"
#include "framework/files/FileUtility.h"
#include "framework/files/XmlUtils.h"
#include "framework/math/MathExtensions.h"
#include "support/TestEngine.h"

using namespace std::string_view_literals;

TEST_CASE("a stored text outlasts a restart, and an empty one does not replace it") {
    TestEngine game;
    CHECK(FileCache::LoadString("lg.locale", "none") == "none");
    // The leading slash does not count, so this and the next line address one entry, and the empty
    // text has something to leave in place.
    FileCache::SaveString("/lg.locale", "JA");
    FileCache::SaveString("lg.locale", "");
    game.Restart();
    CHECK(FileCache::LoadString("lg.locale", "none") == "JA");
    CHECK(FileCache::LoadString("", "none") == "none");
    CHECK(FileCache::getFullPath("/lg.locale") == (game->DataFolder() / "VELKFILES/lg.locale").string());
}

TEST_CASE("a file is read in the encoding that its byte-order mark names") {
    TestEngine game;
    // The sv suffix keeps the zero bytes, at which a plain literal would end. The last entry
    // starts with the same FF FE as the UTF-16 one, so the four-byte mark has to be recognised
    // before the two-byte one.
    for (const std::string_view bytes :
         {"é"sv, "\xEF\xBB\xBFé"sv, "\xFF\xFE\xE9\0"sv, "\xFE\xFF\0\xE9"sv, "\xFF\xFE\0\0\xE9\0\0\0"sv}) {
        FileUtility::Write("text", bytes);
        CHECK(FileUtility::Read("text") == "é");
    }
}

TEST_CASE("files and folders are copied over what is there, and deleted") {
    TestEngine game;
    FileUtility::Write("from/deep/a.txt", "new");
    FileUtility::CreateFolder("from/empty");
    FileUtility::Write("to/deep/a.txt", "old");
    FileUtility::CreateFile("from/deep/a.txt");
    FileUtility::CopyFile("from/deep/a.txt", "/from/deep/a.txt");
    FileUtility::CopyFile("missing", "to/deep/a.txt");
    FileUtility::CopyFolder("from/", "to");
    // The target lies inside the source, so the copy must not go on copying its own output.
    FileUtility::CopyFolder("from", "from/inside");
    CHECK(FileUtility::Read("to/deep/a.txt") == "new");
    CHECK(FileUtility::Read("from/inside/deep/a.txt") == "new");
    CHECK(FileUtility::IsFolderExists("to/empty"));

    // An empty name must delete nothing: to/deep/a.txt is still expected below.
    FileUtility::DeleteFolder("");
    FileUtility::DeleteFolder("from");
    CHECK_FALSE(FileUtility::IsFolderExists("from"));
    CHECK(FileUtility::IsFileExists("to/deep/a.txt"));
}

TEST_CASE("a walk hands over the CSV files below the working folder's assets") {
    const TempFolder project;
    project.Write("Assets/Resources/Texts/Menu/a.csv", "");
    project.Write("Assets/Resources/Texts/b.txt", "");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back before the results are
    // compared.
    std::filesystem::current_path(project.Path());
    std::vector<std::string> seen;
    CHECK(FileUtility::WalkFolder("Texts", [&](const std::string& path) { seen.push_back(path); }, true));
    CHECK_FALSE(FileUtility::WalkFolder("Texts", {}, false));
    std::filesystem::current_path(before);
    CHECK(seen == std::vector<std::string>{"Assets/Resources/Texts/Menu/a.csv"});
}

TEST_CASE("attributes are scanned as spans of their text") {
    const std::string_view text = R"( say = 'a "b"' <!-- x="1" --> A=""/>)";
    // The leftover element is replaced by the two attributes found; appending would give three.
    std::vector<XmlUtils::XmlAttribute> attributes(1);
    int position = 0;
    XmlUtils::ParseAttributes(text, position, attributes, '>', '/');
    REQUIRE(attributes.size() == 2);
    CHECK(attributes[0].Name == "say");
    CHECK(text.substr(attributes[0].ValueStart, attributes[0].ValueLength) == R"(a "b")");
    CHECK(text.substr(position) == "/>");

    XmlUtils::ParseAttributes(text, position = 0, attributes, '>', '/', true);
    CHECK(attributes[1].NameHash == MathExtensions::GetStableHashCode("A"));

    for (const std::string_view broken : {"size=3", "size", "size="}) {
        CHECK_THROWS_WITH(XmlUtils::ParseAttributes(broken, position = 0, attributes, '>'),
                          "Unexpected token after size");
    }
}
