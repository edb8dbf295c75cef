/*
 * Computes where each widget lies by walking down from the canvases, lowest sorting order first.
 * An object's rectangle comes from its anchors or, below an active group, from that group's
 * arrangement, and is then shifted by the local position. Sizes that are not given are measured by
 * recursion through nested groups down to the texts, with the same arranging code that places
 * them. Besides the returned list, a pass writes each RectTransform's screenRect and each scroll
 * view's range.
 */
#include "platform/engine/ui/layout.h"

#include <algorithm>
#include <limits>

#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"

namespace Kivo {
namespace {

// As a maximum width this is exceeded by no line, so a text measured with it breaks at its line
// breaks alone.
constexpr float Unbounded = std::numeric_limits<float>::infinity();

// Rectangles that do not overlap give a size of 0 and not a negative one: spans 0 to 10 and 20 to
// 30 have left 20 and right 10, so the width is 0. No point lies in such a clip.
Rect Intersection(const Rect& first, const Rect& second) {
    const float left = std::max(first.x, second.x);
    const float top = std::max(first.y, second.y);
    const float right = std::min(first.x + first.width, second.x + second.width);
    const float bottom = std::min(first.y + first.height, second.y + second.height);
    return {left, top, std::max(0.0F, right - left), std::max(0.0F, bottom - top)};
}

Rect WholeScreen() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Shifted(const Rect& rect, const Vector3& offset) {
    return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
}

/// A child of a group, relative to the corner of the group's padded inside.
struct Item {
    SceneObject* object;
    Vector2 ownSize;
    float flexible;
    Rect rect;
};

struct Arrangement {
    std::vector<Item> items;
    float height = 0;
};

// A child without a RectTransform still takes a place: its own size of 0 means that it is
// measured, and its weight of 0 that it does not grow.
std::vector<Item> ItemsOf(const LayoutGroup& group) {
    std::vector<Item> items;
    for (const Ref<SceneObject>& child : group.Owner()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const Ref<RectTransform> transform = child->GetComponent<RectTransform>();
        items.push_back({child.Get(),
                         transform ? transform->sizeDelta : Vector2(0, 0),
                         transform ? transform->flexible : 0,
                         {}});
    }
    return items;
}

bool IsRow(const LayoutGroup& group) {
    return dynamic_cast<const RowLayout*>(&group) != nullptr;
}

/// Grows the flexible items into the spare room and lines all of them up. Returns the length they take.
float LineUp(std::span<Item> items, float room, float spacing, float Rect::*start, float Rect::*length) {
    // The extra spacing makes up for the one that the loop subtracts after the last item. With
    // room 100, spacing 10 and two items of length 20, spare is 110 - 30 - 30 = 50; weights 1 and
    // 3 turn the lengths into 32.5 and 57.5, the second starts at 42.5, and the result is 100.
    float spare = room + spacing;
    float weights = 0;
    for (const Item& item : items) {
        spare -= item.rect.*length + spacing;
        weights += item.flexible;
    }
    float next = 0;
    for (Item& item : items) {
        // When the items are too long already, spare is negative and they keep their lengths and
        // run past the room; nothing is shrunk.
        if (spare > 0 && item.flexible > 0) {
            item.rect.*length += spare * item.flexible / weights;
        }
        item.rect.*start = next;
        next += item.rect.*length + spacing;
    }
    return items.empty() ? 0 : next - spacing;
}

/// How many of the items fit side by side; at least one.
std::size_t FirstLineLength(std::span<const Item> items, float room, float spacing) {
    // Float sums can come out a trace above a room that was computed from the same widths, and
    // without the slack such a row would wrap its last item.
    constexpr float RoundingSlack = 0.01F;
    std::size_t count = 1;
    // The items must not be empty, since the first is read unchecked; ArrangeRow's loop condition
    // sees to that.
    for (float used = items.front().rect.width; count < items.size(); ++count) {
        used += spacing + items[count].rect.width;
        if (used > room + RoundingSlack) {
            break;
        }
    }
    return count;
}

class LayoutPass {
public:
    explicit LayoutPass(const TextMeasurer& measurer) : _measurer(measurer) {}

    // Callable on a temporary only, because it moves the result out and leaves the pass used up.
    ScreenLayout Run(const std::vector<Ref<Canvas>>& canvases) && {
        const Rect screen = WholeScreen();
        for (const Ref<Canvas>& canvas : canvases) {
            Place(*canvas->Owner(), AnchoredRect(*canvas->Owner(), screen), screen, 1);
        }
        return std::move(_placed);
    }

    // Prefers the rectangle in the given layout. For an object that is not in it, the search
    // climbs until it meets an ancestor that is shown, or the screen, and applies the anchors on
    // the way back down.
    Rect Locate(const SceneObject& object, const ScreenLayout& shown) const {
        for (const PlacedObject& placed : shown) {
            if (placed.object.Get() == &object) {
                return placed.rect;
            }
        }
        const Ref<SceneObject> parent = object.Parent();
        const Ref<RectTransform> transform = object.GetComponent<RectTransform>();
        // A group's arrangement ignores the anchors, so they cannot tell where this child would
        // be.
        if (transform && parent && parent->GetComponent<LayoutGroup>()) {
            return transform->screenRect;
        }
        const Rect around = parent ? Locate(*parent, shown) : WholeScreen();
        return Shifted(AnchoredRect(object, around), object.LocalPosition());
    }

private:
    // Takes the rectangle before the local position is applied. The shift comes first, so that the
    // children, which are placed within the result, move along.
    void Place(SceneObject& object, Rect rect, Rect clip, float alpha) {
        rect = Shifted(rect, object.LocalPosition());
        if (const auto transform = object.GetComponent<RectTransform>()) {
            transform->screenRect = rect;
        }
        if (const auto canvasGroup = ActiveComponent<CanvasGroup>(object)) {
            alpha *= canvasGroup->alpha;
        }
        // Added before its children, which puts them above it both in drawing and in hit tests.
        _placed.push_back({&object, rect, clip, alpha});

        if (const auto group = ActiveComponent<LayoutGroup>(object)) {
            PlaceGroup(*group, rect, clip, alpha);
            return;
        }
        for (const Ref<SceneObject>& child : object.Children()) {
            if (child->ActiveSelf()) {
                Place(*child, AnchoredRect(*child, rect), clip, alpha);
            }
        }
    }

    void PlaceGroup(const LayoutGroup& group, const Rect& rect, Rect clip, float alpha) {
        const Vector2 inside = Vector2(rect.width, rect.height) - 2.0F * group.padding;
        const Arrangement arrangement = Arrange(group, inside);
        Vector2 corner = Vector2(rect.x, rect.y) + group.padding;
        if (const auto scroll = ActiveComponent<ScrollView>(*group.Owner())) {
            // The range has to be set before the offset is read, since setting it clamps the
            // offset. Content 500 high in an inside of 300 gives a range of 200, and an old offset
            // of 250 drops to 200 before it moves the corner.
            scroll->SetRange(arrangement.height - inside.y);
            corner.y -= scroll->Offset();
            // Intersecting keeps the outer clip in force, so a view within a view shows no more
            // than both allow. The clip is the whole rectangle, padding included.
            clip = Intersection(clip, rect);
        }
        for (const Item& item : arrangement.items) {
            const Rect& at = item.rect;
            Place(*item.object, {corner.x + at.x, corner.y + at.y, at.width, at.height}, clip, alpha);
        }
    }

    Rect AnchoredRect(const SceneObject& object, const Rect& parent) const {
        const Ref<RectTransform> transform = object.GetComponent<RectTransform>();
        if (!transform) {
            return parent;
        }
        const Vector2 parentSize(parent.width, parent.height);
        // In a parent of 200 by 100 at the origin, anchors 0 and 1 with a sizeDelta of (-20, -10)
        // give a size of 180 by 90. A pivot of 0.5 puts half of the difference before the corner,
        // which lands at (10, 5).
        const Vector2 span = (transform->anchorMax - transform->anchorMin) * parentSize;
        Vector2 size = span + transform->sizeDelta;
        // Fitting replaces the height before the corner is computed, so the pivot decides in which
        // direction the object grows.
        if (const auto group = ActiveComponent<LayoutGroup>(object); group && group->fitHeight) {
            size.y = NeededHeight(object, size.x);
        }
        const Vector2 corner = Vector2(parent.x, parent.y) + transform->anchorMin * parentSize +
                               transform->pivot * (span - size) + transform->anchoredPosition;
        return {corner.x, corner.y, size.x, size.y};
    }

    Arrangement Arrange(const LayoutGroup& group, const Vector2& inside) const {
        return IsRow(group) ? ArrangeRow(group, inside) : ArrangeColumn(group, inside);
    }

    Arrangement ArrangeColumn(const LayoutGroup& group, const Vector2& inside) const {
        std::vector<Item> items = ItemsOf(group);
        for (Item& item : items) {
            // The width must be settled before HeightOf is called, because it decides where a text
            // wraps and thus how high it is.
            item.rect.width = item.ownSize.x > 0 ? std::min(item.ownSize.x, inside.x) : inside.x;
            item.rect.x = (inside.x - item.rect.width) / 2;
            item.rect.height = HeightOf(item);
        }
        const float height = LineUp(items, inside.y, group.spacing, &Rect::y, &Rect::height);
        return {std::move(items), height};
    }

    Arrangement ArrangeRow(const LayoutGroup& group, const Vector2& inside) const {
        std::vector<Item> items = ItemsOf(group);
        for (Item& item : items) {
            // An item wider than the row is cut down to it and so gets a line to itself, unless
            // neighbours of no width join it.
            item.rect.width = std::min(WidthOf(item), inside.x);
        }
        float top = 0;
        float bottom = 0;
        // Bottom leaves out the spacing after the last line. In a room of 100 with spacing 10,
        // three items of 40 by 20 make two lines, as 40 + 10 + 40 fits and a third does not; the
        // tops are 0 and 30, and the returned height is 50.
        for (std::span<Item> rest = items; !rest.empty(); top = bottom + group.spacing) {
            const std::span<Item> line = rest.first(FirstLineLength(rest, inside.x, group.spacing));
            rest = rest.subspan(line.size());
            // Flexible widths grow before the heights are measured, since a wider text may need
            // fewer lines.
            LineUp(line, inside.x, group.spacing, &Rect::x, &Rect::width);
            // A single line is at least as high as the group's inside, so its items centre in the
            // whole group. Several lines are each as high as their highest item.
            bottom = top + CentreInLine(line, top, line.size() == items.size() ? inside.y : 0);
        }
        return {std::move(items), bottom};
    }

    /// Returns the height of the line.
    float CentreInLine(std::span<Item> line, float top, float minHeight) const {
        float height = std::max(0.0F, minHeight);
        for (Item& item : line) {
            item.rect.height = HeightOf(item);
            height = std::max(height, item.rect.height);
        }
        for (Item& item : line) {
            item.rect.height = item.rect.height > 0 ? item.rect.height : height;
            item.rect.y = top + (height - item.rect.height) / 2;
        }
        return height;
    }

    float WidthOf(const Item& item) const {
        return item.ownSize.x > 0 ? item.ownSize.x : NeededWidth(*item.object);
    }

    // Reads the width in the item's rectangle, so the caller has to set that first.
    float HeightOf(const Item& item) const {
        return item.ownSize.y > 0 ? item.ownSize.y : NeededHeight(*item.object, item.rect.width);
    }

    /// The width at which nothing wraps.
    float NeededWidth(const SceneObject& object) const {
        const auto group = ActiveComponent<LayoutGroup>(object);
        if (!group) {
            return TextSize(object, Unbounded).x;
        }
        float width = 0;
        // In a row, next is where the following item starts, so the widths add up: 40 and 30 with
        // spacing 10 give 80. In a column it stays 0 and the widest item counts: 40.
        float next = 0;
        for (const Item& item : ItemsOf(*group)) {
            width = std::max(width, next + WidthOf(item));
            next = IsRow(*group) ? width + group->spacing : 0;
        }
        return width + 2 * group->padding.x;
    }

    float NeededHeight(const SceneObject& object, float width) const {
        const auto group = ActiveComponent<LayoutGroup>(object);
        if (!group) {
            return TextSize(object, width).y;
        }
        if (ActiveComponent<ScrollView>(object)) {
            return 0;
        }
        // A height of 0 leaves no spare room, so flexible children do not grow and a single row is
        // not stretched; what comes back is the height of the content alone.
        return Arrange(*group, {width - 2 * group->padding.x, 0}).height + 2 * group->padding.y;
    }

    Vector2 TextSize(const SceneObject& object, float maxWidth) const {
        const auto text = ActiveComponent<TextWidget>(object);
        if (!text) {
            return {0, 0};
        }
        return MeasureText(ParseColorMarkup(text->Text(), text->color), _measurer(*text), maxWidth);
    }

    // Held by reference, so the measurer has to outlive the pass.
    const TextMeasurer& _measurer;
    ScreenLayout _placed;
};

// Does not look below a canvas, even a disabled one, so a disabled canvas hides the canvases
// beneath it too. Objects without a canvas are searched through.
void CollectCanvases(const std::vector<Ref<SceneObject>>& objects, std::vector<Ref<Canvas>>& canvases) {
    for (const Ref<SceneObject>& object : objects) {
        const Ref<Canvas> canvas = object->GetComponent<Canvas>();
        if (!canvas) {
            CollectCanvases(object->Children(), canvases);
        } else if (canvas->IsActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
}

} // namespace

ScreenLayout LayOutScreen(const TextMeasurer& measurer) {
    std::vector<Ref<Canvas>> canvases;
    CollectCanvases(Scene::Roots(), canvases);
    // The sort is stable so that canvases of equal order stay in scene order, the later one on
    // top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& left, const auto& right) {
        return left->sortingOrder < right->sortingOrder;
    });
    return LayoutPass(measurer).Run(canvases);
}

Rect LocateOnScreen(const SceneObject& object, const TextMeasurer& measurer) {
    // The full layout runs before Locate does, so the screenRect values that Locate may fall back
    // on are up to date.
    return LayoutPass(measurer).Locate(object, LayOutScreen(measurer));
}

} // namespace Kivo
