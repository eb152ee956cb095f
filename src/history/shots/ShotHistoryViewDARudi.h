#pragma once

#include "engine/core/Object.h"
#include "history/shots/ShotHistoryScreen.h"

namespace engine
{
class SceneObject;
}

namespace exports
{
class ShotsHistoryExportViewDARudi;
}

namespace history
{

/// The shot history screen of the newer device edition (and of the main menu): include switches,
/// a centre header hidden in the range, and the shot-score display refreshed after hiding.
class ShotHistoryViewDARudi final : public engine::Cloneable<ShotHistoryViewDARudi, ShotHistoryScreen>
{
  public:
    engine::Ref<engine::SceneObject> _centerHeader;
    /// The edition's export dialog.
    engine::Ref<exports::ShotsHistoryExportViewDARudi> _exportScreen;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    [[nodiscard]] bool IncludeShotScoreForTable() const override;
    [[nodiscard]] bool TreatsMissingPlayerAsEmpty() const override { return true; }
    void AfterIngameShow() override;
    void AfterHideClear() override;
    void OpenExportScreen(const std::string& activityType, const std::string& startText,
                          const std::string& playerName, std::shared_ptr<const SessionGroups> groups) override;
};

} // namespace history
