#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// A text in the preferences, which is read from there only while its cache is empty. Its owner guards it.
struct StoredText {
    /// A value under the older key wins, and moves to the current one.
    const std::string& Read();

    void Write(std::string_view value);
    void WriteUnlessEmpty(std::string_view value);
    /// Ignores empty text and the cached value.
    void WriteIfNew(std::string_view value);

    std::string_view key;
    /// Where earlier releases kept it, if elsewhere.
    std::string_view olderKey;
    std::string_view fallback;
    std::string cache;
};

} // namespace Kivo
