#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/core/date_time.h"
#include "platform/engine/data/files.h"

namespace Kivo {

/// Appends lines, in order, to the one log file of this run, which is named after the local time of its
/// first line. A worker does the writing, and what is left is written at destruction. A line that cannot be
/// written is lost without a word. Any thread.
class LogFileWriter {
public:
    explicit LogFileWriter(std::filesystem::path folder) : _folder(std::move(folder)) {}
    ~LogFileWriter() { Drain(); }

    void Append(std::string_view line);

private:
    struct Batch {
        std::string lines;
        DateTime firstLineTime;
    };

    void Drain();
    Batch TakeBatch();
    void Write(const Batch& batch);

    const std::filesystem::path _folder;
    /// Belongs to the one thread that drains.
    Files::Descriptor _file;

    std::mutex _mutex;
    Batch _pending;
    bool _draining = false;
};

/// Deletes the files of the folder whose name is no time stamp, or one at least `persistentTime` before
/// `now`. The first failure ends it with an error line in the engine log.
void DeleteOutOfPersistentLogFile(const std::filesystem::path& folder, DateTime now,
                                  std::chrono::days persistentTime);

} // namespace Kivo
