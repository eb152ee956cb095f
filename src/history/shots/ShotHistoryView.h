#pragma once

#include "history/shots/ShotHistoryScreen.h"

namespace exports
{
class ShotsHistoryExportView;
}

namespace history
{

/// The shot history screen of the first device edition: no include-in-shot-score switches, and a
/// missing event player name stays missing.
class ShotHistoryView final : public engine::Cloneable<ShotHistoryView, ShotHistoryScreen>
{
  public:
    /// The edition's export dialog.
    engine::Ref<exports::ShotsHistoryExportView> _exportScreen;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    [[nodiscard]] bool IncludeShotScoreForTable() const override { return false; }
    [[nodiscard]] bool TreatsMissingPlayerAsEmpty() const override { return false; }
    void OpenExportScreen(const std::string& activityType, const std::string& startText, const std::string& playerName,
                          std::shared_ptr<const SessionGroups> groups) override;
};

} // namespace history
