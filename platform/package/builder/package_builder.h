#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/files.h"
#include "platform/package/format/manifest.h"
#include "platform/package/format/signing.h"
#include "platform/package/package_services.h"

/// Makes packages from content folders. Needs no running app; every function throws when it cannot.
namespace Kivo::PackageBuilder {

struct Request {
    std::string packageName = "DefaultPackage";
    std::string version;
    /// Each entry of this folder, file or folder, becomes one bundle. No two files may have the same name,
    /// and it may hold only regular files and folders.
    std::filesystem::path contentFolder;
    /// The flat folder that a web server serves, outside the content folder. What earlier builds put there
    /// stays.
    std::filesystem::path outputFolder;
    /// Without it, bundles are stored plain.
    const IBundleEncryption* encryption = nullptr;
    /// Without it, the manifest is one that no app accepts from a server.
    const SigningKey* key = nullptr;
};

/// One change to one or more folders, made step by step in the order of the calls and taken back as one,
/// in the reverse order, unless it is kept. Each step leaves the files that it writes whole, so that a kill
/// between two steps leaves each file old or new.
class Changes {
public:
    Changes() = default;
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;
    /// Takes the change back unless it was kept, then lets go of the folders.
    ~Changes();

    /// Makes the folder and any missing parents, and holds it against every other change until this one
    /// has ended: a second one is refused at once. The kernel lets go when the process ends, however it
    /// ends. Call it before the folder is read, so that what is read stays true.
    void Hold(const std::filesystem::path& folder);
    /// An empty folder named ".staging" in `parent`, for files that are not in place yet. It goes once the
    /// change has ended; a kill leaves it, and the next change empties it.
    std::filesystem::path Stage(const std::filesystem::path& parent);

    /// Makes the folder and any missing parents; those that this change made itself go when it is taken
    /// back, unless another change holds them.
    void MakeFolders(const std::filesystem::path& folder);
    /// Call it before the new file is renamed into place; when the change is taken back, the file goes.
    void Adding(const std::filesystem::path& file);
    /// Writes the file through a temporary file and a rename, unless it holds that content already. When
    /// the change is taken back, the old content comes back, or the file goes if there was none.
    void Write(const std::filesystem::path& file, std::string_view content);
    /// Puts `staged`, a folder beside `folder`, in the place of `folder` with one rename, so that `folder`
    /// is whole at every moment. The old folder is kept under the name `staged` until the change has
    /// ended, and then goes, unless the change is taken back. Where the file system cannot swap two
    /// folders, it takes three renames, through `staged` + ".old", and so does its undo, through `staged` +
    /// ".new"; a kill between them leaves `folder` missing, or the folder that was in its place still aside.
    void Replace(const std::filesystem::path& folder, const std::filesystem::path& staged);

    /// Ends the change as it stands: nothing is taken back any more.
    void Keep();

private:
    struct Step {
        enum class Kind { MadeFolder, Staged, Added, Wrote, Replaced };
        Kind kind;
        std::filesystem::path path;
        /// Of Wrote: the content before, absent when there was no file.
        std::optional<std::string> before;
        /// Of Replaced: the name of the folder that took its place, and that now holds the old one if any.
        std::filesystem::path staged;
        bool replacedAFolder = false;
    };

    /// Stops at the first step that cannot be taken back, so that the folders are as after the steps
    /// before it, as a kill there would have left them.
    void Undo() noexcept;

    bool _kept = false;
    std::vector<Step> _steps;
    std::vector<Files::Descriptor> _holds;
};

/// Writes the version's bundles, then its manifest, into the output folder, which `changes` holds, without
/// switching the version file to it. Refuses what it cannot build before it writes anything.
Manifest AddVersion(const Request& request, Changes& changes);

/// Switches the output folder's version file to the version, once AddVersion has added it.
void SwitchVersion(const Request& request, Changes& changes);

/// AddVersion, then SwitchVersion, holding the output folder, so that it can be served meanwhile. A build
/// that fails takes back what it wrote, and leaves the folder as it found it.
Manifest Build(const Request& request);

/// The version that the output folder's version file names, absent when there is no such file. Throws when
/// that file holds no version.
std::optional<std::string> ServedVersion(const std::filesystem::path& outputFolder,
                                         std::string_view packageName);

/// Whether `path` is `folder` or below it, once both have their links resolved.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

/// Stages the version for the app's resources: a folder beside the package's built-in folder that holds the
/// version's manifest and bundle files, copied from the output folder that it was built into, and synced.
/// Returns it, for PackWithApp. First puts back a built-in folder that a kill left aside during a swap of
/// three renames or its undo (see Changes::Replace), and throws when it cannot tell the package of what it
/// finds aside.
std::filesystem::path StageWithApp(const Manifest& manifest, const std::filesystem::path& outputFolder,
                                   const std::filesystem::path& resourcesFolder, Changes& changes);

/// Makes the staged version the one packed with the app, in the place of the package's earlier built-in
/// version and in one step, then packs the key that updates must be signed for.
void PackWithApp(const Manifest& manifest, const PublicKey& key, const std::filesystem::path& resourcesFolder,
                 const std::filesystem::path& staged, Changes& changes);

} // namespace Kivo::PackageBuilder
