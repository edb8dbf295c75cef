#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/graphics/vectors.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// A named node of the scene's hierarchy, with its transform and its components. Main thread.
class SceneObject final : public Object {
public:
    /// A new, active object: the last child of `parent`, or a root of the current scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// Lets the hierarchy that this object is in survive scene loads, by marking its root.
    void MarkPersistent();

    /// Destroys the object with its components and descendants, at once. Safe inside any callback.
    void Destroy();
    /// The same after a delay in scaled game time, and at least one frame.
    void DestroyAfter(Seconds delay);

    int Layer() const { return _layer; }
    /// Throws std::out_of_range for a number that is no layer (see Layers).
    void SetLayer(int layer);

    Ref<SceneObject> Parent() const { return _parent; }
    /// Makes it the last child of `parent`, or a root, and keeps its local transform.
    /// Throws std::invalid_argument when `parent` is the object or one of its descendants.
    void SetParent(const Ref<SceneObject>& parent);
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    int SiblingIndex() const;
    /// An index past either end means that end.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Follows a path of names such as "UIWindow/Slider". ".." is the parent and "" the object itself.
    Ref<SceneObject> Find(std::string_view path);

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }

    /// The transform in the world's space. Setting it changes the local one.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// Along the object's own axes. It loses the skew of an object that is turned within a stretched parent.
    Vector3 LossyScale() const;
    void SetLossyScale(const Vector3& scale);

    /// The new component has had its create call, and its enable call when the object is active.
    template <std::derived_from<Component> T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        AddComponent(component);
        return component.get();
    }
    Ref<Component> AddComponent(const std::shared_ptr<Component>& component);

    /// The first component that is a `T`.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return {};
    }
    /// A copy, like Children.
    std::vector<Ref<Component>> Components() const;

private:
    friend class Component;
    friend class Scene;
    friend class SceneBuilder;

    SceneObject() = default;

    void RequireOpen() const;
    std::vector<std::shared_ptr<SceneObject>>& Siblings() const;
    std::shared_ptr<SceneObject> LeaveSiblings();
    void Attach(const std::shared_ptr<Component>& component);
    void UpdateLiveness();

    std::string _name;
    bool _active = true;
    bool _persistent = false;
    bool _destroying = false;
    int _layer = 0;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = NoRotation;
    Vector3 _localScale{1, 1, 1};
    SceneObject* _parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
};

} // namespace Kivo
