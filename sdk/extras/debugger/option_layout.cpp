/*
 * Builds the rows of the debug panel and compares them. The Add methods append an item to `items`
 * and return the same row, so a row is assembled by chained calls and its items stay in the order
 * of those calls. AddCopyButton is built on AddButton and wraps the caller's action in one that
 * reads the row at the moment of the click.
 */
#include "sdk/extras/debugger/option_layout.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/engine/core/device.h"

namespace Kivo {

std::shared_ptr<OptionLayout> OptionLayout::AddLabel(std::string labelName) {
    items.push_back({.type = std::string(OptionItemLayout::LabelType), .name = std::move(labelName)});
    // Throws std::bad_weak_ptr when no shared pointer owns the row.
    return shared_from_this();
}

std::shared_ptr<OptionLayout> OptionLayout::AddButton(std::string btnName, Listener<> onClick) {
    items.push_back({
        .type = std::string(OptionItemLayout::ButtonType),
        .clickHandler = std::move(onClick),
        .name = std::move(btnName),
    });
    return shared_from_this();
}

bool OptionLayout::IsEqual(const OptionLayout& other) const {
    return tabName == other.tabName && optName == other.optName && IsItemsEqual(other);
}

bool OptionLayout::IsItemsEqual(const OptionLayout& other) const {
    // With both ends given, lists of different length are unequal, and order counts: label "A"
    // then button "B" does not equal button "B" then label "A".
    return std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
                      std::mem_fn(&OptionItemLayout::IsEqual));
}

std::shared_ptr<OptionLayout> OptionLayoutExtension::AddCopyButton(
    const std::shared_ptr<OptionLayout>& layout, Listener<> onClick) {
    // Weak, because the row owns the action.
    auto copy = [weakRow = layout->weak_from_this(), onClick = std::move(onClick)] {
        // The locked pointer keeps the row alive while `onClick` runs. Once the row is gone, the
        // click does nothing at all.
        if (const auto row = weakRow.lock()) {
            Device::SetClipboard(row->content);
            onClick();
        }
    };
    return layout->AddButton(std::string(CopyCaption), std::move(copy));
}

} // namespace Kivo
