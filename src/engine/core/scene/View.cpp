/*
 * Links a component's views into a list as they are constructed, then resolves each path to a node
 * and lets the view's binder take it.
 */
#include "engine/core/scene/View.h"

namespace engine {

ViewBinding::ViewBinding(Component* owner, const char* nodeName, Binder bind)
    : mNodeName_(nodeName), mBind_(bind), mNext_(std::exchange(owner->mFirstView_, this)) {}

std::string_view ViewBinding::BindAll(Component& owner) {
    std::string_view missing;
    for (ViewBinding* view = owner.mFirstView_; view; view = view->mNext_) {
        const std::string_view path = view->mNodeName_;
        const size_t slash = path.find('/');
        Handle<Node> node =
            path == "." ? Handle(&owner.GetNode()) : owner.GetNode().FindDescendant(path.substr(0, slash));
        // For "Reward/Icon" the search below the owner is for "Reward", and only "Icon" goes to
        // Find.
        if (node && slash != std::string_view::npos) node = node->Find(path.substr(slash + 1));
        if (!node || !view->mBind_(*view, *node)) missing = path;
    }
    return missing;
}

}  // namespace engine
