/*
 * Checks the settings asset, updates made to it in memory, and the app version text.
 * KivoSettings::Instance() reads KivoSettings.json and gives null when it is missing or malformed,
 * so a test writes the asset first. Restart() drops the loaded settings, after which Instance()
 * has to be called again rather than an old pointer used. The version tests go both ways, parsing
 * a text and saving one, and need a saved version to be read back unchanged.
 */
#include <stdexcept>

#include "sdk/foundation/settings/kivo_app_version.h"
#include "sdk/foundation/settings/kivo_settings.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SettingsTest = AppTest;

TEST_F(SettingsTest, TheAssetOverridesDefaultsAndUpdatesLastOneRun) {
    // PriacyUrl and enalbeAdjustAnalytics are spelled as the reader matches them. Keys left out,
    // such as ProductName and the token time inside VXMSetting, keep their defaults even when the
    // object around them is given.
    WriteResource("KivoSettings.json", R"({
        "PriacyUrl": "privacy",
        "VXMSetting": {"appID": "game", "cdnHost": "cdn"},
        "AnalyticsSetting": {"enalbeAdjustAnalytics": false,
                             "adjustEventList": [{"EventName": "e", "AndroidToken": "a", "IOSToken": "i"}]},
        "ADSetting": {"Android_Rewarded_ID": "android", "IOS_Rewarded_ID": "ios"},
        "AmazonSetting": {"Enable": true, "Android": {"appID": "android"}, "iOS": {"appID": "ios"}},
        "PubmaticSetting": {"Android": {"storeUrl": "store", "interUnitID": "inter"}}
    })");
    KivoSettings* settings = KivoSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->PriacyUrl, "privacy");
    EXPECT_EQ(settings->ProductName, "Default Product");
    EXPECT_EQ(settings->VXMSetting.AppId(), "game");
    EXPECT_EQ(settings->VXMSetting.TokenValidTime(), 604800);
    EXPECT_FALSE(settings->AnalyticsSetting.EnalbeAdjustAnalytics());
    EXPECT_THAT(settings->AnalyticsSetting.AdjustEventList(), ElementsAre(AdjustEvent{"e", "a", "i"}));
    // The asset has a value for each platform, and the Android one is picked here, as it is for
    // AmazonSetting below.
    EXPECT_EQ(settings->ADSetting.GetRewardedVideoID(), "android");
    EXPECT_TRUE(settings->AmazonSetting.Enable);
    EXPECT_EQ(settings->AmazonSetting.AppID(), "android");
    EXPECT_EQ(settings->PubmaticSetting.StoreUrl(), "store");
    EXPECT_EQ(settings->PubmaticSetting.InterUnitID(), "inter");

    // Changes the loaded object but not the asset, so UsingUUID() is true again once the restart
    // has the asset read anew.
    settings->UpdateAppSettings();
    EXPECT_FALSE(KivoSettings::Instance()->UsingUUID());
    Restart();
    EXPECT_TRUE(KivoSettings::Instance()->UsingUUID());
}

TEST_F(SettingsTest, AMisspelledKeyIsNamedAndTheRestIsRead) {
    WriteResource("KivoSettings.json", R"({"AdSetting": {"SDK_KEY": "k"}, "ProductName": "Game"})");
    ASSERT_TRUE(KivoSettings::Instance());
    EXPECT_EQ(KivoSettings::Instance()->ProductName, "Game");
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre("Unknown keys in KivoSettings.json, which are ignored (check "
                            "their spelling and case): AdSetting"));
}

TEST_F(SettingsTest, AMissingOrMalformedAssetIsAbsent) {
    EXPECT_FALSE(KivoSettings::Instance());

    WriteResource("KivoSettings.json", R"({"VXMSetting": {"tokenValidTime": "soon"}})");
    Restart();
    // One value of the wrong type rejects the whole asset instead of leaving that key at its
    // default.
    EXPECT_FALSE(KivoSettings::Instance());
    EXPECT_TRUE(Logged("tokenValidTime", LogType::Error));
}

TEST_F(SettingsTest, UpdatesTakeOnlyNonEmptyTexts) {
    KivoSettings settings;
    settings.UpdateAppSettings("bundle", "fb", "mail", "privacy", "terms", "android", "ios", true, "cdn");
    // Omitted arguments leave the earlier values alone. In the same way the empty Android token
    // below keeps a1, while i2 replaces i1.
    settings.UpdateAppSettings("other");
    settings.UpdateAdjustTokens("a1", "i1");
    settings.UpdateAdjustTokens("", "i2");

    EXPECT_THAT((std::vector{settings.VXMSetting.bundleId, settings.VXMSetting.fbAppId, settings.SupportEmail,
                             settings.PriacyUrl, settings.TermsUrl, settings.AndroidStoreUrl,
                             settings.IOSStoreUrl, settings.CdnHost()}),
                ElementsAre("other", "fb", "mail", "privacy", "terms", "android", "ios", "cdn"));
    EXPECT_EQ(settings.AdjustSetting.GetAppToken(), "a1");
    EXPECT_EQ(settings.AdjustSetting.IOSAppToken(), "i2");
}

TEST_F(SettingsTest, AnyEventTextReplacesTheAdjustList) {
    KivoSettings settings;
    const auto& list = settings.AnalyticsSetting.adjustEventList;
    // A row needs three fields. open passes with an empty Android token and its fourth field
    // ignored, blanks and tabs around fields are trimmed, and the two-field row is skipped with a
    // warning.
    settings.UpdateAdjustEvents({"level_end,abc,def", "broken,x", "open,,ios,more", " start , a\t, i "});
    // Passing no rows leaves the list as it is, whereas passing rows of which none is valid, as in
    // the last update, empties it.
    settings.UpdateAdjustEvents({});
    EXPECT_THAT(list, ElementsAre(AdjustEvent{"level_end", "abc", "def"}, AdjustEvent{"open", "", "ios"},
                                  AdjustEvent{"start", "a", "i"}));
    EXPECT_THAT(
        Lines(LogType::Warning),
        ElementsAre("Skipped the Adjust event row \"broken,x\" of adjust_settings.events: a row reads "
                    "NAME,ANDROID_TOKEN,IOS_TOKEN"));

    settings.UpdateAdjustEvents({"broken"});
    EXPECT_THAT(list, IsEmpty());
}

using AppVersionTest = AppTest;

TEST_F(AppVersionTest, UsesTheFirstTwoPartsOrElseTheAppVersion) {
    // The dash separates version and code. "2.0.1-" has an empty code and is accepted silently,
    // while "2.0.1" without a dash warns. A missing version is replaced by the app's 1.0.0, with a
    // warning unless the whole text is empty. A final line end and a leading byte order mark are
    // dropped.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"2.0.1-45", "2.0.1-45", false},
        {"2.0.1-45-beta", "2.0.1-45", false},
        {"2.0.1-45\r\n", "2.0.1-45", false},
        {"\uFEFF2.0.1-45", "2.0.1-45", false},
        {"2.0.1", "2.0.1-", true},
        {"2.0.1-", "2.0.1-", false},
        {"-", "1.0.0-", true},
        {"-45", "1.0.0-45", true},
        {"", "1.0.0-", false},
    };
    for (const auto& [raw, text, warns] : cases) {
        ClearLog();
        EXPECT_EQ(KivoAppVersion::Parse(raw).ToString(), text) << raw;
        EXPECT_EQ(Logged("which is not VERSION-CODE such as 1.4.2-187", LogType::Warning), warns) << raw;
    }
    EXPECT_EQ(KivoAppVersion::Load().ToString(), "1.0.0-");

    WriteResource("build_info.txt", "-\n");
    EXPECT_EQ(KivoAppVersion::Load().ToString(), "1.0.0-");
    EXPECT_TRUE(Logged(R"(build_info.txt reads "-", which is not VERSION-CODE such as 1.4.2-187: taken as )"
                       R"(version "1.0.0" and build code "")"));
}

TEST_F(AppVersionTest, LoadsWhatTheBuildPipelineSavedWithoutAWarning) {
    // SaveToDisk is given the project folder while Load reads from the resources folder, so the
    // latter is pointed to where the file lands inside the project.
    options.resourcesFolder = folder / "project/Kivo/Resources";
    KivoAppVersion::SaveToDisk("1.4.2", "187", folder / "project");
    Restart();
    EXPECT_EQ(KivoAppVersion::Load().raw, "1.4.2-187");
    EXPECT_EQ(KivoAppVersion::Load().code, "187");

    KivoAppVersion::SaveToDisk("1.4.2", "", folder / "project");
    Restart();
    EXPECT_EQ(KivoAppVersion::Load().raw, "1.4.2-");
    EXPECT_EQ(KivoAppVersion::Load().ToString(), "1.4.2-");

    // Versions that would be read back as others are refused before the file is touched.
    for (const char* version : {"", "1.4.2-rc1"}) {
        // Saved with code 187, "1.4.2-rc1" would be read back as version 1.4.2 and code rc1.
        EXPECT_THROW(KivoAppVersion::SaveToDisk(version, "187", folder / "project"), std::invalid_argument);
    }
    EXPECT_EQ(KivoAppVersion::Load().raw, "1.4.2-");
    // A full disk leaves the saved one whole.
    {
        // Confined to this block so that the limit covers the save alone. The earlier text must
        // survive, which writing straight over the file would not ensure.
        const FileSizeLimit fullDisk(2);
        EXPECT_THROW(KivoAppVersion::SaveToDisk("1.4.3", "188", folder / "project"), std::system_error);
    }
    EXPECT_EQ(KivoAppVersion::Load().raw, "1.4.2-");
    EXPECT_THAT(Lines(LogType::Warning), IsEmpty());
}

} // namespace
} // namespace Kivo::Testing
