// Random bytes seldom stay valid JSON, and a start of the whole SDK is too slow to spend on those that do
// not. So most mutations of a JSON input change one value and keep the structure.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/data/json.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Kivo::Fuzz {
namespace {

constexpr const char* Extremes[] = {
    "null",
    "true",
    "false",
    "0",
    "-1",
    "2147483647",
    "-2147483648",
    "9223372036854775807",
    "-9223372036854775808",
    "18446744073709551615",
    "1e308",
    "-1e308",
    "5e-324",
    "\"\"",
    "\"{0}\"",
    "[]",
    "{}",
    "[null]",
    "[[\"\"]]",
};

void Collect(Json& json, std::vector<Json*>& values) {
    values.push_back(&json);
    if (json.is_structured()) {
        for (Json& member : json) {
            Collect(member, values);
        }
    }
}

std::string MutateText(std::string text) {
    const std::size_t size = text.size();
    text.resize(size + 128);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
    return text;
}

/// Throws JsonError when the text, or a number that the mutation made, is no JSON.
std::string MutateOneValue(std::string_view text, std::minstd_rand& random) {
    Json json = ParseJson(text);
    std::vector<Json*> values;
    Collect(json, values);
    Json& value = *values[random() % values.size()];
    if (value.is_structured() || random() % 3 == 0) {
        value = ParseJson(Extremes[random() % std::size(Extremes)]);
    } else if (value.is_string()) {
        value = MutateText(JsonText(value));
    } else {
        value = ParseJson(MutateText(JsonText(value)));
    }
    return DumpJson(json);
}

} // namespace
} // namespace Kivo::Fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    try {
        if (random() % 4 != 0) {
            const std::string text =
                Kivo::Fuzz::MutateOneValue({reinterpret_cast<char*>(data), size}, random);
            const std::size_t kept = std::min(text.size(), maxSize);
            std::memcpy(data, text.data(), kept);
            return kept;
        }
    } catch (const Kivo::JsonError&) {
        // Other input is mutated as bytes.
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
