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
    /// Bag Mapping's results screens export through `BmPdfExportController`.
    static void InstallBagMappingReport();
    /// The leaderboard's export button writes the event report, with the shots of the
    /// leaderboard's flights model when it has one and the event's stored shots otherwise.
    static void ConnectEventLeaderboard(games::challenges::ChallengeLeaderboard& leaderboard);
};

} // namespace exports
