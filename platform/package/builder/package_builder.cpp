#include "platform/package/builder/package_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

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

std::vector<fs::path> FilesOf(const fs::directory_entry& entry) {
    if (!entry.is_directory()) {
        return {entry.path()};
    }
    std::vector<fs::path> files;
    for (const auto& below :
         fs::recursive_directory_iterator(entry, fs::directory_options::follow_directory_symlink)) {
        if (!below.is_directory()) {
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

std::uint32_t CrcOfFile(const fs::path& file) {
    std::uint32_t crc = 0;
    FileStream stream(file, FileMode::Open, FileAccess::Read);
    stream.ReadToEnd([&crc](std::string_view piece) { crc = Crc32(piece, crc); });
    return crc;
}

BundleRecord BuildBundle(const std::string& name, const std::vector<fs::path>& files, const fs::path& staged,
                         const IBundleEncryption* encryption) {
    BundleRecord bundle{.name = name};
    for (const fs::path& file : files) {
        bundle.assets.push_back({file.filename().string(), Sha256::OfFile(file)});
    }
    Bundle::Write(staged, files);
    bundle.contentCrc = CrcOfFile(staged);

    if (encryption) {
        if (const EncryptionResult result = encryption->Encrypt({name, staged}); result.encrypted) {
            fs::remove(staged);
            Files::Write(staged, result.bytes);
        }
    }
    bundle.size = static_cast<std::int64_t>(fs::file_size(staged));
    bundle.sha256 = Sha256::OfFile(staged);
    bundle.fileCrc = Format("{:08x}", CrcOfFile(staged));
    return bundle;
}

} // namespace

Manifest Build(const Request& request) {
    PackageFiles::RequireValidName(request.packageName, "package name");
    PackageFiles::RequireValidName(request.version, "version");
    const Content content = ListContent(request.contentFolder);

    const fs::path& output = request.outputFolder;
    const StagingFolder staging(output);
    const fs::path staged = staging.Path() / "bundle";
    std::vector<BundleRecord> bundles;
    for (const auto& [name, files] : content) {
        bundles.push_back(BuildBundle(name, files, staged, request.encryption));
        fs::rename(staged, output / bundles.back().FileName());
    }

    Manifest manifest = Manifest::Create(request.packageName, request.version, bundles, request.key);
    Files::WriteAtomically(output / PackageFiles::ManifestFileName(request.packageName, request.version),
                           manifest.File());
    Files::WriteAtomically(output / PackageFiles::VersionFileName(request.packageName),
                           request.version + '\n');
    return manifest;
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
