/*
 * Builds the two-tab club management screen in code and ties its lifetime to the logged-in user.
 * Build creates the statistics tab, the editing tab and the two popups, then connects them through
 * callbacks, so that clicks and finished drags end as calls on the bag editor. Showing the screen
 * loads the user's first bag, creating one if there is none, and hands it to the editor and the
 * statistics. Hiding the screen or a change of user drops that bag again, and the `_isInited` flag
 * decides whether the next show has to load. Both tab toggles lead to one method that keeps the
 * toggles and the two tab views in step.
 */
#include "accounts/bag/editor/ClubManagementView.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/editor/BagStatsView.h"
#include "accounts/bag/editor/ClubDragHandlers.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "accounts/bag/editor/ClubPopups.h"
#include "accounts/bag/editor/ManageBagView.h"
#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/animation/SpinningTransform.h"
#include "app/widgets/animation/TextWriterTween.h"
#include "app/widgets/input/PointerInputCaller.h"
#include "app/widgets/layout/DynamicGrid.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/widgets/toggles/ToggleColorExtension.h"
#include "app/widgets/toggles/ToggleExtension.h"
#include "app/widgets/toggles/ToggleInteractableExtension.h"
#include "data/DatabaseManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kPlaceWidth = 160.0f;
constexpr float kPlaceHeight = 150.0f;
constexpr float kPlaceGap = 10.0f;

// Also gives the width of the underline. The tabs start at x 200 and 420, so this width leaves a
// gap of 20 between them.
constexpr engine::Vector2 kTabSize{200.0f, 40.0f};
// The rectangle in BuildPlaces is two rows high, which is what 14 places in seven columns need.
// Changing this number means changing the row count there as well.
constexpr int kPlaceColumns = 7;

/// A tab: its caption bright and underlined while it is on, and not to be switched off by a
/// second press (the other tab switches it off).
engine::Toggle& Tab(engine::SceneObject& parent, engine::ToggleGroup& group, const char* name, std::string_view key,
                    float x)
{
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(background.Owner(), {0.0f, 1.0f}, {x, -86.0f}, kTabSize);
    engine::SceneObject& object = background.Owner();
    engine::Text& caption = ui::Label("Label", object, "", 19, ui::TextSecondary());
    caption.alignment = engine::TextAnchor::MiddleCenter;
    // The caption covers the whole tab, so it lets the pointer through to the background, which is
    // the toggle's target graphic. The underline does the same.
    caption.raycastTarget = false;
    ui::Stretch(caption.Owner());
    app::ExtensionsMethods::SetLocalizedText(caption, key);
    engine::Image& underline = ui::Panel("Underline", object, ui::Accent());
    ui::Place(underline.Owner(), {0.5f, 0.0f}, {0.0f, 0.0f}, {kTabSize.x, 4.0f});
    underline.raycastTarget = false;
    auto* toggle = object.AddComponent<engine::Toggle>();
    toggle->targetGraphic = &background;
    // The toggle animates no checkmark of its own. The extensions below show the state instead:
    // one has the underline as its mark, the other switches the caption colour.
    toggle->toggleTransition = engine::Toggle::ToggleTransition::None;
    toggle->SetGroup(&group);
    // The lambda captures local variables by reference, so it may only run during this call and
    // must not be stored.
    ui::AddConfigured<app::ToggleExtension>(object,
                                            [&](app::ToggleExtension& marks)
                                            {
                                                marks._toggle = toggle;
                                                marks._additionalCheckmarks = {&underline};
                                            });
    auto* colours = object.AddComponent<app::ToggleColorExtension>();
    colours->_toggle = toggle;
    colours->_toggleGraphics = {&caption};
    colours->_onColor = ui::TextPrimary();
    colours->_offColor = ui::TextSecondary();
    object.AddComponent<app::ToggleInteractableExtension>()->_toggle = toggle;
    return *toggle;
}

// Creates the 14 places, each with its own drag handler, while all handlers share one drag icon
// and one strip. The handlers' callbacks are still empty afterwards; Build fills them in by
// walking the editor's list of places, so this has to run first.
void BuildPlaces(engine::SceneObject& parent, ManageBagView& editor, ClubItemsContainer& strip,
                 DraggableClubIconView& icon)
{
    engine::SceneObject* places = &engine::DefaultControls::CreateRect("BagPlaces", &parent)->Owner();
    // Each column counts 160 plus a gap of 10, so the width is 7 * 170 = 1190. The height is two
    // rows and the one gap between them, 2 * 150 + 10 = 310.
    ui::Place(*places, {0.5f, 1.0f}, {0.0f, -10.0f},
              {kPlaceColumns * (kPlaceWidth + kPlaceGap), 2.0f * kPlaceHeight + kPlaceGap});
    // The places share the rectangle in seven columns; the grid works out the rows. Its first child
    // is the backdrop, which takes no cell.
    engine::Image& backdrop = ui::Panel("Backdrop", *places, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    ui::Stretch(backdrop.Owner());
    backdrop.raycastTarget = false;
    backdrop.Owner().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* grid = places->AddComponent<engine::GridLayoutGroup>();
    auto* dynamicGrid = places->AddComponent<app::DynamicGrid>();
    dynamicGrid->col = kPlaceColumns;
    dynamicGrid->_gridLayout = grid;
    dynamicGrid->_transform = places->GetComponent<engine::RectTransform>();
    // Cell numbers start at 1, and the strip's items continue after the last place with 15. The
    // editor's list is filled in the same order, so place n is at index n - 1.
    for (int n = 1; n <= data::UserBag::MaxClubs; ++n)
    {
        ClubBagItemView& place = ClubBagItemView::Build(*places, n);
        auto* handler = place.Owner().AddComponent<ClubItemDragHandler>();
        handler->_bagItem = &place;
        handler->_dragIcon = &icon;
        handler->_itemsContainer = &strip;
        editor._clubBagItems.emplace_back(&place);
    }
}

} // namespace

// Puts the whole screen together under `parent` and returns it switched off. The order matters:
// the places need the strip and the drag icon, and the wiring at the end needs the places, the
// handlers and the popups. Callbacks keep an `engine::Ref` and test it on each call, so one that
// fires after its target is gone does nothing.
ClubManagementView& ClubManagementView::Build(engine::SceneObject& parent)
{
    engine::Image& root = ui::Panel("ClubManagementView", parent, ui::Background());
    ui::Stretch(root.Owner());
    auto* view = root.Owner().AddComponent<ClubManagementView>();
    engine::SceneObject& owner = root.Owner();

    engine::Button& back = ui::LocalizedButton("BackButton", owner, "ClubManagement_Back", {140.0f, 48.0f}, false);
    ui::Place(back.Owner(), {0.0f, 1.0f}, {24.0f, -20.0f}, {140.0f, 48.0f});
    view->AddBackButton(&back.Owner());
    engine::Text& title = ui::Label("Title", owner, "", 28, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {400.0f, 40.0f});
    app::ExtensionsMethods::SetLocalizedText(title, "ClubSelection_CustomBag");

    auto* tabs = owner.AddComponent<engine::ToggleGroup>();
    engine::Toggle& stats = Tab(owner, *tabs, "BagStatsTab", "ClubManagement_StatsTab", 200.0f);
    engine::Toggle& manage = Tab(owner, *tabs, "ManageBagTab", "ClubManagement_EditTab", 420.0f);
    view->_bagStatsTabToggle = &stats;
    view->_manageBagToggle = &manage;
    const engine::Ref<ClubManagementView> self(view);
    // Both listeners report in terms of the statistics tab, which is why the other one passes
    // `!isOn`. When the editing tab is pressed, "manage on" and "stats off" both arrive as
    // `false`, so the order of the two notifications makes no difference.
    stats.onValueChanged.AddListener(
        [self](bool isOn)
        {
            if (ClubManagementView* live = self.Get())
                live->OnBagStatsTabToggle(isOn);
        });
    manage.onValueChanged.AddListener(
        [self](bool isOn)
        {
            if (ClubManagementView* live = self.Get())
                live->OnBagStatsTabToggle(!isOn);
        });

    // The statistics tab.
    BagStatsView& statsView = BagStatsView::Build(owner);
    engine::RectTransform& statsRect = ui::Stretch(statsView.Owner());
    // With stretched anchors and a centred pivot this leaves 24 at each side, 75 + 60 = 135 at the
    // top and 75 - 60 = 15 at the bottom. The tabs end 86 + 40 = 126 below the top edge, so the
    // view starts just under them.
    statsRect.sizeDelta = {-48.0f, -150.0f};
    statsRect.anchoredPosition = {0.0f, -60.0f};
    view->_statsView = &statsView;

    // The editing tab.
    engine::SceneObject* editing = &engine::DefaultControls::CreateRect("ManageBagView", &owner)->Owner();
    engine::RectTransform& editingRect = ui::Stretch(*editing);
    // By the same sum the editing tab keeps 12 at each side, 65 + 65 = 130 at the top and nothing
    // at the bottom.
    editingRect.sizeDelta = {-24.0f, -130.0f};
    editingRect.anchoredPosition = {0.0f, -65.0f};
    auto* editor = editing->AddComponent<ManageBagView>();
    ClubItemsContainer& strip = ClubItemsContainer::Build(*editing);
    engine::RectTransform* stripRect = strip.Owner().GetComponent<engine::RectTransform>();
    // The strip runs from x 52 to 982. The left arrow ends at 12 + 36 = 48 and the right one
    // starts at 986, so there is a gap of 4 on both sides. Moving or resizing one of the three
    // means adjusting the others.
    ui::Place(strip.Owner(), {0.0f, 0.0f}, {52.0f, 12.0f}, {930.0f, 130.0f});
    (void)stripRect;
    const engine::Ref<ClubItemsContainer> stripRef(&strip);
    // The helper runs only inside Build and may use its locals by reference. The press and release
    // callbacks outlive Build, so they copy `stripRef` and `left` instead.
    auto arrow = [&](const char* name, const char* label, float x, bool left)
    {
        engine::Button& button = ui::FlatButton(name, *editing, label, {36.0f, 130.0f}, false);
        ui::Place(button.Owner(), {0.0f, 0.0f}, {x, 12.0f}, {36.0f, 130.0f});
        // A swipe that starts on an arrow scrolls the strip.
        auto* forward = button.Owner().AddComponent<app::PointerInputCaller>();
        forward->_Targets = {stripRef->Owner().GetComponent<engine::ScrollRect>()};
        auto* hold = button.Owner().AddComponent<ClubStripArrow>();
        hold->OnPressed = [stripRef, left]
        {
            if (ClubItemsContainer* live = stripRef.Get())
                left ? live->OnStartScrollLeft() : live->OnStartScrollRight();
        };
        hold->OnReleased = [stripRef, left]
        {
            if (ClubItemsContainer* live = stripRef.Get())
                left ? live->OnStopScrollLeft() : live->OnStopScrollRight();
        };
    };
    arrow("ScrollLeftButton", "<", 12.0f, true);
    arrow("ScrollRightButton", ">", 986.0f, false);
    editor->_scrollItemsContainer = &strip;
    engine::Button& add =
        ui::LocalizedButton("AddClubButton", *editing, "ClubManagement_AddClub", {200.0f, 60.0f}, true);
    // The button's middle is at 47 + 30 = 77, level with the middle of the strip at 12 + 65 = 77.
    ui::Place(add.Owner(), {1.0f, 0.0f}, {-12.0f, 47.0f}, {200.0f, 60.0f});

    // One icon serves the 14 places and the strip. It belongs to the screen's root rather than to
    // the editing tab, so it can be drawn above everything in that tab.
    DraggableClubIconView& icon = DraggableClubIconView::Build(owner);
    BuildPlaces(*editing, *editor, strip, icon);
    auto* stripHandler = strip.Owner().AddComponent<ScrollViewClubDragHandler>();
    stripHandler->_dragIcon = &icon;
    stripHandler->_itemsContainer = &strip;
    stripHandler->_scroll = strip.Owner().GetComponent<engine::ScrollRect>();
    // The strip passes on presses from its items, and the handler that begins drags out of the
    // strip starts its timer from them. Without this link a held item would not start that timer.
    strip.OnClubItemPointerDown = [handler = engine::Ref<ScrollViewClubDragHandler>(stripHandler)](
                                      engine::PointerEventData& data)
    {
        if (ScrollViewClubDragHandler* live = handler.Get())
            live->StartTimer(data);
    };
    // Later siblings are drawn on top, so a dragged club stays visible over the tabs and their
    // content. The loader is created after this and therefore lies above the icon.
    icon.Owner().SetAsLastSibling();
    view->_manageBagView = editor;

    // The busy indicator: a turning ring above a waiting text with running dots.
    engine::SceneObject* loader = &engine::DefaultControls::CreateRect("Loader", &owner)->Owner();
    ui::Place(*loader, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 120.0f});
    engine::Image& ring = ui::Panel("Spinner", *loader, ui::Accent());
    ui::Place(ring.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {56.0f, 56.0f});
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    // Leaves a quarter of the ring open; a full ring would look the same at every angle and its
    // turning would not show.
    ring.SetFillAmount(0.75f);
    ring.raycastTarget = false;
    ring.Owner().AddComponent<app::SpinningTransform>();
    engine::Text& waiting = ui::Label("LoaderText", *loader, "", 22, ui::TextSecondary());
    waiting.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(waiting.Owner(), {0.5f, 0.0f}, {0.0f, 0.0f}, {300.0f, 40.0f});
    app::ExtensionsMethods::SetLocalizedText(waiting, "ClubManagement_Loading");
    waiting.Owner().AddComponent<app::TextWriterTween>();
    loader->SetActive(false);
    view->_loader = loader;

    // The popups are placed beside this screen under `parent`, not inside it, so switching this
    // screen's object on or off does not switch them.
    AddClubPopupView& addPopup = AddClubPopupView::Build(parent);
    EditClubPopupView& editPopup = EditClubPopupView::Build(parent);
    view->_addClubPopup = &addPopup;
    view->_editClubPopup = &editPopup;

    // Wiring of the editing tab: clicks open the edit popup, drops reach the editor.
    const engine::Ref<ManageBagView> editorRef(editor);
    const engine::Ref<EditClubPopupView> editRef(&editPopup);
    // Shared by the bag places and the strip items. A click on an empty place arrives with a null
    // club and ends at the check, as does a click while the editor has no bag, which `InitShow`
    // needs by reference. The popup is pushed first and then filled with the club.
    auto openEdit = [editorRef, editRef](const std::shared_ptr<data::UserClub>& club)
    {
        ManageBagView* liveEditor = editorRef.Get();
        EditClubPopupView* popup = editRef.Get();
        app::ScreenController* screens = app::ScreenController::Instance();
        if (liveEditor == nullptr || popup == nullptr || screens == nullptr || !liveEditor->Bag() || !club)
            return;
        (void)screens->ShowScreen<EditClubPopupView>(false, app::ShowScreenMode::Push);
        popup->InitShow(club, *liveEditor->Bag());
    };
    // Relies on BuildPlaces having given each place its ClubItemDragHandler; neither the place nor
    // its handler is checked for null here. `openEdit` is copied into each callback because the
    // local one ends with Build.
    for (const auto& ref : editor->_clubBagItems)
    {
        ClubBagItemView* place = ref.Get();
        place->OnClubClick = [openEdit](ClubBagItemView& clicked) { openEdit(clicked.ItemData()); };
        auto* handler = place->Owner().GetComponent<ClubItemDragHandler>();
        handler->OnClubWasMovedTo = [editorRef](std::shared_ptr<data::UserClub> club, std::int32_t from, std::int32_t to)
        {
            if (ManageBagView* live = editorRef.Get())
                live->OnClubWasMovedInBag(club, from, to);
        };
        handler->OnClubWasPutBack = [editorRef](int minClubsAmount)
        {
            if (ManageBagView* live = editorRef.Get())
                live->AdjustScrollAfterInteractions(minClubsAmount);
        };
        handler->OnClubWasRemovedFromBag =
            [editorRef](std::shared_ptr<data::UserClub> club, std::int32_t from, std::int32_t to)
        {
            if (ManageBagView* live = editorRef.Get())
                live->OnClubWasDeletedFromBag(club, from, to);
        };
    }
    strip.OnClubItemClick = [openEdit](ClubScrollItemView& clicked) { openEdit(clicked.ItemData()); };
    // Drags that start in the strip have two outcomes for the editor: the club lands in a bag
    // cell, or it changes position within the collection.
    stripHandler->OnClubWasAddedToBag = [editorRef](std::shared_ptr<data::UserClub> club, std::int32_t cell)
    {
        if (ManageBagView* live = editorRef.Get())
            live->OnClubWasAddedToBag(club, cell);
    };
    stripHandler->OnClubWasMoved = [editorRef](std::shared_ptr<data::UserClub> club, std::int32_t from, std::int32_t to)
    {
        if (ManageBagView* live = editorRef.Get())
            live->OnClubWasMovedInCollection(club, from, to);
    };
    add.onClick.AddListener(
        []
        {
            if (app::ScreenController* screens = app::ScreenController::Instance())
                (void)screens->ShowScreen<AddClubPopupView>(false, app::ShowScreenMode::Push);
        });
    // The popups know nothing of the editor. They report an added, edited or deleted club through
    // their callbacks, and the editor carries out the change.
    addPopup.OnClubAdded = [editorRef](const simulation::ClubInfo& info)
    {
        if (ManageBagView* live = editorRef.Get())
            live->OnClubWasAddedToCollection(info);
    };
    editPopup.OnClubWasEdited = [editorRef](std::shared_ptr<data::UserClub> club, const std::string& brand,
                                            const std::string& model)
    {
        if (ManageBagView* live = editorRef.Get())
            live->OnClubWasEdited(club, brand, model);
    };
    editPopup.OnClubWasDeleted = [editorRef](std::shared_ptr<data::UserClub> club)
    {
        if (ManageBagView* live = editorRef.Get())
            live->OnClubWasDeleted(club);
    };
    const engine::Ref<AddClubPopupView> addRef(&addPopup);
    // The one callback that runs the other way, from the editor to the popups. Both receive the
    // new model name, so a model that comes up through one popup is also offered to the other.
    editor->OnModelAdded = [addRef, editRef](const std::string& model)
    {
        if (AddClubPopupView* popup = addRef.Get())
            popup->AddClubModelVariant(model);
        if (EditClubPopupView* popup = editRef.Get())
            popup->AddClubModelVariant(model);
    };

    // The slide covers one reference width sideways and has no vertical part.
    view->_showHideSlideAnimationController = app::ShowHideSlideAnimationController::AddTo(
        owner, *owner.GetComponent<engine::RectTransform>(), {ui::kReferenceWidth, 0.0f});
    // Comes after the listeners and the references to both tab views are set, so the notification
    // finds everything it acts on. The editing tab and then the whole screen are switched off
    // last, and the screen waits for Show.
    stats.SetIsOn(true);
    editing->SetActive(false);
    owner.SetActive(false);
    return *view;
}

// Returns false when nobody is logged in, when there is no screen controller, or when the
// controller does not return the screen.
bool ClubManagementView::Open()
{
    app::ScreenController* screens = app::ScreenController::Instance();
    if (!LoginManager::IsUserLoggedIn() || screens == nullptr)
        return false;
    return screens->ShowScreen<ClubManagementView>(false, app::ShowScreenMode::Push) != nullptr;
}

// A change of user empties the view only while it is loaded; a hidden view has already dropped its
// data. Nothing is loaded for the new user here, that happens in the next Show that finds
// `_isInited` false.
void ClubManagementView::Awake()
{
    _userChangedId = LoginManager::OnCurrentUserChanged.Subscribe(
        [self = engine::Ref<ClubManagementView>(this)]
        {
            if (ClubManagementView* live = self.Get(); live != nullptr && live->_isInited)
                live->DeInit();
        });
}

// Uses the id stored by Awake, so the event does not keep a listener for a destroyed view.
void ClubManagementView::OnDestroy() { LoginManager::OnCurrentUserChanged.Unsubscribe(_userChangedId); }

// Loads only when nothing is loaded yet. A second Show without a Hide in between repeats the slide
// but keeps the bag and the chosen tab, whereas a Show after Hide reads the bag again.
void ClubManagementView::Show()
{
    app::UIScreen::Show();
    if (app::ShowHideSlideAnimationController* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(true, kSlideSeconds);
    if (_isInited)
        return;
    if (engine::SceneObject* loader = _loader.Get())
        loader->SetActive(true);
    Init();
    if (engine::SceneObject* loader = _loader.Get())
        loader->SetActive(false);
}

// Releases the bag before the slide out starts, which also puts the tabs back to statistics for
// the next time. The base class's Hide comes last.
void ClubManagementView::Hide()
{
    _isInited = false;
    DeInit();
    if (app::ShowHideSlideAnimationController* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(false, kSlideSeconds);
    app::UIScreen::Hide();
}

// Without a logged-in user or their data this returns early and leaves `_isInited` false, so the
// next Show tries again. Of several bags only the first one returned is used.
void ClubManagementView::Init()
{
    if (!LoginManager::IsUserLoggedIn() || LoginManager::CurrentUserData() == nullptr)
        return;
    const std::int32_t userId = LoginManager::CurrentUserData()->Id;
    const auto bags = data::DatabaseManager::GetUserBags(userId);
    if (bags.empty())
    {
        // A user without bags gets one, linked to their user entry and written to the database at
        // once, so the next load finds it instead of creating another.
        _userBag = data::DataEntry::Create<data::UserBag>(data::DataEntry::GetAvailableId<data::UserBag>());
        _userBag->BagName = "MyBag";
        _userBag->User = data::DataEntry::GetInstance<data::User>(userId);
        (void)data::TableAccess::InsertOrUpdate(*_userBag);
    }
    else
        _userBag = bags.front();
    // The editor goes first, because the popups are then given the address of its club list. They
    // get null if the editor no longer exists.
    if (ManageBagView* editor = _manageBagView.Get())
        editor->Init(_userBag);
    if (AddClubPopupView* popup = _addClubPopup.Get())
        popup->Init(_manageBagView ? &_manageBagView->UserClubs() : nullptr);
    if (EditClubPopupView* popup = _editClubPopup.Get())
        popup->Init(_manageBagView ? &_manageBagView->UserClubs() : nullptr);
    if (BagStatsView* statsView = _statsView.Get())
        statsView->Init(_userBag);
    _isInited = true;
    // Brings the two tab views in line with the toggle as it stands. If the toggle is gone, the
    // statistics tab is shown.
    OnBagStatsTabToggle(_bagStatsTabToggle ? _bagStatsTabToggle->IsOn() : true);
}

// Runs from Hide and on a change of user, so it has to cope with a view that was not loaded, for
// example when Init returned early. That is why the editor is closed only if it holds a bag.
void ClubManagementView::DeInit()
{
    _isInited = false;
    if (ManageBagView* editor = _manageBagView.Get(); editor != nullptr && editor->Bag())
        editor->DeInit();
    if (BagStatsView* statsView = _statsView.Get())
        statsView->DeInit();
    // Given up only after the editor and the statistics have been told to let go of it.
    _userBag.reset();
    // Through the tab group, so the tabs' look follows.
    if (engine::Toggle* stats = _bagStatsTabToggle.Get())
        stats->SetIsOn(true);
    // Set silently, since the call below applies the final state. That call is also needed when
    // the statistics tab was already on, because setting a toggle to the value it has need not
    // notify anyone.
    if (engine::Toggle* manage = _manageBagToggle.Get())
        manage->SetIsOnWithoutNotify(false);
    OnBagStatsTabToggle(true);
}

// `isOn` speaks for the statistics tab and the editing tab gets the opposite: `false` turns the
// statistics toggle and view off and the editing toggle and view on. The toggles are set without
// notification because their listeners call this method, and a notifying change would lead
// straight back here. Calling it twice with the same value leaves the same state.
void ClubManagementView::OnBagStatsTabToggle(bool isOn)
{
    if (engine::Toggle* stats = _bagStatsTabToggle.Get())
        stats->SetIsOnWithoutNotify(isOn);
    if (engine::Toggle* manage = _manageBagToggle.Get())
        manage->SetIsOnWithoutNotify(!isOn);
    if (BagStatsView* statsView = _statsView.Get())
        statsView->Owner().SetActive(isOn);
    if (ManageBagView* editor = _manageBagView.Get())
        editor->Owner().SetActive(!isOn);
}

} // namespace accounts
