#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A place in a content file.
struct SourceLine {
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// "file:line"
    std::string ToText() const;
};

/// Bad content; its text is "file:line: reason".
class ContentError : public std::runtime_error {
public:
    ContentError(const SourceLine& where, std::string_view reason);
    ContentError(std::string_view file, int line, std::string_view reason);
};

struct XmlAttribute {
    std::string name;
    std::string value;
    SourceLine where;
};

/// An element of a content file that knows where each of its pieces was written.
struct XmlElement {
    std::string name;
    /// The text directly inside, trimmed.
    std::string text;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    SourceLine where;

    /// The root element; throws ContentError.
    static XmlElement Parse(std::string_view source, std::string fileName);

    const XmlAttribute* Find(std::string_view attribute) const;
    /// Throws ContentError when the attribute is missing.
    const std::string& Required(std::string_view attribute) const;
    std::string_view Optional(std::string_view attribute, std::string_view fallback = {}) const;
    /// Replaces the attribute of that name, or adds it.
    void Set(XmlAttribute attribute);
    void Erase(std::string_view attribute);
    [[noreturn]] void Refuse(std::string_view reason) const;
};

}  // namespace engine
