#include "games/practice/PracticeGreensSettingsView.h"

namespace games::practice
{

void PracticeGreensSettingsView::Setup(IPracticeAreaController* controller) { _controller = controller; }
void PracticeGreensSettingsView::Show() {}
void PracticeGreensSettingsView::Hide() {}
void PracticeGreensSettingsView::EnableDialogPanel(bool /*value*/) {}
void PracticeGreensSettingsView::LoadLastUsedField() {}
void PracticeGreensSettingsView::Apply() {}
void PracticeGreensSettingsView::BackClicked() {}
void PracticeGreensSettingsView::SettingsClicked() {}
void PracticeGreensSettingsView::PerformanceClicked() {}
void PracticeGreensSettingsView::SelectField(PracticeAreaFieldType /*field*/) {}
PracticeGreensSettingsView* PracticeGreensSettingsView::Build(engine::SceneObject& /*root*/) { return nullptr; }
void PracticeGreensSettingsView::OnSwitchModeButtonClick() {}
PracticeGreenSettings PracticeGreensSettingsView::ReadSettings() const { return {}; }
FieldComplexity PracticeGreensSettingsView::SelectedComplexity() const { return FieldComplexity::Easy; }
PracticeAreaFieldType PracticeGreensSettingsView::SelectedField() const { return PracticeAreaFieldType::Easy1; }
void PracticeGreensSettingsView::UpdateModeLabel() {}
void PracticeGreensSettingsView::ShowModeContent() {}

} // namespace games::practice
