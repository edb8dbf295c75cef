/*
 * Offers two ways to give feedback: the in-app review flow and a prepared e-mail. The review runs
 * as a coroutine that first requests a review and then launches it, and `_isOnRating` admits one
 * such run at a time. The e-mail is a mailto link whose subject and body fall back to default
 * texts.
 */
#include "sdk/extras/rating/kivo_rating.h"

#include "platform/engine/core/app.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/net/url.h"
#include "platform/services/services.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

namespace {

std::string ProductName() {
    const KivoSettings* settings = KivoSettings::Instance();
    // Without a settings instance, the name comes from a default-constructed KivoSettings.
    return settings ? settings->ProductName : KivoSettings().ProductName;
}

std::string DefaultSubject() {
    return "Some suggestions for improving " + ProductName();
}

std::string DefaultBody() {
    const DeviceFacts device = Device::Facts();
    return Format(
        "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nGame: {0}"
        "\n\nModel: {1}\n\nOS: {2}\n\nUserId: {3}\n\nVersion: {4}\n\n________",
        ProductName(), device.model, device.operatingSystem, VXMConfig::VXM_UID(), App::Options().version);
}

} // namespace

void KivoRating::ShowGoogleRating() {
    if (_isOnRating) {
        return;
    }
    // Created before the flag is set: if this throws, the flag stays false and a later call can
    // try again.
    std::unique_ptr<IReviewManager> manager = Services::Get<IInAppReview>().CreateReviewManager();
    _isOnRating = true;
    Tasks::Start(OnGoogleRating(std::move(manager)));
}

// Owns the manager, which has to live across both waits. Both exits go through
// OnGoogleRatingResult, which clears the flag; an exit without it would block later ratings.
Task KivoRating::OnGoogleRating(std::unique_ptr<IReviewManager> manager) {
    const auto request = co_await manager->RequestReviewFlow();
    if (!CheckStep("ReviewInfo Error: ", request.Result().error)) {
        OnGoogleRatingResult(false);
        co_return;
    }
    const auto launch = co_await manager->LaunchReviewFlow(request.Result().info);
    // Success means that the flow ended without an error. The Play review API does not tell
    // whether a review was written.
    OnGoogleRatingResult(CheckStep("LaunchReview Error: ", launch.Result()));
}

// `_showLog` affects the log line only, never the result.
bool KivoRating::CheckStep(std::string_view errorPrefix, ReviewErrorCode error) const {
    if (error != ReviewErrorCode::NoError && _showLog) {
        Debug::Log(Format("{0}{1}", errorPrefix, error));
    }
    return error == ReviewErrorCode::NoError;
}

void KivoRating::OnGoogleRatingResult(bool success) {
    if (_showLog) {
        Debug::Log(Format("Google Review flow ends, result: {0}", success));
    }
    _isOnRating = false;
}

void KivoRating::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
    const std::string link = Format("mailto:{0}?subject={1}&body={2}", email,
                                    EscapeUrl(subject.empty() ? DefaultSubject() : subject),
                                    EscapeUrl(body.empty() ? DefaultBody() : body));
    Debug::Log("Send Emailto: " + link);
    Device::OpenUrl(link);
}

std::string KivoRating::EscapeUrl(std::string_view str) {
    // A mailto link does not read a plus sign as a space, so each one left after escaping is
    // replaced: "a+b" becomes "a%20b".
    return Text::ReplaceAll(Url::Escape(str), "+", "%20");
}

} // namespace Kivo
