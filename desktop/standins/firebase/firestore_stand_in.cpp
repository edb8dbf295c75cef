#include "desktop/standins/firebase/firestore_stand_in.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/data/format.h"

namespace Kivo {

namespace {

std::string CheckedName(std::string_view name) {
    if (name.empty()) {
        throw std::invalid_argument("A Firestore collection or document needs a name");
    }
    return std::string(name);
}

std::string Merged(const std::string& stored, const std::string& changes) {
    Json fields = ParseJson(stored);
    ForEachMember(ParseJson(changes),
                  [&](const std::string& key, const Json& value) { fields[key] = value; });
    return DumpJson(fields);
}

} // namespace

Future<> FirestoreStandIn::Add(std::string_view collection, std::string fields) {
    Collection& documents = Open(collection);
    Record("add", {{"collection", collection}, {"fields", fields}});
    return Answer(
        "add", [&documents, name = Format("added-{0:08}", ++_added), fields] { documents[name] = fields; });
}

Future<> FirestoreStandIn::Set(std::string_view collection, std::string_view document, std::string fields,
                               FirestoreSetOptions options) {
    Collection& documents = Open(collection);
    const std::string name = CheckedName(document);
    const bool merge = options == FirestoreSetOptions::Merge;
    Record("set", {{"collection", collection}, {"document", name}, {"fields", fields}, {"merge", merge}});
    return Answer("set", [&documents, name, fields, merge] {
        documents[name] = merge && documents.contains(name) ? Merged(documents[name], fields) : fields;
    });
}

Future<> FirestoreStandIn::Update(std::string_view collection, std::string_view document,
                                  std::string fields) {
    Collection& documents = Open(collection);
    const std::string name = CheckedName(document);
    Record("update", {{"collection", collection}, {"document", name}, {"fields", fields}});
    return Answer("update", [&documents, name, fields] {
        if (!documents.contains(name)) {
            throw std::runtime_error("There is no document " + name + " to update");
        }
        documents[name] = Merged(documents[name], fields);
    });
}

Future<std::optional<std::string>> FirestoreStandIn::GetDocument(std::string_view collection,
                                                                 std::string_view document) {
    const Collection& documents = Open(collection);
    const std::string name = CheckedName(document);
    Record("getDocument", {{"collection", collection}, {"document", name}});
    return Answer("getDocument", [&documents, name] {
        return documents.contains(name) ? std::optional(documents.at(name)) : std::nullopt;
    });
}

Future<std::vector<std::string>> FirestoreStandIn::GetCollection(std::string_view collection) {
    const Collection& documents = Open(collection);
    Record("getCollection", {{"collection", collection}});
    return Answer("getCollection", [&documents] {
        std::vector<std::string> all;
        for (const auto& [name, fields] : documents) {
            all.push_back(fields);
        }
        return all;
    });
}

FirestoreStandIn::Collection& FirestoreStandIn::Open(std::string_view collection) {
    return _collections[CheckedName(collection)];
}

} // namespace Kivo
