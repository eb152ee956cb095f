#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace data
{
class UserBag;
class UserClub;
} // namespace data

namespace engine
{
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

/// The averages of one club over all of the user's stored shots with it, in yards.
struct ClubStat
{
    float AvgCarry = 0.0f;
    float AvgTotal = 0.0f;
};

/// One row of the statistics tab: a bag club with its type icon, colour and average carry and total.
/// The averages are read in the background; the texts show "---" until they arrive.
class ClubStatItemView : public engine::Cloneable<ClubStatItemView>
{
  public:
    /// A shown row fades in over this time.
    static constexpr float kFadeInSeconds = 0.2f;

    engine::Ref<engine::Image> _colorImage;
    engine::Ref<engine::Image> _driverImage;
    engine::Ref<engine::Image> _hybridImage;
    engine::Ref<engine::Image> _ironImage;
    engine::Ref<engine::Image> _putterImage;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Text> _clubModel;
    engine::Ref<engine::Text> _carry;
    engine::Ref<engine::Text> _total;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    /// Builds a hidden row under `parent`.
    static ClubStatItemView& Build(engine::SceneObject& parent, int index);

    /// Shows the club's name, model, icon and colour and starts reading its averages.
    void Init(std::shared_ptr<data::UserClub> club);
    /// Fades the row in from where its opacity stands.
    void Show();
    /// Stops the fade and leaves the row transparent and switched off.
    void Hide();

    /// The averages of a list of carries and totals (0 with no shots), summed in single precision.
    [[nodiscard]] static ClubStat Average(const std::vector<std::pair<float, float>>& carryAndTotal);

    [[nodiscard]] const ClubStat& Stat() const { return _clubStat; }
    [[nodiscard]] bool IsLoading() const { return _loading; }

  protected:
    /// A row that becomes visible starts transparent; `Show` fades it in.
    void OnEnable() override;

  private:
    void ShowStat();
    void StopFadeAt(float alpha);

    std::shared_ptr<data::UserClub> _club;
    ClubStat _clubStat;
    /// Raised by each `Init`: a reading that comes back for an earlier club is dropped.
    std::uint64_t _loadGeneration = 0;
    bool _loading = false;
};

/// The statistics tab of the bag editor: one row per club in bag places 1 to 14, in catalogue
/// order, filled one row per frame; a line tells when the bag has no club in a place.
class BagStatsView : public engine::Cloneable<BagStatsView>
{
  public:
    engine::Ref<engine::SceneObject> _clubsContent;
    engine::Ref<engine::SceneObject> _emptyBagInfo;
    std::vector<engine::Ref<ClubStatItemView>> _clubStatItems;

    /// Builds the view with 14 hidden rows under `parent`.
    static BagStatsView& Build(engine::SceneObject& parent);

    void Init(std::shared_ptr<data::UserBag> bag);
    void DeInit();
    void ShowStats();

    [[nodiscard]] bool IsFilling() const { return _isFilling; }

  protected:
    void OnEnable() override;

  private:
    engine::Routine Fill();
    void HideRows();

    std::shared_ptr<data::UserBag> _bag;
    engine::RoutineHandle _fill;
    bool _isFilling = false;
};

} // namespace accounts
