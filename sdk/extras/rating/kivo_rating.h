#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/in_app_review.h"
#include "sdk/foundation/runtime/singleton.h"

namespace Kivo {

/// The store's review dialog and the feedback e-mail. Main thread.
class KivoRating final : public Singleton<KivoRating> {
public:
    /// Whether the review flow logs its errors and its end. Off at first.
    static bool ShowLog() { return Instance()._showLog; }
    static void SetShowLog(bool show) { Instance()._showLog = show; }

    /// Ignored while a review flow is running. Throws when the device has no in-app review.
    static void ShowRating() { Instance().ShowGoogleRating(); }
    void ShowGoogleRating();

    /// Opens a "mailto:" link. An empty subject or body is replaced by a default; that of the body names the
    /// game, the device and the user.
    static void SetEmailFeedback(std::string_view email, std::string_view subject, std::string_view body) {
        Instance().SendEmail(email, subject, body);
    }
    void SendEmail(std::string_view email, std::string_view subject, std::string_view body);

    /// Escapes for a "mailto:" link, in which a space is "%20" and never "+".
    static std::string EscapeUrl(std::string_view str);

private:
    Task OnGoogleRating(std::unique_ptr<IReviewManager> manager);
    void OnGoogleRatingResult(bool success);
    bool CheckStep(std::string_view errorPrefix, ReviewErrorCode error) const;

    bool _isOnRating = false;
    bool _showLog = false;
};

} // namespace Kivo
