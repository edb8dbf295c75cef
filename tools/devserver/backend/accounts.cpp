/*
 * Keeps accounts in two maps, one keyed by the hash of a secret and one by the hash of an access
 * token, both holding full account records. The constructor fills them from a JSON file;
 * registering an account or issuing a token changes one map and then rewrites the whole file.
 * Lookups hash their argument first, so plain secrets and tokens are never map keys.
 */
#include "tools/devserver/backend/accounts.h"

#include <array>
#include <chrono>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"

namespace Kivo {

// The member names must stay the ones ToJson writes, or saved accounts no longer load.
static void ReadJson(const Json& json, Account& account) {
    ReadMember(json, "number", account.number);
    ReadMember(json, "createdAt", account.createdAt);
}

namespace {

std::string Hash(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return Text::ToHex(digest);
}

std::optional<Account> Find(const std::map<std::string, Account>& accounts, std::string_view credential) {
    const auto found = accounts.find(Hash(credential));
    return found == accounts.end() ? std::nullopt : std::optional(found->second);
}

Json ToJson(const std::map<std::string, Account>& accounts) {
    Json json = Json::object();
    for (const auto& [hash, account] : accounts) {
        json[hash] = {{"number", account.number}, {"createdAt", account.createdAt}};
    }
    return json;
}

} // namespace

// Pads to six digits: number 42 gives "dev-000042", and a longer number is kept whole.
std::string Account::Uid() const {
    return Format("dev-{0:06}", number);
}

Accounts::Accounts(std::filesystem::path file) : _file(std::move(file)) {
    try {
        // A file that yields no content counts as an empty object, so a first start has no
        // accounts.
        const Json saved = ParseJson(Files::Read(_file).value_or("{}"));
        ReadMember(saved, "secrets", _bySecret);
        ReadMember(saved, "tokens", _byToken);
    } catch (const JsonError& error) {
        throw std::runtime_error(Format("{0} is damaged ({1}); delete it to start without accounts",
                                        _file.string(), error.what()));
    }
}

std::optional<Account> Accounts::FindBySecret(std::string_view secret) const {
    return Find(_bySecret, secret);
}

std::optional<Account> Accounts::FindByToken(std::string_view token) const {
    return Find(_byToken, token);
}

// Call it only for a secret that FindBySecret does not know: a known one would get a new number in
// place of its old. With three secrets stored, the next account is number 4.
Account Accounts::Register(std::string_view secret) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const Account account{.number = static_cast<std::int64_t>(_bySecret.size()) + 1,
                          .createdAt = std::chrono::duration_cast<std::chrono::milliseconds>(now).count()};
    _bySecret[Hash(secret)] = account;
    Save();
    return account;
}

std::string Accounts::IssueAccessToken(const Account& account) {
    std::string token = NewToken("access-");
    // Adds an entry and removes none, so the account's earlier tokens stay valid.
    _byToken[Hash(token)] = account;
    Save();
    return token;
}

std::string Accounts::NewToken(std::string_view prefix) {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success only by 1. The 16 bytes become 32 hex digits after the prefix.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("No random bytes for a token");
    }
    return std::string(prefix) + Text::ToHex(bytes);
}

void Accounts::Save() const {
    const Json saved = {{"secrets", ToJson(_bySecret)}, {"tokens", ToJson(_byToken)}};
    Files::WriteAtomically(_file, DumpJson(saved, true));
}

} // namespace Kivo
