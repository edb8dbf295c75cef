#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/files.h"
#include "platform/engine/data/value.h"

namespace Kivo {

/// One call that a stand-in received.
struct JournalEntry {
    std::string service;
    std::string call;
    ValueMap arguments;
    /// The named values that the call carried beside its arguments, such as an event's parameters.
    ValueMap parameters;

    /// The text of an argument; empty when there is none of that name.
    std::string Argument(std::string_view name) const;
};

/// What the stand-ins received. It discards until told to keep or write. Any thread.
class Journal {
public:
    static Journal& Instance();

    /// Keeps the entries in memory from now on, for Calls.
    void Keep();
    /// Writes one JSON line for each entry from now on, into a file that only its owner can read:
    /// `{"service": ..., "call": ..., "arguments": {...}, "parameters": {...}}`. Throws std::system_error.
    void WriteTo(const std::filesystem::path& file);

    bool IsRecording() const { return _recording; }
    void Record(JournalEntry entry);

    /// The kept entries, oldest first. An empty name matches every service, or every call.
    std::vector<JournalEntry> Calls(std::string_view service = "", std::string_view call = "") const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::atomic<bool> _recording{false};
    bool _keep = false;
    std::vector<JournalEntry> _entries;
    Files::Descriptor _file;
};

} // namespace Kivo
