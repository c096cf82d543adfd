// Finding display objects in a tree, to keep behaviour tests readable. The walk is depth
// first in draw order (back to front) and includes the root; removed objects are skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"

namespace engine::testing {

std::vector<DisplayObject*> findAll(const DisplayObject& root,
                                    const std::function<bool(const DisplayObject&)>& predicate);
// The first match, or nullptr.
DisplayObject* findFirst(const DisplayObject& root,
                         const std::function<bool(const DisplayObject&)>& predicate);
// Images whose path is `path` (also sprites whose sheet picture is `path`).
std::vector<DisplayObject*> findByImage(const DisplayObject& root, const std::string& path);
std::vector<DisplayObject*> findByTag(const DisplayObject& root, const std::string& tag);
std::vector<DisplayObject*> findByName(const DisplayObject& root, const std::string& name);
// Texts whose text is `text`.
std::vector<DisplayObject*> findByText(const DisplayObject& root, const std::string& text);
// Whether the object and every parent up to the root is visible with alpha above 0.
bool isShown(const DisplayObject& object);

}  // namespace engine::testing
