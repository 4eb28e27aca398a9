#include "ui/Form1Description.h"

#include "form/form1_layout.h"
#include "ui/Unit1.h"

namespace {

const vcl::TComponentEvent Form1Events[] = {
    {"Button1", &TForm1::Button1Click}, {"Button3", &TForm1::Button3Click},
    {"Button2", &TForm1::Button2Click}, {"Timer1", &TForm1::Timer1Timer},
    {"Timer2", &TForm1::Timer2Timer},
};

}  // namespace

const vcl::TFormDescription Form1Description = {
    .Layout = form::Form1Layout,
    .Position = vcl::poDesktopCenter,
    .OnActivate = &TForm1::FormActivate,
    .OnCloseQuery = &TForm1::FormCloseQuery,
    .Events = Form1Events,
};
