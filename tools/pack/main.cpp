/*
 * Offers two subcommands, one that makes a signing key and one that publishes a version signed
 * with it. The parser writes option values into variables of main, and validators refuse bad paths
 * before either command starts work. Failures of the work arrive as exceptions, which become a
 * message on the error stream and exit status 1. Results go to standard output.
 */
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/engine/data/format.h"
#include "platform/package/builder/package_builder.h"
#include "tools/pack/publish.h"

namespace {

using namespace Kivo;

/// As CLI::NonexistentPath, which lets a link to nowhere pass although no key can be written in its place.
std::string RequireNewFile(const std::string& file) {
    if (file.empty()) {
        return "The name of the file to create is empty";
    }
    std::error_code error;
    // This looks at the link itself, while the call of exists with a path follows it; the
    // difference reveals a link whose target is missing.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_symlink(status) && !std::filesystem::exists(file, error)) {
        return Format("Path already exists: {} is a link to a missing file", file);
    }
    if (std::filesystem::exists(status)) {
        return Format("Path already exists: {}", file);
    }
    // An empty text tells the parser that the value is accepted.
    return {};
}

/// An empty name would be taken as no folder, or as the current one.
std::string RequireFolderName(const std::string& folder) {
    return folder.empty() ? "The name of the folder is empty" : std::string();
}

/// Leaves nothing behind when it fails: a retry would find the path taken.
void GenerateKey(const std::filesystem::path& keyFile) {
    PackageBuilder::Changes changes;
    // A bare file name has no parent path, so the path is made absolute first to give it one.
    changes.MakeFolders(std::filesystem::absolute(keyFile).parent_path());
    const SigningKey key = SigningKey::Generate();
    key.Save(keyFile);
    // Comes after the save, so that an exception before it leaves the new folders to be undone.
    changes.Keep();
    std::cout << Format("Wrote {}; its public key is {}\n", keyFile.string(), key.Public());
}

// Takes the options by value, so the warning handler is set on a copy.
void Build(Pack::Options options, const std::filesystem::path& keyFile) {
    options.warn = [](const std::string& warning) { std::cerr << "kivo-pack: warning: " << warning << '\n'; };
    // The key is loaded before Publish is entered, so an unreadable key file stops the build
    // before any folder is touched.
    const Manifest manifest = Pack::Publish(options, SigningKey::Load(keyFile));
    std::int64_t bytes = 0;
    for (const BundleRecord& bundle : manifest.Bundles()) {
        bytes += bundle.size;
    }
    std::cout << Format("Published {} {} to {}: {} bundles, {} bytes\n", manifest.PackageName(),
                        manifest.Version(), options.outputFolder.string(), manifest.Bundles().size(), bytes);
}

// The parser keeps references to the members of `options`, which must therefore live until parsing
// is over.
void AddBuildOptions(CLI::App& build, Pack::Options& options) {
    build.add_option("--version", options.version, "Name of the version, such as v1.0.1")->required();
    build.add_option("--content", options.contentFolder, "Folder of which each entry becomes one bundle")
        ->required()
        ->check(CLI::ExistingDirectory);
    build.add_option("--out", options.outputFolder, "Flat folder to serve; earlier versions stay in it")
        ->required()
        ->check(CLI::Validator(RequireFolderName, "DIR"));
    build.add_option("--builtin", options.resourcesFolder, "Resources of the app to pack this version with")
        ->check(CLI::Validator(RequireFolderName, "DIR"));
    build.add_option("--package", options.packageName, "Name of the package")->capture_default_str();
    // The range is checked on the int, before the callback narrows it to a byte; otherwise 256
    // would become 0. The default text is only for the help, as the value itself already stands in
    // the options.
    build
        .add_option_function<int>(
            "--scramble-key", [&options](int key) { options.scrambleKey = static_cast<std::uint8_t>(key); },
            "Byte that scrambles the bundles; an update needs the one that the app was packed with")
        ->check(CLI::Range(0, 255))
        ->default_str(std::to_string(options.scrambleKey));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds and signs asset packages.", "kivo-pack");
    // Exactly one subcommand must be given, so the two can share `keyFile`, and whatever is not
    // keygen below is build.
    app.require_subcommand(1);
    std::filesystem::path keyFile;
    Pack::Options options;

    CLI::App& keygen = *app.add_subcommand("keygen", "Make the key that signs manifests");
    keygen.add_option("--key", keyFile, "File to create; keep it secret")
        ->required()
        ->check(CLI::Validator(RequireNewFile, "PATH(new)"));

    CLI::App& build = *app.add_subcommand("build", "Publish a version of a package");
    build.add_option("--key", keyFile, "File that keygen made")->required()->check(CLI::ExistingFile);
    AddBuildOptions(build, options);

    // The macro returns from main itself, with the parser's exit code, after a parse error or a
    // request for help.
    CLI11_PARSE(app, argc, argv);
    try {
        // An App converts to true when its subcommand was given on the command line.
        if (keygen) {
            GenerateKey(keyFile);
        } else {
            Build(options, keyFile);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kivo-pack: " << error.what() << '\n';
        return 1;
    }
}
