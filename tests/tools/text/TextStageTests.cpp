/*
 * Writes text files into a temporary project, runs the text stage on them and compares the files
 * made for the game. The fixture lays down a small English menu, a test adds its own files, and
 * Run has to come before Made reads a result. In the output, a line of a language's file belongs
 * to the key on the same line of the key file, so an absent translation must still take up its
 * line.
 */
#include <doctest/doctest.h>

#include "content/build/ContentBuild.h"
#include "content/text/TextFile.h"
#include "engine/core/base/Strings.h"
#include "support/TempFolder.h"

using namespace content;

namespace {

struct TextBuild {
    // The backquotes keep the spaces at both ends of Gap's text. Only the first equals sign parts
    // key from text, and the \n in the file comes out as </n>.
    TextBuild() { folder.Write("content/text/English/menu.txt", "# Menu\nCost = {0} gems\nGap = ` a=b\\nc `\n"); }

    /// The refusals, one a line.
    std::string Run() const {
        ContentBuild build("text", folder.Path() / "content", folder.Path() / "build");
        for (const Stage& stage : Stage::All()) {
            // Other stages are passed over, so their sources need not exist in the temporary
            // folder.
            if (stage.order == kTextStageOrder) stage.plan(build);
        }
        return engine::Join(build.Finish(), "\n");
    }
    std::string Made(const std::string& name) const {
        return ContentBuild::Read(folder.Path() / "build/assets/Localizations" / (name + ".bytes"));
    }

    TempFolder folder;
};

}  // namespace

TEST_CASE("texts of all sources line up with their keys, in English where there is no translation") {
    TextBuild build;
    // Stands for what an earlier stage leaves in the build folder: the text stage reads it along
    // with the written sources.
    build.folder.Write("build/generated/text/tables.txt", WriteTextFile({{"Plane", "Swift"}}));
    build.folder.Write("content/text/English/dialog/intro.txt", "Line = \"Go\", now");
    build.folder.Write("content/text/DE/menu.txt", "Plane = Segler\nCost = {0} Juwelen");
    REQUIRE(build.Run() == "");
    CHECK(build.Made("Splitted/Key") == "Cost\nGap\nLine\nPlane\n");
    // The keys are sorted, so the German lines are those of Cost, Gap, Line and Plane. Gap and
    // Line have no translation and show the English text.
    CHECK(build.Made("Splitted/DE") == "{0} Juwelen\n a=b</n>c \n\"Go\", now\nSegler\n");
    // Turkish has no source at all and still gets a full file.
    CHECK(build.Made("Splitted/TR") == build.Made("Splitted/English"));
    // The text holds quotes and a comma, so it is quoted and its own quotes are doubled.
    CHECK(engine::Contains(build.Made("DialogLocalization"), "\n\"Line\",\"\"\"Go\"\", now\","));
}

// The keys are the union of the forms in all languages. English has only the form one, which is
// enough to make Stars a counted text and to allow few, many and two elsewhere.
TEST_CASE("a counted text takes the forms of each language, and a language without a form has it empty") {
    TextBuild build;
    build.folder.Write("content/text/English/count.txt", "Stars = {0} stars\nStars-plural-one = {0} star");
    build.folder.Write("content/text/RU/count.txt", "Stars-plural-few = {0} звезды\nStars-plural-many = {0} звёзд");
    build.folder.Write("content/text/AR/count.txt", "Stars-plural-two = نجمتان\nStars-plural-many = {0} نجمة");
    REQUIRE(build.Run() == "");
    CHECK(build.Made("Splitted/Key") ==
          "Cost\nGap\nStars\nStars-plural-few\nStars-plural-many\nStars-plural-one\n"
          "Stars-plural-two\n");
    // After Stars come few, many, one and two. Russian takes the first text and one from English;
    // two exists in neither, so its line is empty.
    CHECK(build.Made("Splitted/RU").ends_with("{0} stars\n{0} звезды\n{0} звёзд\n{0} star\n\n"));
    CHECK(build.Made("Splitted/AR").ends_with("{0} stars\n\n{0} نجمة\n{0} star\nنجمتان\n"));
    CHECK(build.Made("Splitted/English").ends_with("{0} stars\n\n\n{0} star\n\n"));
}

TEST_CASE("bad texts are refused with their file and line") {
    const struct {
        std::string_view file, source, refusal;
    } cases[] = {
        {"content/text/English/x.txt", "\nno equals sign", "x.txt:2: expected"},
        {"content/text/English/x.txt", "A = \xFF", "x.txt:1: this line is not UTF-8"},
        {"content/text/English/x.txt", "Cost = again", "menu.txt:2"},
        {"content/text/FR/x.txt", "\n\nPrice = prix", "x.txt:3: the key \"Price\" has no English text"},
        {"content/text/FR/x.txt", "Cost = {1:N0} gemmes", "x.txt:1: the English text has no {1}"},
        // A form of a text that English does not count.
        {"content/text/RU/x.txt", "Cost-plural-few = {0} самоцвета",
         "x.txt:1: the key \"Cost-plural-few\" has no English"},
        {"content/text/French/x.txt", "Cost = gemmes", "not in the folder of a language"},
        {"build/generated/text/tables.txt", "#from planes.xml:12\nCost = x", "planes.xml:12"},
    };
    for (const auto& [file, source, refusal] : cases) {
        // A new folder for each case, or one bad file would go on spoiling the cases after it.
        TextBuild build;
        build.folder.Write(file, source);
        const std::string refusals = build.Run();
        CHECK_MESSAGE(engine::Contains(refusals, refusal), refusals);
    }
}
