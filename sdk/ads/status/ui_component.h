#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/scene_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace Kivo {

/// Base of the views of the ad status monitor and the debug panel. Main thread.
class UIComponent : public Component {
public:
    virtual std::int64_t GID() const { return _gid; }
    virtual void SetGID(std::int64_t gid) { _gid = gid; }
    virtual std::string ID() const;

    Ref<SceneObject> Parent() const { return Owner()->Parent(); }
    /// Also resets the local position.
    void SetParent(const Ref<SceneObject>& parent);

    /// The size delta of the object's RectTransform; these throw when it has none.
    Vector2 Size() const { return _rectTransform->sizeDelta; }
    void SetSize(const Vector2& size) { _rectTransform->sizeDelta = size; }

    bool Active() const { return Owner()->ActiveSelf(); }
    void SetActive(bool active) { Owner()->SetActive(active); }

    virtual void Refresh() {}

protected:
    virtual void OnCreated() {}

private:
    void OnCreate() final;

    std::int64_t _gid = 0;
    Ref<RectTransform> _rectTransform;
};

} // namespace Kivo
