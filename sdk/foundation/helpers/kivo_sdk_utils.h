#pragma once

#include <string_view>

#include "platform/engine/data/value.h"
#include "platform/engine/graphics/color.h"

namespace Kivo {

class KivoSDKUtils {
public:
    /// Reads "RRGGBB" or "RRGGBBAA", ignoring every "#". The channels are the byte values themselves, from
    /// 0 to 255, and a text of fewer than six digits gives all zeros. Throws std::invalid_argument for a
    /// pair of characters that is not hexadecimal.
    static Color HexToColor(std::string_view hexString);

    /// The entries of both; for a key that both have, the value of `other`.
    static ValueMap MergeDictionary(ValueMap source, const ValueMap& other);
};

} // namespace Kivo
