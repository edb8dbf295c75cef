#include "sdk/analytics/event_data.h"

#include <algorithm>
#include <utility>

namespace Kivo {
namespace {

ValueMap WithoutNulls(ValueMap map) {
    if (std::none_of(map.begin(), map.end(), [](const auto& entry) { return entry.second.IsNull(); })) {
        return map;
    }
    ValueMap kept;
    for (const auto& [key, value] : map) {
        if (!value.IsNull()) {
            kept.Set(key, value);
        }
    }
    return kept;
}

} // namespace

EventData::EventData(ValueMap map) {
    auto shared = std::make_shared<Shared>();
    shared->map = WithoutNulls(std::move(map));
    shared->json = shared->map.ToJson();
    _shared = std::move(shared);
}

const ValueMap& EventData::Map() const {
    static const ValueMap none;
    return _shared ? _shared->map : none;
}

std::string_view EventData::JsonText() const {
    return _shared ? std::string_view(_shared->json) : "";
}

} // namespace Kivo
