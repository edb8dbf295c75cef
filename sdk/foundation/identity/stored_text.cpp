/*
 * Keeps a text in the preferences behind a cache: Read fills it on demand, and the filtering
 * writers end in Write, which updates both.
 */
#include "sdk/foundation/identity/stored_text.h"

#include "platform/engine/data/preferences.h"

namespace Kivo {

const std::string& StoredText::Read() {
    if (cache.empty()) {
        const Preferences& preferences = Preferences::Instance();
        if (const std::string older = olderKey.empty() ? "" : preferences.GetString(olderKey);
            !older.empty()) {
            Write(older);
        } else {
            // An empty result leaves the cache empty, so the next Read asks the preferences again.
            cache = preferences.GetString(key, fallback);
        }
    }
    return cache;
}

void StoredText::Write(std::string_view value) {
    cache = value;
    Preferences::Instance().SetString(key, value);
    // Left in place, the older value would win again at the next start.
    if (!olderKey.empty()) {
        Preferences::Instance().DeleteKey(olderKey);
    }
}

void StoredText::WriteUnlessEmpty(std::string_view value) {
    if (!value.empty()) {
        Write(value);
    }
}

// Compares with the cache alone, so before the first Read even the stored value is written again.
void StoredText::WriteIfNew(std::string_view value) {
    if (value != cache) {
        WriteUnlessEmpty(value);
    }
}

} // namespace Kivo
