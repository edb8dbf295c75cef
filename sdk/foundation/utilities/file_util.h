#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/async/future.h"

/// Files and folders. Any thread. Bytes and UTF-8 text both travel in a std::string. All but the writes
/// throw std::system_error when the file system refuses.
namespace Kivo::FileUtil {

/// Spares the files whose names end in ".meta", and throws at the first folder that they keep from being
/// removed. A symbolic link is deleted, never followed.
void DeleteDir(const std::filesystem::path& dir);

/// Also makes the missing parents. `clean` deletes the folder first, as DeleteDir does.
void CreateDir(const std::filesystem::path& dir, bool clean = false);

/// Leaves out the files whose names begin with "." or "~", and copies a link to a folder as a link.
/// Throws std::invalid_argument when `to` is `from` or lies inside it.
void CopyDir(const std::filesystem::path& from, const std::filesystem::path& to);

/// Absent when the file does not exist.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
Future<std::optional<std::string>> ReadFileAsync(std::filesystem::path file);

/// These replace the content and make missing folders. A failure is only logged. A file is replaced whole,
/// through "NAME.tmp" beside it, so that after a failure, a kill or a power cut it holds its old content or
/// its new one; a link, a device or a pipe is written through. Await one asynchronous write of a file before
/// starting the next.
void WriteFile(const std::filesystem::path& file, std::string_view content);
Future<> WriteFileAsync(std::filesystem::path file, std::string content);

/// False for a folder.
bool Exists(const std::filesystem::path& file);

} // namespace Kivo::FileUtil
