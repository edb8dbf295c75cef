#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/engine/data/files.h"

namespace Kivo::Testing {

/// A program of this build as a child process, under the emulator in a cross build.
/// It is killed with the object.
class Process {
public:
    static constexpr std::chrono::seconds Patience{120};

    /// `program` is a path below the build folder, such as "bin/kivo-sample".
    Process(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Reads until the output contains the text; false when the output or the patience ends first.
    [[nodiscard]] bool WaitFor(std::string_view text);
    /// Reads to the end and returns the exit status, or 128 plus the signal that ended the process.
    /// One that outlasts the patience is killed.
    int Wait();
    void Signal(int signal = SIGKILL) const;

    /// Standard output and standard error, as far as read.
    const std::string& Output() const { return _output; }

private:
    bool ReadMore(std::chrono::steady_clock::time_point deadline);

    pid_t _pid = -1;
    int _status = 0;
    Files::Descriptor _pipe;
    std::string _output;
};

} // namespace Kivo::Testing
