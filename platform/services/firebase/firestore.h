#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async/future.h"

namespace Kivo {

enum class FirestoreSetOptions {
    Overwrite,
    /// Keeps the document's other fields.
    Merge,
};

/// Firestore. A document's fields travel as the text of a JSON object. Main thread.
/// Each operation throws std::invalid_argument for an empty collection or document name.
class IFirestore {
public:
    virtual ~IFirestore() = default;

    /// Adds a document under a new name.
    virtual Future<> Add(std::string_view collection, std::string fields) = 0;
    virtual Future<> Set(std::string_view collection, std::string_view document, std::string fields,
                         FirestoreSetOptions options) = 0;
    /// Faults when there is no such document.
    virtual Future<> Update(std::string_view collection, std::string_view document, std::string fields) = 0;

    /// Absent when there is no such document.
    virtual Future<std::optional<std::string>> GetDocument(std::string_view collection,
                                                           std::string_view document) = 0;
    virtual Future<std::vector<std::string>> GetCollection(std::string_view collection) = 0;
};

} // namespace Kivo
