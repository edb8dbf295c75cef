#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace Kivo {

/// The SQLite file behind the preferences. Its operations throw Damaged when the file's content is at
/// fault, and another std::runtime_error when the file cannot be used right now.
class PreferenceFile {
public:
    using Stored = std::variant<std::int32_t, std::string>;
    using Values = std::map<std::string, Stored, std::less<>>;

    struct Changes {
        bool deleteAllFirst = false;
        /// An absent value deletes its key.
        std::map<std::string, std::optional<Stored>, std::less<>> keys;
    };

    class Damaged : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Opens the file, or creates it for its owner alone.
    explicit PreferenceFile(const std::filesystem::path& file);

    Values ReadAll();
    /// One transaction.
    void Apply(const Changes& changes);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _database;
};

} // namespace Kivo
