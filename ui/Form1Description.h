#pragma once

#include "vcl/form_description.h"

// The main window: its layout, and the methods its events run.
extern const vcl::TFormDescription Form1Description;
