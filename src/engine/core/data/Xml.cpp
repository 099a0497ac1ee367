/*
 * Turns XML text into a tree of XmlElements that remember their file and line, so that a
 * ContentError can point to the place. Converter does the parsing with pugixml and copies out what
 * it needs, since its buffer and document end with the call. The other methods look up or change
 * the attributes of an element, and those that refuse content throw with its position.
 */
#include "engine/core/data/Xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

/// Turns a parsed document into XmlElements. The text is parsed in place, so a name's address gives its line.
class Converter {
public:
    Converter(std::string_view source, std::string fileName)
        : mText_(source), mFile_(std::make_shared<const std::string>(std::move(fileName))) {
        // Line ends are noted from the untouched source, because parsing in place overwrites parts
        // of mText_.
        for (size_t at = 0; (at = source.find('\n', at)) != std::string_view::npos; ++at) mLineEnds_.push_back(at);
    }

    XmlElement Run() {
        pugi::xml_document document;
        // Naming the encoding as UTF-8 keeps pugixml on this buffer, with no conversion into
        // another one. LineAt depends on that, and mText_ must not change while the document is in
        // use. The parse alters the text, so Run works once.
        const auto result =
            document.load_buffer_inplace(mText_.data(), mText_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw ContentError(LineAt(result.offset), result.description());
        return Convert(document.document_element());
    }

private:
    SourceLine LineAt(ptrdiff_t offset) const {
        const auto end = std::ranges::lower_bound(mLineEnds_, static_cast<size_t>(offset));
        return {mFile_, static_cast<int>(end - mLineEnds_.begin()) + 1};
    }

    XmlElement Convert(pugi::xml_node node) const {
        XmlElement element{.name = node.name(), .where = LineAt(node.name() - mText_.data())};
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const SourceLine where = LineAt(attribute.name() - mText_.data());
            // pugixml accepts a repeated attribute, and Find would only ever see the first.
            if (element.Find(attribute.name()))
                throw ContentError(where, fmt::format("{} is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), where});
        }
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                element.children.push_back(Convert(child));
            } else {
                // Pieces are trimmed and joined without a space: "a " and " c" on either side of a
                // child element become "ac".
                element.text += Trim(child.value());
            }
        }
        return element;
    }

    std::string mText_;
    std::shared_ptr<const std::string> mFile_;
    std::vector<size_t> mLineEnds_;
};

}  // namespace

std::string SourceLine::ToText() const {
    return fmt::format("{}:{}", file ? *file : "?", line);
}

ContentError::ContentError(const SourceLine& where, std::string_view reason)
    : std::runtime_error(fmt::format("{}: {}", where.ToText(), reason)) {}

ContentError::ContentError(std::string_view file, int line, std::string_view reason)
    : ContentError({std::make_shared<const std::string>(file), line}, reason) {}

XmlElement XmlElement::Parse(std::string_view source, std::string fileName) {
    return Converter(source, std::move(fileName)).Run();
}

// The pointer leads into `attributes`, so it may dangle once Set or Erase changes them.
const XmlAttribute* XmlElement::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &XmlAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

const std::string& XmlElement::Required(std::string_view attribute) const {
    const XmlAttribute* found = Find(attribute);
    // Refuse always throws, so `found` is not null below.
    if (!found) Refuse(fmt::format("<{}> needs the attribute {}", name, attribute));
    return found->value;
}

// The view refers to the attribute's value or to the caller's fallback, and lasts only as long as
// that text.
std::string_view XmlElement::Optional(std::string_view attribute, std::string_view fallback) const {
    const XmlAttribute* found = Find(attribute);
    return found ? found->value : fallback;
}

// Replaces the whole attribute, its source line included, but keeps its place in the order; a new
// name goes to the end.
void XmlElement::Set(XmlAttribute attribute) {
    const auto found = std::ranges::find(attributes, attribute.name, &XmlAttribute::name);
    if (found == attributes.end()) {
        attributes.push_back(std::move(attribute));
    } else {
        *found = std::move(attribute);
    }
}

void XmlElement::Erase(std::string_view attribute) {
    std::erase_if(attributes, [&](const XmlAttribute& candidate) { return candidate.name == attribute; });
}

void XmlElement::Refuse(std::string_view reason) const {
    throw ContentError(where, reason);
}

}  // namespace engine
