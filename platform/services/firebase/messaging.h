#pragma once

#include <string>

#include "platform/engine/async/future.h"
#include "platform/engine/core/event.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/value.h"

namespace Kivo {

struct PushMessage {
    std::string from;
    ValueMap data;

    std::string ToString() const { return Format("from: {0}, data: {1}", from, data.ToJson()); }
};

/// Firebase Cloud Messaging. Main thread, its events too.
class IFirebaseMessaging {
public:
    virtual ~IFirebaseMessaging() = default;

    /// The push token, which is empty while the device has none.
    virtual Future<std::string> GetToken() = 0;

    virtual Event<const std::string&>& TokenReceived() = 0;
    virtual Event<IFirebaseMessaging&, const PushMessage&>& MessageReceived() = 0;
};

} // namespace Kivo
