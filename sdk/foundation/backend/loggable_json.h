#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// The body of a request or an answer as a log line may show it. A member that is named like a token or a
/// secret loses its value, and that value and the stored secrets are masked wherever else they stand. Of text
/// that is not JSON, in which a new token could not be found, it gives only the length.
std::string LoggableJson(std::string_view body);

} // namespace Kivo
