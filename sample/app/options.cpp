#include "sample/app/options.h"

#include <CLI/CLI.hpp>

#include "platform/engine/data/text.h"

namespace Kivo::Sample {
namespace {

std::pair<std::string, std::int32_t> ParsePreference(const std::string& assignment) {
    const std::size_t equals = assignment.rfind('=');
    const auto value = Text::Parse<std::int32_t>(assignment.substr(equals + 1));
    if (equals == std::string::npos || equals == 0 || !value) {
        throw CLI::ValidationError("expected KEY=INT, found " + assignment);
    }
    return {assignment.substr(0, equals), *value};
}

} // namespace

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options;
    CLI::App app("Runs a game on Kivo, with stand-ins for a phone's services, and prints its log.",
                 "kivo-sample");
    app.add_option("--resources", options.resources, "The resources packed with the app")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.data, "Where the app keeps what it saves")->required();
    app.add_flag("--headless", options.headless, "Opens no window; also the case without a display");
    app.add_option(
           "--pref",
           "Sets and saves a preference, which stays for later starts; HotUpdate=1 selects the host play "
           "mode and HotUpdate=0 the offline one")
        ->type_name("KEY=INT")
        ->take_all()
        ->each([&options](const std::string& text) { options.preferences.push_back(ParsePreference(text)); });
    app.add_option("--device", options.device, "JSON file that says how the stand-ins answer")
        ->check(CLI::ExistingFile);
    app.add_option("--api-host", options.apiHost, "The back end")->type_name("HOST:PORT");
    app.add_option("--ca", options.caFile, "The certificates that HTTPS trusts, in place of the system's");
    app.add_option("--journal", options.journal, "Gets one JSON line for each call that a stand-in receives");
    app.add_flag("--frame-times", options.frameTimes, "Prints after each frame how long it took");
    app.add_option("--until", options.until, "Quits with status 0 once a log line contains the text");
    app.add_option("--timeout", options.timeoutSeconds, "Quits with status 3 after this many seconds")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
        return options;
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
}

} // namespace Kivo::Sample
