#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/core/app.h"

namespace Kivo::Bench {

/// A running app on a temporary data folder, with the sample's resources and a log that discards.
/// HTTPS trusts only "ca.pem" in that folder.
class BenchApp {
public:
    explicit BenchApp(std::shared_ptr<TimeSource> clock = nullptr);
    ~BenchApp();

    App* operator->() { return &*_app; }

private:
    std::filesystem::path _dataFolder;
    std::optional<App> _app;
};

/// How often this thread has called operator new.
std::uint64_t Allocations();

} // namespace Kivo::Bench
