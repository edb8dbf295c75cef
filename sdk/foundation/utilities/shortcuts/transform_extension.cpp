/*
 * Searches and walks the hierarchy from an object downwards, spells out its path and copies its
 * place to another. The full walk and the recursive searches share FirstMatch, which visits an
 * object before its children and stops at the first match.
 */
#include "sdk/foundation/utilities/shortcuts/transform_extension.h"

#include "platform/engine/data/text.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/utilities/letter_case.h"

namespace Kivo::TransformExtension {
namespace {

/// Tolerates a predicate that destroys objects.
Ref<SceneObject> FirstMatch(const Ref<SceneObject>& start,
                            const std::function<bool(const Ref<SceneObject>&)>& matches) {
    // Taken before the predicate runs, because the handle may be absent afterwards while the
    // children still have to be visited.
    const SceneObject& object = *start;
    if (matches(start)) {
        return start;
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        // An earlier call may have destroyed this child, so its handle is tested first.
        if (Ref<SceneObject> match = child ? FirstMatch(child, matches) : nullptr) {
            return match;
        }
    }
    return {};
}

} // namespace

void CopyDataFromTrans(const Ref<SceneObject>& transform, const Ref<SceneObject>& from) {
    // With the same parent, equal local values also mean the same place in the world. If `from` is
    // a root, the transform becomes one too.
    transform->SetParent(from->Parent());
    transform->SetLocalPosition(from->LocalPosition());
    transform->SetLocalRotation(from->LocalRotation());
    transform->SetLocalScale(from->LocalScale());
}

std::string GetPath(const Ref<SceneObject>& transform) {
    const Ref<SceneObject> parent = transform->Parent();
    return parent ? GetPath(parent) + "/" + transform->Name() : transform->Name();
}

void ActionRecursion(const Ref<SceneObject>& transform,
                     const std::function<void(const Ref<SceneObject>&)>& action) {
    FirstMatch(transform, [&action](const Ref<SceneObject>& object) {
        action(object);
        // Never a match, so the walk does not stop early.
        return false;
    });
}

Ref<SceneObject> FindByPath(const Ref<SceneObject>& transform, std::string_view path) {
    return transform->Find(Text::ReplaceAll(path, ".", "/"));
}

Ref<SceneObject> SeekTrans(const Ref<SceneObject>& transform, std::string_view name) {
    // Finds the object from which the name resolves, not the one sought, hence the second Find. If
    // Menu has the children Play and Icon, and Play has an Icon too, Menu is asked first and its
    // own Icon wins, whereas FindChildRecursion would reach Play's first.
    const Ref<SceneObject> holder =
        FirstMatch(transform, [name](const Ref<SceneObject>& object) { return bool(object->Find(name)); });
    return holder ? holder->Find(name) : nullptr;
}

Ref<SceneObject> FindChildRecursion(const Ref<SceneObject>& transform, std::string_view name,
                                    StringComparison comparison) {
    const auto comparable = [comparison](std::string_view text) {
        return comparison == StringComparison::OrdinalIgnoreCase ? LetterCase::Fold(text) : std::string(text);
    };
    // Prepared once for the whole search; each visited name goes through the same function, so
    // both sides are compared in the same form.
    const std::string wanted = comparable(name);
    return FirstMatch(transform,
                      [&](const Ref<SceneObject>& object) { return comparable(object->Name()) == wanted; });
}

Ref<SceneObject> FindChildRecursion(const Ref<SceneObject>& transform,
                                    const std::function<bool(const Ref<SceneObject>&)>& predicate) {
    Ref<SceneObject> hit = FirstMatch(transform, predicate);
    if (hit) {
        Log::I("Hit " + hit->Name());
    }
    return hit;
}

} // namespace Kivo::TransformExtension
