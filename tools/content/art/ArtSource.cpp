/*
 * Turns one SVG source into a list of self-contained drawings. Each Sprite element is laid over a
 * copy of the root, and each result is then split into its variants. A variant gets its parameters
 * first, then the shared definitions, then the content of its includes, and last a check that its
 * internal links lead somewhere. Definitions and includes are both looked up from the file's own
 * folder upwards to the art folder.
 */
#include "content/art/ArtSource.h"

#include <algorithm>
#include <set>

#include "content/build/ContentBuild.h"
#include "engine/core/data/Includes.h"

namespace content {
namespace {

using engine::ContentError;
using engine::XmlAttribute;
using engine::XmlElement;

// Circles are found by depth alone: 16 nested includes are accepted and the next one is refused.
constexpr int kDeepestInclude = 16;

XmlElement ReadSvg(const fs::path& file) {
    XmlElement root = XmlElement::Parse(ContentBuild::Read(file), file);
    if (root.name != "svg") root.Refuse("the root must be <svg>");
    return root;
}

/// Removes the children of that name and returns them.
std::vector<XmlElement> TakeChildren(XmlElement& parent, std::string_view name) {
    // The test is inverted so that the partition moves the wanted children to the end and returns
    // that range. Both groups keep their order, which for the remaining children is their painting
    // order.
    const auto taken =
        std::ranges::stable_partition(parent.children, [&](const XmlElement& child) { return child.name != name; });
    std::vector<XmlElement> found(std::move_iterator(taken.begin()), std::move_iterator(taken.end()));
    parent.children.erase(taken.begin(), taken.end());
    return found;
}

void CollectIds(const XmlElement& element, std::set<std::string, std::less<>>& ids) {
    if (const XmlAttribute* id = element.Find("id")) ids.insert(id->value);
    for (const XmlElement& child : element.children) CollectIds(child, ids);
}

/// The renderer would skip these in silence.
void RefuseDanglingLinks(const XmlElement& element, const std::set<std::string, std::less<>>& ids) {
    for (const auto& [name, value, where] : element.attributes) {
        const bool isLink = name.ends_with("href") ? value.starts_with('#') : value.starts_with("url(#");
        if (!isLink) continue;
        const size_t start = value.find('#') + 1;
        // For "url(#glow)" this cuts out "glow". A plain "#glow" has no bracket, so the length is
        // huge and substr stops at the end of the text.
        const std::string id = value.substr(start, value.find(')') - start);
        if (!ids.contains(id)) throw ContentError(where, "nothing has the id \"" + id + '"');
    }
    for (const XmlElement& child : element.children) RefuseDanglingLinks(child, ids);
}

// Serves one source file: the folders and definitions are found once and reused for all its
// sprites and variants.
class DrawingReader {
public:
    DrawingReader(const fs::path& folder, const fs::path& artFolder) {
        mFolders_.push_back(folder);
        // The second condition ends the climb at the file system's root if the folder is not below
        // the art folder.
        while (mFolders_.back() != artFolder && mFolders_.back().has_relative_path()) {
            mFolders_.push_back(mFolders_.back().parent_path());
        }
        for (const fs::path& above : mFolders_) {
            if (fs::exists(above / "_defs.svg")) mDefinitions_.push_back(ReadSvg(above / "_defs.svg"));
        }
    }

    void AddVariants(const std::string& name, XmlElement root) {
        std::vector<XmlElement> variants = TakeChildren(root, "Variant");
        // A drawing without variants is handled as one variant that has nothing but a name.
        if (variants.empty()) variants.push_back({.attributes = {{"name", name}}, .where = root.where});
        for (XmlElement& variant : variants) {
            Drawing drawing{variant.Required("name"), root};
            drawing.svg.where = variant.where;
            engine::ApplyParameters(drawing.svg, variant);
            // The name belongs to the drawing, so it must not reach the loop below, which writes
            // to the root.
            variant.Erase("name");
            // What remains must override an attribute that the root already has, so a misspelt
            // name is refused instead of silently added.
            for (const XmlAttribute& attribute : variant.attributes) {
                if (!root.Find(attribute.name))
                    variant.Refuse("there is no parameter or root attribute \"" + attribute.name + '"');
                drawing.svg.Set(attribute);
            }
            Complete(drawing.svg);
            drawings.push_back(std::move(drawing));
        }
    }

    std::vector<Drawing> drawings;

private:
    void Complete(XmlElement& svg) const {
        // The first of two equal ids wins, so the drawing's own come first, then those of the nearest folder.
        for (const XmlElement& shared : mDefinitions_)
            svg.children.push_back({.name = "defs", .children = shared.children});
        // The definitions are added before this so that includes inside them are expanded too, and
        // the ids are collected after it so that those from included files count.
        ExpandIncludes(svg, 0);
        std::set<std::string, std::less<>> ids;
        CollectIds(svg, ids);
        RefuseDanglingLinks(svg, ids);
    }

    // Turns the Include into a group in place, keeping its remaining attributes. From the included
    // file only the children are used, without its variants. Their own includes are expanded one
    // level deeper, while siblings share a depth because it is passed by value.
    void ExpandIncludes(XmlElement& element, int depth) const {
        if (element.name == "Include") {
            if (++depth > kDeepestInclude) element.Refuse("the includes go round in a circle");
            XmlElement included = ReadSvg(Locate(element));
            TakeChildren(included, "Variant");
            element.Erase("path");
            engine::ApplyParameters(included, element);
            element.name = "g";
            element.children = std::move(included.children);
        }
        for (XmlElement& child : element.children) ExpandIncludes(child, depth);
    }

    // The file's own folder offers any file, the folders above only those that start with "_". The
    // nearest match wins, and a path that names a folder is never found.
    fs::path Locate(const XmlElement& include) const {
        const fs::path name = include.Required("path") + ".svg";
        for (const fs::path& folder : mFolders_) {
            const bool reachable = !name.has_parent_path() && (folder == mFolders_.front() || IsSharedArt(name));
            if (reachable && fs::exists(folder / name)) return folder / name;
        }
        include.Refuse("there is no \"" + name.string() + "\" in this folder, nor shared by one above");
    }

    /// The file's own first, then upwards.
    std::vector<fs::path> mFolders_;
    std::vector<XmlElement> mDefinitions_;
};

}  // namespace

bool IsSharedArt(const fs::path& file) {
    return file.filename().string().starts_with('_');
}

std::vector<Drawing> ReadDrawings(const fs::path& file, const fs::path& artFolder) {
    DrawingReader reader(file.parent_path(), artFolder);
    XmlElement root = ReadSvg(file);
    const std::vector<XmlElement> sprites = TakeChildren(root, "Sprite");
    // Without Sprite elements the whole file is one sprite, named after the file.
    if (sprites.empty()) reader.AddVariants(file.stem(), root);
    for (const XmlElement& sprite : sprites) {
        // The sprite's attributes replace the root's, and its children follow the root's and so
        // are painted over them. Variants in the root apply to each sprite, since they are copied
        // along.
        XmlElement merged = root;
        merged.where = sprite.where;
        for (const XmlAttribute& attribute : sprite.attributes) merged.Set(attribute);
        merged.children.insert(merged.children.end(), sprite.children.begin(), sprite.children.end());
        reader.AddVariants(sprite.Required("name"), std::move(merged));
    }
    // A member of a local object is not moved on return by itself, so this saves a copy.
    return std::move(reader.drawings);
}

}  // namespace content
