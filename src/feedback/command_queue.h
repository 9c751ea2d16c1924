#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace ink {

// A bounded queue between exactly one writing and one reading thread that
// never locks: the audio thread must not wait on the keyboard's thread.
template <typename T, std::size_t Capacity>
class CommandQueue
{
public:
    // False (and nothing queued) when the reader has fallen `Capacity` behind.
    bool push(T item)
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == Capacity)
            return false;
        slots_[head % Capacity] = std::move(item);
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    bool pop(T &item)
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        item = std::move(slots_[tail % Capacity]);
        slots_[tail % Capacity] = T{};
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace ink
