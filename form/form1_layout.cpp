/*
 * Holds the window's geometry, texts, fonts and timer intervals as constants, and turns command
 * values into names. Rows refer to one another by name: Parent repeats another row's Name, and the
 * label pairs and Form1Commands use the same strings, so a renamed component must change in all of
 * them. The export also finds Image1 by name and takes its picture size, 561 by 577, from that
 * row. Image1 starts at 416 and so ends at 977, just inside the client width of 979.
 */
#include "form/form1_layout.h"

namespace form {
namespace {

using canvas::clRed;
using layout::ComponentLayout;
using layout::FontLayout;
using layout::FormLayout;
using layout::NoTabOrder;
using layout::ParentFont;

// Heights are negative in the VCL manner: the size of the characters without the internal leading,
// in pixels. At 96 pixels per inch, 11 pixels are 11 * 72 / 96, about 8 points. This one is the
// font of the form itself.
constexpr FontLayout SansSerif11{"MS Sans Serif", -11};
constexpr FontLayout SansSerif13{"MS Sans Serif", -13};
// The third value is the text colour, which the other fonts here leave at its default.
constexpr FontLayout SansSerif13Red{"MS Sans Serif", -13, clRed};
constexpr FontLayout SansSerif16{"MS Sans Serif", -16};
constexpr FontLayout SansSerif19{"MS Sans Serif", -19};

// Positions are relative to the parent's client area; "" is the form.
// clang-format off
constexpr ComponentLayout Form1Components[] = {
  // Name        Class        Parent       Left  Top  Width Height  Text
  //             Font            TabOrder    Interval
  {"Image1",    "TImage",    "",          416,  40,  561,  577,   "",
                ParentFont,     NoTabOrder, 0},
  {"Label2",    "TLabel",    "",            8,  41,  396,   16,   "Rovnice popisující pohyb po hyperbolické spirále je dána vztahem",
                SansSerif13,    NoTabOrder, 0},
  {"Label3",    "TLabel",    "",          160,  64,   50,   24,   "r = a/fi",
                SansSerif19,    NoTabOrder, 0},
  {"Label9",    "TLabel",    "",           16, 600,  137,   16,   "Vytvořil tým Spirála",
                SansSerif13,    NoTabOrder, 0},
  {"Label6",    "TLabel",    "",            8, 368,  399,   13,   "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.",
                ParentFont,     NoTabOrder, 0},
  {"GroupBox1", "TGroupBox", "",           40, 144,  337,  209,   "Pohyb po spirále",
                SansSerif16,    0,          0},
  {"Label1",    "TLabel",    "GroupBox1",  24,  32,  298,   16,   "Zadejte uhel pootočení spirály fi ve stupních [3000]",
                SansSerif13Red, NoTabOrder, 0},
  {"Label4",    "TLabel",    "GroupBox1",  32, 120,   90,   20,   "Zadejte a [5]",
                ParentFont,     NoTabOrder, 0},
  {"Edit1",     "TEdit",     "GroupBox1", 152,  64,   97,   28,   "",
                ParentFont,     0,          0},
  {"Button1",   "TButton",   "GroupBox1", 240, 168,   75,   25,   "OK",
                SansSerif16,    1,          0},
  {"Button3",   "TButton",   "GroupBox1",  24, 168,  129,   25,   "Nové zadání",
                ParentFont,     2,          0},
  {"Edit2",     "TEdit",     "GroupBox1", 176, 118,   73,   28,   "",
                ParentFont,     3,          0},
  {"Button2",   "TButton",   "",          280, 416,   97,   33,   "Konec",
                SansSerif16,    1,          0},
  {"Timer1",    "TTimer",    "",            0,   0,    0,    0,   "",
                ParentFont,     NoTabOrder, 100},
  {"Timer2",    "TTimer",    "",            0,   0,    0,    0,   "",
                ParentFont,     NoTabOrder, 1},
};
// clang-format on

constexpr LabelledControl LabelledControls[] = {{"Label1", "Edit1"}, {"Label4", "Edit2"}};

}  // namespace

// The window was designed as 995 × 670 with a Windows frame around a client
// area of 979 × 631; the frame here is the window manager's own.
const FormLayout Form1Layout = {
    .Caption = "Hyperbolická spirála",
    .ClientWidth = 979,
    .ClientHeight = 631,
    .Color = canvas::clBtnFace,
    .Font = SansSerif11,
    .Components = Form1Components,
};

// The views point at string literals, so a caller may keep them for as long as the program runs.
// The switch has no default, which lets a compiler warn when a new Command has no name here.
std::string_view CommandName(Command command) {
  switch (command) {
    case Command::Ok:
      return "ok";
    case Command::NewEntry:
      return "newEntry";
    case Command::Close:
      return "close";
    case Command::PenReset:
      return "penReset";
    case Command::SpiralTick:
      return "spiralTick";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; the result
  // is then an empty view.
  return {};
}

// The span owns nothing: it stays valid because the array behind it has static storage. Its extern
// declaration in the header gives this const object external linkage.
const std::span<const LabelledControl> Form1LabelledControls = LabelledControls;

}  // namespace form
