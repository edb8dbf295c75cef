#pragma once

#include <optional>
#include <string>

#include "sdk/foundation/backend/request_base.h"

namespace Kivo {

/// Tells the back end about the device, its push token and whether the user wants push messages.
class DeviceInfoUploadRequest final : public RequestBase {
public:
    DeviceInfoUploadRequest& SetPushEnabled(bool enabled);

    std::string RequestURL() const override;

private:
    std::optional<HttpRequest> CreateRequest() override;
    bool RequestSuccessCallBack(const std::string& response) override;

    bool _pushEnabled = true;
};

} // namespace Kivo
