/*
 * Builds the popups with which a user adds a club or edits one, and keeps their submit buttons in
 * step with the form. Build lays out the panel and the shared controls; Init then fills the lists
 * and wires the controls, and has to run before InitShow, which looks its club up in those lists.
 * Form changes lead to SetUiAvailable, which collects a Choice and asks ClubFormRules whether
 * submitting is blocked. A click passes the result to a callback, and the club records are not
 * changed here.
 */
#include "accounts/bag/editor/ClubPopups.h"

#include "app/localization/LocalizationManager.h"
#include "app/screens/DropdownAutoScrollToSelected.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"
#include "simulation/clubs/ClubInfo.h"

#include <algorithm>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

std::string Localized(const char* key) { return app::LocalizationManager::GetLocalizedString(key); }

template <typename T> engine::Ref<T> RefTo(T* component) { return engine::Ref<T>(component); }

/// The text of a drop-down's chosen option, or the empty text.
std::string ChosenText(const engine::Dropdown* dropdown)
{
    // An empty list or a value outside the options gives the empty text instead of an out-of-range
    // read.
    if (dropdown == nullptr || dropdown->Value() < 0 || dropdown->Value() >= static_cast<int>(dropdown->options.size()))
        return {};
    return dropdown->options[static_cast<std::size_t>(dropdown->Value())].text;
}

engine::Button& PopupButton(engine::SceneObject& panel, const char* name, const char* labelKey, float x, bool primary)
{
    engine::Button& button = ui::LocalizedButton(name, panel, labelKey, {180.0f, 52.0f}, primary);
    ui::Place(button.Owner(), {0.5f, 0.0f}, {x, 24.0f}, {180.0f, 52.0f});
    return button;
}

// Returns the shade, not the panel inside it. The popup component goes on the shade, so switching
// that object off hides both; callers reach the inner panel by its name, "Panel".
engine::Image& PopupPanel(engine::SceneObject& parent, const char* name, const char* titleKey)
{
    engine::Image& shade = ui::Panel(name, parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(shade.Owner());
    engine::Image& panel = ui::Panel("Panel", shade.Owner(), ui::Surface());
    ui::Place(panel.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 470.0f});
    engine::Text& heading = ui::LocalizedLabel("Title", panel.Owner(), titleKey, 24, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    ui::Place(heading.Owner(), {0.5f, 1.0f}, {0.0f, -18.0f}, {500.0f, 34.0f});
    return shade;
}

} // namespace

// ---- BagClubPopupBase ----

void BagClubPopupBase::BuildForm(BagClubPopupBase& popup, engine::SceneObject& panel)
{
    // The four input rows start 60 units apart (-70, -130, -190, -250) and are 48 high, which
    // leaves 12 between them.
    engine::Dropdown* name = engine::DefaultControls::CreateDropdown("ClubNameDropdown", &panel, {480.0f, 48.0f});
    ui::Place(name->Owner(), {0.5f, 1.0f}, {0.0f, -70.0f}, {480.0f, 48.0f});
    engine::Dropdown* brand = engine::DefaultControls::CreateDropdown("ClubBrandDropdown", &panel, {480.0f, 48.0f});
    ui::Place(brand->Owner(), {0.5f, 1.0f}, {0.0f, -130.0f}, {480.0f, 48.0f});
    engine::InputField* custom =
        engine::DefaultControls::CreateInputField("ClubBrandInput", &panel, "", {480.0f, 48.0f});
    ui::LocalizeCaption(custom->Owner(), "ClubManagement_Brand", "Placeholder");
    ui::Place(custom->Owner(), {0.5f, 1.0f}, {0.0f, -190.0f}, {480.0f, 48.0f});
    custom->characterLimit = 40;
    engine::InputField* model =
        engine::DefaultControls::CreateInputField("ClubModelInput", &panel, "", {480.0f, 48.0f});
    ui::LocalizeCaption(model->Owner(), "ClubManagement_Model", "Placeholder");
    ui::Place(model->Owner(), {0.5f, 1.0f}, {0.0f, -250.0f}, {480.0f, 48.0f});
    model->characterLimit = 40;

    engine::SceneObject* variants = &engine::DefaultControls::CreateRect("ModelVariants", &panel)->Owner();
    ui::Place(*variants, {0.5f, 1.0f}, {0.0f, -306.0f}, {480.0f, 44.0f});
    // The template stays inactive and serves as the source of the copies made in
    // OnModelValueChanged. Copies are 150 wide at steps of 160, so three end at 320 + 150 = 470,
    // within the 480 of the row.
    engine::Button& variant = ui::FlatButton("ModelVariant", *variants, "", {150.0f, 40.0f}, false);
    ui::Place(variant.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 40.0f});
    variant.Owner().SetActive(false);

    // Each list opens with its chosen row at the top.
    for (engine::Dropdown* dropdown : {name, brand})
        if (engine::RectTransform* list = dropdown->templateRect.Get())
        {
            // The path has to match the child names of the drop-down's template; if no such row is
            // found, the scroll helper gets a null item.
            engine::SceneObject* row = list->Owner().FindChild("Viewport/Content/Item");
            auto* autoScroll = list->Owner().AddComponent<app::DropdownAutoScrollToSelected>();
            autoScroll->_dd = dropdown;
            autoScroll->_templateScroll = list->Owner().GetComponent<engine::ScrollRect>();
            autoScroll->_itemRectTransform = row != nullptr ? row->GetComponent<engine::RectTransform>() : nullptr;
        }
    popup._clubNameDropdown = name;
    popup._clubBrandDropdown = brand;
    popup._clubBrandInput = custom;
    popup._clubModelInput = model;
    popup._variantTemplate = &variant;
}

// The custom entry is the last option because Init appends it after the brands. With "None", three
// brands and the custom entry there are 5 options, so the result is 4. A list not yet filled gives
// -1 and a missing drop-down 0, which is why OnClubBrandChanged also tests for a value above 0.
int BagClubPopupBase::CustomBrandOption() const
{
    const engine::Dropdown* brand = _clubBrandDropdown.Get();
    return brand != nullptr ? static_cast<int>(brand->options.size()) - 1 : 0;
}

void BagClubPopupBase::Init(const std::vector<std::shared_ptr<data::UserClub>>* clubs)
{
    // The list is kept by pointer, so it must outlive its use here, and later changes to it are
    // seen by the submit check. The models below are copied instead, so a new one has to be passed
    // to AddClubModelVariant. Entries must not be null.
    listOfClubs = clubs;
    _listOfClubModels.clear();
    if (clubs != nullptr)
        for (const auto& club : *clubs)
            _listOfClubModels.push_back(club->Model);

    engine::Dropdown* name = _clubNameDropdown.Get();
    engine::Dropdown* brand = _clubBrandDropdown.Get();
    engine::InputField* custom = _clubBrandInput.Get();
    engine::InputField* model = _clubModelInput.Get();
    // With a control missing, the club list and models are already stored, but no options are
    // filled and no listeners are added.
    if (name == nullptr || brand == nullptr || custom == nullptr || model == nullptr)
        return;
    name->ClearOptions();
    std::vector<engine::Dropdown::OptionData> names{Localized("ClubSelection_None")};
    for (const std::string& clubName : simulation::Club::GetClubNamesForCustomBag())
        names.emplace_back(clubName);
    name->AddOptions(names);
    brand->ClearOptions();
    std::vector<std::string> brands{Localized("ClubSelection_None")};
    for (const std::string& listed : simulation::Club::GetClubBrands())
        brands.push_back(listed);
    // Must stay the last option: CustomBrandOption finds it by position.
    brands.push_back(Localized("ClubManagement_CustomFreeform"));
    brand->AddOptions(brands);

    // The listeners hold a Ref and test it on each call rather than capturing a bare `this`.
    const engine::Ref<BagClubPopupBase> self(this);
    // Replaced on each Init, which also drops listeners that others put on the model field.
    model->onValueChanged.RemoveAllListeners();
    model->onValueChanged.AddListener(
        [self](const std::string& text)
        {
            if (BagClubPopupBase* live = self.Get())
                live->OnModelValueChanged(text);
        });
    if (!_wired)
    {
        // Init can run again to refill the lists. Without this flag a second run would add these
        // three listeners again, and one change would be handled twice.
        _wired = true;
        name->onValueChanged.AddListener(
            [self](int index)
            {
                if (BagClubPopupBase* live = self.Get())
                    live->OnClubNameChanged(index);
            });
        brand->onValueChanged.AddListener(
            [self](int index)
            {
                if (BagClubPopupBase* live = self.Get())
                    live->OnClubBrandChanged(index);
            });
        custom->onValueChanged.AddListener(
            [self](const std::string&)
            {
                if (BagClubPopupBase* live = self.Get())
                    live->SetUiAvailable();
            });
    }
    // Called by hand so that the custom field's visibility, the remembered brand and the submit
    // button match the current values without waiting for a change event.
    OnClubNameChanged(name->Value());
    OnClubBrandChanged(brand->Value());
}

void BagClubPopupBase::OnClubNameChanged(int)
{
    // The drop-down's caption stands in for the placeholder: option 0 reads "None".
    SetUiAvailable();
}

void BagClubPopupBase::OnClubBrandChanged(int index)
{
    // With 5 options, index 0 gives the empty brand, 1 to 3 give the option's text, and 4 shows
    // the input field and takes the brand from it. The text is read through the drop-down's own
    // value, so `index` has to equal that value.
    const int last = CustomBrandOption();
    if (engine::InputField* custom = _clubBrandInput.Get())
        custom->Owner().SetActive(index == last && last > 0);
    std::string brand;
    if (index > 0 && index < last)
        brand = ChosenText(_clubBrandDropdown.Get());
    else if (index == last && _clubBrandInput)
        brand = _clubBrandInput->GetText();
    CheckIfBrandWasChanged(brand);
    SetUiAvailable();
}

// The remembered brand makes a repeated call with the same brand harmless to the model text. The
// popups override this to record the brand without clearing the model.
void BagClubPopupBase::CheckIfBrandWasChanged(const std::string& brand)
{
    if (brand == _selectedClubBrand)
        return;
    _selectedClubBrand = brand;
    if (engine::InputField* model = _clubModelInput.Get())
        model->SetText("");
}

// Keeps the copy made by Init up to date when a club is added later; the next Init rebuilds that
// copy from the club list. Duplicates are not filtered here.
void BagClubPopupBase::AddClubModelVariant(const std::string& model) { _listOfClubModels.push_back(model); }

// Takes a snapshot of the controls; a missing control leaves its field at the default. The option
// indexes go along with the texts because option 0 also has a text, the localized "None".
ClubFormChoice BagClubPopupBase::Choice() const
{
    ClubFormChoice choice;
    if (const engine::Dropdown* name = _clubNameDropdown.Get())
        choice.nameOption = name->Value();
    if (const engine::Dropdown* brand = _clubBrandDropdown.Get())
        choice.brandOption = brand->Value();
    choice.customBrandOption = CustomBrandOption();
    choice.nameText = ChosenText(_clubNameDropdown.Get());
    choice.brandText = ChosenText(_clubBrandDropdown.Get());
    if (const engine::InputField* custom = _clubBrandInput.Get())
        choice.customBrand = custom->GetText();
    if (const engine::InputField* model = _clubModelInput.Get())
        choice.model = model->GetText();
    return choice;
}

bool BagClubPopupBase::CheckIfClubAvailableOrWrongInput() const
{
    // Stands in for the club list before Init, or when Init was given null. It is static because
    // the conditional expression below yields a reference to one of the two lists.
    static const std::vector<std::shared_ptr<data::UserClub>> kNone;
    return ClubFormRules::IsSubmitBlocked(Choice(), listOfClubs != nullptr ? *listOfClubs : kNone);
}

void BagClubPopupBase::OnModelValueChanged(const std::string& text)
{
    // Set while AssignSelectedModelValue writes the field, so that a model filled in by code does
    // not bring up suggestions.
    if (_ignoreChangeEvent)
        return;
    if (text.empty())
    {
        RemoveSuggestions();
        SetUiAvailable();
        return;
    }
    const std::vector<std::string> candidates = ClubFormRules::ModelSuggestions(_listOfClubModels, text);
    SetUiAvailable();
    // The old buttons go before new ones are made; otherwise each keystroke would add another set
    // on top.
    RemoveSuggestions();
    engine::Button* button = _variantTemplate.Get();
    if (button == nullptr)
        return;
    const engine::Ref<BagClubPopupBase> self(this);
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        // Copies share the template's parent and are placed at x = 0, 160, 320 and so on. They
        // start from an inactive template, so each is switched on once its caption and listener
        // are set.
        engine::SceneObject* copy = engine::Instantiate(button->Owner(), button->Owner().Parent());
        copy->SetName("ModelVariant" + std::to_string(i));
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {160.0f * static_cast<float>(i), 0.0f};
        if (engine::SceneObject* caption = copy->FindChild("Text"))
            caption->GetComponent<engine::Text>()->text = candidates[i];
        // The model text is captured by value because `candidates` is gone by the time of the
        // click.
        copy->GetComponent<engine::Button>()->onClick.AddListener(
            [self, model = candidates[i]]
            {
                if (BagClubPopupBase* live = self.Get())
                    live->OnClubModelVariantClick(model);
            });
        copy->SetActive(true);
        _variantsObjList.emplace_back(copy);
    }
}

void BagClubPopupBase::OnClubModelVariantClick(const std::string& model)
{
    // The text has to be used before RemoveSuggestions: `model` refers to the string held by the
    // listener of a button which that call destroys.
    AssignSelectedModelValue(model);
    RemoveSuggestions();
    // Needed here because the change event that would normally refresh the button was ignored.
    SetUiAvailable();
}

void BagClubPopupBase::AssignSelectedModelValue(const std::string& model)
{
    // The flag covers a change event raised inside SetText. Callers must therefore call
    // SetUiAvailable themselves afterwards.
    _ignoreChangeEvent = true;
    if (engine::InputField* input = _clubModelInput.Get())
        input->SetText(model);
    _ignoreChangeEvent = false;
}

std::vector<std::string> BagClubPopupBase::ShownSuggestions() const
{
    std::vector<std::string> shown;
    for (const auto& ref : _variantsObjList)
        if (const engine::SceneObject* object = ref.Get())
            if (const engine::SceneObject* caption = object->FindChild("Text"))
                shown.push_back(caption->GetComponent<engine::Text>()->text);
    return shown;
}

void BagClubPopupBase::RemoveSuggestions()
{
    for (const auto& ref : _variantsObjList)
        if (engine::SceneObject* object = ref.Get())
        {
            // Hidden first, so the button is out of view whenever Destroy takes effect.
            object->SetActive(false);
            engine::Destroy(object);
        }
    _variantsObjList.clear();
}

// Hide has usually removed the suggestions already; a second call finds an empty list and does
// nothing.
void BagClubPopupBase::OnDisable() { RemoveSuggestions(); }

// ---- AddClubPopupView ----

AddClubPopupView& AddClubPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& root = PopupPanel(parent, "AddClubPopupView", "ClubManagement_AddClubHeader");
    auto* popup = root.Owner().AddComponent<AddClubPopupView>();
    // Dereferenced without a test because PopupPanel has just created the child under this name.
    engine::SceneObject& panel = *root.Owner().FindChild("Panel");
    BuildForm(*popup, panel);
    popup->_addClubButton = &PopupButton(panel, "AddClubButton", "ClubManagement_Add", 100.0f, true);
    engine::Button& close = PopupButton(panel, "CloseButton", "ClubManagement_Close", -100.0f, false);
    popup->AddBackButton(&close.Owner());
    root.Owner().SetActive(false);
    return *popup;
}

void AddClubPopupView::Show()
{
    BagClubPopupBase::Show();
    if (engine::Dropdown* name = _clubNameDropdown.Get())
        name->SetValue(0);
    if (engine::Dropdown* brand = _clubBrandDropdown.Get())
    {
        brand->SetValue(0);
        brand->RefreshShownValue();
    }
    if (engine::InputField* model = _clubModelInput.Get())
        model->SetText("");
    if (engine::Button* add = _addClubButton.Get())
    {
        // Clearing first keeps one listener even if Show runs twice without Hide; with two, a
        // single click would raise OnClubAdded twice.
        add->onClick.RemoveAllListeners();
        add->onClick.AddListener(
            [self = engine::Ref<AddClubPopupView>(this)]
            {
                if (AddClubPopupView* live = self.Get())
                    live->OnAddButtonClick();
            });
    }
    SetUiAvailable();
}

void AddClubPopupView::Hide()
{
    // The click listener lives from Show to Hide, so the button does nothing until Show has run
    // again.
    if (engine::Button* add = _addClubButton.Get())
        add->onClick.RemoveAllListeners();
    RemoveSuggestions();
    BagClubPopupBase::Hide();
}

// Records the brand but leaves the model text, so a user can type the model first and pick the
// brand afterwards.
void AddClubPopupView::CheckIfBrandWasChanged(const std::string& brand) { _selectedClubBrand = brand; }

void AddClubPopupView::SetUiAvailable()
{
    if (engine::Button* add = _addClubButton.Get())
        add->SetInteractable(!CheckIfClubAvailableOrWrongInput());
}

void AddClubPopupView::OnAddButtonClick()
{
    // The choice is not checked again here; SetUiAvailable keeps the button disabled while the
    // form is blocked. The catalogue entry supplies the remaining fields, and the chosen brand and
    // model replace its own.
    const ClubFormChoice choice = Choice();
    simulation::ClubInfo info = simulation::Club::GetClubInfoByName(choice.nameText);
    info.ClubBrand = choice.Brand();
    info.ClubModel = choice.model;
    if (OnClubAdded)
        OnClubAdded(info);
    // The popup stays open, and the callback may have added to the shared club list, so the same
    // choice is judged again.
    SetUiAvailable();
}

// ---- EditClubPopupView ----

EditClubPopupView& EditClubPopupView::Build(engine::SceneObject& parent)
{
    engine::Image& root = PopupPanel(parent, "EditClubPopupView", "ClubManagement_EditClubHeader");
    auto* popup = root.Owner().AddComponent<EditClubPopupView>();
    engine::SceneObject& panel = *root.Owner().FindChild("Panel");
    BuildForm(*popup, panel);
    popup->_saveEditsButton = &PopupButton(panel, "SaveEditsButton", "ClubManagement_Save", 180.0f, true);
    popup->_deleteClubButton = &PopupButton(panel, "DeleteClubButton", "ClubManagement_Delete", 0.0f, false);
    engine::Button& close = PopupButton(panel, "CloseButton", "ClubManagement_Close", -180.0f, false);
    popup->AddBackButton(&close.Owner());
    root.Owner().SetActive(false);
    return *popup;
}

// Loads a club into the form and decides whether it may be deleted. Needs the options filled by
// Init. A null club leaves the form and the club held before unchanged.
void EditClubPopupView::InitShow(std::shared_ptr<data::UserClub> club, const data::UserBag& bag)
{
    if (!club)
        return;
    _club = std::move(club);
    auto indexOf = [](const engine::Dropdown& dropdown, const std::string& text)
    {
        for (std::size_t i = 0; i < dropdown.options.size(); ++i)
            if (dropdown.options[i].text == text)
                return static_cast<int>(i);
        return -1;
    };
    // A name that is not listed gives -1, which is raised to 0, the "None" option.
    if (engine::Dropdown* name = _clubNameDropdown.Get())
        name->SetValue(std::max(0, indexOf(*name, _club->ClubName)));
    if (engine::Dropdown* brand = _clubBrandDropdown.Get())
    {
        const int listed = indexOf(*brand, _club->Brand);
        // The bounds leave out "None" and the custom entry, so a brand that happens to equal one
        // of those captions is treated as custom text. With 5 options, a brand found at 2 selects
        // 2, while an unlisted one gives -1 and selects 4.
        if (listed > 0 && listed < CustomBrandOption())
            brand->SetValue(listed);
        else if (!_club->Brand.empty())
        {
            // The text is set before the option because OnClubBrandChanged reads it. That handler
            // is also called directly, so the field appears even if the custom option was already
            // selected.
            if (engine::InputField* custom = _clubBrandInput.Get())
                custom->SetText(_club->Brand);
            brand->SetValue(CustomBrandOption());
            OnClubBrandChanged(CustomBrandOption());
        }
        else
            brand->SetValue(0);
    }
    AssignSelectedModelValue(_club->Model);
    // Matches the same club object, not equal contents. An entry whose cellNum equals MaxClubs is
    // still in the bag; one above it is not, and its club can be deleted.
    const bool inBag = std::any_of(bag.Clubs.begin(), bag.Clubs.end(),
                                   [this](const data::UserClubInBag& entry)
                                   { return entry.Club == _club && entry.cellNum <= data::UserBag::MaxClubs; });
    if (engine::Button* remove = _deleteClubButton.Get())
        remove->SetInteractable(!inBag);
    SetUiAvailable();
}

void EditClubPopupView::Show()
{
    BagClubPopupBase::Show();
    // The name is fixed while editing; OnSaveEditsClick passes on just the brand and model.
    if (engine::Dropdown* name = _clubNameDropdown.Get())
        name->SetInteractable(false);
    const engine::Ref<EditClubPopupView> self(this);
    if (engine::Button* save = _saveEditsButton.Get())
    {
        save->onClick.RemoveAllListeners();
        save->onClick.AddListener(
            [self]
            {
                if (EditClubPopupView* live = self.Get())
                    live->OnSaveEditsClick();
            });
    }
    if (engine::Button* remove = _deleteClubButton.Get())
    {
        remove->onClick.RemoveAllListeners();
        remove->onClick.AddListener(
            [self]
            {
                if (EditClubPopupView* live = self.Get())
                    live->OnDeleteClubClick();
            });
    }
    SetUiAvailable();
}

void EditClubPopupView::Hide()
{
    if (engine::Button* save = _saveEditsButton.Get())
        save->onClick.RemoveAllListeners();
    if (engine::Button* remove = _deleteClubButton.Get())
        remove->onClick.RemoveAllListeners();
    RemoveSuggestions();
    BagClubPopupBase::Hide();
}

void EditClubPopupView::Close()
{
    // Through the navigator when it shows this popup, so its history stays right.
    app::ScreenController* screens = app::ScreenController::Instance();
    if (screens != nullptr && screens->CurrentScreen() == this)
        (void)screens->Back();
    else
        Hide();
}

void EditClubPopupView::CheckIfBrandWasChanged(const std::string& brand) { _selectedClubBrand = brand; }

void EditClubPopupView::SetUiAvailable()
{
    if (engine::Button* save = _saveEditsButton.Get())
        save->SetInteractable(!CheckIfClubAvailableOrWrongInput());
}

void EditClubPopupView::OnSaveEditsClick()
{
    // The choice is read and reported before Close, while the form still holds it. The club itself
    // is passed unchanged, with the new values beside it.
    const ClubFormChoice choice = Choice();
    if (OnClubWasEdited)
        OnClubWasEdited(_club, choice.Brand(), choice.model);
    Close();
}

void EditClubPopupView::OnDeleteClubClick()
{
    // `_club` is not cleared afterwards, so the popup shares ownership of the club until InitShow
    // is given another one.
    if (OnClubWasDeleted)
        OnClubWasDeleted(_club);
    Close();
}

} // namespace accounts
