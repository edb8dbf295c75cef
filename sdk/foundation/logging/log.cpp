/*
 * Passes each line on to the engine log and to the log file of this run. One Logger in a slot
 * holds the level, the file switch and the writer, and the static functions here read and change
 * them there. Emit tests no level, so whoever calls it must have asked IsEnabled first.
 */
#include "sdk/foundation/logging/log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"
#include "sdk/foundation/helpers/platform_util.h"
#include "sdk/foundation/logging/log_files.h"

namespace Kivo {
namespace {

class Logger {
public:
    Logger() {
        // The task owns copies of the folder and the time, so it never reaches back into the
        // Logger.
        Workers::Post([folder = _logFileDir, now = Clock::LocalNow()] {
            DeleteOutOfPersistentLogFile(folder, now, _logFilePersistentTime);
        });
    }

    void Log2File(std::string_view line) {
        if (_logFile) {
            _logFileWriter.Append(line);
        }
    }

private:
    friend class Kivo::Log;

    static constexpr std::chrono::days _logFilePersistentTime{3};

    std::atomic<bool> _logFile{true};
    // Error (2) lets through exceptions (1) and errors (2) and drops warnings (3) and infos (4).
    std::atomic<LogLevel> _logLevel{PlatformUtil::IsDebug() ? LogLevel::Max : LogLevel::Error};
    // Must stay declared above the writer, which is built from it: members are initialised in the
    // order of declaration.
    const std::filesystem::path _logFileDir = Format("{0}/Log/", App::Options().dataFolder.string());
    LogFileWriter _logFileWriter{_logFileDir};
};

} // namespace

LogLevel Log::LogLevel() {
    return Slot<Logger>()._logLevel.load(std::memory_order_relaxed);
}

void Log::SetLogLevel(Kivo::LogLevel level) {
    Slot<Logger>()._logLevel = level;
}

bool Log::LogFile() {
    return Slot<Logger>()._logFile;
}

void Log::SetLogFile(bool enabled) {
    Slot<Logger>()._logFile = enabled;
}

void Log::Exception(const std::exception& exception) {
    if (IsEnabled(Kivo::LogLevel::Exception)) {
        Debug::LogException(exception);
        Slot<Logger>().Log2File(DescribeException(exception));
    }
}

// A brace alone is not enough: a type's name, used as a tag, may hold "{lambda()#1}".
bool Log::HasPlaceholder(std::string_view text) {
    const auto opensPlaceholder = [](char symbol, char next) {
        return symbol == '{' && ((next >= '0' && next <= '9') || next == '}' || next == ':');
    };
    // The test sees each pair of neighbours, so "{0}" and "{}" count, while "{l" or a brace at the
    // very end does not.
    return std::adjacent_find(text.begin(), text.end(), opensPlaceholder) != text.end();
}

void Log::Emit(LogType type, std::string_view line) {
    Debug::Write(type, line);
    Slot<Logger>().Log2File(line);
}

} // namespace Kivo
