#include <stdexcept>
#include <string>

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form_loader.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/timer.h"

namespace vcl {
namespace {

TFont ToFont(const TFontDescription& description) {
  return TFont{std::string(description.Name), description.Height, description.Color};
}

TComponent* CreateComponent(TForm& form, std::string_view className) {
  if (className == "TImage") return new TImage(&form);
  if (className == "TLabel") return new TLabel(&form);
  if (className == "TGroupBox") return new TGroupBox(&form);
  if (className == "TEdit") return new TEdit(&form);
  if (className == "TButton") return new TButton(&form);
  if (className == "TTimer") return new TTimer(&form);
  throw std::logic_error("unknown component class " + std::string(className));
}

void SetText(TComponent& component, std::string_view text) {
  if (auto* label = dynamic_cast<TLabel*>(&component)) label->SetCaption(text);
  if (auto* groupBox = dynamic_cast<TGroupBox*>(&component)) groupBox->SetCaption(text);
  if (auto* edit = dynamic_cast<TEdit*>(&component)) edit->SetText(text);
  if (auto* button = dynamic_cast<TButton*>(&component)) button->SetCaption(text);
}

void BindEvent(TComponent& component, TNotifyEvent handler) {
  if (auto* button = dynamic_cast<TButton*>(&component)) {
    button->OnClick = std::move(handler);
  } else if (auto* timer = dynamic_cast<TTimer*>(&component)) {
    timer->SetOnTimer(std::move(handler));
  } else {
    throw std::logic_error(component.Name() + " has no event to bind");
  }
}

// Bounds first and the text last: a label measures its text in its font.
void PlaceControl(TForm& form, TControl& control, const TComponentDescription& description) {
  TWinControl* parent = &form;
  if (!description.Parent.empty()) parent = form.FindComponent<TWinControl>(description.Parent);
  control.SetParent(parent);
  control.SetBounds(description.Left, description.Top, description.Width, description.Height);
  if (!description.Font.Name.empty()) control.SetFont(ToFont(description.Font));
  if (auto* winControl = dynamic_cast<TWinControl*>(&control)) winControl->SetTabOrder(description.TabOrder);
}

void LoadComponent(TForm& form, const TComponentDescription& description) {
  TComponent* component = CreateComponent(form, description.ClassName);
  component->SetName(description.Name);
  if (auto* control = dynamic_cast<TControl*>(component)) PlaceControl(form, *control, description);
  if (auto* timer = dynamic_cast<TTimer*>(component)) timer->SetInterval(description.Interval);
  SetText(*component, description.Text);
  if (description.Event) BindEvent(*component, description.Event.BindTo(form));
}

}  // namespace

void LoadForm(TForm& form, const TFormDescription& description) {
  form.SetCaption(description.Caption);
  form.SetClientSize(description.ClientWidth, description.ClientHeight);
  form.SetPosition(description.Position);
  form.SetColor(description.Color);
  form.SetFont(ToFont(description.Font));
  if (description.OnActivate) form.OnActivate = description.OnActivate.BindTo(form);
  if (description.OnCloseQuery) form.OnCloseQuery = description.OnCloseQuery.BindTo(form);
  for (const TComponentDescription& component : description.Components) LoadComponent(form, component);
  form.ControlsLoaded();
}

}  // namespace vcl
