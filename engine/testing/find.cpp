/*
 * Searches a display tree for tests and tells whether an object can be seen. The finders differ
 * only in their predicate and share one depth-first walk, which lists a parent before its children
 * and siblings in order. Hidden objects are found as well; isShown is the separate check for that.
 */
#include "engine/testing/find.h"

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/snapshot.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"

namespace engine::testing {

namespace {

void walk(const DisplayObject& o, const std::function<bool(const DisplayObject&)>& predicate,
          std::vector<DisplayObject*>& out, bool firstOnly) {
  // A removed object hides its whole subtree from the search. In a first-only search, the calls
  // still due for later siblings return here once there is a hit.
  if (o.removed() || (firstOnly && !out.empty())) return;
  // The tree is walked as const, but tests get pointers through which they can change what they
  // found.
  if (predicate(o)) out.push_back(const_cast<DisplayObject*>(&o));
  // Groups are descended into directly and snapshots through the group they hold; other kinds are
  // leaves. The kind is checked before the cast, which does no check itself.
  const Group* group = o.kind() == Kind::Group      ? static_cast<const Group*>(&o)
                       : o.kind() == Kind::Snapshot ? &static_cast<const Snapshot&>(o).group()
                                                    : nullptr;
  if (!group) return;
  for (auto& child : group->children()) walk(*child, predicate, out, firstOnly);
}

}  // namespace

std::vector<DisplayObject*> findAll(const DisplayObject& root,
                                    const std::function<bool(const DisplayObject&)>& predicate) {
  std::vector<DisplayObject*> out;
  walk(root, predicate, out, false);
  return out;
}

DisplayObject* findFirst(const DisplayObject& root,
                         const std::function<bool(const DisplayObject&)>& predicate) {
  std::vector<DisplayObject*> out;
  walk(root, predicate, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<DisplayObject*> findByImage(const DisplayObject& root, const std::string& path) {
  return findAll(root, [&](const DisplayObject& o) {
    // The kind decides which cast is valid; an image compares its own path, a sprite that of its
    // sheet. The match is exact, with no path resolving.
    if (o.kind() == Kind::Image) return static_cast<const Image&>(o).path() == path;
    if (o.kind() == Kind::Sprite) return static_cast<const Sprite&>(o).sheet().image == path;
    return false;
  });
}

std::vector<DisplayObject*> findByTag(const DisplayObject& root, const std::string& tag) {
  return findAll(root, [&](const DisplayObject& o) { return o.tag == tag; });
}

std::vector<DisplayObject*> findByName(const DisplayObject& root, const std::string& name) {
  return findAll(root, [&](const DisplayObject& o) { return o.name == name; });
}

std::vector<DisplayObject*> findByText(const DisplayObject& root, const std::string& text) {
  return findAll(root, [&](const DisplayObject& o) {
    return o.kind() == Kind::Text && static_cast<const Text&>(o).text() == text;
  });
}

bool isShown(const DisplayObject& object) {
  // Climbs to the root, since a hidden, fully transparent or removed ancestor hides the object
  // too. Each alpha is tested by itself, not their product, so 0.01 inside 0.01 still counts as
  // shown.
  for (const DisplayObject* o = &object; o; o = o->parent())
    if (!o->isVisible || o->alpha <= 0 || o->removed()) return false;
  return true;
}

}  // namespace engine::testing
