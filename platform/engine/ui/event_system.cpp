/*
 * Hit-tests the pointer against a finished screen layout and turns presses, moves and releases
 * into calls on handler components. A press remembers a click target and a drag target, which may
 * be different components. Moves past the threshold start and feed the drag, and a release clicks
 * if it finds the same click target again. A new press and a release both go through Cancel, so a
 * drag that has begun gets its OnEndDrag.
 */
#include "platform/engine/ui/event_system.h"

#include <utility>

#include <glm/geometric.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace Kivo {
namespace {

// The right and bottom edges lie outside, so rectangles that touch do not share a point: with x 0
// and width 10, 9.9 hits and 10 misses.
bool Contains(const Rect& rect, const Vector2& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

/// The object's first active and enabled component that is one of the `Kinds`.
template <class... Kinds>
Ref<Component> FindOn(const SceneObject& object) {
    for (const Ref<Component>& component : object.Components()) {
        if (component->IsActiveAndEnabled() && (dynamic_cast<Kinds*>(component.Get()) || ...)) {
            return component;
        }
    }
    return {};
}

// Walks the layout backwards, because what is drawn last lies on top.
Ref<SceneObject> TopmostAt(const ScreenLayout& layout, const Vector2& position) {
    for (auto placed = layout.rbegin(); placed != layout.rend(); ++placed) {
        if (placed->object && Contains(placed->rect, position) && Contains(placed->clip, position) &&
            FindOn<Image, IClickHandler, IDragHandler>(*placed->object)) {
            return placed->object;
        }
    }
    return {};
}

template <class Handler>
Ref<Component> FindHandler(const ScreenLayout& layout, const Vector2& position) {
    for (Ref<SceneObject> object = TopmostAt(layout, position); object; object = object->Parent()) {
        if (Ref<Component> handler = FindOn<Handler>(*object)) {
            return handler;
        }
    }
    return {};
}

/// `name` is the call's, for the line that logs its exception.
template <class Handler, class... Args>
void Send(std::string_view name, const Ref<Component>& target, void (Handler::*call)(const Args&...),
          const Args&... args) {
    if (auto* handler = dynamic_cast<Handler*>(target.Get())) {
        RunLogged(name, [&] { (handler->*call)(args...); });
    }
}

} // namespace

void StandardInputModule::Press(const ScreenLayout& layout, const Vector2& position) {
    // Without this, a press that follows another with no release between them would drop a running
    // drag without its OnEndDrag.
    Cancel();
    _clickTarget = FindHandler<IClickHandler>(layout, position);
    _dragTarget = FindHandler<IDragHandler>(layout, position);
    _position = position;
}

void StandardInputModule::Move(const Vector2& position) {
    const Vector2 delta = position - _position;
    if (!_dragTarget || (!_dragging && glm::length(delta) < DragThreshold)) {
        return;
    }
    // Moves below the threshold return before this line, so the first delta covers the whole way
    // since the press: after a press at x 10, a move to 15 is ignored and one to 20 sends 10.
    _position = position;
    if (!std::exchange(_dragging, true)) {
        if (_clickTarget && _clickTarget->Owner() != _dragTarget->Owner()) {
            _clickTarget = nullptr;
        }
        Send("OnBeginDrag", _dragTarget, &IDragHandler::OnBeginDrag);
    }
    Send("OnDrag", _dragTarget, &IDragHandler::OnDrag, delta);
}

void StandardInputModule::Release(const ScreenLayout& layout, const Vector2& position) {
    // Compares the handlers and not the objects hit, so a press on one plain child of a button and
    // a release on another still click the button.
    if (_clickTarget == FindHandler<IClickHandler>(layout, position)) {
        Send("OnPointerClick", _clickTarget, &IClickHandler::OnPointerClick);
    }
    Cancel();
}

void StandardInputModule::Cancel() {
    _clickTarget = nullptr;
    // The state is cleared before the handler runs, so a Cancel from within OnEndDrag finds no
    // drag to end a second time.
    const Ref<Component> dragged = std::exchange(_dragTarget, nullptr);
    if (std::exchange(_dragging, false)) {
        Send("OnEndDrag", dragged, &IDragHandler::OnEndDrag);
    }
}

void StandardInputModule::Scroll(const ScreenLayout& layout, const Vector2& position, float distance) {
    if (const auto view = FindHandler<ScrollView>(layout, position).As<ScrollView>()) {
        view->SetOffset(view->Offset() - distance);
    }
}

Ref<EventSystem> EventSystem::Current() {
    for (const Ref<EventSystem>& system : Scene::FindComponents<EventSystem>()) {
        if (system->IsActiveAndEnabled()) {
            return system;
        }
    }
    return {};
}

StandardInputModule& EventSystem::InputModule() {
    if (const Ref<EventSystem> current = Current()) {
        if (const auto module = ActiveComponent<StandardInputModule>(*current->Owner())) {
            return *module;
        }
    }
    return Slot<StandardInputModule>();
}

} // namespace Kivo
