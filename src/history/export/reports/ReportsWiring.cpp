/*
 * Binds the PDF report controllers to the screens through factories and one callback. The
 * improvement views receive factories that build a new controller on request, while the event
 * leaderboard receives a callback that runs a whole export in a single call. The page pictures
 * come from a separately created, tagged scene object.
 */
#include "history/export/reports/ReportsWiring.h"

#include "app/screens/WidgetScreenshot.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "history/export/reports/bagmapping/BmPdfExportController.h"
#include "history/export/reports/leaderboard/EventLeaderboardPdfExportController.h"
#include "history/export/reports/skills/SaPdfExportController.h"
#include "history/export/reports/wedgematrix/WmPdfExportController.h"

#include <memory>

namespace exports
{

void ReportsWiring::InstallImprovementReports()
{
    // Each call has to return a new controller: BmPdfExportController, for one, ignores a second
    // export once its flag is set.
    games::BagMappingResultsView::SetReportFactory([] { return std::make_unique<BmPdfExportController>(); });
    games::SkillAssessmentPerformanceView::SetReportFactory([] { return std::make_unique<SaPdfExportController>(); });
    games::WedgeMatrixResultsView::SetReportFactory([] { return std::make_unique<WmPdfExportController>(); });
}

void ReportsWiring::BuildScreenCapture()
{
    engine::SceneObject* capture = engine::SceneObject::Create(kScreenCaptureTag);
    capture->SetTag(kScreenCaptureTag);
    capture->AddComponent<app::WidgetScreenshot>();
}

void ReportsWiring::ConnectEventLeaderboard(games::challenges::ChallengeLeaderboard& leaderboard)
{
    // The callback keeps an engine::Ref rather than the reference, and asks it again for the
    // leaderboard on each export.
    leaderboard.OnExportEventLeaderboardCallback =
        [board = engine::Ref<games::challenges::ChallengeLeaderboard>(&leaderboard)](
            const games::challenges::EventLeaderboardData& data, std::function<void()> finished)
    {
        const games::challenges::ChallengeLeaderboard* live = board.Get();
        // A null flights model is a valid argument and selects the event's stored shots. The
        // controller can be a local because the export finishes, and calls `finished`, before it
        // returns.
        EventLeaderboardPdfExportController controller(live != nullptr ? live->Flights() : nullptr);
        (void)controller.ExportEventLeaderboard(data, finished);
    };
}

} // namespace exports
