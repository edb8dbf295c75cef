#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/async/task.h"
#include "platform/engine/data/value.h"
#include "platform/services/firebase/firestore.h"
#include "sdk/foundation/helpers/json_parser.h"

namespace Kivo {

/// FirebaseUtil's Firestore operations. A document is a ValueMap, or any `T` that has ReadJson and WriteJson
/// overloads; a ValueMap is flat, and reads a nested field as its JSON text. Main thread, callbacks included;
/// either callback may be absent.
class FirestoreOperations {
public:
    template <class T>
    using SuccessCallback = std::function<void(const std::type_identity_t<T>&)>;
    using FailCallback = std::function<void(const std::string& reason)>;

    // The writes are started and not awaited.

    /// Adds a document under a new name.
    template <class T = ValueMap>
    static void FireStore_SetDocument(std::string_view collection, const T& data) {
        Firestore().Add(collection, JsonParser::ToJson(data));
    }

    template <class T = ValueMap>
    static void FireStore_SetData(std::string_view collection, std::string_view document, const T& data,
                                  FirestoreSetOptions options = FirestoreSetOptions::Overwrite) {
        Firestore().Set(collection, document, JsonParser::ToJson(data), options);
    }

    static void FireStore_UpdateData(std::string_view collection, std::string_view document,
                                     const ValueMap& map);
    static void FireStore_UpdateData(std::string_view collection, std::string_view document,
                                     std::string_view field, const Value& value);

    // A read that cannot even start, as for an empty name, logs an error and calls neither callback.

    template <class T = ValueMap>
    static void FireStore_GetDocumentData(std::string collection, std::string document,
                                          SuccessCallback<T> onSuccess, FailCallback onFail = {}) {
        Tasks::Start(FireStore_GetDocumentDataAsync<T>(std::move(collection), std::move(document),
                                                       std::move(onSuccess), std::move(onFail)));
    }

    /// The task ends after the callback.
    template <class T = ValueMap>
    static Task FireStore_GetDocumentDataAsync(std::string collection, std::string document,
                                               SuccessCallback<T> onSuccess, FailCallback onFail = {}) {
        return ReadDocument(std::move(collection), std::move(document), Converting<T>(std::move(onSuccess)),
                            std::move(onFail));
    }

    /// Fails as a whole when a document is no `T`.
    template <class T>
    static void FireStore_GetCollections(std::string collection, SuccessCallback<std::vector<T>> onSuccess,
                                         FailCallback onFail = {}) {
        Tasks::Start(
            FireStore_GetCollectionsAsync<T>(std::move(collection), std::move(onSuccess), std::move(onFail)));
    }

    template <class T>
    static Task FireStore_GetCollectionsAsync(std::string collection,
                                              SuccessCallback<std::vector<T>> onSuccess,
                                              FailCallback onFail = {}) {
        return ReadCollection(std::move(collection), Converting<std::vector<T>>(std::move(onSuccess)),
                              std::move(onFail));
    }

private:
    /// Hands JSON text on to the caller. False when it does not convert.
    using Delivery = std::function<bool(const std::string& json)>;

    template <class T>
    static Delivery Converting(SuccessCallback<T> onSuccess) {
        return [onSuccess = std::move(onSuccess)](const std::string& json) {
            const std::optional<T> converted = JsonParser::ToObject<T>(json);
            if (converted && onSuccess) {
                onSuccess(*converted);
            }
            return converted.has_value();
        };
    }

    static IFirestore& Firestore();
    static Task ReadDocument(std::string collection, std::string document, Delivery deliver,
                             Listener<const std::string&> onFail);
    static Task ReadCollection(std::string collection, Delivery deliver, Listener<const std::string&> onFail);
};

} // namespace Kivo
