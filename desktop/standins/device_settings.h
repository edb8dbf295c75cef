#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/data/value.h"

/// Every setting of the device profile that a stand-in reads, and how it reads it: the one list that a device
/// file is checked against and that the stand-ins read through, so that the check refuses exactly what a
/// stand-in could not read. Each stand-in's header says what its settings do.
namespace Kivo::DeviceSettings {

/// How a setting is read. Null, which leaves it unset, always reads.
enum Kind : std::uint8_t {
    /// Any value: a string as it stands, a number or an object as its text, a boolean as "True" or "False".
    Text = 1,
    /// A call's reply: "ok", "fail", "cancel" or "silent".
    Reply = 2,
    /// "fail" alone, besides a number: a member of an Android class that is read as a number too.
    Failure = 4,
    /// These also read from a string that holds them, such as "true" or "34".
    Flag = 8,
    /// 32 bits.
    WholeNumber = 16,
    Number = 32,
    /// An object, or a string that holds one.
    Object = 64,
};
using Kinds = std::uint8_t;

/// The replies to a call, in the order of the stand-ins' Reply.
inline constexpr std::string_view ReplyWords[] = {"ok", "fail", "cancel", "silent"};

/// Nothing for a setting that no stand-in reads.
std::optional<Kinds> KindsOf(std::string_view service, std::string_view setting);

/// Whether a stand-in that reads the setting in one of these ways can read the value.
bool Reads(Kinds kinds, const Value& value);

/// "a whole number of 32 bits or \"fail\"".
std::string Describe(Kinds kinds);

/// As the stand-ins read a setting of that kind; nothing when it cannot be read so. A null reads as nothing.
std::optional<std::string> ReadText(const Value& value);
template <class T>
std::optional<T> Read(const Value& value);
extern template std::optional<bool> Read(const Value&);
extern template std::optional<std::int32_t> Read(const Value&);
extern template std::optional<double> Read(const Value&);
extern template std::optional<ValueMap> Read(const Value&);

} // namespace Kivo::DeviceSettings
