/*
 * Helpers that ready a spawned layout for inspection by silencing its code, finding its labels and
 * making its nodes visible.
 */
#include "support/ui/Layouts.h"

#include "framework/windows/UI_WindowBase.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

void KeepOnlyLayout(Node& holder) {
    for (const Handle<UI_WindowBase>& code : holder.GetComponentsInChildren<UI_WindowBase>(Search::eIncludeInactive))
        code->SetEnabled(false);
    // The play page is a page of the menu, not a window of its own.
    for (const Handle<Page_PlaySAComponent>& code :
         holder.GetComponentsInChildren<Page_PlaySAComponent>(Search::eIncludeInactive))
        code->SetEnabled(false);
}

// Without a slash, substr takes the whole path and the first match is the answer; a first name
// that is not found gives an empty handle.
Handle<Node> FindLabel(const Node& root, std::string_view path) {
    const size_t slash = path.find('/');
    const Handle<Node> top = root.FindDescendant(path.substr(0, slash));
    if (!top || slash == std::string_view::npos) return top;
    return top->Find(path.substr(slash + 1));
}

void ShowWithParents(Handle<Node> node) {
    for (; node; node = node->Parent()) node->SetActive(true);
}
