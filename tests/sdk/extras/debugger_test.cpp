/*
 * Drives the debugger panel as a user would, by tapping captions, and reads back the texts, sizes
 * and colours on the screen. Tests add rows through KivoDebugger, show the panel and compare its
 * tabs and rows with what was added. Several tests redraw the page from inside a click handler or
 * reuse pooled objects, where stale state would show up. Rows belong to the panel's data and not
 * to the page, so changing a row has no effect on the screen until the next redraw.
 */
#include "platform/engine/scene/scene.h"
#include "sdk/ads/ads_types.h"
#include "sdk/extras/debugger/debugger_view_root.h"
#include "sdk/extras/debugger/kivo_debugger.h"
#include "sdk/extras/extras_types.h"
#include "sdk/foundation/helpers/global_vars.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Colors = GlobalVars::Colors;

constexpr const char* MonitorText = "ads is on loading...";

class DebuggerTest : public AppTest {
protected:
    void OnStarted() override {
        RegisterAdsTypes();
        RegisterExtrasTypes();
        // The panel's template ui/debugger_root is among these resources. One test deletes the
        // folder to see the panel fail.
        CopyResources("sdk/extras/resources");
    }

    static KivoDebugger& Panel() { return KivoDebugger::Instance(); }
    static void Tap(std::string_view text) { Finger::Tap(Finger::FindText(text)); }

    static std::vector<Ref<SceneObject>> Shown(std::string_view list) {
        return DebuggerViewRoot::Instance()->Options()->Find(list)->Children();
    }

    /// The captions, with a star after the one that is drawn as selected.
    static std::vector<std::string> Tabs() {
        std::vector<std::string> tabs;
        for (const Ref<SceneObject>& tab : Shown("tabs")) {
            const auto button = tab->Find("_btn")->GetComponent<VButton>();
            // The light green colour is the one sign of selection read here, so a selected "A"
            // gives "A*".
            tabs.push_back(button->Label() + (button->Color() == Colors::LightGreen ? "*" : ""));
        }
        return tabs;
    }

    /// What is written below the title, the close button and the tabs.
    static std::vector<std::string> RowTexts() {
        const std::vector<std::string> texts = Finger::Texts();
        // Skips the title, the close button and one caption for each tab: with tabs A and B the
        // rows start at the fifth text. The panel must be open, as the offset counts on those
        // texts being there.
        return {texts.begin() + 2 + std::ssize(Tabs()), texts.end()};
    }
};

TEST_F(DebuggerTest, TheUriNamesTheTabAndTheRow) {
    const struct {
        const char* uri;
        const char* tab;
        const char* name;
    } cases[] = {
        {"Info/Version", "Info", "Version"}, {"Version", "Tab", "Opt"}, {"A/", "A", ""}, {"A/b/c", "A", "b"}};
    for (const auto& [uri, tab, name] : cases) {
        const auto row = Panel().AddOption(uri);
        EXPECT_EQ(row->tabName, tab);
        EXPECT_EQ(row->optName, name);
    }
    KivoDebugger::Show();
    // Tabs stand in the order of their first row, and Show without a name selects the first.
    EXPECT_THAT(Tabs(), ElementsAre("Info*", "Tab", "A"));
}

TEST_F(DebuggerTest, RefusesASecondRowOnlyWhileTheirItemsAreEqual) {
    const auto first = Panel().AddOption("Info/Version", "1");
    // Both rows have no items yet, so this one is refused despite its other content, and the label
    // added to it is never shown.
    Panel().AddOption("Info/Version", "2")->AddLabel("lost");
    first->AddLabel("label");
    // The first row now has a label and this one has none, so they differ and it is accepted.
    Panel().AddOption("Info/Version", "3");

    const auto twin = std::make_shared<OptionLayout>(*first);
    EXPECT_FALSE(Panel().TryToAddOption("Info", twin));
    // The copy owns its items. Changing the type here leaves the first row alone and makes the two
    // unequal.
    twin->items.front().type = "button";
    EXPECT_TRUE(Panel().TryToAddOption("Info", twin));

    KivoDebugger::Show();
    EXPECT_THAT(RowTexts(), ElementsAre("Version", "1", "label", "Version", "3", "Version", "1", "label"));
}

TEST_F(DebuggerTest, AClickableRowIsOneButtonAcrossTheRow) {
    int clicks = 0;
    // The row with content shows that instead of its name, and its label is not drawn. Without
    // content the name is shown.
    Panel().AddOption("A/name", "content", [&clicks] { clicks += 1; })->AddLabel("hidden");
    Panel().AddOption("A/only name", "", [&clicks] { clicks += 10; });
    KivoDebugger::Show();
    EXPECT_THAT(RowTexts(), ElementsAre("content", "only name"));
    EXPECT_GT(Finger::RectOf(Finger::FindText("content")).width, 400);

    Tap("content");
    Tap("only name");
    // The handlers add 1 and 10, so 11 means that each ran exactly once.
    EXPECT_EQ(clicks, 11);
}

TEST_F(DebuggerTest, ItemsKeepTheirSizeAndAlignmentAndUnknownOnesAreSkipped) {
    const auto row = Panel().AddOption("A/row")->AddLabel("sized")->AddLabel("plain")->AddLabel("odd");
    row->items[0].size = {64, 48};
    row->items[0].align = TextAnchor::LowerRight;
    // An unknown type drops that item alone; the row and its other items are still drawn.
    row->items[2].type = "slider";
    KivoDebugger::Show();

    EXPECT_THAT(RowTexts(), ElementsAre("row", "sized", "plain"));
    const Rect sized = Finger::RectOf(Finger::FindText("sized"));
    EXPECT_EQ(Vector2(sized.width, sized.height), Vector2(64, 48));
    EXPECT_EQ(Finger::FindText("sized")->GetComponent<UIText>()->alignment, TextAnchor::LowerRight);
    // A label that sets no size keeps the default width of 300, with a height of 0.
    EXPECT_EQ(Finger::FindText("plain")->GetComponent<VLabel>()->Size(), Vector2(300, 0));
}

TEST_F(DebuggerTest, ALongValueLeavesRoomForItsCopyButtonWhichCopiesTheCurrentContent) {
    const std::string value(300, 'x');
    std::string seenByAction;
    const auto row = OptionLayoutExtension::AddCopyButton(Panel().AddOption("A/token", value),
                                                          [&] { seenByAction = Device::Clipboard(); });
    KivoDebugger::Show();
    const Rect text = Finger::RectOf(Finger::FindText(value));
    const Rect button = Finger::RectOf(Finger::FindText("Copy")->Parent());
    // The text may touch the button but not run under it, and the button must end within the
    // screen.
    EXPECT_LE(text.x + text.width, button.x);
    EXPECT_LE(button.x + button.width, static_cast<float>(Screen::Width()));

    // The panel is not redrawn after this change, so the button must read the content when it is
    // tapped. The action runs after the copy, as it already finds the new text on the clipboard.
    row->content = "changed";
    Tap("Copy");
    EXPECT_EQ(seenByAction, "changed");
}

TEST_F(DebuggerTest, ATabClickRebuildsTheTabBarFromInsideItsOwnHandler) {
    Panel().AddOption("A/a");
    Panel().AddOption("B/b");
    // A caption of this length does not fit into a string's inner buffer and lives on the heap, so
    // a handler must own its name to outlast the rebuild of its tab.
    Panel().AddOption("A tab name too long for a short string/c");
    KivoDebugger::Show();
    Tap("B");
    EXPECT_THAT(RowTexts(), ElementsAre("b"));
    // Tapping the open tab draws it again and keeps it selected.
    Tap("B");
    EXPECT_THAT(Tabs(), ElementsAre("A", "B*", testing::_));

    // With spare items in the pool, the clicked one comes back as another tab.
    DebuggerViewRoot::Instance()->RefreshTabs("", {{"A tab name too long for a short string"}});
    Tap("A tab name too long for a short string");
    Frames();
    EXPECT_THAT(Tabs(), ElementsAre("A", "B", "A tab name too long for a short string*"));
    EXPECT_THAT(RowTexts(), ElementsAre("c"));

    // Without a list of tabs all of them come back, and the named one is selected.
    DebuggerViewRoot::Instance()->RefreshTabs("A");
    EXPECT_THAT(Tabs(), ElementsAre("A*", "B", testing::_));
}

TEST_F(DebuggerTest, AButtonMayRenderThePageThatDestroysIt) {
    const auto row = Panel().AddOption("A/count", "0");
    // The handler draws first and appends afterwards, so the screen is one step behind the data.
    // The first tap draws "0" and leaves "00"; the second draws "00" and leaves "000".
    row->AddButton("more", [&row] {
        KivoDebugger::Show();
        row->content += "0";
    });
    KivoDebugger::Show();
    Tap("more");
    Frames();
    Tap("more");
    EXPECT_THAT(RowTexts(), ElementsAre("count", "00", "more"));
}

TEST_F(DebuggerTest, RowsArePooledAndCarryNothingOver) {
    Panel().AddOption("A/click", "", [] {});
    Panel().AddOption("A/one", "1")->AddButton("button", {});
    Panel().AddOption("B/two", "2");
    Panel().AddOption("B/three");
    Panel().AddOption("B/four", "4");
    // Page A draws a clickable row and one with a button. Page B needs three plain rows, in which
    // nothing of those two may remain.
    KivoDebugger::Show("A");
    KivoDebugger::Show("B");
    EXPECT_THAT(RowTexts(), ElementsAre("two", "2", "three", "four", "4"));

    std::vector<std::pair<std::string, Color>> rows;
    for (const Ref<SceneObject>& row : Shown("rows")) {
        rows.emplace_back(row->Name(), row->GetComponent<Image>()->color);
    }
    // Names and the alternating background follow the position on the present page, starting again
    // at 0, whatever the reused object was before.
    EXPECT_EQ(rows,
              (decltype(rows){{"opt_0", Colors::Gray}, {"opt_1", Colors::Gray2}, {"opt_2", Colors::Gray}}));
}

TEST_F(DebuggerTest, RowsScrollAndEachPageStartsAtItsTop) {
    for (int number = 0; number < 60; ++number) {
        Panel().AddOption("A/row" + std::to_string(number));
    }
    KivoDebugger::Show();
    const float top = Finger::RectOf(Finger::FindText("row0")).y;
    Finger::Drag(Finger::FindText("row10"), {0, -200});
    // The list follows the finger one to one. Tapping the open tab below then puts it back at the
    // top.
    EXPECT_EQ(Finger::RectOf(Finger::FindText("row0")).y, top - 200);

    Tap("A");
    EXPECT_EQ(Finger::RectOf(Finger::FindText("row0")).y, top);
}

TEST_F(DebuggerTest, ClosingShowsTheMonitorAndTappingThatOpensTheFirstTab) {
    int closed = 0;
    KivoDebugger::OnClosed() += [&closed] { ++closed; };
    KivoDebugger::Show();
    // A panel without rows shows nothing at all, not even the monitor.
    EXPECT_THAT(Finger::Texts(), IsEmpty());

    Panel().AddOption("A/a");
    Panel().AddOption("B/b");
    KivoDebugger::Show("B");
    // The panel has to survive a change of scene, or there would be no Close to tap.
    Scene::Load(R"({"objects": []})");
    Tap("Close");
    EXPECT_THAT(Finger::Texts(), ElementsAre(MonitorText));

    Tap(MonitorText);
    // The monitor opens the first tab, although B was open when the panel was closed.
    EXPECT_THAT(RowTexts(), ElementsAre("a"));

    KivoDebugger::Hide();
    EXPECT_THAT(Finger::Texts(), ElementsAre(MonitorText));
    // One tap on Close and one Hide raise OnClosed once between them.
    EXPECT_EQ(closed, 1);
}

TEST_F(DebuggerTest, AnUnknownTabIsAnErrorAndAnEmptyPage) {
    Panel().AddOption("A/a");
    KivoDebugger::Show();
    KivoDebugger::Show("Z");
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("Tab [Z] not found!"));
    // The tabs stay, but none is selected, and the rows of the earlier page are gone.
    EXPECT_THAT(Tabs(), ElementsAre("A"));
    EXPECT_THAT(RowTexts(), IsEmpty());
}

TEST_F(DebuggerTest, BringsAnEventSystemOnlyToASceneWithoutOne) {
    KivoDebugger::Init();
    EXPECT_EQ(EventSystem::Current()->Owner(), Scene::Find("__debugger__")->Find("EventSystem"));

    Restart();
    // The scene has its own event system before Init runs, so the count must stay at one.
    SceneObject::Create("own")->AddComponent<EventSystem>();
    KivoDebugger::Init();
    EXPECT_EQ(Scene::FindComponents<EventSystem>().size(), 1U);
}

TEST_F(DebuggerTest, WithoutItsTemplateLogsOneErrorAndShowsNothing) {
    std::filesystem::remove_all(options.resourcesFolder / "ui");
    Panel().AddOption("A/a")->AddLabel("label");
    KivoDebugger::Show();
    KivoDebugger::Hide();
    Panel().OnMonitorClicked();
    // Adding rows works without a view, and three attempts to use the view log the missing
    // template once.
    EXPECT_THAT(Lines(LogType::Error), ElementsAre(HasSubstr("ui/debugger_root")));
    EXPECT_THAT(Scene::Roots(), IsEmpty());
}

TEST_F(DebuggerTest, TheDemoOpensThePanelWithItsRow) {
    Scene::Instantiate(R"({"name": "demo", "components": [{"type": "DebuggerDemo"}]})");
    Frames();
    EXPECT_THAT(Tabs(), ElementsAre("INFO*"));
    // The tab is INFO, and these texts are the row's name, its content and its items, in that
    // order.
    EXPECT_THAT(RowTexts(), ElementsAre("page1", "DebugDemo", "AAA", "Test"));

    Tap("AAA");
    EXPECT_THAT(Lines(), ElementsAre("AAA"));
}

} // namespace
} // namespace Kivo::Testing
