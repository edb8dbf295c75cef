/*
 * Turns an agent code into the text that AgentErrorReporter logs and sends as the "item_name" of
 * its events. Codes with a case give their enumerator's name, and the rest give their number.
 */
#include "sdk/analytics/agent/analytics_code.h"

namespace Kivo {

std::string ToString(AnalyticsCode code) {
    // Without a default label, a compiler that checks switches over enums can warn when a new
    // enumerator has no case here.
    switch (code) {
        case AnalyticsCode::QUORL_INTERNAL_ERROR: return "QUORL_INTERNAL_ERROR";
        case AnalyticsCode::DELETE_EXPIRED: return "DELETE_EXPIRED";
        case AnalyticsCode::UPLOAD_FAIL: return "UPLOAD_FAIL";
        case AnalyticsCode::NETWORK_LOST: return "NETWORK_LOST";
        case AnalyticsCode::CRONET_INIT_FAIL: return "CRONET_INIT_FAIL";
        case AnalyticsCode::CRONET_INIT_EXCEPTION: return "CRONET_INIT_EXCEPTION";
        case AnalyticsCode::ERROR_API: return "ERROR_API";
        case AnalyticsCode::ERROR_RESPONSE: return "ERROR_RESPONSE";
        case AnalyticsCode::ERROR_CACHE_CONTROL: return "ERROR_CACHE_CONTROL";
        case AnalyticsCode::ERROR_DELETE_EXPIRED: return "ERROR_DELETE_EXPIRED";
        case AnalyticsCode::ERROR_LOAD_MARK: return "ERROR_LOAD_MARK";
        case AnalyticsCode::ERROR_DNS: return "ERROR_DNS";
        case AnalyticsCode::ERROR_ZIP: return "ERROR_ZIP";
        case AnalyticsCode::ERROR_DNS_CACHE: return "ERROR_DNS_CACHE";
        case AnalyticsCode::CRONET_INTERCEPTOR: return "CRONET_INTERCEPTOR";
        case AnalyticsCode::ERROR_SESSION_START_ERROR: return "ERROR_SESSION_START_ERROR";
        case AnalyticsCode::EVENT_LOOKUP: return "EVENT_LOOKUP";
        case AnalyticsCode::EVENT_SESSION_ACTIVE: return "EVENT_SESSION_ACTIVE";
    }
    // Reached by a number cast to the enum that matches no case: if no enumerator had the value
    // 12345, the result would be "12345".
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace Kivo
