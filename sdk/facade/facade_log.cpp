/*
 * Writes tagged lines to the engine log and runs steps whose exceptions must not reach the caller.
 * Try builds on RunGuarded, which logs a failure before it passes it to the handler.
 */
#include "sdk/facade/facade_log.h"

#include <stdexcept>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo::Facade {

namespace {

std::string Tagged(std::string_view message) {
    return Format("{0} {1}", Tag, message);
}

void RunGuarded(const std::function<void()>& method,
                const std::function<void(const std::exception&)>& onException) {
    try {
        method();
    } catch (const std::exception& exception) {
        LogEx(exception);
        if (onException) {
            onException(exception);
        }
    }
}

} // namespace

void LogI(std::string_view message) {
    Debug::Log(Tagged(message));
}

void LogW(std::string_view message) {
    Debug::LogWarning(Tagged(message));
}

void LogE(std::string_view message) {
    Debug::LogError(Tagged(message));
}

void LogEx(std::string_view message) {
    // The tag goes into the exception's text here, since the overload for exceptions adds none.
    LogEx(std::runtime_error(Tagged(message)));
}

void LogEx(const std::exception& exception) {
    Debug::LogException(exception);
}

void Try(const std::function<void()>& method, const std::function<void(const std::exception&)>& onException,
         const std::function<void()>& onFinal) {
    if (!method) {
        return;
    }
    std::exception_ptr secondFailure;
    try {
        RunGuarded(method, onException);
    } catch (...) {
        // Holds what `onException` threw, or anything from `method` that is not a std::exception,
        // until `onFinal` has run. If `onFinal` throws too, its exception is the one that leaves.
        secondFailure = std::current_exception();
    }
    if (onFinal) {
        onFinal();
    }
    if (secondFailure) {
        std::rethrow_exception(secondFailure);
    }
}

} // namespace Kivo::Facade
