#include "desktop/standins/extras/review_stand_in.h"

#include "desktop/standins/placeholder.h"
#include "desktop/standins/stand_in.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

namespace Kivo {

namespace {

class ReviewManagerStandIn final : public StandIn, public IReviewManager {
public:
    ReviewManagerStandIn() : StandIn("review") {}

    Future<ReviewRequestResult> RequestReviewFlow() override {
        Record("requestReviewFlow");
        const Promise<ReviewRequestResult> promise;
        if (const Reply reply = ReplyTo("requestReviewFlow"); reply == Reply::Ok) {
            promise.Succeed({ReviewErrorCode::NoError, {"stand-in-ticket"}});
        } else if (reply != Reply::Silent) {
            promise.Succeed({ReviewErrorCode::ErrorRequestingFlow, {}});
        }
        return promise.GetFuture();
    }

    Future<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override {
        Record("launchReviewFlow", {{"ticket", info.ticket}});
        const Promise<ReviewErrorCode> promise;
        if (const Reply reply = ReplyTo("launchReviewFlow"); reply == Reply::Ok) {
            ShowDialog([promise] { promise.Succeed(ReviewErrorCode::NoError); });
        } else if (reply != Reply::Silent) {
            promise.Succeed(ReviewErrorCode::ErrorLaunchingFlow);
        }
        return promise.GetFuture();
    }

private:
    static void ShowDialog(const std::function<void()>& onClosed) {
        if (Services::Find<IDisplay>()) {
            ShowPlaceholder("ReviewPlaceholder", "In-app review (stand-in)", {{"Done", onClosed}});
        } else {
            onClosed();
        }
    }
};

} // namespace

std::unique_ptr<IReviewManager> ReviewStandIn::CreateReviewManager() {
    return std::make_unique<ReviewManagerStandIn>();
}

} // namespace Kivo
