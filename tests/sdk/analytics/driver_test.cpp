/*
 * Checks how an event driver holds what it is given and lets it go when flushed. ListingDriver
 * writes everything it receives into one list, so the order among identifiers, properties and
 * events is visible. The first tests use one driver on one thread; the later ones add re-entry,
 * exceptions and several threads. The last test sends events through the whole Analytics class
 * while its real sinks open.
 */
#include <latch>
#include <stdexcept>
#include <thread>

#include "platform/engine/data/format.h"
#include "sdk/analytics/drivers/event_driver.h"
#include "tests/sdk/analytics/fixture.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A sink that lists what it gets, and then runs `onEvent` for an event.
class ListingDriver final : public AbstractEventDriver {
public:
    Texts received;
    // Called for every event, so the default is a function that does nothing; calling an empty
    // std::function would throw.
    std::function<void(const TrackingEvent&)> onEvent = [](const TrackingEvent&) {};

private:
    void FlushTrackingEvent(const TrackingEvent& event) override {
        // Listed before the handler runs, so an event whose handler throws is still in the list.
        received.push_back(event.eventName);
        onEvent(event);
    }
    void SetUserProperty(std::string_view key, std::string_view value) override {
        received.push_back(Format("{}={}", key, value));
    }
    void ReportUid(std::string_view uid) override { received.push_back(Format("uid:{}", uid)); }
    void ReportIDFA(std::string_view idfa) override { received.push_back(Format("idfa:{}", idfa)); }
};

class DriverTest : public AnalyticsTest {
protected:
    ListingDriver driver;
};

TEST_F(DriverTest, FlushSendsFirstIdentifiersThenLastPropertiesThenEvents) {
    driver.AddEvent("one");
    driver.AddProperty("coin", "1");
    // While held, the first user id wins and "second" is lost, but for a property the last value
    // wins, so coin goes out as 2.
    driver.SetUid("first");
    driver.SetIDFA("a");
    driver.SetUid("second");
    driver.AddProperty("coin", "2");
    driver.AddEvent("two");
    EXPECT_THAT(driver.received, IsEmpty());

    driver.TriggerFlush();
    // The second flush finds nothing left to send. From then on calls go straight through,
    // including a new user id.
    driver.TriggerFlush();
    driver.SetUid("third");
    driver.AddProperty("coin", "3");
    driver.AddEvent("three");

    EXPECT_THAT(driver.received,
                ElementsAre("uid:first", "idfa:a", "coin=2", "one", "two", "uid:third", "coin=3", "three"));
    EXPECT_THAT(LinesWith("FlushAll"),
                ElementsAre("[QEV][KA] --- FlushAll predefined Properties: user_id:first",
                            "[QEV][KA] --- FlushAll predefined Properties: idfa:a",
                            "[QEV][KA] --- FlushAll Properties: coin:2", "[QEV][KA] --- FlushAll Events: one",
                            "[QEV][KA] --- FlushAll Events: two"));
}

TEST_F(DriverTest, SinksGetTheCallersMapAndNoCopy) {
    const EventData data{{"level", 3}};
    const ValueMap* sent = nullptr;
    // Compares addresses: the sink has to see the very map that the caller still owns, so holding
    // an event must not copy its values.
    driver.onEvent = [&](const TrackingEvent& event) { sent = &event.data.Map(); };
    driver.AddEvent("held", data);
    driver.TriggerFlush();
    EXPECT_EQ(sent, &data.Map());
}

TEST_F(DriverTest, ASinkMayReportAndThrowInsideTheFlush) {
    driver.onEvent = [this](const TrackingEvent& event) {
        if (event.eventName == "one") {
            // Inside a flush, identifiers pass at once, both a and b. The nested event has to
            // queue behind "two", and the nested flush must return without sending it early.
            driver.SetUid("a");
            driver.SetUid("b");
            driver.AddEvent("nested");
            driver.TriggerFlush();
            // The exception must be logged and end only this event's delivery; "two" and "nested"
            // still follow.
            throw std::runtime_error("the sink broke");
        }
    };
    driver.AddEvent("one");
    driver.AddEvent("two");
    driver.TriggerFlush();

    EXPECT_THAT(driver.received, ElementsAre("one", "uid:a", "uid:b", "two", "nested"));
    EXPECT_TRUE(Logged("the sink broke", LogType::Exception));
}

TEST_F(DriverTest, TwoFlushesThatReportToEachOtherDoNotDeadlock) {
    ListingDriver other;
    // The first latch makes sure that both drivers are in the middle of a flush, the second keeps
    // them there until each has reported to the other. If a driver held its lock while calling its
    // sink, both threads would wait for ever.
    std::latch bothFlushing(2);
    std::latch bothReported(2);
    const auto reportTo = [&](ListingDriver& target) {
        return [&](const TrackingEvent& event) {
            // "report" has to bypass the latches, because a latch can be used only once and its
            // count is already spent.
            if (event.eventName == "held") {
                bothFlushing.arrive_and_wait();
                target.AddEvent("report");
                bothReported.arrive_and_wait();
            }
        };
    };
    driver.onEvent = reportTo(other);
    other.onEvent = reportTo(driver);
    driver.AddEvent("held");
    other.AddEvent("held");

    // One flush needs its own thread, since each blocks until the other has arrived.
    std::thread flusher([&] { other.TriggerFlush(); });
    driver.TriggerFlush();
    flusher.join();

    EXPECT_THAT(driver.received, ElementsAre("held", "report"));
    EXPECT_THAT(other.received, ElementsAre("held", "report"));
}

TEST_F(DriverTest, HeldEventsLeaveInArrivalOrderAcrossThreads) {
    Texts arrivals;
    std::mutex turn;
    {
        // The threads are joined at the end of this block, so all 200 events are held before the
        // flush.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([&, thread] {
                for (int index = 0; index < 50; ++index) {
                    std::this_thread::yield();
                    // One lock covers both the note in arrivals and the call to the driver.
                    // Without it another thread could slip in between, and the two orders could
                    // differ.
                    const std::lock_guard lock(turn);
                    driver.AddEvent(arrivals.emplace_back(Format("{}:{}", thread, index)));
                }
            });
        }
    }
    driver.TriggerFlush();
    EXPECT_EQ(driver.received, arrivals);
}

TEST_F(DriverTest, EventsFromManyThreadsReachEverySinkOnceAndInOrderWhileTheSinksOpen) {
    constexpr int threadCount = 4;
    constexpr int eventCount = 200;
    AddAdjustTokens({"tick"});
    Analytics::Init();
    CheckFirebase();
    Analytics::InitKivoAnalyticService("");
    // Each thread counts down at index 20, a tenth of its events. The sinks therefore start to
    // open when events are already waiting and more may still come.
    std::latch underway(threadCount);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([&, thread] {
                for (int index = 0; index < eventCount; ++index) {
                    Analytics::Track("tick", {{"thread", thread}, {"index", index}});
                    Analytics::SetBPlay(index);
                    if (index == eventCount / 10) {
                        underway.count_down();
                    }
                }
            });
        }
        underway.wait();
        // Adjust is opened from a thread of its own while the test's thread opens the others, so
        // flushes can overlap as well.
        threads.emplace_back(Analytics::OnAdjustInitComplete);
        Analytics::OnFirebaseInitCompleted();
        Analytics::ShouldFlushKivoEvents();
        StartFacebook();
    }

    for (const std::string_view sink : {Agent, Firebase, Adjust, Facebook}) {
        // Holds the index expected next from each thread. A lost, repeated or swapped event fails
        // at once, and a final 200 for each of the four threads means that 800 events arrived at
        // this sink.
        std::vector<int> next(threadCount);
        for (const ValueMap& event : ParametersAt(sink)) {
            int& expected = next.at(std::stoi(event.Find("thread")->ToString()));
            ASSERT_EQ(event.Find("index")->ToString(), std::to_string(expected++)) << sink;
        }
        EXPECT_THAT(next, testing::Each(eventCount)) << sink;
    }
}

} // namespace
} // namespace Kivo::Testing
