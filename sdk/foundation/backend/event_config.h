#pragma once

#include <string>

#include "platform/engine/data/json.h"

namespace Kivo {

/// The ids by which the back end reports events for this install to the analytics services.
struct EventConfig {
    /// With the identity store's values of this moment.
    static EventConfig Build();
    static std::string BuildJson() { return Build().ToJson(); }

    std::string ToJson() const;

    std::string firebaseAppInstanceId;
    std::string idfa;
    std::string adid;
    std::string gpsAdid;
};

void WriteJson(Json& json, const EventConfig& config);

} // namespace Kivo
