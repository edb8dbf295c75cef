/*
 * Settles the debug question at compile time, through the KIVO_DEBUG_BUILD macro.
 */
#include "sdk/foundation/helpers/platform_util.h"

namespace Kivo {

bool PlatformUtil::IsDebug() {
#ifdef KIVO_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

} // namespace Kivo
