/*
 * Gives a play mode its enumerator's name as text, and "Unknown" for a value outside the listed
 * ones.
 */
#include "platform/package/package_parameters.h"

namespace Kivo {

std::string_view ToString(PlayMode mode) {
    switch (mode) {
        case PlayMode::EditorSimulateMode: return "EditorSimulateMode";
        case PlayMode::OfflinePlayMode: return "OfflinePlayMode";
        case PlayMode::HostPlayMode: return "HostPlayMode";
        case PlayMode::WebPlayMode: return "WebPlayMode";
    }
    return "Unknown";
}

} // namespace Kivo
