#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

struct Account {
    /// Counts from 1, in the order of registration.
    std::int64_t number = 0;
    /// Epoch milliseconds.
    std::int64_t createdAt = 0;

    std::string Uid() const;
};

/// The development back end's users and the access tokens it gave them. Every change is saved, with secrets
/// and tokens only as hashes, so an app that logged in is still known after the server's restart.
/// A token never expires: an app renews its Firebase token with the access token it is replacing.
class Accounts {
public:
    /// Throws std::runtime_error when the file exists and cannot be used.
    explicit Accounts(std::filesystem::path file);

    std::optional<Account> FindBySecret(std::string_view secret) const;
    std::optional<Account> FindByToken(std::string_view token) const;

    Account Register(std::string_view secret);
    std::string IssueAccessToken(const Account& account);

    /// The prefix and 128 random bits.
    static std::string NewToken(std::string_view prefix);

private:
    using ByHash = std::map<std::string, Account>;

    void Save() const;

    std::filesystem::path _file;
    ByHash _bySecret;
    ByHash _byToken;
};

} // namespace Kivo
