#include "desktop/standins/journal.h"

#include <system_error>

#include <fcntl.h>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

std::string ToLine(const JournalEntry& entry) {
    std::string line = R"({"service":)";
    Value(entry.service).AppendJson(line);
    line += R"(,"call":)";
    Value(entry.call).AppendJson(line);
    return Format(R"({},"arguments":{},"parameters":{}}})"
                  "\n",
                  line, entry.arguments.ToJson(), entry.parameters.ToJson());
}

} // namespace

std::string JournalEntry::Argument(std::string_view name) const {
    const Value* value = arguments.Find(name);
    return value ? value->ToString() : "";
}

Journal& Journal::Instance() {
    return Slot<Journal>();
}

void Journal::Keep() {
    const std::lock_guard lock(_mutex);
    _keep = true;
    _recording = true;
}

void Journal::WriteTo(const std::filesystem::path& file) {
    const std::lock_guard lock(_mutex);
    _file = Files::Descriptor::Open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    _recording = true;
}

void Journal::Record(JournalEntry entry) {
    std::unique_lock lock(_mutex);
    try {
        if (_file) {
            _file.WriteAll(ToLine(entry));
        }
        if (_keep) {
            _entries.push_back(std::move(entry));
        }
    } catch (const std::system_error& error) {
        _file = Files::Descriptor();
        lock.unlock();
        Debug::LogWarning(Format("The journal ends here: {}", error.what()));
    }
}

std::vector<JournalEntry> Journal::Calls(std::string_view service, std::string_view call) const {
    const std::lock_guard lock(_mutex);
    std::vector<JournalEntry> matches;
    for (const JournalEntry& entry : _entries) {
        if ((service.empty() || entry.service == service) && (call.empty() || entry.call == call)) {
            matches.push_back(entry);
        }
    }
    return matches;
}

void Journal::Clear() {
    const std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Kivo
