#include "platform/package/builder/package_builder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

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

/// A scratch folder that starts empty and goes with the object.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& parent) : _path(parent / ".staging") {
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    ~StagingFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

/// Takes back what a build has put into the output folder unless the build is kept, so that a failed build
/// leaves the folder as it found it.
class OutputChanges {
public:
    explicit OutputChanges(const fs::path& folder) {
        for (fs::path missing = folder; !missing.empty() && !fs::exists(missing);
             missing = missing.parent_path()) {
            _madeFolders.push_back(missing);
        }
        fs::create_directories(folder);
    }
    OutputChanges(const OutputChanges&) = delete;
    OutputChanges& operator=(const OutputChanges&) = delete;
    ~OutputChanges() {
        if (!_kept) {
            Undo();
        }
    }

    /// Call each of these before the file is written.
    void Adding(const fs::path& file) {
        if (!fs::exists(fs::symlink_status(file))) {
            _added.push_back(file);
        }
    }
    void Replacing(const fs::path& file) {
        if (std::optional<std::string> bytes = Files::Read(file)) {
            _replaced.emplace_back(file, std::move(*bytes));
        } else {
            Adding(file);
        }
    }

    void Keep() { _kept = true; }

private:
    /// In reverse order, so that the version file is the first to be back. Should an old file not come back,
    /// the files that were added stay, because the version file may name them.
    void Undo() noexcept {
        bool restored = true;
        for (auto replaced = _replaced.rbegin(); replaced != _replaced.rend(); ++replaced) {
            try {
                Files::WriteAtomically(replaced->first, replaced->second);
            } catch (const std::exception&) {
                restored = false;
            }
        }
        if (!restored) {
            return;
        }
        std::error_code ignored;
        for (auto added = _added.rbegin(); added != _added.rend(); ++added) {
            fs::remove(*added, ignored);
        }
        for (const fs::path& folder : _madeFolders) {
            fs::remove(folder, ignored);
        }
    }

    bool _kept = false;
    std::vector<fs::path> _madeFolders;
    std::vector<fs::path> _added;
    std::vector<std::pair<fs::path, std::string>> _replaced;
};

/// A file that the build replaces must be one; renaming over anything else would fail only at the end.
void RequireFileOrNothing(const fs::path& file) {
    if (const fs::file_status status = fs::status(file); fs::exists(status) && !fs::is_regular_file(status)) {
        throw std::runtime_error(Format("{} is in the way: it is not a file", file.string()));
    }
}

/// Whether `path` is `folder` or below it, once both have their links resolved.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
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

} // namespace

Manifest Build(const Request& request) {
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
    const fs::path versionFile = output / PackageFiles::VersionFileName(request.packageName);
    RequireFileOrNothing(manifestFile);
    ServedVersion(output, request.packageName);

    OutputChanges changes(output);
    std::vector<BundleRecord> bundles;
    {
        const StagingFolder staging(output);
        const fs::path staged = staging.Path() / "bundle";
        for (const auto& [name, files] : content) {
            bundles.push_back(BuildBundle(name, files, staged, request.encryption));
            const fs::path published = output / bundles.back().FileName();
            changes.Adding(published);
            fs::rename(staged, published);
        }
    }

    Manifest manifest = Manifest::Create(request.packageName, request.version, bundles, request.key);
    changes.Replacing(manifestFile);
    Files::WriteAtomically(manifestFile, manifest.File());
    if (request.beforeSwitch) {
        request.beforeSwitch(manifest);
    }
    changes.Replacing(versionFile);
    Files::WriteAtomically(versionFile, request.version + '\n');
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

void PackWithApp(const Manifest& manifest, const PublicKey& key, const fs::path& outputFolder,
                 const fs::path& resourcesFolder) {
    const fs::path manifestPath = PackageFiles::BuiltinManifestPath(resourcesFolder, manifest.PackageName());
    const fs::path packageFolder = manifestPath.parent_path();

    const StagingFolder staging(packageFolder.parent_path());
    for (const BundleRecord& bundle : manifest.Bundles()) {
        fs::copy_file(outputFolder / bundle.FileName(), staging.Path() / bundle.FileName());
    }
    Files::Write(staging.Path() / manifestPath.filename(), manifest.File());
    fs::remove_all(packageFolder);
    fs::rename(staging.Path(), packageFolder);

    Files::Write(resourcesFolder / Format("{}.txt", PackageFiles::PublicKeyResource), key.ToString() + '\n');
}

} // namespace Kivo::PackageBuilder
