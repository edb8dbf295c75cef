#pragma once

#include <deque>
#include <mutex>
#include <utility>

namespace Kivo {

/// An unbounded first-in, first-out buffer for any number of threads. Items leave in the order of their
/// arrival across all threads, which a queue made of one lane for each producer would not ensure.
template <class T>
class KivoEventBuffer {
public:
    void Push(T item) {
        const std::lock_guard lock(_mutex);
        _buffer.push_back(std::move(item));
    }

    /// False, with a default `item`, when the buffer is empty.
    bool Pop(T& item) {
        const std::lock_guard lock(_mutex);
        if (_buffer.empty()) {
            item = T();
            return false;
        }
        item = std::move(_buffer.front());
        _buffer.pop_front();
        return true;
    }

private:
    std::mutex _mutex;
    std::deque<T> _buffer;
};

} // namespace Kivo
