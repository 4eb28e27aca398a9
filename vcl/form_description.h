#pragma once

#include <span>
#include <string_view>

#include "layout/form_layout.h"
#include "vcl/close_query_method.h"
#include "vcl/form.h"
#include "vcl/notify_method.h"

namespace vcl {

// The method a component's event runs: OnClick for a button, OnTimer for
// a timer.
struct TComponentEvent {
  std::string_view Component;
  TNotifyMethod Event;
};

// A form to load: its layout, where it opens, and the methods its events
// run.
struct TFormDescription {
  const layout::FormLayout& Layout;
  TPosition Position = poDesigned;
  TNotifyMethod OnActivate;
  TCloseQueryMethod OnCloseQuery;
  std::span<const TComponentEvent> Events;
};

}  // namespace vcl
