#include "ui/Form1Description.h"

#include "ui/Unit1.h"

namespace {

using vcl::clRed;
using vcl::NoTabOrder;
using vcl::ParentFont;
using vcl::TFontDescription;

constexpr TFontDescription SansSerif11{"MS Sans Serif", -11};
constexpr TFontDescription SansSerif13{"MS Sans Serif", -13};
constexpr TFontDescription SansSerif13Red{"MS Sans Serif", -13, clRed};
constexpr TFontDescription SansSerif16{"MS Sans Serif", -16};
constexpr TFontDescription SansSerif19{"MS Sans Serif", -19};

// Positions are relative to the parent's client area; "" is the form.
// clang-format off
const vcl::TComponentDescription Form1Components[] = {
  // Name        Class        Parent       Left  Top  Width Height  Text
  //             Font            TabOrder    Interval  Event
  {"Image1",    "TImage",    "",          416,  40,  561,  577,   "",
                ParentFont,     NoTabOrder, 0,   nullptr},
  {"Label2",    "TLabel",    "",            8,  41,  396,   16,   "Rovnice popisující pohyb po hyperbolické spirále je dána vztahem",
                SansSerif13,    NoTabOrder, 0,   nullptr},
  {"Label3",    "TLabel",    "",          160,  64,   50,   24,   "r = a/fi",
                SansSerif19,    NoTabOrder, 0,   nullptr},
  {"Label9",    "TLabel",    "",           16, 600,  137,   16,   "Vytvořil tým Spirála",
                SansSerif13,    NoTabOrder, 0,   nullptr},
  {"Label6",    "TLabel",    "",            8, 368,  399,   13,   "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.",
                ParentFont,     NoTabOrder, 0,   nullptr},
  {"GroupBox1", "TGroupBox", "",           40, 144,  337,  209,   "Pohyb po spirále",
                SansSerif16,    0,          0,   nullptr},
  {"Label1",    "TLabel",    "GroupBox1",  24,  32,  298,   16,   "Zadejte uhel pootočení spirály fi ve stupních [3000]",
                SansSerif13Red, NoTabOrder, 0,   nullptr},
  {"Label4",    "TLabel",    "GroupBox1",  32, 120,   90,   20,   "Zadejte a [5]",
                ParentFont,     NoTabOrder, 0,   nullptr},
  {"Edit1",     "TEdit",     "GroupBox1", 152,  64,   97,   28,   "",
                ParentFont,     0,          0,   nullptr},
  {"Button1",   "TButton",   "GroupBox1", 240, 168,   75,   25,   "OK",
                SansSerif16,    1,          0,   &TForm1::Button1Click},
  {"Button3",   "TButton",   "GroupBox1",  24, 168,  129,   25,   "Nové zadání",
                ParentFont,     2,          0,   &TForm1::Button3Click},
  {"Edit2",     "TEdit",     "GroupBox1", 176, 118,   73,   28,   "",
                ParentFont,     3,          0,   nullptr},
  {"Button2",   "TButton",   "",          280, 416,   97,   33,   "Konec",
                SansSerif16,    1,          0,   &TForm1::Button2Click},
  {"Timer1",    "TTimer",    "",            0,   0,    0,    0,   "",
                ParentFont,     NoTabOrder, 100, &TForm1::Timer1Timer},
  {"Timer2",    "TTimer",    "",            0,   0,    0,    0,   "",
                ParentFont,     NoTabOrder, 1,   &TForm1::Timer2Timer},
};
// clang-format on

}  // namespace

// The window was designed as 995 × 670 with a Windows frame around a client
// area of 979 × 631; the frame here is the window manager's own.
const vcl::TFormDescription Form1Description = {
    .Caption = "Hyperbolická spirála",
    .ClientWidth = 979,
    .ClientHeight = 631,
    .Position = vcl::poDesktopCenter,
    .Color = vcl::clBtnFace,
    .Font = SansSerif11,
    .OnActivate = &TForm1::FormActivate,
    .OnCloseQuery = &TForm1::FormCloseQuery,
    .Components = Form1Components,
};
