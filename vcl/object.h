#pragma once

namespace vcl {

// The root of every object the form hands to its event handlers as Sender.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

}  // namespace vcl
