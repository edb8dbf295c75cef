#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/standins/stand_in.h"
#include "platform/engine/core/log.h"
#include "platform/services/mediation.h"

namespace Kivo {

/// Where one format of the mediation stand-in gets its ads and errors from.
class AdSource : public StandIn {
public:
    /// `loadCall` is the setting that says how loads are answered.
    AdSource(std::string_view format, std::string_view loadCall)
        : StandIn("mediation"), _format(format), _loadCall(loadCall) {}

    /// Answers a load through `callbacks`, unless told to be silent. `onFilled` runs before a success is
    /// reported.
    void AnswerLoad(const std::string& unit, const AdCallbacks& callbacks,
                    const std::function<void()>& onFilled) const;

    AdInfo Ad(const std::string& unit, const std::string& placement = "") const;
    static AdErrorInfo Error(std::int32_t code, const std::string& message);

    /// A failing listener must not cut an ad's life short.
    template <class... Parameters, class... Args>
    static void Raise(const Event<Parameters...>& event, const Args&... args) {
        RunLogged([&] { event.Invoke(args...); });
    }

private:
    static std::optional<AdErrorInfo> LoadError(const std::string& unit, Reply reply);

    std::string _format;
    std::string _loadCall;
};

} // namespace Kivo
