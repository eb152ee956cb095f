#pragma once

namespace games::challenges
{
class ChallengeLeaderboard;
}

namespace exports
{

/// Connects the PDF reports to the screens that start them; called where a scene is assembled.
class ReportsWiring
{
  public:
    static constexpr const char* kScreenCaptureTag = "CameraUI";

    /// The improvement modes' results screens export through their report controllers
    /// (`BmPdfExportController`, `SaPdfExportController`, `WmPdfExportController`).
    static void InstallImprovementReports();
    /// The screen capture the results screens take their page pictures with: a scene object
    /// tagged "CameraUI" with a `WidgetScreenshot`, made in the scene being built (each scene
    /// needs its own: the one of the scene before goes when that scene is unloaded).
    static void BuildScreenCapture();
    /// The leaderboard's export button writes the event report, with the shots of the
    /// leaderboard's flights model when it has one and the event's stored shots otherwise.
    static void ConnectEventLeaderboard(games::challenges::ChallengeLeaderboard& leaderboard);
};

} // namespace exports
