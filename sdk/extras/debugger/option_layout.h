#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/graphics/vectors.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo {

/// A label or a button in a row of the debug panel.
struct OptionItemLayout {
    static constexpr std::string_view LabelType = "label";
    static constexpr std::string_view ButtonType = "button";

    /// An item of any other type than those two is not shown.
    std::string type;
    Listener<> clickHandler;
    /// The label's text or the button's caption.
    std::string name;
    std::string content;
    TextAnchor align = TextAnchor::MiddleCenter;
    /// (0, 0) keeps the widget's usual size.
    Vector2 size{0, 0};

    bool IsEqual(const OptionItemLayout& other) const { return type == other.type && name == other.name; }
};

/// A row of the debug panel; always held by a shared pointer. A change shows when its tab is next rendered.
struct OptionLayout : std::enable_shared_from_this<OptionLayout> {
    std::string optName;
    std::string content;
    std::string tabName;
    /// Makes the whole row one button, in place of its texts and items.
    Listener<> selfClickHandler;
    std::vector<OptionItemLayout> items;

    /// These return the row, so that calls chain.
    std::shared_ptr<OptionLayout> AddLabel(std::string labelName);
    std::shared_ptr<OptionLayout> AddButton(std::string btnName, Listener<> onClick);

    /// Compares the tab, the name and the items, but no content and no action.
    bool IsEqual(const OptionLayout& other) const;
    bool IsItemsEqual(const OptionLayout& other) const;
};

namespace OptionLayoutExtension {

inline constexpr std::string_view CopyCaption = "Copy";

/// Adds a button that puts what is then the row's content on the clipboard, and runs `onClick`.
std::shared_ptr<OptionLayout> AddCopyButton(const std::shared_ptr<OptionLayout>& layout,
                                            Listener<> onClick = {});

} // namespace OptionLayoutExtension
} // namespace Kivo
