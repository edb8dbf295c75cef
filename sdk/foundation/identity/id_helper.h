#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Any thread.
class IDHelper {
public:
    /// Derived UUIDs are stored and sent to the back end, so this must never change.
    static constexpr std::string_view UUID_PREFIX = "6b6976";

    /// The UUID of a back-end user id. The part after the id's last '-' is spelt out after the prefix when it
    /// has at most 13 characters; otherwise the whole id is hashed. Empty for an empty id, and for a short
    /// one with a character beyond U+00FF.
    static std::string GenUUID(std::string_view key);

private:
    static std::string MakeKivoKeyUUID(std::string_view code, std::string_view prefix);
};

/// Device-level ids. Any thread.
class DeviceIDHelper {
public:
    /// A new random GUID at every call.
    static std::string UUID();
    /// The device's identifier, or a new random GUID when that is empty or zeroed out.
    static std::string IDFV();
    /// The device's identifier, or a new random GUID when that is empty.
    static std::string AndroidID();
};

} // namespace Kivo
