/*
 * Splits the text of a call into method and argument, and offers it to one node after another up
 * the tree until one takes it.
 */
#include "engine/ui/controls/MethodCall.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"

namespace engine {

MethodCall MethodCall::Parse(std::string_view text) {
    text = Trim(text);
    const size_t open = text.find('(');
    // "(2)", "Close(" and "Close)" are all refused, while "Close()" passes with an empty argument.
    if (text.empty() || open == 0 || (open != std::string_view::npos) != text.ends_with(')')) {
        throw FormatError(fmt::format("\"{}\" is no call: write Method or Method(argument)", text));
    }
    if (open == std::string_view::npos) return {std::string(text)};
    // In "ShowPage(2)" the bracket is at 8 of 11 characters, which leaves 11 - 8 - 2 = 1 for the
    // argument.
    return {std::string(Trim(text.substr(0, open))), std::string(Trim(text.substr(open + 1, text.size() - open - 2)))};
}

void MethodCall::SendFrom(Node& node) const {
    for (Handle<Node> target = node; target; target = target->Parent()) {
        if (target->Send(method, argument)) return;
    }
    Log::Error("Nothing at or above {} has the method {}", node.Path(), method);
}

}  // namespace engine
