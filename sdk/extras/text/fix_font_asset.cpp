/*
 * Loads the replacement fonts from their packed resource and finds a language's entry by its code.
 */
#include "sdk/extras/text/fix_font_asset.h"

#include <algorithm>

#include "platform/engine/data/resources.h"

namespace Kivo {
namespace {

FontReference ReadFont(const Json& json, std::string_view key) {
    std::string name;
    ReadMember(json, key, name);
    // A name that is empty becomes an absent reference, because a present "" would select the
    // host's own font instead of leaving the widget's font alone.
    return name.empty() ? FontReference() : name;
}

} // namespace

std::optional<FixFontAsset> FixFontAsset::Load() {
    return Resources::Load<FixFontAsset>("FixFontAsset");
}

const FixFontInfo* FixFontAsset::Get(std::string_view code) const {
    const auto found = std::ranges::find(items, code, &FixFontInfo::code);
    return found == items.end() ? nullptr : &*found;
}

void ReadJson(const Json& json, FixFontInfo& info) {
    ReadMember(json, "code", info.code);
    info.font = ReadFont(json, "font");
    info.fontAsset = ReadFont(json, "fontAsset");
}

void ReadJson(const Json& json, FixFontAsset& asset) {
    ReadMember(json, "items", asset.items);
}

} // namespace Kivo
