/*
 * Sorts renderers by gathering them in one list per sorting group and then flattening the lists.
 * Adding a renderer places it in the list of the group around it, and a group's first member
 * places the group in the list outside, up to the top. Emitting sorts each list and steps into a
 * group where its entry stands.
 */
#include "engine/render/frame/DrawOrder.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/frame/RenderWorld.h"

namespace engine {
namespace {

/// A renderer, or a whole group.
struct Entry {
    std::tuple<int, int, float> key;
    const Texture* texture = nullptr;
    Renderer* renderer = nullptr;
    const SortingGroup* group = nullptr;
};

Vec3 NearestAxis(Vec3 direction) {
    const Vec3 size = glm::abs(direction);
    const Vec3 axis = size.z >= size.x && size.z >= size.y ? kForward : (size.y >= size.x ? kUp : kRight);
    return axis * glm::sign(direction);
}

/// Each texture's entries go where its first one was.
void GroupByTexture(std::span<Entry> level) {
    // Each round pulls the entries that share the next one's texture up to it and keeps the rest
    // in order: A B A C B becomes A A B C B, then A A B B C.
    for (auto next = level.begin(); next != level.end();) {
        const auto isAlike = [texture = next->texture](const Entry& entry) { return entry.texture == texture; };
        next = std::stable_partition(next, level.end(), isAlike);
    }
}

class Sorter {
public:
    explicit Sorter(Vec3 viewDirection) : mAxis_(NearestAxis(viewDirection)) {}

    void Add(Renderer& renderer) { Place({KeyOf(renderer), renderer.MainTexture(), &renderer}, &renderer.GetNode()); }

    /// Appends the members of a group; null is the top.
    void Emit(const SortingGroup* group, std::vector<Renderer*>& sorted) {
        std::vector<Entry>& entries = mMembers_[group];
        std::ranges::stable_sort(entries, {}, &Entry::key);
        // Only the top list is grouped by texture. Inside a sorting group, level entries keep the
        // order given.
        for (auto level = entries.begin(); !group && level != entries.end();) {
            const auto end = std::ranges::upper_bound(level, entries.end(), level->key, {}, &Entry::key);
            GroupByTexture({level, end});
            level = end;
        }
        for (const Entry& entry : entries) {
            if (entry.renderer) {
                sorted.push_back(entry.renderer);
            } else {
                Emit(entry.group, sorted);
            }
        }
    }

private:
    std::tuple<int, int, float> KeyOf(const Sortable& item) const {
        // Distance is negated so that an ascending sort draws far things first: 10 away gives -10,
        // ahead of -5. NaN would break the ordering that sorting relies on, so it counts as 0.
        const float distance = glm::dot(item.GetNode().Position(), mAxis_) + item.SortingFudge();
        return {item.SortingLayerRank(), item.SortingOrder(), std::isnan(distance) ? 0.f : -distance};
    }

    void Place(const Entry& entry, const Node* node) {
        const SortingGroup* group = mWorld_.GroupAround(node);
        std::vector<Entry>& members = mMembers_[group];
        members.push_back(entry);
        // Only the first member places its group, so a group is emitted once, and it takes that
        // member's texture for grouping. The search goes on from the parent node, to find the
        // group outside this one.
        if (group && members.size() == 1)
            Place({KeyOf(*group), entry.texture, nullptr, group}, group->GetNode().Parent().Get());
    }

    const RenderWorld& mWorld_ = Use<RenderWorld>();
    Vec3 mAxis_;
    std::unordered_map<const SortingGroup*, std::vector<Entry>> mMembers_;
};

}  // namespace

void SortForDrawing(std::vector<Renderer*>& renderers, Vec3 viewDirection) {
    Sorter sorter(viewDirection);
    for (Renderer* renderer : renderers) sorter.Add(*renderer);
    renderers.clear();
    sorter.Emit(nullptr, renderers);
}

}  // namespace engine
