#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Kivo {

/// Key-value store of the device. Writes stay in memory until Flush(), which the app also calls at pause,
/// focus loss and quit. A key holds one type at a time and reads as the fallback for another. Any thread.
class Preferences {
public:
    /// The app's store, "preferences.db" in its data folder.
    static Preferences& Instance();

    /// A damaged file is renamed to "NAME.damaged" with an error line, and the store starts empty.
    /// So it does when an intact file cannot be read right now; flushes then fail rather than overwrite it.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Makes every earlier write durable, all or none. Logs and returns false when it cannot, and keeps
    /// the changes for the next call.
    bool Flush();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Kivo
