#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/core/type_name.h"
#include "platform/engine/messaging/message_bus.h"

/// The launcher's messages. Each is delivered on the main thread before SendEventMessage returns.
namespace Kivo {

/// Base of the messages without fields.
template <class Message>
struct PlainMessage : IEventMessage {
    static void SendEventMessage() { MessageBus::Send(Message()); }
};

/// What the patch reports.
namespace PatchEventDefine {

struct InitializeFailed final : PlainMessage<InitializeFailed> {};
struct PackageVersionUpdateFailed final : PlainMessage<PackageVersionUpdateFailed> {};
struct PatchManifestUpdateFailed final : PlainMessage<PatchManifestUpdateFailed> {};

struct PatchStatesChange final : IEventMessage {
    static void SendEventMessage(std::string tips);

    std::string Tips;
};

struct FoundUpdateFiles final : IEventMessage {
    static void SendEventMessage(std::int32_t totalCount, std::int64_t totalSizeBytes);

    std::int32_t TotalCount = 0;
    std::int64_t TotalSizeBytes = 0;
};

struct DownloadProgressUpdate final : IEventMessage {
    static void SendEventMessage(std::int32_t totalDownloadCount, std::int32_t currentDownloadCount,
                                 std::int64_t totalDownloadSizeBytes, std::int64_t currentDownloadSizeBytes);

    std::int32_t CurrentDownloadCount = 0;
    std::int64_t CurrentDownloadSizeBytes = 0;
    std::int32_t TotalDownloadCount = 0;
    std::int64_t TotalDownloadSizeBytes = 0;
};

struct WebFileDownloadFailed final : IEventMessage {
    static void SendEventMessage(std::string fileName, std::string error);

    std::string Error;
    std::string FileName;
};

} // namespace PatchEventDefine

/// Requests that send the patch back to one of its steps. The launcher itself never sends them.
namespace UserEventDefine {

struct UserTryInitialize final : PlainMessage<UserTryInitialize> {};
struct UserBeginDownloadWebFiles final : PlainMessage<UserBeginDownloadWebFiles> {};
struct UserTryUpdatePackageVersion final : PlainMessage<UserTryUpdatePackageVersion> {};
struct UserTryUpdatePatchManifest final : PlainMessage<UserTryUpdatePatchManifest> {};
struct UserTryDownloadWebFiles final : PlainMessage<UserTryDownloadWebFiles> {};

} // namespace UserEventDefine

/// Null when the message has another type.
template <class Message>
const Message* MessageAs(const IEventMessage& message) {
    return dynamic_cast<const Message*>(&message);
}

/// A listener got a message that it has no answer to. The error's text is the message's type name.
class NotImplementedMessage final : public std::logic_error {
public:
    explicit NotImplementedMessage(const IEventMessage& message) : logic_error(TypeName(typeid(message))) {}
};

} // namespace Kivo
