#include "sdk/foundation/firebase/firestore_operations.h"

#include "platform/engine/data/text.h"
#include "platform/services/services.h"
#include "sdk/foundation/firebase/firebase_util.h"

namespace Kivo {

namespace {

constexpr const char* NotConverted = "conver to is null";

void LogReadError(std::string_view reason) {
    Log::E(FirebaseUtil::LOG_TAG, "Firestore read failed: {0}", reason);
}

template <class Start>
std::optional<std::invoke_result_t<Start>> TryStart(Start start) {
    try {
        return start();
    } catch (const std::exception& error) {
        LogReadError(error.what());
        return std::nullopt;
    }
}

} // namespace

void FirestoreOperations::FireStore_UpdateData(std::string_view collection, std::string_view document,
                                               const ValueMap& map) {
    Firestore().Update(collection, document, map.ToJson());
}

void FirestoreOperations::FireStore_UpdateData(std::string_view collection, std::string_view document,
                                               std::string_view field, const Value& value) {
    FireStore_UpdateData(collection, document, {{std::string(field), value}});
}

IFirestore& FirestoreOperations::Firestore() {
    return Services::Get<IFirestore>();
}

Task FirestoreOperations::ReadDocument(std::string collection, std::string document, Delivery deliver,
                                       Listener<const std::string&> onFail) {
    const auto started = TryStart([&] { return Firestore().GetDocument(collection, document); });
    if (!started) {
        co_return;
    }
    const auto read = co_await *started;
    if (!read.Succeeded()) {
        onFail(read.Error());
        LogReadError(read.Error());
    } else if (!read.Result()) {
        onFail("no document exist");
    } else if (!deliver(*read.Result())) {
        onFail(NotConverted);
    }
}

Task FirestoreOperations::ReadCollection(std::string collection, Delivery deliver,
                                         Listener<const std::string&> onFail) {
    const auto started = TryStart([&] { return Firestore().GetCollection(collection); });
    if (!started) {
        co_return;
    }
    const auto read = co_await *started;
    if (!read.Succeeded()) {
        onFail(read.Error());
        LogReadError(read.Error());
    } else if (!deliver("[" + Text::Join(read.Result(), ",") + "]")) {
        onFail(NotConverted);
    }
}

} // namespace Kivo
