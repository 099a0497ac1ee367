#pragma once

#include <stdexcept>
#include <string>

#include "framework/Prelude.h"

/// The base of what a lower layer asks of an upper one: the upper layer answers by deriving from `Asked`, and names
/// its answers once with a static `const Asked::Source kSource(answers)` in one of its source files. The name is set
/// while the program's statics are made, before any run, and never changed after.
template <class Asked>
class NamedAnswers {
public:
    /// Names the answers that `Answers()` gives for as long as the program runs.
    class Source {
    public:
        explicit Source(Asked& answers) { sAnswers = &answers; }
    };

    /// Throws std::logic_error while no layer has given them.
    static Asked& Answers() {
        if (!sAnswers) throw std::logic_error("no layer answers " + TypeName(typeid(Asked)));
        return *sAnswers;
    }

protected:
    ~NamedAnswers() = default;

private:
    static inline constinit Asked* sAnswers = nullptr;
};
