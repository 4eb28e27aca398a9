/*
 * Builds a form from its description. LoadForm derives one scale from the form's font, sets the
 * form's own properties and events, then creates the components in the order listed, finding each
 * class by name in a table. Each component is named, placed if it is a control and bound to its
 * event before the next is made, so a later one can name an earlier one as its parent.
 */
#include "vcl/form_loader.h"

#include <stdexcept>
#include <string>

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form_scale.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/qt/screen_metrics.h"
#include "vcl/timer.h"

namespace vcl {
namespace {

// Wraps construction in a plain function, since a constructor's address can't be stored in the
// table. The form is passed as owner.
template <class Component>
TComponent* Create(TForm& owner) {
  return new Component(&owner);
}

struct ComponentClass {
  std::string_view Name;
  TComponent* (*Create)(TForm& owner);
};

// The classes a form description may name. A class takes its own text and
// binds its own event, so a new one needs only its row here.
constexpr ComponentClass ComponentClasses[] = {
    {"TButton", &Create<TButton>}, {"TEdit", &Create<TEdit>},   {"TGroupBox", &Create<TGroupBox>},
    {"TImage", &Create<TImage>},   {"TLabel", &Create<TLabel>}, {"TTimer", &Create<TTimer>},
};

TComponent* CreateComponent(TForm& form, std::string_view className) {
  for (const ComponentClass& componentClass : ComponentClasses) {
    if (componentClass.Name == className) return componentClass.Create(form);
  }
  throw std::logic_error("unknown component class " + std::string(className));
}

TFont ToFont(const layout::FontLayout& description) {
  return TFont{std::string(description.Name), description.Height, description.Color};
}

// Bounds first and the text last: a label measures its text in its font.
// The rescale for this screen, measured with the form's own font.
TFormScale ScaleForThisScreen(const TFont& designFont) {
  const int pixelsPerInch = ScreenPixelsPerInch();
  // At 96 pixels per inch FormFont returns the design font unchanged, so both heights match and
  // the ratio is one.
  return TFormScale(pixelsPerInch, TextHeight(designFont),
                    TextHeight(TFormScale::FormFont(designFont, pixelsPerInch)));
}

void PlaceControl(TForm& form, TControl& control, const layout::ComponentLayout& description,
                  const TFormScale& scale) {
  TWinControl* parent = &form;
  // An empty name means the form itself. The lookup can find just what has already been created,
  // so a container must be listed before its controls.
  if (!description.Parent.empty()) parent = form.FindComponent<TWinControl>(description.Parent);
  control.SetParent(parent);
  control.SetBounds(scale.Scale(description.Left), scale.Scale(description.Top),
                    scale.Scale(description.Width), scale.Scale(description.Height));
  if (!description.Font.Name.empty()) control.SetFont(scale.ControlFont(ToFont(description.Font)));
  if (auto* winControl = dynamic_cast<TWinControl*>(&control))
    winControl->SetTabOrder(description.TabOrder);
  control.SetText(description.Text);
}

// The first entry for a name wins; with none, nullptr becomes an empty TNotifyMethod, which
// LoadComponent tests for.
TNotifyMethod EventOf(const TFormDescription& description, std::string_view component) {
  for (const TComponentEvent& event : description.Events) {
    if (event.Component == component) return event.Event;
  }
  return nullptr;
}

void LoadComponent(TForm& form, const layout::ComponentLayout& description, const TFormScale& scale,
                   TNotifyMethod event) {
  TComponent* component = CreateComponent(form, description.ClassName);
  component->SetName(description.Name);
  if (auto* control = dynamic_cast<TControl*>(component)) {
    PlaceControl(form, *control, description, scale);
  }
  if (auto* timer = dynamic_cast<TTimer*>(component)) timer->SetInterval(description.Interval);
  // Binding an empty method would call an empty std::function, which throws.
  if (event) component->SetDefaultEvent(event.BindTo(form));
}

}  // namespace

void LoadForm(TForm& form, const TFormDescription& description) {
  const layout::FormLayout& layout = description.Layout;
  const TFont designFont = ToFont(layout.Font);
  const TFormScale scale = ScaleForThisScreen(designFont);
  form.SetText(layout.Caption);
  form.SetClientSize(scale.Scale(layout.ClientWidth), scale.Scale(layout.ClientHeight));
  form.SetPosition(description.Position);
  form.SetColor(layout.Color);
  form.SetFont(scale.FormFont(designFont));
  // BindTo casts the form to the method's class without a check, so the form passed in must really
  // be of that class.
  if (description.OnActivate) form.OnActivate = description.OnActivate.BindTo(form);
  if (description.OnCloseQuery) form.OnCloseQuery = description.OnCloseQuery.BindTo(form);
  for (const layout::ComponentLayout& component : layout.Components)
    LoadComponent(form, component, scale, EventOf(description, component.Name));
  // Comes after the loop because it reads the tab orders and bounds set there.
  form.ControlsLoaded();
}

}  // namespace vcl
