/*
 * Copies four analytics ids from VXMConfig into a plain struct and writes them out as a JSON
 * object.
 */
#include "sdk/foundation/backend/event_config.h"

#include "sdk/foundation/helpers/json_parser.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

EventConfig EventConfig::Build() {
    return {.firebaseAppInstanceId = VXMConfig::FIREBASE_ID(),
            .idfa = VXMConfig::IDFA(),
            .adid = VXMConfig::ADJUST_DEVICE_ID(),
            .gpsAdid = VXMConfig::GOOGLE_ADID()};
}

std::string EventConfig::ToJson() const {
    return JsonParser::ToJson(*this);
}

// The quoted names are what the receiver of the JSON sees, so renaming a field must leave them
// alone.
void WriteJson(Json& json, const EventConfig& config) {
    WriteMember(json, "firebaseAppInstanceId", config.firebaseAppInstanceId);
    WriteMember(json, "idfa", config.idfa);
    WriteMember(json, "adid", config.adid);
    WriteMember(json, "gpsAdid", config.gpsAdid);
}

} // namespace Kivo
