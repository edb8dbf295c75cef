#pragma once

#include <functional>

namespace Kivo {

/// Any thread.
class MainThread {
public:
    static bool IsCurrent();

    /// Runs the action at the start of the next frame, in the order of posting. An exception from it is
    /// logged. Actions still waiting at shutdown are dropped.
    static void Post(std::function<void()> action);

private:
    friend class App;
    static void Claim();
    static void RunPosted();
};

} // namespace Kivo
