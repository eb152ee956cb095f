/*
 * Builds and fills one row of the session history: date, duration, shot and club counts, and at
 * the right end a result button, a practice-area button or a dash. Build creates all the parts
 * hidden and wires the clicks once; afterwards UpdateItem gives the row its activity, and one of
 * the icon setters picks what shows at the right. The clicks read the stored activity when they
 * happen, so a row can be given another activity without new wiring. Buttons are found through
 * their icons, which makes the parent link between the two part of the contract.
 */
#include "history/sessions/SessionHistoryItem.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/HistoryActivityData.h"
#include "engine/format/DateFormatter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;
using Rules = simulation::GAME_RULES_TYPE;

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// Whole minutes are shown up to 60 minutes and hours up to 24:0, so the limits sit one minute
// above the full hour and the full day.
constexpr int kHoursFromSeconds = 3660;
// 86459 seconds are still 1440 whole minutes and read 24:0; one second more makes 1441 minutes and
// switches to days.
constexpr int kDaysFromSeconds = 86460;
// A result button: its icon at the left, then its caption, wide enough for the short names of
// every language ("ニアピン", "ドラコン").
constexpr float kResultButtonWidth = 96.0f;
// The icon covers 8 to 20 from the button's left edge, and the caption gets 96 - 22 - 6 = 68.
constexpr float kResultIconRight = 22.0f;

// Works only while an icon is a direct child of its button; a wrapper between them would be hidden
// or bound in the button's place. Null when the icon is not set.
engine::SceneObject* ButtonOf(const engine::Ref<engine::Image>& icon)
{
    engine::Image* image = icon.Get();
    return image != nullptr ? image->Owner().Parent() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value)
{
    if (engine::Text* live = text.Get())
        live->text = std::move(value);
}

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

// Switches the icon's own object and leaves its button as it is, unlike the calls that go through
// ButtonOf.
void SetActive(const engine::Ref<engine::Image>& image, bool active)
{
    if (engine::Image* live = image.Get())
        live->Owner().SetActive(active);
}

// Reads the object's own flag and not its parents', so a part can count as shown while the row
// itself is hidden.
bool IsShown(const engine::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

/// A result button of a kind's colour with a white icon and a short caption.
engine::Image& ResultButton(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                            engine::Color color, float x)
{
    engine::Button& button = ui::FlatButton(name, parent, "", {kResultButtonWidth, 40.0f}, false);
    ui::Place(button.Owner(), {1.0f, 0.5f}, {x, 0.0f}, {kResultButtonWidth, 40.0f});
    button.Owner().GetComponent<engine::Image>()->color = color;
    if (auto* text = button.Owner().FindChild("Text"))
    {
        auto* label = text->GetComponent<engine::Text>();
        label->fontSize = 14;
        label->alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(*text, {1.0f, 0.5f}, {-6.0f, 0.0f}, {kResultButtonWidth - kResultIconRight - 6.0f, 40.0f});
    }
    // After the caption's size: the key's text keeps the size it finds.
    ui::LocalizeCaption(button, captionKey);
    // The icon has to hang directly under the button, because the returned icon is the row's only
    // way back to it.
    engine::Image* icon = engine::DefaultControls::CreateImage(name + "Icon", &button.Owner(), {12.0f, 12.0f});
    ui::Place(icon->Owner(), {0.0f, 0.5f}, {8.0f, 0.0f}, {12.0f, 12.0f});
    icon->color = engine::Color::White();
    // The icon lets pointer events through, so a click on it still lands on the button.
    icon->raycastTarget = false;
    button.Owner().SetActive(false);
    return *icon;
}

/// One icon of the shared practice-area button: a white mark and the game's caption.
engine::Image& PracticeAreaIcon(engine::SceneObject& button, const std::string& name, std::string_view captionKey)
{
    // The three practice-area icons lie at the same spot, so no more than one may be active. Each
    // caption is a child of its icon and appears and disappears with it.
    engine::Image* icon = engine::DefaultControls::CreateImage(name, &button, {12.0f, 12.0f});
    ui::Place(icon->Owner(), {0.0f, 0.5f}, {10.0f, 0.0f}, {12.0f, 12.0f});
    icon->color = engine::Color::White();
    icon->raycastTarget = false;
    engine::Text& label = ui::LocalizedLabel("Caption", icon->Owner(), captionKey, 14, ui::TextPrimary());
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.raycastTarget = false;
    ui::Place(label.Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {130.0f, 40.0f});
    icon->Owner().SetActive(false);
    return *icon;
}

engine::Text& Column(engine::SceneObject& row, const std::string& name, float x, float width,
                     engine::TextAnchor alignment)
{
    engine::Text& text = ui::Label(name, row, "", 18, ui::TextPrimary());
    text.alignment = alignment;
    // A column text that caught the pointer would keep clicks on it from reaching the row's
    // button.
    text.raycastTarget = false;
    ui::Place(text.Owner(), {0.0f, 0.5f}, {x, 0.0f}, {width, 40.0f});
    return text;
}

} // namespace

// Seconds are cut to whole minutes, and anything below a minute counts as 1. So 125 gives 2
// minutes, 3659 gives 60 minutes and 3660, being 61 minutes, gives 1:1 hours. Minutes after the
// colon have no leading zero.
std::string SessionHistoryItem::CreateFormattedTimeEntry(std::int32_t seconds)
{
    const std::string minutesWord = app::LocalizationManager::GetLocalizedString("ProfileHistory_Minutes");
    const std::string hoursWord = app::LocalizationManager::GetLocalizedString("ProfileHistory_Hours");
    const std::string daysWord = app::LocalizationManager::GetLocalizedString("ProfileHistory_Days");
    const std::int32_t minutes = seconds / kSecondsPerMinute;
    if (seconds < kSecondsPerMinute)
        return "1 " + minutesWord;
    if (seconds < kHoursFromSeconds)
        return std::to_string(minutes) + " " + minutesWord;
    if (seconds < kDaysFromSeconds)
        return std::to_string(minutes / kMinutesPerHour) + ":" + std::to_string(minutes % kMinutesPerHour) + " " +
               hoursWord;
    // Example: 90061 seconds are 1501 minutes, which is 1 day with 61 minutes left, shown as 1 day
    // and 1:1 hours.
    const std::int32_t rest = minutes % kMinutesPerDay;
    return std::to_string(minutes / kMinutesPerDay) + " " + daysWord + " / " + std::to_string(rest / kMinutesPerHour) +
           ":" + std::to_string(rest % kMinutesPerHour) + " " + hoursWord;
}

void SessionHistoryItem::Wire()
{
    // A second pass would add every listener again, and one click would then raise its event
    // twice.
    if (_wired)
        return;
    _wired = true;
    if (engine::Button* row = _rowButton.Get())
        row->onClick.AddListener(
            [this]
            {
                if (OnActivityItemClick && _activityData)
                    OnActivityItemClick(_activityData);
            });
    // A missing object or one without a button is passed over, so a row with only some of its
    // icons can still be wired.
    const auto bind = [](engine::SceneObject* object, std::function<void()> action)
    {
        if (object == nullptr)
            return;
        if (auto* button = object->GetComponent<engine::Button>())
            button->onClick.AddListener(std::move(action));
    };
    // The event is passed as a member pointer and looked up at the click, so a handler assigned
    // after Build still works. Without a handler or an activity the click does nothing.
    const auto dated = [this](DatedClick SessionHistoryItem::*event)
    {
        return [this, event]
        {
            if ((this->*event) && _activityData)
                (this->*event)(_activityData->MainActivityId, _activityData->StartTime);
        };
    };
    // The three challenge buttons raise one common event, and the type captured here tells its
    // receiver which was pressed.
    const auto challenge = [this](Rules type)
    {
        return [this, type]
        {
            if (OnChallengeButtonClick && _activityData)
                OnChallengeButtonClick(_activityData->MainActivityId, type);
        };
    };
    // One binding serves greens, fairways and hybrid, as their icons share this button. Binding it
    // through another of them would raise the event twice per click.
    bind(ButtonOf(_pgIcon), dated(&SessionHistoryItem::OnPGButtonClick));
    bind(ButtonOf(_ctpIcon), challenge(Rules::ClosestToPin));
    bind(ButtonOf(_ldIcon), challenge(Rules::LongDrive));
    bind(ButtonOf(_tpIcon), challenge(Rules::Bullseye));
    bind(ButtonOf(_saIcon), dated(&SessionHistoryItem::OnSAButtonClick));
    bind(ButtonOf(_bmIcon), dated(&SessionHistoryItem::OnBMButtonClick));
    bind(ButtonOf(_wmIcon), dated(&SessionHistoryItem::OnWmButtonClick));
}

void SessionHistoryItem::UpdateItem(std::shared_ptr<data::HistoryActivityData> activity, int shotsCount)
{
    // A null activity is stored too: the old texts stay, but from then on clicks raise nothing.
    _activityData = std::move(activity);
    if (!_activityData)
        return;
    SetText(_date, engine::date_format::Format(_activityData->StartTime, "g",
                                               app::LocalizationManager::CurrentCultureInfo()));
    SetText(_duration, CreateFormattedTimeEntry(_activityData->DurationInSeconds()));
    SetText(_shots, std::to_string(shotsCount));
    SetText(_clubs, std::to_string(_activityData->ClubsUsed().size()));
}

void SessionHistoryItem::DisableAllIcons()
{
    // The practice-area button and its icons are switched off separately, because hiding a parent
    // leaves the children's own flags set. An icon left on would come back beside the next one and
    // still be listed by ShownIcons.
    SetActive(ButtonOf(_pgIcon), false);
    for (const auto* icon : {&_pgIcon, &_fairwayIcon, &_paHybridIcon})
        SetActive(*icon, false);
    SetActive(_isEvent.Get(), false);
    for (const auto* icon : {&_ctpIcon, &_ldIcon, &_tpIcon, &_saIcon, &_bmIcon, &_wmIcon})
        SetActive(ButtonOf(*icon), false);
    SetActive(_pgIsNotAvailable.Get(), false);
}

// With greens alone or fairways alone the button shows that icon, with both it shows the hybrid
// icon instead of the two, and with neither the button stays hidden and the dash takes its place.
void SessionHistoryItem::SetPGAvailable(bool greens, bool fairways)
{
    DisableAllIcons();
    SetActive(ButtonOf(_pgIcon), greens || fairways);
    SetActive(_pgIcon, greens && !fairways);
    SetActive(_fairwayIcon, fairways && !greens);
    SetActive(_paHybridIcon, greens && fairways);
    SetActive(_pgIsNotAvailable.Get(), !greens && !fairways);
}

// Being shown and being usable are independent: a result that cannot be opened keeps its button,
// with clicks off and the icon grey.
void SessionHistoryItem::ShowButtonOf(const engine::Ref<engine::Image>& icon, bool shown, bool interactable)
{
    engine::SceneObject* button = ButtonOf(icon);
    SetActive(button, shown);
    if (button != nullptr)
        if (auto* control = button->GetComponent<engine::Button>())
            control->SetInteractable(interactable);
    if (engine::Image* image = icon.Get())
        image->color = interactable ? engine::Color::White() : GreyColor();
}

// Clearing comes first, since it also hides the event marker that the next line may show. The
// marker appears for a flag of exactly 1, whatever the type.
void SessionHistoryItem::SetChallengeIcon(Rules type, bool disableIcon, int gameModeFlag)
{
    DisableAllIcons();
    SetActive(_isEvent.Get(), gameModeFlag == 1);
    // For a closest-to-pin row with disableIcon set, this button is shown but off, while the other
    // two are hidden and put back to usable and white. That reset keeps a reused row from carrying
    // over an old grey state.
    ShowButtonOf(_ctpIcon, type == Rules::ClosestToPin, !(type == Rules::ClosestToPin && disableIcon));
    ShowButtonOf(_ldIcon, type == Rules::LongDrive, !(type == Rules::LongDrive && disableIcon));
    ShowButtonOf(_tpIcon, type == Rules::Bullseye, !(type == Rules::Bullseye && disableIcon));
}

void SessionHistoryItem::SetGameImprovementIcon(Rules type, bool disableIcon)
{
    // This also hides the event marker, and nothing below brings it back. A type that matches none
    // of the three leaves the right end empty.
    DisableAllIcons();
    ShowButtonOf(_saIcon, type == Rules::SkillsAssessment, !(type == Rules::SkillsAssessment && disableIcon));
    ShowButtonOf(_bmIcon, type == Rules::BagMapping, !(type == Rules::BagMapping && disableIcon));
    ShowButtonOf(_wmIcon, type == Rules::WedgeMatrix, !(type == Rules::WedgeMatrix && disableIcon));
}

// Lists what is switched on, in a fixed order that does not depend on the order of the setter
// calls. After SetPGAvailable(true, true) it holds practice-area and hybrid.
std::vector<std::string> SessionHistoryItem::ShownIcons() const
{
    std::vector<std::string> names;
    const auto add = [&names](const engine::SceneObject* object, const char* name)
    {
        if (!IsShown(object))
            return;
        std::string entry = name;
        // Only an entry that is itself a button can get the suffix. The practice-area icons, the
        // dash and the event marker carry plain images or texts and keep their bare names.
        if (const auto* button = object->GetComponent<engine::Button>(); button != nullptr && !button->Interactable())
            entry += "-off";
        names.push_back(std::move(entry));
    };
    const auto iconObject = [](const engine::Ref<engine::Image>& icon)
    { return icon.Get() != nullptr ? &icon.Get()->Owner() : nullptr; };
    add(ButtonOf(_pgIcon), "practice-area");
    add(iconObject(_pgIcon), "greens");
    add(iconObject(_fairwayIcon), "fairways");
    add(iconObject(_paHybridIcon), "hybrid");
    add(_pgIsNotAvailable.Get(), "not-available");
    add(ButtonOf(_ctpIcon), "ctp");
    add(ButtonOf(_ldIcon), "ld");
    add(ButtonOf(_tpIcon), "tp");
    add(_isEvent.Get(), "event");
    add(ButtonOf(_saIcon), "sa");
    add(ButtonOf(_bmIcon), "bm");
    add(ButtonOf(_wmIcon), "wm");
    return names;
}

SessionHistoryItem* SessionHistoryItem::Build(engine::SceneObject& parent, const std::string& name, float width,
                                              float height)
{
    engine::Button& rowButton = ui::FlatButton(name, parent, "", {width, height}, false);
    engine::SceneObject& row = rowButton.Owner();
    // The columns take the place of the button's own caption, which is removed at once so that no
    // empty text lies over the row.
    if (auto* caption = row.FindChild("Text"))
        engine::DestroyImmediate(caption);
    auto* item = row.AddComponent<SessionHistoryItem>();
    item->_rowButton = &rowButton;
    item->_date = &Column(row, "Date", 20.0f, 250.0f, engine::TextAnchor::MiddleLeft);
    item->_duration = &Column(row, "Duration", 280.0f, 240.0f, engine::TextAnchor::MiddleLeft);
    item->_shots = &Column(row, "Shots", 530.0f, 110.0f, engine::TextAnchor::MiddleCenter);
    item->_clubs = &Column(row, "Clubs", 650.0f, 110.0f, engine::TextAnchor::MiddleCenter);

    // Result buttons at the right end of the row; only those of the row's tab ever show.
    engine::Button& practiceArea = ui::FlatButton("PracticeAreaButton", row, "", {170.0f, 40.0f}, false);
    ui::Place(practiceArea.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {170.0f, 40.0f});
    practiceArea.Owner().GetComponent<engine::Image>()->color = engine::Color::FromBytes(38, 120, 72);
    // The visible caption belongs to whichever icon is active, so the button's own text is not
    // needed.
    if (auto* caption = practiceArea.Owner().FindChild("Text"))
        engine::DestroyImmediate(caption);
    item->_pgIcon = &PracticeAreaIcon(practiceArea.Owner(), "GreensIcon", "ProfileHistory_Greens");
    item->_fairwayIcon = &PracticeAreaIcon(practiceArea.Owner(), "FairwayIcon", "ProfileHistory_Fairway");
    item->_paHybridIcon = &PracticeAreaIcon(practiceArea.Owner(), "HybridIcon", "ProfileHistory_GreensAndFairway");
    practiceArea.Owner().SetActive(false);

    // The dash has the same place and size as the practice-area button, and SetPGAvailable shows
    // just one of the two.
    engine::Text& notAvailable = ui::Label("PracticeAreaNotAvailable", row, "-", 22, ui::TextSecondary());
    notAvailable.alignment = engine::TextAnchor::MiddleCenter;
    notAvailable.raycastTarget = false;
    ui::Place(notAvailable.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {170.0f, 40.0f});
    notAvailable.Owner().SetActive(false);
    item->_pgIsNotAvailable = &notAvailable.Owner();

    // All six result buttons stand at the same offset of 16 from the right edge. They do not
    // collide because the icon setters show at most one, chosen by the type.
    item->_ctpIcon = &ResultButton(row, "ClosestToPinButton", "ProfileHistory_ClosestToPinShort", engine::Color::FromBytes(214, 120, 40), -16.0f);
    item->_ldIcon = &ResultButton(row, "LongDriveButton", "ProfileHistory_LongDriveShort", engine::Color::FromBytes(52, 110, 200), -16.0f);
    item->_tpIcon = &ResultButton(row, "TargetPracticeButton", "ProfileHistory_TargetPracticeShort", engine::Color::FromBytes(150, 80, 190), -16.0f);
    item->_saIcon = &ResultButton(row, "SkillsAssessmentButton", "ProfileHistory_SkillsAssessmentShort", engine::Color::FromBytes(200, 70, 90), -16.0f);
    item->_bmIcon = &ResultButton(row, "BagMappingButton", "ProfileHistory_BagMappingShort", engine::Color::FromBytes(40, 150, 160), -16.0f);
    item->_wmIcon = &ResultButton(row, "WedgeMatrixButton", "ProfileHistory_WedgeMatrixShort", engine::Color::FromBytes(180, 150, 40), -16.0f);

    engine::Text& event = ui::LocalizedLabel("EventMarker", row, "ProfileHistory_Event", 14, ui::Warning());
    event.fontStyle = engine::FontStyle::Bold;
    event.alignment = engine::TextAnchor::MiddleRight;
    event.raycastTarget = false;
    // The button reaches from 16 to 112 left of the row's right edge. The marker ends at 24 + 96 =
    // 120, so 8 stay free between them.
    ui::Place(event.Owner(), {1.0f, 0.5f}, {-24.0f - kResultButtonWidth, 0.0f}, {80.0f, 40.0f});
    event.Owner().SetActive(false);
    item->_isEvent = &event.Owner();

    // Wiring has to wait until all icons are set, as it finds the buttons through them. Done
    // earlier, it would skip the missing ones, and its guard would turn a later call away.
    item->Wire();
    row.SetActive(false);
    return item;
}

} // namespace history
