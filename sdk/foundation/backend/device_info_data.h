#pragma once

#include <string>

namespace Kivo {

/// What the "X-DEVICE-INFO" header says of the app and the device. Main thread.
struct DeviceInfoData {
    /// Loads the device facts if need be, and copies the values of this moment.
    DeviceInfoData();

    /// "appIdentifier=...;appVersion=...;...", without escaping. Logs the text, masked: the Android id in it
    /// may equal the login secret.
    std::string ToString() const;

    std::string appIdentifier;
    std::string appVersion;
    std::string deviceType;
    std::string deviceCountry;
    std::string appCountry;
    std::string locale;
    std::string language;
    std::string timezone;
    std::string brand;
    std::string model;
    std::string androidId;
};

} // namespace Kivo
