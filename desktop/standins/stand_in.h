#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/async/future.h"
#include "platform/engine/async/main_thread.h"
#include "platform/engine/data/value.h"

namespace Kivo {

/// How a stand-in answers a call: the device profile's setting that is named after the call. In the order of
/// DeviceSettings::ReplyWords.
enum class Reply {
    Ok,     ///< "ok", the default
    Fail,   ///< "fail"
    Cancel, ///< "cancel"
    Silent, ///< "silent": it never answers
};

/// Base of the stand-ins for what a phone supplies. Its name is the service's name in the device profile
/// and the journal. Any thread.
class StandIn {
public:
    explicit StandIn(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    /// Whether Record keeps anything; a hot path asks before it builds its arguments.
    static bool IsRecording();
    /// Journals a call. Leave tokens out.
    void Record(std::string_view call, ValueMap arguments = {}, ValueMap parameters = {}) const;

    /// A setting of the device profile, which the list in device_settings.h must have as read so; reading
    /// another is a fault of the stand-in, which throws std::logic_error. A value that cannot be read so
    /// gives a warning and the fallback. Text reads any value.
    std::string TextSetting(std::string_view setting, std::string_view fallback = "") const;
    bool FlagSetting(std::string_view setting, bool fallback) const;
    std::int32_t IntSetting(std::string_view setting, std::int32_t fallback) const;
    double NumberSetting(std::string_view setting, double fallback) const;
    /// A setting that is a JSON object; empty when it is not set.
    ValueMap MapSetting(std::string_view setting) const;

    Reply ReplyTo(std::string_view call) const;
    /// Whether a member of an Android class is told to fail: its setting is "fail".
    bool IsToFail(std::string_view member) const;

    /// Answers in the next frame as the device profile says. `produce` runs then, on the main thread, and
    /// only for Reply::Ok; an exception from it faults the answer.
    template <class Produce>
    auto Answer(std::string_view call, Produce produce) const {
        using Result = std::invoke_result_t<Produce&>;
        const Promise<Result> promise;
        MainThread::Post([promise, produce, reply = ReplyTo(call), error = FailureText(call)]() mutable {
            if (reply == Reply::Fail) {
                promise.Fail(error);
            } else if (reply == Reply::Cancel) {
                promise.Cancel();
            } else if (reply == Reply::Ok) {
                promise.SucceedWith(produce);
            }
        });
        return promise.GetFuture();
    }

    /// The error text of a call that was told to fail.
    std::string FailureText(std::string_view call) const;

private:
    std::string _name;
};

} // namespace Kivo
