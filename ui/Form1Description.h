#pragma once

#include "vcl/form_description.h"

// What the main window consists of: its own properties and its components,
// with their places, texts, fonts, tab order and the methods their events run.
extern const vcl::TFormDescription Form1Description;
