#pragma once

#include "history/shots/ShotHistoryScreen.h"

namespace history
{

/// The shot history screen of the first device edition: no include-in-shot-score switches, and a
/// missing event player name stays missing.
class ShotHistoryView final : public engine::Cloneable<ShotHistoryView, ShotHistoryScreen>
{
  protected:
    [[nodiscard]] bool IncludeShotScoreForTable() const override { return false; }
    [[nodiscard]] bool TreatsMissingPlayerAsEmpty() const override { return false; }
};

} // namespace history
