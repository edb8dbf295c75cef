#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/foundation/utilities/nullable.h"

/// Paths as text, and the folders that they name. Any thread. What touches the file system throws
/// std::system_error when that refuses.
namespace Kivo::IOExtension {

/// These make the missing folders. The first two return their argument.
std::string CreateDirIfNotExists4FilePath(std::string path);
std::string CreateDirIfNotExists(std::string dir);
void MakeFileDirectoryExist(std::string_view path);
void MakeDirectoryExist(std::string_view path);

/// These delete a symbolic link and never follow it.
void DeleteDirIfExists(std::string_view dir);
void EmptyDirIfExists(std::string_view dir);
/// Returns whether the file existed.
bool DeleteFileIfExists(std::string_view file);

/// Does nothing on a phone.
void OpenFolder(std::string_view path);

/// The full paths that end in `suffix`, whatever its case: first the folder's own files, by name, then those
/// of each subfolder. Links to folders are not followed.
std::vector<std::string> GetDirSubFilePathList(std::string_view dir, bool isRecursive = true,
                                               std::string_view suffix = "");
std::vector<std::string> GetDirSubDirNameList(std::string_view dir);

/// An absolute `other` replaces `path`.
std::string CombinePath(std::string_view path, std::string_view other);
/// Empty for an empty or absent path.
std::string GetPathParentFolder(NullableText path);

/// The standard form: without white space of any script around it, and with "/" for every "\\".
std::string MakePathStandard(std::string_view path);

/// These work on the standard form. GetDirectoryName throws std::invalid_argument when that holds no "/".
std::string GetDirectoryName(std::string_view fileName);
std::string GetFileName(std::string_view path, char separator);
std::string GetFileNameWithoutExtention(std::string_view fileName, char separator = '/');

/// Up to the last "."; all of a text that has none.
std::string GetFilePathWithoutExtention(std::string_view fileName);

/// These take "\\" for "/" and keep white space.
std::string GetFileName(std::string_view absOrAssetsPath);
/// The same with and without a closing "/".
std::string GetLastDirName(std::string_view absOrAssetsPath);
/// Throws std::invalid_argument when the path holds no "/".
std::string GetDirPath(std::string_view absOrAssetsPath);
/// Throws std::invalid_argument when the file name holds no ".".
std::string GetFileNameWithoutExtend(std::string_view absOrAssetsPath);

/// From the last "." on. Throws std::invalid_argument when there is none.
std::string GetFileExtendName(std::string_view absOrAssetsPath);

} // namespace Kivo::IOExtension
