#pragma once

#include "vcl/form_description.h"

namespace vcl {

// Sets the form's properties and creates its components as described,
// rescaled for the screen when it is not like the designer's (TFormScale).
// A description that names an unknown class or parent throws
// std::logic_error.
void LoadForm(TForm& form, const TFormDescription& description);

}  // namespace vcl
