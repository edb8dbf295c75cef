#pragma once

#include <string>

namespace Kivo {

/// The language in which the game shows its texts. Main thread.
class Localization {
public:
    /// A short code such as "hi"; "en" until the game chooses another.
    static const std::string& CurrentLanguageCode();
    static void SetCurrentLanguageCode(std::string code);
};

} // namespace Kivo
