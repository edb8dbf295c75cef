/*
 * Writes log lines in batches on a worker and deletes old log files. Append gathers lines under
 * the mutex and posts a Drain when none is pending; Drain takes batch after batch and writes each
 * with the mutex released. Write names the file with the same pattern from which the deletion
 * reads a file's age, so both must change together.
 */
#include "sdk/foundation/logging/log_files.h"

#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/log.h"
#include "sdk/foundation/helpers/time_util.h"

namespace Kivo {
namespace {

/// Absent unless the name is exactly a time stamp; the parser alone would also take fields with fewer digits.
std::optional<DateTime> TimeOfName(const std::string& name) {
    const std::optional<DateTime> time = ParseDateTime(name, TimeUtil::CompactPattern);
    return time && FormatDateTime(*time, TimeUtil::CompactPattern) == name ? time : std::nullopt;
}

} // namespace

void LogFileWriter::Append(std::string_view line) {
    {
        const std::lock_guard lock(_mutex);
        if (_pending.lines.empty()) {
            _pending.firstLineTime = Clock::LocalNow();
        }
        _pending.lines.append(line).push_back('\n');
        // Only the line that turns the flag from false to true posts a task: three quick lines
        // give one Drain.
        if (std::exchange(_draining, true)) {
            return;
        }
    }
    Workers::Post([this] { Drain(); });
}

void LogFileWriter::Drain() {
    for (Batch batch = TakeBatch(); !batch.lines.empty(); batch = TakeBatch()) {
        Write(batch);
    }
}

LogFileWriter::Batch LogFileWriter::TakeBatch() {
    const std::lock_guard lock(_mutex);
    // Must come before the exchange empties the batch. Flag and lines change under one lock, so a
    // line added after the last, empty take finds the flag false and posts a new Drain.
    _draining = !_pending.lines.empty();
    return std::exchange(_pending, {});
}

void LogFileWriter::Write(const Batch& batch) {
    try {
        // The file is opened with the first batch, so a run that logs nothing leaves no file.
        if (!_file) {
            std::filesystem::create_directories(_folder);
            const std::string name = FormatDateTime(batch.firstLineTime, TimeUtil::CompactPattern) + ".log";
            _file = Files::Descriptor::Open(_folder / name, O_WRONLY | O_CREAT | O_APPEND);
        }
        _file.WriteAll(batch.lines);
    } catch (const std::system_error&) {
        // The engine log has these lines, and the next batch tries again.
    }
}

void DeleteOutOfPersistentLogFile(const std::filesystem::path& folder, DateTime now,
                                  std::chrono::days persistentTime) {
    try {
        if (!std::filesystem::is_directory(folder)) {
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const auto written = TimeOfName(entry.path().stem().string());
            // With three days and a `now` of 10 May 12:00, a file named for 7 May 12:00 goes and
            // one for 12:01 stays. Folders stay whatever their name.
            if (!entry.is_directory() && (!written || now - *written >= persistentTime)) {
                std::filesystem::remove(entry.path());
            }
        }
    } catch (const std::system_error&) {
        Debug::LogError("删除过期日志文件失败");
    }
}

} // namespace Kivo
