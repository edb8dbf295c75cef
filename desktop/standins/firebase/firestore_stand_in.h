#pragma once

#include <cstdint>
#include <map>

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/firestore.h"

namespace Kivo {

/// Stand-in for Firestore, which holds its documents for one run. Settings under "firestore": the replies
/// "add", "set", "update", "getDocument" and "getCollection".
class FirestoreStandIn final : public StandIn, public IFirestore {
public:
    FirestoreStandIn() : StandIn("firestore") {}

    Future<> Add(std::string_view collection, std::string fields) override;
    Future<> Set(std::string_view collection, std::string_view document, std::string fields,
                 FirestoreSetOptions options) override;
    Future<> Update(std::string_view collection, std::string_view document, std::string fields) override;
    Future<std::optional<std::string>> GetDocument(std::string_view collection,
                                                   std::string_view document) override;
    Future<std::vector<std::string>> GetCollection(std::string_view collection) override;

private:
    /// The fields of each document, by its name.
    using Collection = std::map<std::string, std::string>;

    Collection& Open(std::string_view collection);

    std::map<std::string, Collection> _collections;
    std::int64_t _added = 0;
};

} // namespace Kivo
