#pragma once

#include <string>
#include <vector>

#include "content/ai/AiWords.h"
#include "engine/core/data/Xml.h"

namespace content {

/// Turns the ".ai" sources, which docs/ai.md describes, into the game's AI table. Throws engine::ContentError.
class AiCompiler {
public:
    void Read(std::string_view source, std::string fileName);
    /// The data asset, with the behaviours in the order in which they were read.
    std::string ToXml() const;

private:
    struct Call {
        const AiWord* word;
        std::vector<std::string> values;
        engine::SourceLine where;
    };
    struct Block {
        std::vector<Call> conditions, success, fail;
    };
    struct State {
        std::string name;
        bool falls = false;
        std::vector<Block> blocks;
    };
    struct Behaviour {
        bool Has(std::string_view state) const;

        std::string name;
        engine::SourceLine where;
        std::vector<State> states;
    };

    void ReadLine(std::string_view line);
    void BeginBehaviour(const std::vector<std::string>& words);
    void BeginState(const std::vector<std::string>& words);
    void BeginBlock(std::string_view conditions);
    void BeginElse();
    void ReadActions(std::string_view text);
    Call ReadCall(std::string_view text, std::span<const AiWord> known) const;
    State& OpenState();
    void FinishBehaviour();
    static void Check(const Behaviour& behaviour, const Call& call);
    static std::string CallsXml(std::string_view element, const std::vector<Call>& calls, std::string_view more = {});

    std::vector<Behaviour> mBehaviours_;
    engine::SourceLine mWhere_;
    bool mInBehaviour_ = false;
    /// The list that further actions join; null before a state's first block.
    std::vector<Call>* mActions_ = nullptr;
};

}  // namespace content
