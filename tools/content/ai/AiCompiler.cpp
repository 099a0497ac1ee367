/*
 * Parses line-based behaviour sources into a tree of behaviours, states, blocks and calls, and
 * prints that tree as XML. The first word of a line decides whether it opens a behaviour, a state
 * or a block, or adds actions to the open block. What is open is kept between lines as the last
 * element of each list, together with a pointer to the list that actions join. References to
 * states are checked once a behaviour is complete, so a state can be named before it is declared.
 * Several files can be read one after another before the XML is requested.
 */
#include "content/ai/AiCompiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "engine/core/base/Strings.h"

namespace content {
namespace {

using namespace engine;

constexpr std::string_view kDeadState = "_dead_";

// The error carries no position; Read catches it and adds the current file and line.
template <class... Arguments>
[[noreturn]] void Refuse(fmt::format_string<Arguments...> reason, Arguments&&... arguments) {
    throw FormatError(fmt::format(reason, std::forward<Arguments>(arguments)...));
}

/// Bare values fill, in order, the slots that were not given by name.
std::vector<std::string> FillSlots(const AiWord& word, std::span<const std::string> written) {
    std::map<std::string, std::string, std::less<>> named;
    std::vector<std::string> bare;
    for (const std::string& text : written) {
        // A name must start with a letter, so an operator such as "=" or ">=" remains a bare
        // value.
        const size_t sign = std::isalpha(static_cast<unsigned char>(text[0])) ? text.find('=') : text.npos;
        if (sign == text.npos) {
            bare.push_back(text);
        } else if (!named.emplace(text.substr(0, sign), text.substr(sign + 1)).second) {
            Refuse("\"{}\" is given twice", text.substr(0, sign));
        }
    }

    std::vector<std::string> values;
    auto next = bare.begin();
    // A slot without a name keeps its fallback and uses up no bare value. For "x < 50" the slots
    // are a fixed "0", the comparison and the percentage, so the result is "0", "5" and "50": "<"
    // stands at position 5 among the choices. Extracting the named values leaves behind those that
    // match no slot, which are refused below.
    for (const AiSlot& slot : word.slots) {
        std::string value(slot.fallback);
        if (const auto given = named.extract(std::string(slot.name))) {
            value = given.mapped();
        } else if (!slot.name.empty() && next != bare.end()) {
            value = *next++;
        }
        // Empty means that nothing was written and there is no fallback, or that the source has a
        // bare "name=". The latter is refused even where a fallback exists.
        if (value.empty()) Refuse("\"{}\" lacks its \"{}\"", word.word, slot.name);
        values.push_back(slot.Store(value));
    }
    if (!named.empty()) Refuse("\"{}\" has no \"{}\"", word.word, named.begin()->first);
    if (next != bare.end()) Refuse("\"{}\" is one value too many for \"{}\"", *next, word.word);
    return values;
}

// The ampersand must go first: otherwise the "&lt;" made from "<" would itself become "&amp;lt;".
std::string Escaped(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), "\"", "&quot;");
}

std::string_view TypeName(AiSlot::Kind kind) {
    if (kind == AiSlot::eState) return "eTypeAIGroup";
    return kind == AiSlot::eText ? "eTypeString" : "eTypeInt";
}

std::string KindsXml(std::string_view element, std::span<const AiWord> words) {
    std::string xml;
    std::set<int> declared;
    for (const AiWord& word : words) {
        // Words that share an id are declared once, with the name and slots of the first. For id 2
        // that is "frame", and "every" is passed over, so the order of the word tables shows in
        // the output.
        if (!declared.insert(word.id).second) continue;
        xml += fmt::format(R"(<Kind name="{}" id="{}"><paramValues>)", word.word, word.id);
        for (const AiSlot& slot : word.slots) {
            xml += fmt::format(R"(<Slot name="{}" type="{}"/>)", slot.name, TypeName(slot.kind));
        }
        xml += "</paramValues></Kind>\n";
    }
    return fmt::format("<{0}>\n{1}</{0}>\n", element, xml);
}

}  // namespace

bool AiCompiler::Behaviour::Has(std::string_view state) const {
    return std::ranges::find(states, state, &State::name) != states.end();
}

void AiCompiler::Read(std::string_view source, std::string fileName) {
    mWhere_ = {std::make_shared<const std::string>(std::move(fileName)), 0};
    for (const std::string& line : Split(source, '\n')) {
        ++mWhere_.line;
        try {
            // Everything from "#" on is a comment, so no value can contain that character.
            ReadLine(Trim(std::string_view(line).substr(0, line.find('#'))));
        } catch (const FormatError& error) {
            throw ContentError(mWhere_, error.what());
        }
    }
    // A behaviour ends with its file. This call stands outside the try block because its checks
    // throw errors that already have the position of the call or behaviour at fault, not that of
    // the last line.
    FinishBehaviour();
}

void AiCompiler::ReadLine(std::string_view line) {
    // The colon separates words here so that "else:" is recognised as "else".
    const std::vector<std::string> words = SplitWords(line, " \t:");
    if (words.empty()) return;
    const std::string& first = words.front();
    if (first == "ai") return BeginBehaviour(words);
    if (first == "state") return BeginState(words);
    // Any other first word is taken for an action, which lets a block's actions run over several
    // lines.
    if (first != "when" && first != "else") return ReadActions(line);

    const size_t colon = line.find(':');
    // The second test catches a line such as ": when", where the first word is "when" but the line
    // does not begin with it.
    if (colon == line.npos || !line.starts_with(first)) Refuse("a colon must come before the actions");
    const std::string_view conditions = line.substr(first.size(), colon - first.size());
    if (first == "else" && !Trim(conditions).empty()) Refuse("\"else\" takes no conditions");
    first == "when" ? BeginBlock(conditions) : BeginElse();
    ReadActions(line.substr(colon + 1));
}

// The previous behaviour is finished first, so its mistakes are reported before those of this
// line. Names must be unique across all files that this compiler reads.
void AiCompiler::BeginBehaviour(const std::vector<std::string>& words) {
    FinishBehaviour();
    if (words.size() != 2) Refuse("a behaviour starts with \"ai <name>\"");
    const auto twin = std::ranges::find(mBehaviours_, words[1], &Behaviour::name);
    if (twin != mBehaviours_.end()) Refuse("\"{}\" is already at {}", words[1], twin->where.ToText());
    mBehaviours_.push_back({words[1], mWhere_, {}});
    mInBehaviour_ = true;
}

void AiCompiler::BeginState(const std::vector<std::string>& words) {
    if (!mInBehaviour_) Refuse("a state must follow \"ai <name>\"");
    const bool falls = words.size() == 3 && words[2] == "falls";
    if (words.size() != 2 && !falls) Refuse("a state starts with \"state <name>\" or \"state <name> falls\"");
    if (mBehaviours_.back().Has(words[1])) Refuse("there are two states \"{}\"", words[1]);
    mBehaviours_.back().states.push_back({words[1], falls, {}});
    // Actions before the new state's first "when" are thereby refused instead of joining the
    // previous state's last block.
    mActions_ = nullptr;
}

AiCompiler::State& AiCompiler::OpenState() {
    if (!mInBehaviour_ || mBehaviours_.back().states.empty()) Refuse("a block must follow \"state <name>\"");
    return mBehaviours_.back().states.back();
}

void AiCompiler::BeginBlock(std::string_view conditions) {
    Block& block = OpenState().blocks.emplace_back();
    // The separator includes its spaces: "enter and hp < 50" gives the two calls "enter" and "hp <
    // 50".
    for (const std::string& text : Split(conditions, " and ")) {
        block.conditions.push_back(ReadCall(text, AiWord::Conditions()));
    }
    // Adding a block can move the earlier ones in memory, so the pointer must be set anew after
    // each addition.
    mActions_ = &block.success;
}

void AiCompiler::BeginElse() {
    std::vector<Block>& blocks = OpenState().blocks;
    // The pointer still stands at the last block's success list only if no "else" has followed it.
    // This refuses a second "else" as well as one at the start of a state.
    if (blocks.empty() || mActions_ != &blocks.back().success) Refuse("\"else\" must follow a \"when\"");
    mActions_ = &blocks.back().fail;
}

void AiCompiler::ReadActions(std::string_view text) {
    if (!mActions_) Refuse("actions must follow \"when\" or \"else\"");
    // An empty text adds nothing, so a line may end at its colon and leave the actions to the
    // lines below.
    for (const std::string& action : SplitWords(text, ",")) mActions_->push_back(ReadCall(action, AiWord::Actions()));
}

// The result points into `known`, so that table must outlive the compiler's tree; both word tables
// are static. Comparing the table's address only chooses the wording of the messages.
AiCompiler::Call AiCompiler::ReadCall(std::string_view text, std::span<const AiWord> known) const {
    const std::string_view what = known.data() == AiWord::Actions().data() ? "action" : "condition";
    const std::vector<std::string> words = SplitWords(text, " \t");
    if (words.empty()) Refuse("the {} is missing", what);
    const auto word = std::ranges::find(known, words.front(), &AiWord::word);
    if (word == known.end()) Refuse("there is no {} \"{}\"", what, words.front());
    return {&*word, FillSlots(*word, std::span(words).subspan(1)), mWhere_};
}

// Runs before each new behaviour and at the end of each file, and does nothing if none is open.
// The checks wait until here because they need the full list of states.
void AiCompiler::FinishBehaviour() {
    mActions_ = nullptr;
    if (!std::exchange(mInBehaviour_, false)) return;
    Behaviour& behaviour = mBehaviours_.back();
    if (behaviour.states.empty()) throw ContentError(behaviour.where, "the behaviour has no state");
    for (State& state : behaviour.states) {
        for (const Block& block : state.blocks) {
            for (const auto* calls : {&block.conditions, &block.success, &block.fail}) {
                for (const Call& call : *calls) Check(behaviour, call);
            }
        }
        // The machine would run on into the next state.
        if (state.falls || &state == &behaviour.states.back()) continue;
        // The added block always succeeds and stops, which closes the state. A state marked
        // "falls" goes without it, as does the last state, which has none after it.
        state.blocks.push_back({{ReadCall("always", AiWord::Conditions())}, {ReadCall("stop", AiWord::Actions())}, {}});
    }
}

void AiCompiler::Check(const Behaviour& behaviour, const Call& call) {
    // FillSlots stores one value for each slot in the same order, so one index serves both lists.
    for (size_t i = 0; i < call.values.size(); ++i) {
        if (call.word->slots[i].kind == AiSlot::eState && !behaviour.Has(call.values[i])) {
            throw ContentError(call.where, fmt::format("there is no state \"{}\"", call.values[i]));
        }
    }
    // A death can come at any time, and the machine would then resume at this place among the wrong blocks.
    if ((call.word->word == "wait" || call.word->word == "retry") && behaviour.Has(kDeadState)) {
        throw ContentError(call.where, fmt::format("\"{}\" cannot be used beside \"{}\"", call.word->word, kDeadState));
    }
}

// An empty list yields no element at all. `more` is inserted as raw attribute text and must bring
// its own leading space.
std::string AiCompiler::CallsXml(std::string_view element, const std::vector<Call>& calls, std::string_view more) {
    if (calls.empty()) return {};
    std::string xml;
    for (const Call& call : calls) {
        xml += fmt::format(R"(<Call id="{}"{}><valueList>)", call.word->id, more);
        for (const std::string& value : call.values) xml += fmt::format("<V>{}</V>", Escaped(value));
        xml += "</valueList></Call>";
    }
    return fmt::format("<{0}>{1}</{0}>", element, xml);
}

std::string AiCompiler::ToXml() const {
    std::string xml;
    for (const Behaviour& behaviour : mBehaviours_) {
        xml += fmt::format("<AI name=\"{}\"><allStates>\n", Escaped(behaviour.name));
        for (const State& state : behaviour.states) {
            xml += fmt::format("<State name=\"{}\"><blocks>\n", Escaped(state.name));
            for (const Block& block : state.blocks) {
                xml += fmt::format("<Block>{}{}{}</Block>\n",
                                   CallsXml("conditions", block.conditions, R"( connectType="1")"),
                                   CallsXml("success", block.success), CallsXml("fail", block.fail));
            }
            xml += "</blocks></State>\n";
        }
        xml += "</allStates></AI>\n";
    }
    // The two lists declare the whole vocabulary, whether or not a behaviour uses it.
    return fmt::format("<AIDataStruct>\n<allAIs>\n{}</allAIs>\n{}{}</AIDataStruct>\n", xml,
                       KindsXml("conditionList", AiWord::Conditions()), KindsXml("actionList", AiWord::Actions()));
}

}  // namespace content
