/*
 * Runs a callback after some seconds or frames; the seconds form wraps its number in a wait object
 * and goes to the template in the header.
 */
#include "sdk/foundation/utilities/shortcuts/quorl_extensions.h"

#include "sdk/foundation/utilities/string_extention.h"

namespace Kivo::QuorlExtensions {

Task DelayedFire(Seconds seconds, std::function<void()> callback) {
    return DelayedFire(WaitForSeconds(seconds), std::move(callback));
}

Task DelayedFire(int frames, std::function<void()> callback) {
    // A count of 3 suspends three times before the callback runs.
    for (int frame = 0; frame < frames; ++frame) {
        co_await NextFrame();
    }
    DelegateExtension::InvokeGracefully(callback);
}

bool IsNullOrEmpty(NullableText s) {
    return StringExtention::IsNullOrEmpty(s);
}

} // namespace Kivo::QuorlExtensions
