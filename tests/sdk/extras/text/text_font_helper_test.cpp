/*
 * Checks how TextFontHelper gives a text widget the font for the current language and converts
 * Hindi text to glyphs as it is set. The tests build small objects from JSON, with the helper
 * placed beside a UIText, an SdfText, both or neither. They then change text, language or enabled
 * state and read back the result. The font table is a resource that a test writes before creating
 * its objects, or leaves out to see the behaviour without one.
 */
#include "sdk/extras/text/text_font_helper.h"

#include "platform/engine/data/localization.h"
#include "platform/engine/scene/scene.h"
#include "sdk/extras/extras_types.h"
#include "sdk/extras/text/localized_text_supporter.h"
#include "sdk/extras/text/text_extension.h"
#include "tests/support/app_test.h"

namespace Kivo {
namespace {

class TextFontHelperTest : public Testing::AppTest {
protected:
    void OnStarted() override {
        RegisterExtrasTypes();
        Localization::SetCurrentLanguageCode("hi");
    }

    // The language "hi" appears twice, and the tests expect the first entry to win. The empty
    // asset for "th" stands for a language that has a plain font but no SDF one.
    void WriteFonts() {
        WriteResource("FixFontAsset.json", R"({"items": [
            {"code": "hi", "font": "hindi", "fontAsset": "hindi-sdf"},
            {"code": "hi", "font": "second"},
            {"code": "th", "font": "thai", "fontAsset": ""}]})");
    }

    // Takes one or more component objects as JSON, separated by commas. It must not be empty,
    // because the helper is appended after a comma.
    static Ref<TextFontHelper> Make(const std::string& widgets) {
        return Scene::Instantiate(R"({"components": [)" + widgets + R"(, {"type": "TextFontHelper"}]})")
            ->GetComponent<TextFontHelper>();
    }

    const std::string plain = R"({"type": "UIText"})";
    const std::string sdf = R"({"type": "SdfText", "fontAsset": "latin-sdf"})";
};

TEST_F(TextFontHelperTest, ConvertsEachTextOnce) {
    WriteFonts();
    const Ref<UIText> text = Make(R"({"type": "UIText", "text": "त्र"})")->text;
    EXPECT_EQ(text->Text(), "=");

    // The text is now "=", which the corrector would itself map to "¾". Any of the following steps
    // that converted it a second time would therefore show up, as would a conversion in the clone.
    text->SetFont("other");
    text->Owner()->SetActive(false);
    text->Owner()->SetActive(true);
    text->SetText(text->Text());
    TextExtension::FixHindiText(text);
    EXPECT_EQ(text->Text(), "=");
    EXPECT_EQ(Scene::Clone(text->Owner())->GetComponent<UIText>()->Text(), "=");

    // Setting the source text anew must convert it again, even though the result equals what the
    // widget already shows.
    text->SetText("त्र");
    EXPECT_EQ(text->Text(), "=");

    text->SetEnabled(false);
    text->SetText("कि");
    text->SetEnabled(true);
    EXPECT_EQ(text->Text(), "fd");
}

TEST_F(TextFontHelperTest, ConvertsOnlyHindiAndOnlyWhileItExists) {
    const Ref<TextFontHelper> helper = Make(sdf);
    const Ref<SdfText> text = helper->tmpText;
    // Only the exact code "hi" counts as Hindi, so the regional code leaves the text alone.
    Localization::SetCurrentLanguageCode("hi-IN");
    text->SetText("कि");
    EXPECT_EQ(text->Text(), "कि");

    Localization::SetCurrentLanguageCode("hi");
    helper->Destroy();
    text->MarkLayoutDirty();
    EXPECT_EQ(text->Text(), "कि");
    TextExtension::FixHindiTmp(nullptr);
}

TEST_F(TextFontHelperTest, ProtectsColourMarkupWithAReplaceableFixer) {
    struct Bracketing final : IHindiRichTextFixer {
        std::string BeforeFix(std::string_view text) override { return "(" + std::string(text); }
        std::string Fix(std::string_view text) override { return std::string(text) + ")"; }
    };
    const Ref<UIText> text = Make(plain)->text;

    // Without a custom fixer the colour tags still survive. Other tags get no such protection, so
    // the "=" in the size tag is converted to "¾".
    LocalizedTextSupporter::SetHindiRichTextFixer(nullptr);
    text->SetText("<color=#ff0000>कि</color><size=9>");
    EXPECT_EQ(text->Text(), "<color=#ff0000>fd</color><size¾9>");

    LocalizedTextSupporter::SetHindiRichTextFixer(std::make_shared<Bracketing>());
    // BeforeFix runs ahead of the conversion and Fix after it: "(क" becomes "¼d", and the ")"
    // added last stays a plain bracket.
    text->SetText("क");
    EXPECT_EQ(text->Text(), "¼d)");
}

TEST_F(TextFontHelperTest, WithBothWidgetsOnlyThePlainOneGetsTheFontButBothAreConverted) {
    WriteFonts();
    const Ref<TextFontHelper> helper = Make(plain + "," + sdf);
    helper->tmpText->SetText("क");

    EXPECT_EQ(helper->text->Font(), "hindi");
    EXPECT_EQ(helper->tmpText->FontAsset(), "latin-sdf");
    EXPECT_EQ(helper->tmpText->Text(), "d");

    const Ref<TextFontHelper> alone = Make(R"({"type": "Image"})");
    EXPECT_EQ(alone->TextType(), 0);
    // With no text widget beside the helper there is nothing to set, so even a forced call reports
    // false.
    EXPECT_FALSE(LocalizedTextSupporter::Fix(*alone, true));
}

TEST_F(TextFontHelperTest, FollowsAChangeOfLanguageOnlyWhenForced) {
    WriteFonts();
    const Ref<SdfText> early = Make(sdf)->tmpText;
    Localization::SetCurrentLanguageCode("th");
    const Ref<UIText> late = Make(plain)->text;
    late->Owner()->SetActive(false);
    // This widget was created after the switch to "th" and still gets the Hindi font. The new
    // language takes effect only with the forced FixAll below, which also reaches inactive
    // objects.
    EXPECT_EQ(late->Font(), "hindi");

    LocalizedTextSupporter::FixAll();
    EXPECT_EQ(late->Font(), "thai");
    EXPECT_EQ(early->FontAsset(), "hindi-sdf") << "the entry has no font asset";

    // No table entry matches this code, so both widgets return to the fonts they had before the
    // helper changed them.
    Localization::SetCurrentLanguageCode("hi-IN");
    LocalizedTextSupporter::FixAll();
    EXPECT_EQ(late->Font(), "") << "the host's own font";
    EXPECT_EQ(early->FontAsset(), "latin-sdf");
}

TEST_F(TextFontHelperTest, TriesAgainOnEveryEnableUntilItHasSetAFont) {
    const Ref<TextFontHelper> helper = Make(plain);
    const auto enableAgain = [&helper] {
        helper->SetEnabled(false);
        helper->SetEnabled(true);
        return helper->text->Font();
    };
    // With no font table the helper changes nothing and logs nothing, and the attempt does not
    // count as done.
    EXPECT_EQ(enableAgain(), "");
    EXPECT_THAT(Lines(), testing::IsEmpty());

    WriteFonts();
    EXPECT_EQ(enableAgain(), "hindi");

    // Once a font has been set, enabling again leaves a font chosen by the game in place. Only the
    // forced call replaces it.
    helper->text->SetFont("chosen");
    EXPECT_EQ(enableAgain(), "chosen");
    helper->FixFont(true);
    EXPECT_EQ(helper->text->Font(), "hindi");
}

} // namespace
} // namespace Kivo
