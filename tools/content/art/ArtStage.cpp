/*
 * Plans one job for each folder that has drawings; the job renders them to PNG files and describes
 * the sprites in sheet files. A drawing takes one of three routes: a bare picture for download, a
 * sheet of its own, or a place in the atlas shared by the rest of its folder. Shared sources are
 * not drawn themselves but count as inputs of the jobs whose drawings can use them. Names must be
 * unique within a folder, whichever route a drawing takes.
 */
#include "content/art/ArtStage.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "content/art/ArtSource.h"
#include "content/art/AtlasLayout.h"
#include "content/art/Picture.h"
#include "engine/core/data/FieldTypes.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using engine::XmlElement;

/// Names go into keys, file names and XML as they are.
constexpr std::string_view kNotInNames = "[]/\\:<>&\"";

// `value` is both the default and the result: without the attribute it is returned unchanged, and
// its type decides how the text is read.
template <class T>
T ReadAttribute(const XmlElement& svg, std::string_view name, T value) {
    if (const engine::XmlAttribute* attribute = svg.Find(name)) {
        engine::FieldReader reader;
        engine::FieldType<T>::Read(value, engine::FieldSource::Of(*attribute), reader);
    }
    return value;
}

// A missing width or height reads as 0 and so fails the range check.
glm::ivec2 SizeOf(const XmlElement& svg) {
    const glm::ivec2 size(ReadAttribute(svg, "width", 0), ReadAttribute(svg, "height", 0));
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > AtlasLayout::kMaxSide) {
        svg.Refuse(fmt::format("a drawing needs a width and a height of 1 to {} pixels", AtlasLayout::kMaxSide));
    }
    return size;
}

Picture Render(const XmlElement& svg) {
    const glm::ivec2 size = SizeOf(svg);
    return Picture::Render(svg, size.x, size.y);
}

std::string DescribeSprite(const XmlElement& svg, std::string_view name, const fs::path& texture, glm::ivec2 place) {
    const glm::ivec2 size = SizeOf(svg);
    const Vec2 pivot = ReadAttribute(svg, "pivot", Vec2(0.5f));
    const Vec4 border = ReadAttribute(svg, "border", Vec4(0.f));
    const float pixelsPerUnit = ReadAttribute(svg, "pixelsPerUnit", 100.f);
    // x and z share the width, y and w the height. Two borders of 32 just fit a drawing of 64.
    if (border.x + border.z > size.x || border.y + border.w > size.y)
        svg.Refuse("the border is larger than the drawing");
    // Written as a negation so that NaN is refused too, which a test for `<= 0` would let through.
    if (!(pixelsPerUnit > 0.f)) svg.Refuse("pixelsPerUnit must be above 0");
    return fmt::format(
        R"(  <Sprite name="{}" texture="{}" area="{} {} {} {}" pivot="{} {}" border="{} {} {} {}" pixelsPerUnit="{}"/>)"
        "\n",
        name, texture.string(), place.x, place.y, size.x, size.y, pivot.x, pivot.y, border.x, border.y, border.z,
        border.w, pixelsPerUnit);
}

void WriteSheet(const fs::path& path, const Picture& picture, const std::string& sprites, Outputs& outputs) {
    outputs.WriteAsset(path.string() + ".png", picture.ToPng());
    outputs.WriteAsset(path.string() + ".sheet", "<Sheet>\n" + sprites + "</Sheet>\n");
}

// Needs at least one drawing, because a failed layout is reported at the first.
void WriteAtlas(const fs::path& path, const std::vector<Drawing>& drawings, Outputs& outputs) {
    std::vector<glm::ivec2> sizes;
    // The sizes keep the order of the drawings, so place i of the layout belongs to drawing i.
    for (const Drawing& drawing : drawings) sizes.push_back(SizeOf(drawing.svg));
    const std::optional<AtlasLayout> layout = AtlasLayout::Pack(sizes);
    if (!layout) drawings.front().svg.Refuse("this folder's drawings do not fit into one atlas: split it");

    Picture atlas(layout->size.x, layout->size.y);
    std::string sprites;
    for (size_t i = 0; i < drawings.size(); ++i) {
        sprites += DescribeSprite(drawings[i].svg, drawings[i].name, path, layout->places[i]);
        atlas.PasteWithRim(Render(drawings[i].svg), layout->places[i].x, layout->places[i].y);
    }
    WriteSheet(path, atlas, sprites, outputs);
}

void CompileFolder(const fs::path& artFolder, const fs::path& path, const std::vector<fs::path>& files,
                   Outputs& outputs) {
    std::set<std::string> names;
    std::vector<Drawing> packed;
    for (const fs::path& file : files) {
        for (Drawing& drawing : ReadDrawings(file, artFolder)) {
            // These names refer into `drawing`, so they must not be used once it has been moved
            // into `packed`.
            const auto& [name, svg] = drawing;
            // The relative path is "." for files that lie directly in the art folder.
            if (path == ".") svg.Refuse("a drawing belongs in a folder below art/");
            if (name.empty() || name.find_first_of(kNotInNames) != std::string::npos)
                svg.Refuse('"' + name + "\" cannot be a name");
            if (!names.insert(name).second) svg.Refuse("this folder already has a drawing named \"" + name + '"');
            // Tested first, so a drawing marked both "download" and "standalone" is only written
            // as a download, without a sheet.
            if (ReadAttribute(svg, "download", false)) {
                // A picture that the game downloads, as the offers' pictures: the download server serves it by name.
                outputs.Write(fs::path("downloads") / (name + ".png"), Render(svg).ToPng());
            } else if (ReadAttribute(svg, "standalone", false)) {
                // The sheet holds just this sprite, so its name is left empty and its area starts
                // at 0, 0.
                WriteSheet(path / name, Render(svg), DescribeSprite(svg, "", path / name, {0, 0}), outputs);
            } else {
                packed.push_back(std::move(drawing));
            }
        }
    }
    if (!packed.empty()) WriteAtlas(path, packed, outputs);
}

// Compares whole path components, so "art/ui2" is not within "art/ui". A folder counts as within
// itself.
bool IsWithin(const fs::path& folder, const fs::path& ancestor) {
    return std::ranges::mismatch(ancestor, folder).in1 == ancestor.end();
}

const Stage kStage("art", 20, PlanArt);

}  // namespace

void PlanArt(ContentBuild& build) {
    const fs::path artFolder = build.SourceFolder() / "art";
    std::vector<fs::path> shared;
    std::map<fs::path, std::vector<fs::path>> folders;
    // Only the chosen side of the conditional is evaluated, so a folder with nothing but shared
    // files gets no entry and no job.
    for (const fs::path& file : build.Sources("art", ".svg")) {
        (IsSharedArt(file) ? shared : folders[file.parent_path()]).push_back(file);
    }
    for (const auto& [folder, files] : folders) {
        // The inputs include the shared files of this folder and those above, as the drawings can
        // take content from them. The job itself compiles `files` alone.
        std::vector<fs::path> inputs = files;
        for (const fs::path& file : shared) {
            if (IsWithin(folder, file.parent_path())) inputs.push_back(file);
        }
        const fs::path path = folder.lexically_relative(artFolder);
        build.AddJob(path, inputs,
                     [artFolder, path, files](Outputs& outputs) { CompileFolder(artFolder, path, files, outputs); });
    }
}

}  // namespace content
