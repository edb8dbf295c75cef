#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Hides markup from the Hindi conversion: BeforeFix runs before it and Fix after it.
class IHindiRichTextFixer {
public:
    virtual ~IHindiRichTextFixer() = default;

    virtual std::string BeforeFix(std::string_view text) = 0;
    virtual std::string Fix(std::string_view text) = 0;
};

/// Protects colour tags, and no other markup. It takes "￥" for itself, so texts must not hold that sign.
class DefaultRichTextFix final : public IHindiRichTextFixer {
public:
    std::string BeforeFix(std::string_view text) override;
    std::string Fix(std::string_view text) override;
};

} // namespace Kivo
