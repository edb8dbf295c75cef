/*
 * Keeps keys and values in one SQLite table. The constructor opens the file and ensures the table,
 * ReadAll verifies and loads everything, and Apply writes a batch of changes in one transaction.
 * Every query result that matters goes through Check, which separates damaged content from passing
 * trouble; callers choose their recovery by that difference.
 */
#include "platform/engine/data/preference_file.h"

#include <fcntl.h>
#include <sqlite3.h>

#include "platform/engine/data/files.h"

namespace Kivo {
namespace {

// How long SQLite keeps retrying while another connection holds the lock. After that the call
// fails as busy, which Check does not treat as damage.
constexpr int BusyTimeoutMilliseconds = 2000;

int Check(sqlite3* database, int code) {
    switch (code) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return code;
        // Our statements are fixed, so a plain error means that the file holds another schema.
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: throw PreferenceFile::Damaged(sqlite3_errmsg(database));
        // A busy file, a full disk or a read error lands here, since none of them proves the
        // content bad.
        default: throw std::runtime_error(sqlite3_errmsg(database));
    }
}

void Execute(sqlite3* database, const char* sql) {
    Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        // If this throws, the destructor does not run, but nothing leaks: SQLite leaves the
        // statement null when preparing fails.
        Check(database, sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    bool NextRow() { return Check(_database, sqlite3_step(_statement)) == SQLITE_ROW; }

    template <class... Parameters>
    void Run(const Parameters&... parameters) {
        // SQLite numbers parameters from 1, and the comma fold binds them from left to right.
        int index = 0;
        (Check(_database, Bind(++index, parameters)), ...);
        // One step is enough to carry out an INSERT or DELETE, which returns no rows.
        NextRow();
        // Without the reset the statement could not be bound again for the next key.
        sqlite3_reset(_statement);
    }

    std::string TextAt(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
        // SQLite gives a null pointer for an empty value. The explicit length keeps zero bytes
        // inside a text.
        return bytes ? std::string(bytes, sqlite3_column_bytes(_statement, column)) : "";
    }

    PreferenceFile::Stored ValueAt(int column) const {
        if (sqlite3_column_type(_statement, column) == SQLITE_INTEGER) {
            return sqlite3_column_int(_statement, column);
        }
        return TextAt(column);
    }

private:
    int Bind(int index, std::int32_t number) { return sqlite3_bind_int(_statement, index, number); }
    int Bind(int index, const std::string& text) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive
        // the step; Run's parameters do.
        return sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

void WriteChanges(sqlite3* database, const PreferenceFile::Changes& changes) {
    // The wipe goes first, so that keys set after a DeleteAll survive it.
    if (changes.deleteAllFirst) {
        Execute(database, "DELETE FROM preferences");
    }
    Statement set(database, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)");
    Statement erase(database, "DELETE FROM preferences WHERE key = ?");
    for (const auto& change : changes.keys) {
        if (change.second) {
            std::visit([&](const auto& value) { set.Run(change.first, value); }, *change.second);
        } else {
            erase.Run(change.first);
        }
    }
}

} // namespace

PreferenceFile::PreferenceFile(const std::filesystem::path& file) : _database(nullptr, sqlite3_close) {
    // SQLite would create the file readable by all; it gives its journal the mode of the file.
    Files::Descriptor::Open(file, O_RDWR | O_CREAT, 0600);

    sqlite3* database = nullptr;
    // The temporary descriptor above is already closed here. Closing it while SQLite has the file
    // open would drop the process's POSIX locks on it.
    const int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the check, because SQLite usually returns a handle even when opening fails, and
    // it must still be closed.
    _database.reset(database);
    Check(database, code);
    sqlite3_busy_timeout(database, BusyTimeoutMilliseconds);
    // `value` has no declared type, so SQLite stores what it is given: the number 5 and the text
    // "5" come back as different types.
    Execute(database, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
}

PreferenceFile::Values PreferenceFile::ReadAll() {
    if (Statement check(_database.get(), "PRAGMA quick_check(1)");
        !check.NextRow() || check.TextAt(0) != "ok") {
        throw Damaged("the integrity check failed");
    }
    Values values;
    for (Statement rows(_database.get(), "SELECT key, value FROM preferences"); rows.NextRow();) {
        values.emplace(rows.TextAt(0), rows.ValueAt(1));
    }
    return values;
}

void PreferenceFile::Apply(const Changes& changes) {
    // Takes the write lock at once, so waiting for another writer happens before any change is
    // made.
    Execute(_database.get(), "BEGIN IMMEDIATE");
    try {
        WriteChanges(_database.get(), changes);
        Execute(_database.get(), "COMMIT");
    } catch (...) {
        // Bypasses Check: SQLite may have rolled back by itself, and a second error here must not
        // hide the first.
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Kivo
