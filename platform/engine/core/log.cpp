/*
 * Sends each log line to the app's output or to standard output, then to the listeners of
 * MessageReceived. Write is the common path: it prints on the calling thread under a lock, and
 * raises the event directly on the main thread or through a posted task from others. Without an
 * app there is no slot to use, so the line goes to standard error.
 */
#include "platform/engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/core/type_name.h"

namespace Kivo {
namespace {

struct LogState {
    std::mutex outputMutex;
    Event<const std::string&, const std::string&, LogType> received;
    // Needs no lock, as Raise runs on the main thread.
    bool raising = false;
    /// Kept between lines, so that raising one does not allocate.
    std::string raisedMessage;
};

void Raise(LogType type, std::string_view message) {
    auto& state = Slot<LogState>();
    // Stops a listener that logs from recursing. It also comes before the assign below, so a
    // nested line cannot overwrite the text that listeners are reading.
    if (std::exchange(state.raising, true)) {
        return;
    }
    // A listener's exception is logged while raising is still true, so that line is printed but
    // not raised.
    RunLogged([&] { state.received.Invoke(state.raisedMessage.assign(message), {}, type); });
    state.raising = false;
}

std::string_view Prefix(LogType type) {
    switch (type) {
        case LogType::Error: return "[error] ";
        case LogType::Assert: return "[assert] ";
        case LogType::Warning: return "[warning] ";
        case LogType::Exception: return "[exception] ";
        case LogType::Log: break;
    }
    return "";
}

} // namespace

std::string DescribeException(const std::exception& exception) {
    // typeid sees the dynamic type through the reference, as in "std::runtime_error: disk full".
    return TypeName(typeid(exception)) + ": " + exception.what();
}

void PrintLogLine(std::FILE* stream, LogType type, std::string_view message) {
    // Built whole and written with one call, so that the line goes out in one piece.
    const std::string line = std::string(Prefix(type)).append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void Debug::Write(LogType type, std::string_view message) {
    if (!App::Exists()) {
        PrintLogLine(stderr, type, message);
        return;
    }
    auto& state = Slot<LogState>();
    {
        // Keeps lines from different threads apart. It is held while logOutput runs, so that
        // callback must not log; it is released before the raise, so listeners may.
        const std::lock_guard lock(state.outputMutex);
        if (const auto& output = App::Options().logOutput) {
            output(type, message);
        } else {
            PrintLogLine(stdout, type, message);
        }
    }
    if (MainThread::IsCurrent()) {
        Raise(type, message);
    } else if (!state.received.Empty()) {
        // The task owns a copy of the text, because the view may be gone by the time it runs.
        MainThread::Post([type, text = std::string(message)] { Raise(type, text); });
    }
}

void Debug::LogException(const std::exception& exception) {
    Write(LogType::Exception, DescribeException(exception));
}

void Debug::LogCurrentException(std::string_view handled) {
    std::string line = handled.empty() ? std::string() : std::string(handled).append(": ");
    try {
        // Rethrows the exception being handled to learn its type. Outside a catch block this would
        // terminate the program.
        throw;
    } catch (const std::exception& exception) {
        line += DescribeException(exception);
    } catch (...) {
        line += "An exception of an unknown type";
    }
    Write(LogType::Exception, line);
}

Event<const std::string&, const std::string&, LogType>& Debug::MessageReceived() {
    return Slot<LogState>().received;
}

} // namespace Kivo
