/*
 * Starts a built program with both of its output streams on one pipe and collects what it prints.
 * WaitFor and Wait read through ReadMore, which appends to the output until the pipe ends or the
 * deadline passes. Nothing reads in between, so a child that prints a lot can block on a full pipe
 * until one of them is called.
 */
#include "tests/support/process.h"

#include <array>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/paths.h"

namespace Kivo::Testing {

Process::Process(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{BuildPath(program)};
    if (*Emulator()) {
        words.insert(words.begin(), Emulator());
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into `words`, so they are taken only after its last insertion; a later
    // one could move the strings.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    // Close-on-exec keeps both pipe ends out of other children; the copies that dup2 makes on the
    // child's streams lack the flag. The parent's write end closes with the constructor, without
    // which reading would never reach the end.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    }
    _pipe = Files::Descriptor(ends[0]);
    const Files::Descriptor writeEnd(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDERR_FILENO);
    const int error = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "Cannot start " + words[0]);
    }
}

Process::~Process() {
    Signal();
    Wait();
}

bool Process::WaitFor(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // Searches all output so far, so a text that was read earlier is found at once.
    while (_output.find(text) == std::string::npos) {
        if (!ReadMore(deadline)) {
            return false;
        }
    }
    return true;
}

int Process::Wait() {
    if (_pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (ReadMore(deadline)) {
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Signal();
        }
        // The exchange makes a second call, such as the destructor's, skip the reaping and return
        // the same result. A killed child gives 128 + 9 = 137.
        waitpid(std::exchange(_pid, -1), &_status, 0);
    }
    return WIFSIGNALED(_status) ? 128 + WTERMSIG(_status) : WEXITSTATUS(_status);
}

void Process::Signal(int signal) const {
    if (_pid > 0) {
        kill(_pid, signal);
    }
}

bool Process::ReadMore(std::chrono::steady_clock::time_point deadline) {
    pollfd readable{.fd = _pipe.Get(), .events = POLLIN};
    while (std::chrono::steady_clock::now() < deadline) {
        // Wakes each second to look at the deadline again. A read of zero bytes is the end of the
        // output.
        if (poll(&readable, 1, 1000) > 0) {
            std::array<char, 4096> buffer;
            const std::size_t count = _pipe.Read(buffer.data(), buffer.size());
            _output.append(buffer.data(), count);
            return count > 0;
        }
    }
    return false;
}

} // namespace Kivo::Testing
