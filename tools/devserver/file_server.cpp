/*
 * Answers GET requests with files from one folder, optionally slowed to a given rate. Serve maps
 * the address to a file and opens it, then hands the HTTP library a callback that sends the
 * content piece by piece through SendChunk. The open stream is shared with that callback, since
 * the sending starts after Serve has returned.
 */
#include "tools/devserver/file_server.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
/// A connection keeps its thread, and an app opens ten at a time.
constexpr std::size_t ThreadCount = 32;
constexpr const char* ContentType = "application/octet-stream";

// Sends at most 64 KiB, and the library calls again with the next offset until all is sent.
// Returning false, after a failed read or write, ends the transfer.
bool SendChunk(std::ifstream& file, std::size_t offset, std::size_t length, int rate,
               httplib::DataSink& sink) {
    std::array<char, ChunkSize> chunk;
    const std::size_t count = std::min(length, chunk.size());
    if (rate > 0) {
        // Waits as long as the piece would take at that rate: 64 KiB at 128 KiB a second is half a
        // second.
        std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(count) / 1024 / rate));
    }
    file.seekg(static_cast<std::streamoff>(offset));
    return file.read(chunk.data(), static_cast<std::streamsize>(count)) && sink.write(chunk.data(), count);
}

void Serve(const std::filesystem::path& folder, int rate, const httplib::Request& request,
           httplib::Response& response) {
    // "/a/1.0/data.bin" gives "data.bin". An address that ends in "/" gives an empty name, which
    // leads to the folder itself and so to 404.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    std::error_code error;
    if (name.starts_with('.') || !std::filesystem::is_regular_file(folder / name, error)) {
        response.status = 404;
        return;
    }
    // Opened at its end, so that tellg gives the size; if the opening failed it gives -1, which
    // the range check turns into 500.
    const auto file = std::make_shared<std::ifstream>(folder / name, std::ios::binary | std::ios::ate);
    const std::streamoff size = file->tellg();
    if (!std::in_range<std::size_t>(size)) {
        response.status = 500;
    } else if (size > 0) {
        response.set_content_provider(
            static_cast<std::size_t>(size), ContentType,
            [file, rate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return SendChunk(*file, offset, length, rate, sink);
            });
    }
}

std::unique_ptr<httplib::Server> MakeServer(const std::filesystem::path& folder, int rate) {
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(ThreadCount); };
    server->set_keep_alive_max_count(1000);
    server->Get(".*", [folder, rate](const httplib::Request& request, httplib::Response& response) {
        Serve(folder, rate, request, response);
    });
    return server;
}

} // namespace

FileServer::FileServer(const std::filesystem::path& folder, int port, int rate)
    : _server(MakeServer(folder, rate)), _thread(*_server, port) {}

// The members go in reverse order: first the thread, then the server it refers to.
FileServer::~FileServer() = default;

std::string FileServer::Url() const {
    return Format("http://{}:{}", ServerThread::Host, _thread.Port());
}

} // namespace Kivo
