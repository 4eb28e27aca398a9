/*
 * Turns the form's compiled-in layout, command and label tables, plus the texts of the message
 * boxes, into one JSON object for the page. FormJson walks the tables in order and hands fonts and
 * components to the Write helpers. They all append to the same JsonWriter, which holds the text so
 * far in a single string and works out the commas from its last character. The writer does not
 * check nesting, so callers must pair each Open with its Close and follow each Key with exactly
 * one value.
 */
#include "web/form_json.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "form/form1_layout.h"
#include "layout/font_substitute.h"
#include "layout/message_boxes.h"

namespace web {
namespace {

// What the page shows once "Konec" was answered Yes, and its way back.
constexpr std::string_view EndedText = "Program skončil.";
constexpr std::string_view RestartText = "Spustit znovu";
// The message boxes' caption: the program's name, as on the desktop.
constexpr std::string_view ProgramName = "spirala";

class JsonWriter {
 public:
  // Adds no comma itself, because Key has already separated before calling it. A string placed
  // directly in an array would therefore run into its neighbour.
  JsonWriter& String(std::string_view text) {
    json_ += '"';
    for (const char character : text) {
      // Where char is signed, the bytes of "č" would be negative and pass the control character
      // test below; unsigned, they are copied through as UTF-8.
      const auto byte = static_cast<unsigned char>(character);
      if (character == '"' || character == '\\') {
        json_ += '\\';
        json_ += character;
      } else if (byte < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        json_ += escaped;
      } else {
        json_ += character;
      }
    }
    json_ += '"';
    return *this;
  }
  JsonWriter& Number(int number) {
    json_ += std::to_string(number);
    return *this;
  }
  JsonWriter& Color(canvas::TColor color) {
    // Red 255, green 128, blue 0 gives "#ff8000": seven characters and the terminator fill the
    // buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.Red, color.Green, color.Blue);
    return String(text);
  }
  // A name, then its value from the next call.
  JsonWriter& Key(std::string_view name) {
    Separate();
    String(name);
    json_ += ':';
    return *this;
  }
  JsonWriter& Open(char bracket) {
    Separate();
    json_ += bracket;
    return *this;
  }
  // Needs no separator: commas are written before an item, not after it, so an empty list closes
  // as [] and a last item leaves no stray comma.
  JsonWriter& Close(char bracket) {
    json_ += bracket;
    return *this;
  }
  JsonWriter& Raw(std::string_view text) {
    Separate();
    json_ += text;
    return *this;
  }
  // Moves the text out, so it must be the last call on a writer.
  std::string Take() { return std::move(json_); }

 private:
  // A comma is due unless the text is empty or has just opened a bracket or named a key. After one
  // component's closing brace, the next Open gives "},{".
  void Separate() {
    if (!json_.empty() && json_.back() != '{' && json_.back() != '[' && json_.back() != ':')
      json_ += ',';
  }
  std::string json_;
};

// As the desktop draws it: "MS Sans Serif" is Liberation Sans narrowed,
// and a negative height is the pixel size.
void WriteFont(JsonWriter& json, const layout::FontLayout& font) {
  if (font.Name.empty()) {
    json.Raw("null");
    return;
  }
  const bool substituted = layout::IsWindowsSansSerif(font.Name);
  json.Open('{');
  json.Key("family").String(substituted ? layout::SansSerifSubstitute : font.Name);
  // A height of -13 gives 13, and 0 is raised to 1 so that the size stays positive.
  json.Key("pixelSize").Number(std::max(1, std::abs(font.Height)));
  json.Key("stretchPercent").Number(substituted ? layout::SansSerifStretchPercent : 100);
  json.Key("color").Color(font.Color);
  json.Close('}');
}

void WriteComponent(JsonWriter& json, const layout::ComponentLayout& component) {
  json.Open('{');
  json.Key("name").String(component.Name);
  json.Key("className").String(component.ClassName);
  json.Key("parent").String(component.Parent);
  json.Key("left").Number(component.Left);
  json.Key("top").Number(component.Top);
  json.Key("width").Number(component.Width);
  json.Key("height").Number(component.Height);
  json.Key("text").String(component.Text);
  json.Key("font");
  WriteFont(json, component.Font);
  json.Key("tabOrder").Number(component.TabOrder);
  json.Key("interval").Number(component.Interval);
  json.Close('}');
}

}  // namespace

std::string FormJson() {
  const layout::FormLayout& layout = form::Form1Layout;
  JsonWriter json;
  json.Open('{');
  json.Key("caption").String(layout.Caption);
  json.Key("clientWidth").Number(layout.ClientWidth);
  json.Key("clientHeight").Number(layout.ClientHeight);
  json.Key("color").Color(layout.Color);
  json.Key("font");
  WriteFont(json, layout.Font);
  json.Key("components").Open('[');
  for (const layout::ComponentLayout& component : layout.Components)
    WriteComponent(json, component);
  json.Close(']');
  // What each component's click does, by the command's name.
  json.Key("commands").Open('{');
  // Components without a command get no entry here.
  for (const form::ComponentCommand& command : form::Form1Commands) {
    json.Key(command.Component).String(form::CommandName(command.Does));
  }
  json.Close('}');
  json.Key("labelFor").Open('{');
  for (const form::LabelledControl& labelled : form::Form1LabelledControls) {
    json.Key(labelled.Label).String(labelled.Control);
  }
  json.Close('}');
  json.Key("pictureName").String(form::PictureName);
  json.Key("closeQuestion").String(form::CloseQuestion);
  // The error box's text for a command the memory was too small for.
  json.Key("outOfMemory").String(layout::ErrorBoxText(layout::OutOfMemoryMessage));
  json.Key("messageBox").Open('{');
  json.Key("title").String(ProgramName).Key("ok").String(layout::OkButton);
  json.Close('}');
  json.Key("confirmBox").Open('{');
  json.Key("title").String(layout::ConfirmCaption);
  json.Key("yes").String(layout::YesButton).Key("no").String(layout::NoButton);
  json.Close('}');
  json.Key("ended").Open('{');
  json.Key("text").String(EndedText).Key("restart").String(RestartText);
  json.Close('}');
  json.Close('}');
  return json.Take();
}

}  // namespace web
