/*
 * Serves preferences from memory and saves them only on Flush. The constructor loads the file into
 * `values`; setters and deletions update `values` and queue the same edit in `changes`, both under
 * one mutex, and Flush applies the queue. A damaged file is moved aside and rebuilt from memory,
 * whereas one that merely could not be read at the start blocks saving until it can be read and
 * proves empty.
 */
#include "platform/engine/data/preferences.h"

#include <mutex>

#include "platform/engine/core/app.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preference_file.h"

namespace Kivo {
namespace {

struct AppPreferences {
    Preferences store{App::Options().dataFolder / "preferences.db"};
};

} // namespace

struct Preferences::State {
    template <class T>
    T Get(std::string_view key, T fallback) {
        const std::lock_guard lock(mutex);
        const auto entry = values.find(key);
        // A value of the other type counts as missing here, so GetInt on a stored text returns the
        // fallback although HasKey is true.
        const T* value = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
        return value ? *value : fallback;
    }

    void Set(std::string_view key, const PreferenceFile::Stored& value) {
        const std::lock_guard lock(mutex);
        // Setting an equal value queues nothing, which spares the next flush a write. The
        // comparison includes the type, so 1 and "1" differ.
        if (const auto entry = values.find(key); entry == values.end() || entry->second != value) {
            values.insert_or_assign(std::string(key), value);
            changes.keys.insert_or_assign(std::string(key), value);
        }
    }

    // Opened on first need and then kept. If opening throws, `file` stays empty and the next call
    // tries again.
    PreferenceFile& File() { return file ? *file : file.emplace(path); }

    /// What the app wrote without having seen the saved values, such as a best level of 0, must not replace
    /// them.
    void RequireNothingUnread() {
        // Say the file was locked at the start and holds three keys: each flush throws here, the
        // flag stays set and the queue is kept. An empty file has nothing to lose, so saving goes
        // on.
        if (isUnread && !File().ReadAll().empty()) {
            throw std::runtime_error("the saved ones could not be read at the start, and are kept");
        }
        isUnread = false;
    }

    /// Starts over with a new file, which the next flush fills with everything in memory.
    std::string SetAside(const PreferenceFile::Damaged& damage) {
        // Closes the database before its file is renamed.
        file.reset();
        const std::string aside = path.string() + ".damaged";
        std::error_code ignored; // A file that stays in place fails the next flush, which says so.
        std::filesystem::rename(path, aside, ignored);
        // SQLite finds a journal by name, so an old one left here would be taken for the new
        // file's.
        std::filesystem::remove(path.string() + "-journal", ignored);
        // Queues every value in memory as a set. Pending deletions drop out, as a new file has
        // nothing to delete.
        changes.keys = {values.begin(), values.end()};
        return Format("The preferences file is damaged ({}); it was set aside as {}", damage.what(), aside);
    }

    struct Failure {
        std::string text;
        // Tells Flush that a second attempt, on a new file, is worthwhile.
        bool wasSetAside = false;
    };

    /// The caller logs a failure without the lock, which log listeners may need.
    std::optional<Failure> WriteChanges() {
        const std::lock_guard lock(mutex);
        try {
            if (changes.deleteAllFirst || !changes.keys.empty()) {
                RequireNothingUnread();
                File().Apply(changes);
                // Reached only after the commit, so a failed write keeps the whole queue for the
                // next flush.
                changes = {};
            }
            return std::nullopt;
        } catch (const PreferenceFile::Damaged& damage) {
            // Damaged derives from std::runtime_error, so its handler has to stay ahead of the
            // general one.
            return Failure{SetAside(damage), true};
        } catch (const std::runtime_error& error) {
            return Failure{error.what()};
        }
    }

    std::filesystem::path path;
    std::mutex mutex;
    std::optional<PreferenceFile> file;
    bool isUnread = false;
    PreferenceFile::Values values;
    PreferenceFile::Changes changes;
};

Preferences& Preferences::Instance() {
    return Slot<AppPreferences>().store;
}

Preferences::Preferences(std::filesystem::path file) : _state(std::make_unique<State>()) {
    _state->path = std::move(file);
    try {
        // Needs no lock, since no other thread can have this object yet. On either failure the
        // store starts empty instead of throwing.
        _state->values = _state->File().ReadAll();
    } catch (const PreferenceFile::Damaged& damage) {
        Debug::LogError(_state->SetAside(damage));
    } catch (const std::runtime_error& error) {
        _state->isUnread = true;
        Debug::LogError(Format("Cannot read the preferences: {}", error.what()));
    }
}

// Defined here because the unique_ptr needs the complete State. It saves nothing, so Flush must
// come first.
Preferences::~Preferences() = default;

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    return _state->Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback's type selects the stored type, hence the conversion to std::string.
    return _state->Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) const {
    const std::lock_guard lock(_state->mutex);
    return _state->values.contains(key);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    _state->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    _state->Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_state->mutex);
    if (_state->values.erase(std::string(key)) > 0) {
        // Replaces a set still queued for this key, so the flush only deletes it.
        _state->changes.keys.insert_or_assign(std::string(key), std::nullopt);
    }
}

void Preferences::DeleteAll() {
    const std::lock_guard lock(_state->mutex);
    _state->values.clear();
    // Drops the edits queued so far, which the wipe makes pointless; later sets are queued after
    // it.
    _state->changes = {.deleteAllFirst = true};
}

bool Preferences::Flush() {
    auto failure = _state->WriteChanges();
    if (failure && failure->wasSetAside) {
        // Memory now holds the only sound copy, and the process may not live to see another flush.
        Debug::LogError(failure->text);
        // Tried once more only. If this attempt fails too, it is reported below and the queue
        // remains.
        failure = _state->WriteChanges();
    }
    if (failure) {
        Debug::LogError("Cannot save the preferences: " + failure->text);
    }
    return !failure;
}

} // namespace Kivo
