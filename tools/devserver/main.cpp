/*
 * Reads the command line and runs a file server, a back end server or both until SIGINT or SIGTERM
 * arrives. The options are checked while they are parsed, then Serve blocks the two signals,
 * starts the chosen servers, prints their addresses and waits. Leaving Serve destroys the servers,
 * and exceptions from it end in main as a message and exit code 1.
 */
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "platform/engine/data/format.h"
#include "tools/devserver/backend/backend_server.h"
#include "tools/devserver/file_server.h"

namespace {

// An empty packageFolder or caFile means that its server is not started, and a throttle of 0 means
// full speed.
struct Options {
    std::filesystem::path packageFolder;
    int port = 8080;
    int throttle = 0;
    std::filesystem::path caFile;
    int apiPort = 8443;
};

/// Call it before any thread starts: threads inherit the mask, which leaves the signals to sigwait.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// The back end calls this for one exchange at a time, so the lines do not mix. The flush shows
// them at once, even through a pipe.
void PrintExchange(const Kivo::BackendRequest& request, const Kivo::BackendAnswer& answer) {
    std::cout << answer.status << " POST /" << request.path << std::endl;
}

/// Starts a server, and names the option that chooses another port when its own cannot be had.
template <class Start>
void StartOnPortOf(std::string_view option, Start start) {
    // Only an unavailable port gets the advice about the option; other errors pass through
    // unchanged.
    try {
        start();
    } catch (const Kivo::PortUnavailable& error) {
        throw std::runtime_error(
            Kivo::Format("{}, which is in use or not allowed; choose another with {}, or 0 "
                         "for a free one",
                         error.what(), option));
    }
}

void Serve(const Options& options) {
    // Has to stay first: a server thread started earlier would not have the signals blocked, and
    // one of them could then end the process without the destructors below.
    const sigset_t stopSignals = BlockStopSignals();

    // Declared outside the if, so that the server lives until the end of Serve and not just to the
    // end of that block.
    std::optional<Kivo::FileServer> files;
    if (!options.packageFolder.empty()) {
        StartOnPortOf("--port",
                      [&] { files.emplace(options.packageFolder, options.port, options.throttle); });
    }

    std::optional<Kivo::BackendServer> backend;
    if (!options.caFile.empty()) {
        StartOnPortOf("--api-port", [&] {
            backend.emplace(Kivo::BackendServer::Options{
                .port = options.apiPort, .caFile = options.caFile, .onExchange = PrintExchange});
        });
    }

    // Once both listen, so that a script that waits for a line never sees one of a run that failed.
    if (files) {
        std::cout << "files: " << files->Url() << std::endl;
    }
    if (backend) {
        std::cout << "backend: https://" << backend->Host() << std::endl;
    }

    int received = 0;
    // Blocks until one of the two signals is pending. Then Serve returns and the servers are
    // destroyed, the back end before the file server.
    sigwait(&stopSignals, &received);
}

/// Before anything listens or is written.
std::string CheckCaFile(const std::string& file) {
    try {
        // CLI11 takes an empty string as a pass and other text as the error to show, so the
        // exception becomes its message. The BackendServer constructor checks again, as the file
        // may have changed by then.
        Kivo::BackendServer::Check(file);
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Development servers on loopback. Prints their addresses, and runs until interrupted.",
                 "kivo-devserver");
    Options options;
    CLI::Option* files = app.add_option("--files", options.packageFolder,
                                        "Package folder to serve over HTTP, as kivo-pack wrote it")
                             ->check(CLI::ExistingDirectory);
    // Zero is refused on the command line; leaving the option out is the way to full speed.
    app.add_option("--throttle", options.throttle, "Sends each file at this many KiB a second")
        ->check(CLI::PositiveNumber)
        ->needs(files);
    app.add_option("--port", options.port, "Port for the files; 0 takes a free one")
        ->check(CLI::Range(0, 65535))
        ->needs(files)
        ->capture_default_str();
    CLI::Option* ca =
        app.add_option("--ca", options.caFile,
                       "Serves the stand-in back end over HTTPS, and writes its new certificate to this file "
                       "for the app to trust: a new file, an empty one, or one that holds a certificate that "
                       "kivo-devserver wrote; its accounts are kept in the same folder, which a second "
                       "kivo-devserver cannot take while this one runs")
            ->check(CLI::Validator(CheckCaFile, "FILE", "certificate file"));
    app.add_option("--api-port", options.apiPort, "Port for the back end; 0 takes a free one")
        ->check(CLI::Range(0, 65535))
        ->needs(ca)
        ->capture_default_str();
    // The macro returns from main by itself on a parse error or after printing the help.
    CLI11_PARSE(app, argc, argv);
    // Neither option is required alone, so the rule that at least one is given is checked by hand,
    // and reported in the way CLI11 reports its own errors.
    if (!files->count() && !ca->count()) {
        return app.exit(CLI::RequiredError("Nothing to serve: give --files, --ca or both",
                                           CLI::ExitCodes::RequiredError));
    }

    try {
        Serve(options);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kivo-devserver: " << error.what() << '\n';
        return 1;
    }
}
