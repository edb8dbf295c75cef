/*
 * Turns the command line into an Options value or an exit status. ParseOptions ties the options to
 * the fields of one Options object and attaches checks, which CLI11 runs during parse. A check
 * complains through returned text or a thrown ValidationError, and both end in the same catch,
 * which prints the message and picks the status. Bad values are thus refused before Run touches
 * the data folder.
 */
#include "sample/app/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <CLI/CLI.hpp>

#include "desktop/standins/device_profile.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo::Sample {
namespace {

/// Digits, with a sign or without.
bool IsWholeNumber(std::string_view text) {
    text = Text::Trim(text);
    // At most one sign goes: "-5" leaves "5" and passes, "--5" leaves "-5" and fails, and a lone
    // "-" leaves nothing and fails.
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The last "=" ends the key, so that a key with one is refused rather than cut.
std::pair<std::string, std::int32_t> ParsePreference(const std::string& assignment) {
    // For "A=B=3" the key is "A=B", which the check for "=" below refuses; a search from the left
    // would take "A" and blame the value.
    const std::size_t equals = assignment.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        throw CLI::ValidationError("expected KEY=INT, found " + assignment);
    }
    const std::string key = assignment.substr(0, equals);
    const auto isBlankOrEquals = [](char c) {
        // std::isspace is undefined for negative arguments other than EOF, and the bytes of a
        // non-ASCII key are negative where char is signed.
        return c == '=' || std::isspace(static_cast<unsigned char>(c));
    };
    if (std::ranges::any_of(key, isBlankOrEquals)) {
        throw CLI::ValidationError(
            Format("expected a KEY without \"=\" or blanks, found \"{}\"", assignment));
    }
    const std::string_view text = std::string_view(assignment).substr(equals + 1);
    const auto value = Text::Parse<std::int32_t>(text);
    // Tells a number out of range from text that is no number: 3000000000 is all digits but above
    // 2147483647 and gets the range, while "abc" falls through to the general message.
    if (!value && IsWholeNumber(text)) {
        throw CLI::ValidationError(Format("expected an INT from {} to {}, found {}",
                                          std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), assignment));
    }
    if (!value) {
        throw CLI::ValidationError("expected KEY=INT, found " + assignment);
    }
    return {key, *value};
}

/// A text that CLI11 then reads as the number.
std::string CheckSeconds(const std::string& text) {
    const auto seconds = Text::Parse<double>(text);
    // CLI11 takes an empty result as a pass. 0.5 passes, while 0, -1 and infinity are refused;
    // infinity needs the isfinite test, being more than 0.
    return seconds && std::isfinite(*seconds) && *seconds > 0 ? ""
                                                              : "must be a number of seconds more than 0";
}

std::string CheckDeviceFile(const std::string& file) {
    try {
        DeviceProfile::Check(Files::Read(file).value_or(""));
        return "";
    } catch (const JsonError& error) {
        return Format("{}: {}", file, error.what());
    } catch (const std::system_error& error) {
        return error.what();
    }
}

} // namespace

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options;
    CLI::App app("Runs a game on Kivo, with stand-ins for a phone's services, and prints its log.",
                 "kivo-sample");
    app.add_option("--resources", options.resources, "The resources packed with the app")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.data, "Where the app keeps what it saves; one kivo-sample at a time")
        ->required();
    app.add_flag("--headless", options.headless, "Opens no window; also the case without a display");
    // May be repeated. The pairs keep their order, and SavePreferences sets them in turn, so A=1
    // followed by A=2 leaves 2.
    app.add_option("--pref",
                   "Sets a preference and saves it before the app starts, for later starts too; HotUpdate=1 "
                   "selects the host play mode and HotUpdate=0 the offline one")
        ->type_name("KEY=INT")
        ->take_all()
        ->each([&options](const std::string& text) { options.preferences.push_back(ParsePreference(text)); });
    // Checking the contents here makes a malformed profile a usage error, status 2; an exception
    // from the later load in Run would end in status 1.
    app.add_option("--device", options.device, "JSON file that says how the stand-ins answer")
        ->check(CLI::ExistingFile)
        ->check(CLI::Validator(CheckDeviceFile, "", "device profile"));
    app.add_option("--api-host", options.apiHost, "The back end")->type_name("HOST:PORT");
    app.add_option("--ca", options.caFile, "The certificates that HTTPS trusts, in place of the system's")
        ->check(CLI::ExistingFile);
    app.add_option("--journal", options.journal, "Gets one JSON line for each call that a stand-in receives");
    app.add_flag("--frame-times", options.frameTimes, "Prints after each frame how long it took");
    // An explicit empty text is refused because Run reads an empty until as the option not being
    // given.
    app.add_option("--until", options.until,
                   Format("Quits with status 0 once a log line contains the text; a quit before it, as on "
                          "SIGINT or SIGTERM, has status {} ({} by --timeout)",
                          UnfinishedStatus, TimeoutStatus))
        ->check(
            CLI::Validator([](const std::string& text) { return text.empty() ? "must not be empty" : ""; },
                           "", "not empty"));
    app.add_option("--timeout", options.timeoutSeconds,
                   Format("Quits with status {} after this many seconds", TimeoutStatus))
        ->type_name("SECONDS")
        ->check(CLI::Validator(CheckSeconds, "", "seconds"));
    try {
        app.parse(argc, argv);
        return options;
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, for which exit prints the help and returns 0. Its various
        // error codes all become UsageStatus, so they can't be mistaken for the timeout or
        // unfinished status.
        return app.exit(error) == 0 ? 0 : UsageStatus;
    }
}

} // namespace Kivo::Sample
