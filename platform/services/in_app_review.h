#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/async/future.h"

namespace Kivo {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };

constexpr std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "Unknown";
}

/// What the store needs to launch a flow that it has prepared.
struct ReviewInfo {
    std::string ticket;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
};

/// One review flow. Keep it until the launch has answered. A failure is an error code in the result; the
/// futures themselves never fault.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;

    virtual Future<ReviewRequestResult> RequestReviewFlow() = 0;
    /// Answers when the dialog has closed, without telling whether the user rated.
    virtual Future<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

/// Google Play's in-app review. Main thread.
class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    virtual std::unique_ptr<IReviewManager> CreateReviewManager() = 0;
};

} // namespace Kivo
