/*
 * Replaces each Include element with the file it names, changed by what the element holds.
 * Expansion works from the inside out: the children of an element are expanded first, then the
 * named file is fetched, given its parameters and expanded in turn, and at last the remaining
 * attributes and children of the Include are applied to it as overrides. Parameters must be taken
 * from the Include before that, or they would end up as attributes of the result. Errors are
 * thrown as ContentError with the place of the element at fault.
 */
#include "engine/core/data/Includes.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

constexpr int kMaxIncludeDepth = 32;

using Parameters = std::map<std::string, std::string, std::less<>>;

// Replaces each "${name}" in the text. For "a${x}b" with x = 12, at is 1 and close is 4, so four
// characters give way to two and the text becomes "a12b".
void Substitute(std::string& text, const Parameters& parameters, const SourceLine& where) {
    for (size_t at = 0; (at = text.find("${", at)) != std::string::npos;) {
        const size_t close = text.find('}', at);
        const std::string name = text.substr(at + 2, close - at - 2);
        const auto parameter = parameters.find(name);
        // Without a closing brace the name runs to the end of the text; both cases are refused
        // before close is used to replace anything.
        if (close == std::string::npos || parameter == parameters.end()) {
            throw ContentError(where, fmt::format("there is no parameter {}", name));
        }
        text.replace(at, close - at + 1, parameter->second);
        // The search goes on after the inserted value, so a "${" inside a value is left alone and
        // cannot cause an endless loop.
        at += parameter->second.size();
    }
}

// Only texts and attribute values are filled in; the names of elements and attributes stay as
// written.
void SubstituteAll(XmlElement& element, const Parameters& parameters) {
    Substitute(element.text, parameters, element.where);
    for (XmlAttribute& attribute : element.attributes) Substitute(attribute.value, parameters, attribute.where);
    for (XmlElement& child : element.children) SubstituteAll(child, parameters);
}

/// Takes the file's parameters out of it, and their values out of the including element.
Parameters TakeParameters(XmlElement& file, XmlElement& include) {
    Parameters parameters;
    for (const XmlElement& declaration : file.children) {
        if (declaration.name != "Param") continue;
        const std::string& name = declaration.Required("name");
        const XmlAttribute* given = include.Find(name);
        // A value given by the including element wins over the default, and a parameter with
        // neither is refused.
        const XmlAttribute* value = given ? given : declaration.Find("default");
        if (!value) include.Refuse(fmt::format("the parameter {} must be given", name));
        // The value is copied before the erase below, since it may point to the very attribute
        // that is erased.
        parameters[name] = value->value;
        include.Erase(name);
    }
    std::erase_if(file.children, [](const XmlElement& child) { return child.name == "Param"; });
    return parameters;
}

bool IsNodeNamed(const XmlElement& element, std::string_view name) {
    return element.name == "Node" && element.Optional("name") == name;
}

/// A node element and the element that holds it.
struct Place {
    XmlElement* parent = nullptr;
    XmlElement* node = nullptr;
};

// Searches breadth first and only through Node elements, so a direct child wins over a deeper node
// of the same name. The root itself is not a candidate. The pointers returned hold only until the
// children around them change.
Place FindShallowest(XmlElement& root, std::string_view name) {
    for (std::deque<XmlElement*> parents{&root}; !parents.empty(); parents.pop_front()) {
        for (XmlElement& child : parents.front()->children) {
            if (IsNodeNamed(child, name)) return {parents.front(), &child};
            if (child.name == "Node") parents.push_back(&child);
        }
    }
    return {};
}

Place FindNode(XmlElement& root, const XmlElement& request) {
    Place place{nullptr, &root};
    // Each name may skip levels: "Arm/Hand" finds the shallowest Arm, then the shallowest Hand
    // anywhere below it. Split gives at least one piece, so the node returned is below the root
    // and its parent is set.
    for (const std::string& name : Split(request.Required("node"), '/')) {
        place = FindShallowest(*place.node, name);
        if (!place.node) request.Refuse(fmt::format("there is no node \"{}\"", request.Required("node")));
    }
    return place;
}

void Remove(XmlElement& target, const XmlElement& request) {
    const XmlAttribute* component = request.Find("component");
    if (!component) {
        const Place place = FindNode(target, request);
        std::vector<XmlElement>& siblings = place.parent->children;
        // The node is an element of this very vector, so its distance from the start is its index.
        siblings.erase(siblings.begin() + (place.node - siblings.data()));
        return;
    }
    // A component is removed from the named node, or from the target itself when no node is named.
    // Every child of that name goes, and finding none is refused.
    XmlElement& node = request.Find("node") ? *FindNode(target, request).node : target;
    if (!std::erase_if(node.children, [&](const XmlElement& child) { return child.name == component->value; })) {
        request.Refuse(fmt::format("there is no component {} to remove", component->value));
    }
}

/// Each field that `changes` names replaces the field of that name, however either is written.
void ReplaceFields(XmlElement& target, XmlElement changes) {
    const auto eraseElement = [&](const std::string& name) {
        std::erase_if(target.children, [&](const XmlElement& child) { return child.name == name; });
    };
    for (XmlAttribute& attribute : changes.attributes) {
        eraseElement(attribute.name);
        target.Set(std::move(attribute));
    }
    // All old fields are erased before any new one is added. Adding them in the same loop would
    // let the second of two new elements with one name erase the first.
    for (const XmlElement& field : changes.children) {
        target.Erase(field.name);
        eraseElement(field.name);
    }
    std::ranges::move(changes.children, std::back_inserter(target.children));
    // Changes without text keep the text that is there.
    if (!changes.text.empty()) target.text = std::move(changes.text);
}

void ApplyOverrides(XmlElement& target, XmlElement overrides) {
    for (XmlAttribute& attribute : overrides.attributes) target.Set(std::move(attribute));
    // Changes apply in the order written, so an Edit can reach a Node that an earlier change
    // added.
    for (XmlElement& change : overrides.children) {
        const auto existing = std::ranges::find(target.children, change.name, &XmlElement::name);
        if (change.name == "Edit") {
            XmlElement& node = *FindNode(target, change).node;
            // The path has done its work and must not become an attribute of the edited node.
            change.Erase("node");
            ApplyOverrides(node, std::move(change));
        } else if (change.name == "Remove") {
            Remove(target, change);
        } else if (change.name == "Node" || existing == target.children.end()) {
            // A Node is added even beside others, since many may share a parent; a component is
            // added only when the target has none of that name. Otherwise its fields are merged
            // into the first one there.
            target.children.push_back(std::move(change));
        } else {
            ReplaceFields(*existing, std::move(change));
        }
    }
}

void Expand(XmlElement& element, const IncludeFinder& find, int depth);

// The file is taken by value, so the finder's copy stays unexpanded and can be included again with
// other parameters.
XmlElement ExpandFile(XmlElement file, XmlElement& include, const IncludeFinder& find, int depth) {
    // Parameters are filled in before the nested includes are expanded, so those can use them in
    // their paths and overrides.
    ApplyParameters(file, include);
    // This must precede Expand: if the root is itself an Include, the attribute would be passed on
    // as an override.
    file.Erase("partial");
    Expand(file, find, depth);
    return file;
}

void Expand(XmlElement& element, const IncludeFinder& find, int depth) {
    // The children of an Include are its overrides, so any Include among them is already expanded
    // when they are applied.
    for (XmlElement& child : element.children) Expand(child, find, depth);
    if (element.name != "Include") return;

    const std::string path = element.Required("path");
    // The depth grows by one with each file entered, not with each level of elements, so a ring of
    // includes stops here instead of recursing without end.
    if (depth == kMaxIncludeDepth) element.Refuse(fmt::format("\"{}\" includes itself", path));
    const XmlElement* file = find(path);
    if (!file) element.Refuse(fmt::format("there is no file \"{}\" to include", path));
    // What is left on the element is applied as overrides below, and the path is not one of them.
    element.Erase("path");

    XmlElement included = ExpandFile(*file, element, find, depth + 1);
    if (included.name == "Node" && !included.Find("name")) {
        // The name is the last part of the path: "Props/Crate" gives "Crate". Without a slash,
        // npos + 1 is 0 and the whole path is taken. It is set before the overrides so that a name
        // on the Include still wins.
        included.Set({"name", path.substr(path.rfind('/') + 1), element.where});
    }
    ApplyOverrides(included, std::move(element));
    element = std::move(included);
}

}  // namespace

void ApplyParameters(XmlElement& file, XmlElement& include) {
    // The declarations are taken out before the substitution, so a default value is used as
    // written, even if it holds "${".
    SubstituteAll(file, TakeParameters(file, include));
}

XmlElement ExpandIncludes(const XmlElement& file, const IncludeFinder& find) {
    // The outermost file has no including element, so this empty one takes its part. Each
    // parameter of that file therefore needs a default, and errors about a lacking one point to
    // the file's own line.
    XmlElement noOverrides{.where = file.where};
    return ExpandFile(file, noOverrides, find, 0);
}

}  // namespace engine
