#pragma once

#include <concepts>
#include <cstdint>

namespace Kivo {

/// The app's random generator, for gameplay and never for secrets. Any thread.
class Random {
public:
    /// From `min` up to but excluding `max`; `min` when that range is empty.
    template <std::signed_integral T>
    static T Range(T min, T max) {
        return static_cast<T>(Draw(min, max));
    }

    /// Makes the following draws repeatable. Without it, every run draws differently.
    static void Seed(std::uint32_t seed);

private:
    static std::int64_t Draw(std::int64_t min, std::int64_t max);
};

} // namespace Kivo
