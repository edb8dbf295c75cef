#include "platform/package/builder/package_builder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/package/format/checksums.h"
#include "platform/package/format/package_files.h"

namespace Kivo::PackageBuilder {
namespace {

namespace fs = std::filesystem;

/// The files of each bundle by its name. Both are sorted, so that the same content gives the same bytes.
using Content = std::map<std::string, std::vector<fs::path>>;

/// A file that the build replaces must be one; renaming over anything else would fail only at the end.
void RequireFileOrNothing(const fs::path& file) {
    if (const fs::file_status status = fs::status(file); fs::exists(status) && !fs::is_regular_file(status)) {
        throw std::runtime_error(Format("{} is in the way: it is not a file", file.string()));
    }
}

/// Only regular files and folders are packed: a link could bring files from elsewhere into a public package,
/// and a pipe or a device could be read for ever.
fs::file_type RequirePackable(const fs::directory_entry& entry) {
    const fs::file_type type = entry.symlink_status().type();
    if (type == fs::file_type::regular || type == fs::file_type::directory) {
        return type;
    }
    const char* what =
        type == fs::file_type::symlink ? "a symbolic link" : "neither a regular file nor a folder";
    throw std::runtime_error(
        Format("{} is {}; only regular files and folders can be packed", entry.path().string(), what));
}

std::vector<fs::path> FilesOf(const fs::directory_entry& entry) {
    if (RequirePackable(entry) == fs::file_type::regular) {
        return {entry.path()};
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& below : fs::recursive_directory_iterator(entry)) {
        if (RequirePackable(below) == fs::file_type::regular) {
            files.push_back(below.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void CheckLocations(const Content& content) {
    std::map<std::string, fs::path> seen;
    for (const auto& [bundle, files] : content) {
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            if (Text::FromCodePoints(Text::ToCodePoints(name)) != name) {
                throw std::runtime_error(Format("The name of {} is not UTF-8", file.string()));
            }
            if (const auto [other, isNew] = seen.emplace(name, file); !isNew) {
                throw std::runtime_error(
                    Format("{} and {} would have the same location", other->second.string(), file.string()));
            }
        }
    }
}

Content ListContent(const fs::path& folder) {
    Content content;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (std::vector<fs::path> files = FilesOf(entry); !files.empty()) {
            content.emplace(entry.path().filename().string(), std::move(files));
        }
    }
    if (content.empty()) {
        throw std::runtime_error(Format("There are no files in {}", folder.string()));
    }
    CheckLocations(content);
    return content;
}

/// A bundle's stored file, with the size and the digests of the very bytes that were written to it.
class StoredFile {
public:
    explicit StoredFile(const fs::path& path)
        : _stream(path, FileMode::Create, FileAccess::ReadWrite, FileShare::None) {}

    void Write(std::string_view bytes) {
        _stream.Write(bytes);
        _sha256.Add(bytes);
        _crc = Crc32(bytes, _crc);
        _size += static_cast<std::int64_t>(bytes.size());
    }

    void Describe(BundleRecord& bundle) {
        bundle.size = _size;
        bundle.sha256 = _sha256.Finish();
        bundle.fileCrc = Format("{:08x}", _crc);
    }

private:
    FileStream _stream;
    Sha256 _sha256;
    std::uint32_t _crc = 0;
    std::int64_t _size = 0;
};

/// Reads each file once, as it writes the stored bundle, so that the index and every digest describe the
/// bytes that were stored, whatever happens to the files meanwhile, and no file is held whole.
BundleRecord BuildBundle(const std::string& name, const std::vector<fs::path>& files, const fs::path& staged,
                         const IBundleEncryption* encryption) {
    BundleRecord bundle{.name = name};
    const std::optional<EncryptionStream> stream =
        encryption ? encryption->EncryptAsItGoes(name) : EncryptionStream();
    {
        StoredFile stored(staged);
        stored.Write(stream ? stream->prefix : "");
        const std::vector<std::string> digests = Bundle::Write(files, [&](std::span<char> bytes) {
            bundle.contentCrc = Crc32({bytes.data(), bytes.size()}, bundle.contentCrc);
            if (stream && stream->transform) {
                stream->transform(bytes);
            }
            stored.Write({bytes.data(), bytes.size()});
        });
        for (std::size_t file = 0; file < files.size(); ++file) {
            bundle.assets.push_back({files[file].filename().string(), digests[file]});
        }
        stored.Describe(bundle);
    }

    if (!stream) {
        if (const EncryptionResult result = encryption->Encrypt({name, staged}); result.encrypted) {
            fs::remove(staged);
            StoredFile stored(staged);
            stored.Write(result.bytes);
            stored.Describe(bundle);
        }
    }
    return bundle;
}

/// The folder of a change's files that are not in place yet.
constexpr std::string_view StagingName = ".staging";

/// Where the file system cannot swap two folders, Exchange sets the folder in place aside meanwhile: a
/// build's swap sets the old version aside, and the undo of a failed build's swap the new one.
fs::path SetAsideBySwap(const fs::path& staged) {
    return staged.string() + ".old";
}
fs::path SetAsideByUndo(const fs::path& staged) {
    return staged.string() + ".new";
}

/// Swaps two folders in one step. Where the file system cannot, three renames come close, through `aside`: a
/// kill between the first two leaves `folder` missing, and one between the last two leaves the old content of
/// `folder` aside; PutBackWhatASwapLeft repairs both.
void Exchange(const fs::path& staged, const fs::path& folder, const fs::path& aside) {
    if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
        return;
    }
    if (const int error = errno; error != EINVAL && error != ENOSYS) {
        throw std::system_error(error, std::generic_category(),
                                Format("Cannot put {} in the place of {}", staged.string(), folder.string()));
    }
    // It may be the only copy of a folder, which a kill set aside: never removed here.
    if (fs::exists(fs::symlink_status(aside))) {
        throw std::runtime_error(Format("{} is in the way", aside.string()));
    }
    fs::rename(folder, aside);
    try {
        fs::rename(staged, folder);
    } catch (const std::exception&) {
        fs::rename(aside, folder);
        throw;
    }
    try {
        fs::rename(aside, staged);
    } catch (const std::exception&) {
        // A swap that fails leaves both folders as they were.
        fs::rename(folder, staged);
        fs::rename(aside, folder);
        throw;
    }
}

/// The package that a built-in folder holds, by its manifest; absent when it holds none that can be read.
std::optional<std::string> PackageIn(const fs::path& folder, const fs::path& manifestName) {
    if (!fs::is_directory(fs::symlink_status(folder))) {
        return std::nullopt;
    }
    std::optional<std::string> file = Files::Read(folder / manifestName);
    if (!file) {
        return std::nullopt;
    }
    try {
        return Manifest::ParseTrusted(std::move(*file)).PackageName();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

/// Puts back what a kill inside Exchange's three renames left beside the built-in packages, before a build
/// stages anything there. Where the kill left the package's place empty, the old version goes back into it:
/// the folder that a build's swap set aside, or the one that an undo was putting back; what is still set
/// aside then goes with the staged files. The package is the one that the folder set aside names in its
/// manifest, or else the one that the staged folder names, whose place is empty. Each step is one rename, so
/// that a kill here leaves what this repairs too.
void PutBackWhatASwapLeft(const fs::path& resourcesFolder, const fs::path& staging,
                          const fs::path& manifestName) {
    const auto placeOf = [&](const std::string& package) {
        return PackageFiles::BuiltinManifestPath(resourcesFolder, package).parent_path();
    };
    const std::pair<fs::path, fs::path> asideAndOlder[] = {{SetAsideBySwap(staging), SetAsideBySwap(staging)},
                                                           {SetAsideByUndo(staging), staging}};
    for (const auto& [aside, older] : asideAndOlder) {
        if (!fs::exists(fs::symlink_status(aside))) {
            continue;
        }
        std::optional<std::string> package = PackageIn(aside, manifestName);
        if (!package) {
            package = PackageIn(staging, manifestName);
            if (package && fs::exists(fs::symlink_status(placeOf(*package)))) {
                package.reset();
            }
        }
        if (!package) {
            throw std::runtime_error(Format(
                "{} was set aside by a build that was cut short, but it holds no manifest that names its "
                "package; move it out of {} and build again",
                aside.string(), resourcesFolder.string()));
        }
        if (const fs::path place = placeOf(*package); !fs::exists(fs::symlink_status(place))) {
            fs::rename(older, place);
        }
        if (fs::exists(fs::symlink_status(aside))) {
            fs::remove_all(staging);
            fs::rename(aside, staging);
        }
        Files::Sync(staging.parent_path());
    }
}

std::string AnotherBuildIsWriting(const fs::path& folder) {
    return Format("Another build is writing to {}; try again once it has finished", folder.string());
}

} // namespace

Changes::~Changes() {
    if (!_kept) {
        Undo();
    }
    std::error_code ignored;
    for (const Step& step : _steps) {
        if (step.kind == Step::Kind::Staged) {
            fs::remove_all(step.path, ignored);
        }
    }
}

void Changes::MakeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path path = folder; !path.empty() && !fs::exists(fs::symlink_status(path));
         path = path.parent_path()) {
        missing.push_back(path);
    }
    // Another change may make the same folders meanwhile: only those that this one made are its own.
    // A folder that another change makes and takes back between the two looks of a create_directory reads
    // as "File exists" there; create_directories below makes it again, or names what is in its way.
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        std::error_code error;
        if (fs::create_directory(*path, error)) {
            _steps.push_back({.kind = Step::Kind::MadeFolder, .path = *path});
        } else if (error && error != std::errc::file_exists) {
            throw fs::filesystem_error("Cannot make the folder", *path, error);
        }
    }
    fs::create_directories(folder);
}

void Changes::Hold(const fs::path& folder) {
    // Another change may take its folder back, and so remove it, between the open and the lock.
    for (int attempt = 0; attempt < 3; ++attempt) {
        MakeFolders(folder);
        Files::Descriptor held;
        try {
            held = Files::Descriptor::Open(folder, O_RDONLY | O_DIRECTORY);
        } catch (const std::system_error& error) {
            if (error.code() == std::errc::no_such_file_or_directory) {
                continue;
            }
            throw;
        }
        if (!held.TryLock()) {
            // Whichever change made the folder, it is the holder's now, and no other takes it back. The
            // step may spell it otherwise ("out" for "out/"): it is known by the folder that was opened,
            // and where that cannot be told, this change takes back none of the folders that it made.
            struct stat opened {};
            const bool known = fstat(held.Get(), &opened) == 0;
            std::erase_if(_steps, [&](const Step& step) {
                struct stat made {};
                return step.kind == Step::Kind::MadeFolder &&
                       (!known || (stat(step.path.c_str(), &made) == 0 && made.st_dev == opened.st_dev &&
                                   made.st_ino == opened.st_ino));
            });
            throw std::runtime_error(AnotherBuildIsWriting(folder));
        }
        struct stat opened {};
        struct stat named {};
        if (fstat(held.Get(), &opened) == 0 && stat(folder.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            _holds.push_back(std::move(held));
            return;
        }
    }
    throw std::runtime_error(AnotherBuildIsWriting(folder));
}

fs::path Changes::Stage(const fs::path& parent) {
    MakeFolders(parent);
    const fs::path staging = parent / StagingName;
    fs::remove_all(staging);
    _steps.push_back({.kind = Step::Kind::Staged, .path = staging});
    fs::create_directory(staging);
    return staging;
}

void Changes::Adding(const fs::path& file) {
    if (!fs::exists(fs::symlink_status(file))) {
        _steps.push_back({.kind = Step::Kind::Added, .path = file});
    }
}

void Changes::Write(const fs::path& file, std::string_view content) {
    RequireFileOrNothing(file);
    std::optional<std::string> before = Files::Read(file);
    if (before == content) {
        // A kill in the undo of an earlier change can leave the old content in the temporary file of
        // WriteAtomically, which no write replaces now: it goes, so that the folder holds no more than its
        // files.
        if (const fs::path temporary = Files::TemporaryOf(file);
            fs::is_regular_file(fs::symlink_status(temporary))) {
            fs::remove(temporary);
        }
        return;
    }
    _steps.push_back({.kind = Step::Kind::Wrote, .path = file, .before = std::move(before)});
    Files::WriteAtomically(file, content);
}

void Changes::Replace(const fs::path& folder, const fs::path& staged) {
    const fs::file_status status = fs::symlink_status(folder);
    if (fs::exists(status) && !fs::is_directory(status)) {
        throw std::runtime_error(Format("{} is in the way: it is not a folder", folder.string()));
    }
    if (fs::exists(status)) {
        Exchange(staged, folder, SetAsideBySwap(staged));
    } else {
        fs::rename(staged, folder);
    }
    _steps.push_back({.kind = Step::Kind::Replaced,
                      .path = folder,
                      .staged = staged,
                      .replacedAFolder = fs::exists(status)});
    Files::Sync(folder.parent_path());
}

void Changes::Keep() {
    _kept = true;
}

void Changes::Undo() noexcept {
    std::error_code ignored;
    for (auto step = _steps.rbegin(); step != _steps.rend(); ++step) {
        try {
            switch (step->kind) {
                case Step::Kind::MadeFolder: fs::remove(step->path, ignored); break;
                case Step::Kind::Staged: fs::remove_all(step->path, ignored); break;
                case Step::Kind::Added: fs::remove(step->path, ignored); break;
                case Step::Kind::Wrote:
                    if (step->before) {
                        Files::WriteAtomically(step->path, *step->before);
                    } else {
                        fs::remove(step->path);
                    }
                    break;
                case Step::Kind::Replaced:
                    if (step->replacedAFolder) {
                        Exchange(step->staged, step->path, SetAsideByUndo(step->staged));
                    } else {
                        fs::rename(step->path, step->staged);
                    }
                    Files::Sync(step->path.parent_path());
                    break;
            }
        } catch (const std::exception&) {
            return;
        }
    }
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

Manifest AddVersion(const Request& request, Changes& changes) {
    PackageFiles::RequireValidName(request.packageName, "package name");
    PackageFiles::RequireValidName(request.version, "version");
    const fs::path& output = request.outputFolder;
    if (IsWithin(output, request.contentFolder)) {
        throw std::runtime_error(
            Format("The output folder {} is inside the content folder {}: every build would "
                   "pack the earlier ones again",
                   output.string(), request.contentFolder.string()));
    }
    const Content content = ListContent(request.contentFolder);
    const fs::path manifestFile =
        output / PackageFiles::ManifestFileName(request.packageName, request.version);
    RequireFileOrNothing(manifestFile);
    RequireFileOrNothing(output / PackageFiles::VersionFileName(request.packageName));

    std::vector<BundleRecord> bundles;
    {
        const fs::path staged = changes.Stage(output) / "bundle";
        for (const auto& [name, files] : content) {
            bundles.push_back(BuildBundle(name, files, staged, request.encryption));
            const fs::path published = output / bundles.back().FileName();
            changes.Adding(published);
            fs::rename(staged, published);
        }
    }
    // On disk before a manifest names them, so that not even a power cut leaves a version torn.
    for (const BundleRecord& bundle : bundles) {
        Files::Sync(output / bundle.FileName());
    }
    Files::Sync(output);

    Manifest manifest = Manifest::Create(request.packageName, request.version, bundles, request.key);
    changes.Write(manifestFile, manifest.File());
    return manifest;
}

void SwitchVersion(const Request& request, Changes& changes) {
    changes.Write(request.outputFolder / PackageFiles::VersionFileName(request.packageName),
                  request.version + '\n');
}

Manifest Build(const Request& request) {
    Changes changes;
    changes.Hold(request.outputFolder);
    Manifest manifest = AddVersion(request, changes);
    SwitchVersion(request, changes);
    changes.Keep();
    return manifest;
}

std::optional<std::string> ServedVersion(const fs::path& outputFolder, std::string_view packageName) {
    const fs::path file = outputFolder / PackageFiles::VersionFileName(packageName);
    RequireFileOrNothing(file);
    const std::optional<std::string> text = Files::Read(file);
    if (!text) {
        return std::nullopt;
    }
    std::string version(Text::Trim(*text));
    if (!PackageFiles::IsValidName(version)) {
        throw std::runtime_error(Format("{} holds no version", file.string()));
    }
    return version;
}

fs::path StageWithApp(const Manifest& manifest, const fs::path& outputFolder, const fs::path& resourcesFolder,
                      Changes& changes) {
    const fs::path manifestPath = PackageFiles::BuiltinManifestPath(resourcesFolder, manifest.PackageName());
    const fs::path packages = manifestPath.parent_path().parent_path();
    PutBackWhatASwapLeft(resourcesFolder, packages / StagingName, manifestPath.filename());
    const fs::path staged = changes.Stage(packages);
    for (const BundleRecord& bundle : manifest.Bundles()) {
        fs::copy_file(outputFolder / bundle.FileName(), staged / bundle.FileName());
        Files::Sync(staged / bundle.FileName());
    }
    Files::WriteAtomically(staged / manifestPath.filename(), manifest.File());
    return staged;
}

void PackWithApp(const Manifest& manifest, const PublicKey& key, const fs::path& resourcesFolder,
                 const fs::path& staged, Changes& changes) {
    changes.Replace(PackageFiles::BuiltinManifestPath(resourcesFolder, manifest.PackageName()).parent_path(),
                    staged);
    changes.Write(resourcesFolder / Format("{}.txt", PackageFiles::PublicKeyResource), key.ToString() + '\n');
}

} // namespace Kivo::PackageBuilder
