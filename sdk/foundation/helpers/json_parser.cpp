#include "sdk/foundation/helpers/json_parser.h"

#include "platform/engine/data/text.h"

namespace Kivo {

bool JsonParser::IsValidJson(std::string_view jsonStr) {
    const std::string_view text = Text::Trim(jsonStr);
    return (text.starts_with('{') && text.ends_with('}')) || (text.starts_with('[') && text.ends_with(']'));
}

} // namespace Kivo
