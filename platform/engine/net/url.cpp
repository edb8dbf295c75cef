/*
 * Works byte by byte, so a UTF-8 character of several bytes becomes several escapes.
 */
#include "platform/engine/net/url.h"

#include "platform/engine/data/format.h"

namespace Kivo::Url {

namespace {

bool IsUnreserved(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           std::string_view("-_.~").find(byte) != std::string_view::npos;
}

} // namespace

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (IsUnreserved(byte)) {
            escaped += byte;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            // The cast keeps a byte from 0x80 up positive where char is signed: 0xE9 gives "%E9".
            escaped += Format("%{0:02X}", static_cast<unsigned char>(byte));
        }
    }
    return escaped;
}

} // namespace Kivo::Url
