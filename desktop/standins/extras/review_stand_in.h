#pragma once

#include "platform/services/in_app_review.h"

namespace Kivo {

/// Stand-in for Google Play's in-app review. With a display, a launched flow is a placeholder that stays
/// until its button is clicked.
///
/// Settings under "review": the replies "requestReviewFlow" and "launchReviewFlow".
class ReviewStandIn final : public IInAppReview {
public:
    std::unique_ptr<IReviewManager> CreateReviewManager() override;
};

} // namespace Kivo
