#pragma once

// Shared by the layout tests at the design scale and on scaled screens.
namespace form1_design {

// The main window as it was designed: class, parent, position, size, text,
// character height in pixels, tab order among the siblings.
struct DesignedControl {
  const char* name;
  const char* className;
  const char* parent;
  int left, top, width, height;
  const char* text;
  int characterHeight;
  int tabOrder;
};

inline constexpr int None = -1;

inline constexpr DesignedControl DesignedLayout[] = {
    {"Image1", "TImage", "Form1", 416, 40, 561, 577, "", None, None},
    {"Label2", "TLabel", "Form1", 8, 41, 396, 16,
     "Rovnice popisující pohyb po hyperbolické spirále je dána vztahem", 13, None},
    {"Label3", "TLabel", "Form1", 160, 64, 50, 24, "r = a/fi", 19, None},
    {"Label9", "TLabel", "Form1", 16, 600, 137, 16, "Vytvořil tým Spirála", 13, None},
    {"Label6", "TLabel", "Form1", 8, 368, 399, 13,
     "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.", 11, None},
    {"GroupBox1", "TGroupBox", "Form1", 40, 144, 337, 209, "Pohyb po spirále", 16, 0},
    {"Label1", "TLabel", "GroupBox1", 24, 32, 298, 16,
     "Zadejte uhel pootočení spirály fi ve stupních [3000]", 13, None},
    {"Label4", "TLabel", "GroupBox1", 32, 120, 90, 20, "Zadejte a [5]", 16, None},
    {"Edit1", "TEdit", "GroupBox1", 152, 64, 97, 28, "", 16, 0},
    {"Button1", "TButton", "GroupBox1", 240, 168, 75, 25, "OK", 16, 1},
    {"Button3", "TButton", "GroupBox1", 24, 168, 129, 25, "Nové zadání", 16, 2},
    {"Edit2", "TEdit", "GroupBox1", 176, 118, 73, 28, "", 16, 3},
    {"Button2", "TButton", "Form1", 280, 416, 97, 33, "Konec", 16, 1},
};

}  // namespace form1_design
