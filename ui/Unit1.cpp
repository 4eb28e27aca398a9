#include "ui/Unit1.h"

#include "plot/constants.h"
#include "ui/Form1Description.h"
#include "vcl/dialogs.h"
#include "vcl/form_loader.h"

using plot::CoefficientA;
using plot::CurrentAngle;
using plot::TargetAngle;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
  vcl::LoadForm(*this, Form1Description);
  Timer1 = FindComponent<vcl::TTimer>("Timer1");
  Image1 = FindComponent<vcl::TImage>("Image1");
  GroupBox1 = FindComponent<vcl::TGroupBox>("GroupBox1");
  Label1 = FindComponent<vcl::TLabel>("Label1");
  Edit1 = FindComponent<vcl::TEdit>("Edit1");
  Button1 = FindComponent<vcl::TButton>("Button1");
  Timer2 = FindComponent<vcl::TTimer>("Timer2");
  Button2 = FindComponent<vcl::TButton>("Button2");
  Button3 = FindComponent<vcl::TButton>("Button3");
  Label2 = FindComponent<vcl::TLabel>("Label2");
  Label3 = FindComponent<vcl::TLabel>("Label3");
  Label4 = FindComponent<vcl::TLabel>("Label4");
  Edit2 = FindComponent<vcl::TEdit>("Edit2");
  Label9 = FindComponent<vcl::TLabel>("Label9");
  Label6 = FindComponent<vcl::TLabel>("Label6");
  // For screen readers: each field is announced by the label above or
  // beside it, and the picture by what it shows.
  Label1->SetFocusControl(Edit1);
  Label4->SetFocusControl(Edit2);
  Image1->SetAccessibleName("Graf spirály");
}

void TForm1::Timer1Timer(TObject* /*Sender*/) {}

void TForm1::FormActivate(TObject* /*Sender*/) {
  CurrentAngle = plot::StartAngle;
  Edit1->SetFocus();
}

void TForm1::Button1Click(TObject* /*Sender*/) {}

void TForm1::Timer2Timer(TObject* /*Sender*/) {}

void TForm1::Button2Click(TObject* /*Sender*/) { Close(); }

void TForm1::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
  CanClose = vcl::MessageDlg("Opravdu chcete skončit?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) == vcl::mrYes;
}

void TForm1::Button3Click(TObject* /*Sender*/) {}
