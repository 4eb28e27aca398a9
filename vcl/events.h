#pragma once

#include <functional>

#include "vcl/object.h"

namespace vcl {

// Event handlers: a form binds its own methods here, as the form description
// names them.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

}  // namespace vcl
