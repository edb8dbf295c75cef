/*
 * Dispatches calls to the plug-in by member name. Events are counted and journalled, queries are
 * answered from settings or from the count, and all other members must be listed in Commands. A
 * listed command is first journalled and then applied, which changes state for just three of them.
 * An error report depends on order: setEnableErrorLog and initCallback must come before init,
 * which sends it.
 */
#include "desktop/standins/analytics/analytics_plugin_stand_in.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/scene/scene.h"

namespace Kivo {
namespace {

/// The methods without a result, with the names of their arguments in the journal.
const std::map<std::string_view, std::vector<std::string_view>> Commands{
    {"init",
     {"appId", "deviceInfo", "bundleId", "isDebug", "baseUrl", "uploadIpAddress", "useWorker", "useCronet"}},
    {"initCallback", {"objName", "method"}},
    {"reportEventRate", {}},
    {"setAdId", {"id"}},
    {"setAdjustId", {"id"}},
    {"setDeviceId", {"id"}},
    {"setEnableErrorLog", {"enable"}},
    {"setFirebaseId", {"id"}},
    {"setScreen", {"name"}},
    {"setTch02Value", {"value"}},
    {"setUid", {"id"}},
    {"setUserProperty", {"name", "value"}},
};

} // namespace

AndroidValue AnalyticsPluginStandIn::Invoke(std::string_view member, const AndroidArguments& arguments) {
    if (member == "logEvent") {
        LogEvent(arguments);
        return {};
    }
    if (member == "isDebug") {
        return _isDebug.load();
    }
    if (member == "getEventCountAll") {
        // Without a setting, both count queries give the same number: after three events, each
        // answers 3.
        return IntSetting("eventCountAll", _eventCount);
    }
    if (member == "getEventCountUploaded") {
        return IntSetting("eventCountUploaded", _eventCount);
    }
    if (member == "getAuditSnapshot") {
        return TextSetting("auditSnapshot");
    }
    // This comes first because it throws for an unknown member or a missing argument, so such a
    // call never reaches ApplyCommand.
    RecordCommand(member, arguments);
    ApplyCommand(member, arguments);
    return {};
}

void AnalyticsPluginStandIn::LogEvent(const AndroidArguments& arguments) {
    // Counted before the check for recording, so the count queries stay right when the journal is
    // off.
    ++_eventCount;
    if (!IsRecording()) {
        return;
    }
    // The event's parameters arrive as JSON text. Empty text is not valid JSON, so it is taken as
    // no parameters instead of being parsed.
    const auto json = Argument(arguments, 1).As<std::string>();
    Record(
        "logEvent",
        {{"name", Argument(arguments, 0).value}, {"json", json}, {"priority", Argument(arguments, 2).value}},
        json.empty() ? ValueMap() : FromJson<ValueMap>(json));
}

void AnalyticsPluginStandIn::RecordCommand(std::string_view member, const AndroidArguments& arguments) const {
    const auto command = Commands.find(member);
    if (command == Commands.end()) {
        NoSuchMember(member);
    }
    ValueMap named;
    for (const std::string_view name : command->second) {
        // The size of the map so far is the index of the next argument. For setUserProperty,
        // "name" takes argument 0 and "value" argument 1. This needs distinct names within a
        // command; surplus arguments are ignored.
        named.Set(name, Argument(arguments, named.size()).value);
    }
    Record(member, std::move(named));
}

void AnalyticsPluginStandIn::ApplyCommand(std::string_view member, const AndroidArguments& arguments) {
    // Guards the error switch and the receiver, which init reads together.
    const std::lock_guard lock(_reportMutex);
    if (member == "setEnableErrorLog") {
        _reportsErrors = Argument(arguments, 0).As<bool>();
    } else if (member == "initCallback") {
        _receiverObject = Argument(arguments, 0).As<std::string>();
        _receiverMethod = Argument(arguments, 1).As<std::string>();
    } else if (member == "init") {
        // Argument 3 is "isDebug" in the list for init.
        _isDebug = Argument(arguments, 3).As<bool>();
        if (const std::string report = TextSetting("errorReport"); _reportsErrors && !report.empty()) {
            Scene::SendMessage(_receiverObject, _receiverMethod, report);
        }
    }
}

} // namespace Kivo
