/*
 * Swaps the start of colour tags for a placeholder sign and back again.
 */
#include "sdk/extras/text/rich_text_fixer.h"

#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

constexpr std::string_view ColorTag = "<color=";
constexpr std::string_view Placeholder = "￥";

} // namespace

// "<color=red>" becomes "￥red>"; a closing "</color>" is left as it is.
std::string DefaultRichTextFix::BeforeFix(std::string_view text) {
    return Text::ReplaceAll(text, ColorTag, Placeholder);
}

std::string DefaultRichTextFix::Fix(std::string_view text) {
    return Text::ReplaceAll(text, Placeholder, ColorTag);
}

} // namespace Kivo
