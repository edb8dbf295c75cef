#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"

namespace Kivo {

/// A font as the text widgets name it. Absent refers to no font, whereas "" is the host's own.
using FontReference = std::optional<std::string>;

/// The replacement fonts of one language.
struct FixFontInfo {
    std::string code;
    /// For a UIText.
    FontReference font;
    /// For an SdfText.
    FontReference fontAsset;
};

/// The packed resource "FixFontAsset". A font that is left out or empty replaces nothing.
///
///     {"items": [{"code": "hi", "font": "fonts/hindi.ttf", "fontAsset": "fonts/hindi.ttf"}]}
struct FixFontAsset {
    /// Absent when the resource is missing or, with an error line, malformed.
    static std::optional<FixFontAsset> Load();

    /// The first entry with exactly that code, or null.
    const FixFontInfo* Get(std::string_view code) const;

    std::vector<FixFontInfo> items;
};

void ReadJson(const Json& json, FixFontInfo& info);
void ReadJson(const Json& json, FixFontAsset& asset);

} // namespace Kivo
