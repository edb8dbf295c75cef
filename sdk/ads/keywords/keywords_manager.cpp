/*
 * Decides whether a user takes part in keyword targeting and, if so, sends the keywords once the
 * mediation reports that it is initialised. Install is the way in: it filters by finished levels,
 * then by the remote switch, and then hooks the mediation's events, which also keep the waterfall
 * names current. The install date, the target mark and the paying flag live in the preferences,
 * while the waterfall names last only as long as the shared instance.
 */
#include "sdk/ads/keywords/keywords_manager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/services/mediation.h"
#include "sdk/ads/keywords/keywords_config.h"

namespace Kivo {
namespace {

using std::chrono::milliseconds;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::string_view FirstInstallDateKey = "FirstInstallDate";
constexpr std::string_view IsUserMarkedKey = "IsUserMarked";
constexpr std::string_view IsIapUserKey = "IsIapUser";
constexpr std::string_view Marked = "marked";

constexpr std::int32_t NewUserLevelLimit = 3;
// Must stay in ascending order, because GetLTValue searches it by bisection.
constexpr std::array<std::int32_t, 13> ItDays{0, 1, 2, 3, 4, 5, 6, 14, 30, 60, 90, 120, 180};

// Takes the local offset off the epoch: at UTC+2 the epoch reads 02:00 local time, so the base is
// 22:00 UTC on 31 December 1969.
DateTime BaseDate() {
    return DateTime() - Clock::ToLocal(DateTime()).time_since_epoch();
}

// Finds the first step above the day count and goes back one: 10 days stop at 14 and give 6, and
// 200 days run off the end and give 180. A negative count, as after the clock was set back, gives
// 0.
std::int32_t GetLTValue(std::int64_t days) {
    const auto above = std::upper_bound(ItDays.begin(), ItDays.end(), days);
    return above == ItDays.begin() ? 0 : *std::prev(above);
}

void SetMaxKeywords(const std::vector<std::string>& keywords) {
    Debug::Log(Format("{0} set keywords: [{1}]", KeywordsManager::Tag, Text::Join(keywords, ",")));
    IMediation& mediation = Services::Get<IMediation>();
    // The clear has to come first, or it would take the new keywords with it.
    mediation.ClearAllTargetingData();
    mediation.SetTargetingKeywords(keywords);
}

void ReportKeyword(const MediationConfiguration&) {
    // The values are read when the event fires, so a paying flag that Install stores after Init is
    // still included.
    SetMaxKeywords({
        Format("lt:{0}", KeywordsManager::CurrentLT()),
        Format("paid:{0}", KeywordsManager::IsIapUser() ? "true" : "false"),
        "app_version:" + App::Options().version,
    });
}

// The handler keeps a reference to name, so the string must outlive the callbacks; Init passes
// members of the shared instance. The result is a template parameter because one handler serves
// both the loaded and the failed event.
void RecordWaterfallName(AdCallbacks& callbacks, std::string& name) {
    const auto record = [&name](const std::string& /*unit*/, const auto& result) {
        name = result.waterfall.name;
    };
    callbacks.Loaded += record;
    callbacks.LoadFailed += record;
}

} // namespace

KeywordsManager& KeywordsManager::Instance() {
    return Slot<KeywordsManager>();
}

void KeywordsManager::Install(bool isIAPUser, std::int32_t finishedLevels) {
    // A count of 0 or less skips the check and marks no one. The check comes before the remote
    // switch, so a new user is marked even while the switch is off.
    if (finishedLevels > 0 && !CheckTargetUser(finishedLevels)) {
        Debug::Log(Format("{0} User is not new installing. Skip user....", Tag));
        return;
    }
    if (!KeywordsConfig::Enabled()) {
        return;
    }
    Instance().Init();
    // The flag is only raised here: a later call with false leaves a paying user as paying.
    if (isIAPUser && !IsIapUser()) {
        SetIsIapUser(true);
    }
}

bool KeywordsManager::CheckTargetUser(std::int32_t finishedLevels) {
    // The mark is tested before the limit, so a user first seen with 2 levels still passes with
    // 50, while one first seen with 3 is turned away.
    if (IsUserMarked()) {
        return true;
    }
    if (finishedLevels >= NewUserLevelLimit) {
        return false;
    }
    SetIsUserMarked(true);
    Debug::Log(Format("{0} User is new installing. Mark user as target....", Tag));
    return true;
}

void KeywordsManager::Init() {
    // Reading CurrentLT for the log also stores the install date on a first start.
    Debug::Log(Format("{0} is inited. LT:{1}", Tag, CurrentLT()));
    IMediation& mediation = Services::Get<IMediation>();
    mediation.SdkInitialized += &ReportKeyword;
    RecordWaterfallName(mediation.Banner, _badsWaterfallName);
    RecordWaterfallName(mediation.Interstitial, _iadsWaterfallName);
    RecordWaterfallName(mediation.Rewarded, _radsWaterfallName);
}

std::int32_t KeywordsManager::CurrentLT() {
    const DateTime installed = FirstInstallDate();
    // Counts full 24-hour spans, not calendar days: 47 hours give 1.
    return GetLTValue((UTCNow() - installed) / std::chrono::days(1));
}

DateTime KeywordsManager::FirstInstallDate() {
    // A stamp that does not parse counts as missing and is overwritten with the current time.
    if (const auto stamp =
            Text::Parse<std::int64_t>(Preferences::Instance().GetString(FirstInstallDateKey))) {
        return TicksToDate(*stamp);
    }
    Debug::Log(Format("{0} Can't find first install date, using NOW!!", Tag));
    const DateTime now = UTCNow();
    SetFirstInstallDate(now);
    return now;
}

void KeywordsManager::SetFirstInstallDate(DateTime date) {
    Preferences::Instance().SetString(FirstInstallDateKey, std::to_string(DateToTicks(date)));
}

DateTime KeywordsManager::UTCNow() {
    return Clock::UtcNow();
}

bool KeywordsManager::IsUserMarked() {
    return Preferences::Instance().GetString(IsUserMarkedKey) == Marked;
}

void KeywordsManager::SetIsUserMarked(bool marked) {
    Preferences::Instance().SetString(IsUserMarkedKey, marked ? Marked : "");
}

bool KeywordsManager::IsIapUser() {
    return Preferences::Instance().GetInt(IsIapUserKey) == 1;
}

void KeywordsManager::SetIsIapUser(bool paying) {
    Preferences::Instance().SetInt(IsIapUserKey, paying ? 1 : 0);
}

std::int64_t KeywordsManager::DateToTicks(DateTime date) {
    // One millisecond is 10,000 ticks, so a far date would overflow 64 bits. The clamp holds it
    // within about 29,000 years of the base.
    constexpr auto Range = std::chrono::duration_cast<milliseconds>(Ticks::max());
    const DateTime base = BaseDate();
    return Ticks(std::clamp(date, base - Range, base + Range) - base).count();
}

DateTime KeywordsManager::TicksToDate(std::int64_t stamp) {
    // Drops what is below a millisecond: 12,345 ticks become 1 ms.
    return BaseDate() + std::chrono::duration_cast<milliseconds>(Ticks(stamp));
}

} // namespace Kivo
