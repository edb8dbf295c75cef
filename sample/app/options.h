#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Kivo::Sample {

/// The exit statuses besides 0, the job done, and 1, a failure.
constexpr int UsageStatus = 2;
constexpr int TimeoutStatus = 3;
/// With --until: the run ended before the text was seen.
constexpr int UnfinishedStatus = 4;

struct Options {
    std::filesystem::path resources;
    std::filesystem::path data;
    bool headless = false;
    std::vector<std::pair<std::string, std::int32_t>> preferences;
    std::filesystem::path device;
    std::string apiHost;
    std::filesystem::path caFile;
    std::filesystem::path journal;
    bool frameTimes = false;
    std::string until;
    std::optional<double> timeoutSeconds;
};

/// The options, or the exit status once the help or a usage error has been printed.
std::variant<Options, int> ParseOptions(int argc, char** argv);

} // namespace Kivo::Sample
