/*
 * Turns the text of a script into calls on a Journey, one line at a time and in order. Each line
 * gets its own word reader, whose first word picks the command; the command then takes its
 * arguments from that same reader, so the order of the reads is the order of the words in the
 * script. Failures travel as exceptions up to the loop over the lines, which adds the position and
 * ends the script there.
 */
#include "support/player/JourneyScript.h"

#include <iomanip>
#include <sstream>

#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"

namespace {

/// The words of one line. Double quotes keep blanks inside a word.
class Words {
public:
    explicit Words(const std::string& line) : mStream_(line) {}

    bool HasMore() { return !(mStream_ >> std::ws).eof(); }
    // Looks at one character only and takes nothing: a word that begins with a minus sign or a
    // quote counts as a name, so a name such as "1st" can be given in quotes.
    bool NextIsNumber() { return HasMore() && std::isdigit(mStream_.peek()); }
    std::string Text() {
        std::string word;
        if (!(mStream_ >> std::quoted(word))) throw JourneyError("a word is missing");
        return word;
    }
    float Number() { return Parse<float>(Text()); }
    float NumberOr(float fallback) { return HasMore() ? Number() : fallback; }
    // Braces evaluate from left to right, so x is read before y.
    Vec2 Point() { return {Number(), Number()}; }

private:
    std::istringstream mStream_;
};

constexpr float kDefaultWait = 10.f;
constexpr float kDefaultDrag = 0.25f;

void Drag(Journey& game, Words& words) {
    if (words.NextIsNumber()) {
        // "drag 100 200 100 600 0.5" goes from point to point in 0.5; "drag Name 0 -300" moves a
        // named thing by an offset.
        const Vec2 from = words.Point(), to = words.Point();
        game.Drag(from, to, words.NumberOr(kDefaultDrag));
    } else {
        const std::string name = words.Text();
        const Vec2 by = words.Point();
        game.Drag(name, by, words.NumberOr(kDefaultDrag));
    }
}

void Expect(Journey& game, Words& words) {
    const std::string name = words.Text(), wanted = words.Text(), actual = game.Read(name);
    if (actual != wanted) throw JourneyError(fmt::format("{} reads \"{}\", not \"{}\"", name, actual, wanted));
}

void Run(Journey& game, const std::string& command, Words& words, std::ostream& out) {
    if (command == "wait" || command == "gone") {
        // Read before the call, since the order in which a call's arguments are evaluated is not
        // fixed and the number must come second.
        const std::string name = words.Text();
        (game.*(command == "wait" ? &Journey::WaitFor : &Journey::WaitUntilGone))(name, words.NumberOr(kDefaultWait));
    } else if (command == "tap") {
        words.NextIsNumber() ? game.TapAt(words.Point()) : game.Tap(words.Text());
    } else if (command == "drag") {
        Drag(game, words);
    } else if (command == "touch") {
        game.PutFinger(words.Point());
    } else if (command == "lift") {
        game.LiftFinger();
    } else if (command == "type") {
        game.Type(words.Text());
    } else if (command == "back") {
        game.PressBack();
    } else if (command == "run") {
        game.RunSeconds(words.Number());
    } else if (command == "read") {
        out << game.Read(words.Text()) << '\n';
    } else if (command == "expect") {
        Expect(game, words);
    } else if (command == "windows") {
        for (const std::string& window : game.OpenWindows()) out << window << '\n';
    } else if (command == "nodes") {
        out << game.Describe(words.Text());
    } else if (command == "screenshot") {
        Screenshot().Save(words.Text());
    } else if (command == "restart") {
        game.Relaunch();
    } else {
        throw JourneyError("there is no command " + command);
    }
    // Checked only after the command has run: "lift now" lifts the finger and then fails.
    if (words.HasMore()) throw JourneyError(fmt::format("\"{}\" is one word too many", words.Text()));
}

}  // namespace

void PlayScript(Journey& game, std::string_view script, std::string_view scriptName, std::ostream& out) {
    int lineNumber = 0;
    for (const std::string& line : Split(script, '\n')) {
        // Blank lines and remarks count too, so that the number matches the script as an editor
        // shows it.
        ++lineNumber;
        if (Trim(line).empty() || Trim(line).starts_with('#')) continue;
        try {
            Words words(line);
            Run(game, words.Text(), words, out);
            // A command that returned normally still fails its line if the log holds failures by
            // then.
            if (const auto failures = LogWatch::TakeFailures(); !failures.empty())
                throw JourneyError(Join(failures, "\n"));
        } catch (const std::exception& error) {
            throw JourneyError(fmt::format("{}:{}: {}", scriptName, lineNumber, error.what()));
        }
    }
}
