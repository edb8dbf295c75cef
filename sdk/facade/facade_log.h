#pragma once

#include <exception>
#include <functional>
#include <string_view>

/// The facade's own lines in the engine log, and its guarded steps. Any thread.
namespace Kivo::Facade {

inline constexpr std::string_view Tag = "[Kivo]";

/// These put the tag and a blank before the message.
void LogI(std::string_view message);
void LogW(std::string_view message);
void LogE(std::string_view message);
void LogEx(std::string_view message);
void LogEx(const std::exception& exception);

/// Runs `method`. Its exception is logged and handed to `onException`, and goes no further; one from
/// `onException` does. `onFinal` runs last in any case, unless `method` is absent.
void Try(const std::function<void()>& method,
         const std::function<void(const std::exception&)>& onException = {},
         const std::function<void()>& onFinal = {});

} // namespace Kivo::Facade
