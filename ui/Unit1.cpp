#include "ui/Unit1.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "export/animation_file.h"
#include "export/file_messages.h"
#include "export/file_types.h"
#include "export/picture_writer.h"
#include "export/printed_page.h"
#include "form/form1_layout.h"
#include "plot/plot.h"
#include "sound/trace_sound.h"
#include "trace/long_work.h"
#include "ui/Form1Description.h"
#include "ui/whole_trace_sound.h"
#include "vcl/background_task.h"
#include "vcl/clipboard.h"
#include "vcl/dialogs.h"
#include "vcl/form_loader.h"
#include "vcl/save_dialog.h"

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
  for (const form::LabelledControl& labelled : form::Form1LabelledControls) {
    FindComponent<vcl::TLabel>(labelled.Label)
        ->SetFocusControl(FindComponent<vcl::TWinControl>(labelled.Control));
  }
  Image1->SetAccessibleName(form::PictureName);
  DescribePicture();
  CreatePictureMenu();
}

// The pen reset. The spiral tick sets its own pen before every segment, so
// this never shows in the picture.
void TForm1::Timer1Timer(vcl::TObject* /*Sender*/) {
  // Without a trace there is no pen to keep; before the first OK there is
  // not even a bitmap, and asking the picture for its canvas would make one.
  if (program_.Trace().TargetAngle > 0) {
    canvas::TCanvas& canvas = *Image1->Canvas();
    canvas.Pen.Color = canvas::clRed;
    canvas.Pen.Width = 1;
  }
  if (!Tracing()) Timer1->SetEnabled(false);
}

void TForm1::FormActivate(vcl::TObject* /*Sender*/) {
  program_.ShowFirst();
  Edit1->SetFocus();
}

// OK: reads both entries, then shows the picture with the axes and the
// asymptote. A positive angle lets the spiral tick trace from CurrentAngle.
void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
  if (const std::optional<std::string_view> rejection = ApplyEntries()) {
    vcl::ShowMessage(*rejection);
  }
}

std::optional<std::string_view> TForm1::ApplyEntries() {
  const std::optional<std::string_view> rejection =
      program_.Ok(Edit1->Text(), Edit2->Text(), [this] {
        Image1->SetVisible(true);
        return Picture();
      });
  if (rejection) return rejection;
  sound_.Started(program_.Trace(), PictureFrame());
  LetTimersSleepUnlessTracing();
  DescribePicture();
  EnablePictureCommands(true);
  return std::nullopt;
}

// The spiral tick: one black two-pixel chord from the point at CurrentAngle
// to the point one step further on.
void TForm1::Timer2Timer(vcl::TObject* /*Sender*/) {
  if (!Tracing()) {
    Timer2->SetEnabled(false);
    return;
  }
  const bool goesOn = program_.Tick(Picture());
  sound_.Ticked(program_.Trace());
  if (!goesOn) {
    Timer2->SetEnabled(false);
    DescribePicture();
  }
}

void TForm1::Button2Click(vcl::TObject* /*Sender*/) { Close(); }

void TForm1::FormCloseQuery(vcl::TObject* /*Sender*/, bool& CanClose) {
  CanClose = vcl::MessageDlg(form::CloseQuestion, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                             0) == vcl::mrYes;
}

// "Nové zadání": empties the fields, returns the plot to rest and clears
// and hides the picture. The pen keeps what it had.
void TForm1::Button3Click(vcl::TObject* /*Sender*/) {
  Edit1->SetText("");
  Edit2->SetText("");
  Edit1->SetFocus();
  program_.Clear(Picture());
  sound_.Cleared();
  LetTimersSleepUnlessTracing();
  Image1->Refresh();
  Image1->SetVisible(false);
  DescribePicture();
  EnablePictureCommands(false);
}

void TForm1::CopyPictureItemClick(vcl::TObject* /*Sender*/) {
  vcl::Clipboard()->SetData(files::PictureMimeData(*Image1->Canvas(), Image1->Drawing()));
}

// The type follows the extension typed, or else the type chosen, whose
// extension the dialog then adds. An extension of another type writes
// nothing: its name would promise what the file is not.
void TForm1::SavePictureItemClick(vcl::TObject* /*Sender*/) {
  vcl::TSaveDialog dialog;
  dialog.Title = "Uložit obrázek";
  for (const files::PictureFileType& type : files::PictureFileTypes) {
    dialog.FileTypes.push_back({type.description, type.extension});
  }
  dialog.FileName = vcl::PicturesFolder() + "/" + std::string(files::SuggestedPictureName);
  if (!dialog.Execute()) return;
  const std::optional<files::TPictureFormat> typed = files::PictureFormatOf(dialog.FileName);
  if (!typed && files::ExtensionOf(dialog.FileName)) {
    vcl::ShowMessage(files::UnknownExtensionMessage(dialog.FileName));
    return;
  }
  const int chosenType =
      std::clamp(dialog.FileTypeIndex, 0, int{std::size(files::PictureFileTypes)} - 1);
  const files::TPictureFormat format = typed.value_or(files::PictureFileTypes[chosenType].format);
  try {
    files::WritePictureFile(dialog.FileName, format, *Image1->Canvas(), Image1->Drawing(),
                            files::PictureTitle(program_.AngleText(), program_.CoefficientText()));
  } catch (const files::EWriteError& error) {
    vcl::ShowMessage(files::WriteFailureMessage(error));
  }
}

namespace {

// A command's long work, on a thread of its own beside the window. A system
// that gives it none has the user told which command did not start; false
// then, as when the user cancelled.
bool RunCommandBesideTheWindow(const vcl::TTaskTexts& texts,
                               const std::function<void(const vcl::TTaskProgress&)>& work) {
  try {
    return vcl::RunBesideTheWindow(texts, work);
  } catch (const vcl::ENoThread&) {
    vcl::ShowMessage("Příkaz „" + texts.Caption +
                     "“ nelze spustit: systém programu nepovolil další vlákno. Zavřete některé "
                     "programy a zkuste to znovu.");
    return false;
  }
}

}  // namespace

// The animation is made off screen, beside the window's own trace, which
// goes on meanwhile. Only a GIF is offered, and another extension writes
// nothing.
void TForm1::SaveAnimationItemClick(vcl::TObject* /*Sender*/) {
  vcl::TSaveDialog dialog;
  dialog.Title = "Uložit animaci";
  dialog.FileTypes.push_back({files::AnimationFileDescription, files::AnimationFileExtension});
  dialog.FileName = vcl::PicturesFolder() + "/" + std::string(files::SuggestedAnimationName);
  dialog.Note = files::AnimationNote;
  if (!dialog.Execute()) return;
  if (!files::IsGifFileName(dialog.FileName)) {
    vcl::ShowMessage(files::UnknownAnimationExtensionMessage(dialog.FileName));
    return;
  }
  const animation::TraceRoad road = AnimationRoad();
  const vcl::TTaskTexts texts{"Uložit animaci", "Ukládá se animace…", "Zrušit"};
  try {
    RunCommandBesideTheWindow(texts, [&](const vcl::TTaskProgress& progress) {
      files::WriteAnimationFile(dialog.FileName, road, std::nullopt, progress);
    });
  } catch (const files::EWriteError& error) {
    vcl::ShowMessage(files::WriteFailureMessage(error));
  }
}

// The trace heard as it is drawn, from its next tick on.
void TForm1::SoundItemClick(vcl::TObject* /*Sender*/) {
  sound_.SetOn(SoundItem->Checked(), program_.Trace(), PictureFrame());
}

// The whole trace of the picture heard again, from OK to its end, whether
// the sound is on or not.
void TForm1::PlaySoundItemClick(vcl::TObject* /*Sender*/) {
  const trace::SpiralTrace shown = program_.Trace();
  const plot::PlotFrame frame = PictureFrame();
  const vcl::TTaskTexts texts{"Přehrát zvukem", "Připravuje se zvuk…", "Zrušit"};
  sound::Synthesizer::Samples samples;
  try {
    const bool made = RunCommandBesideTheWindow(texts, [&](const vcl::TTaskProgress& progress) {
      samples = WholeTraceSound(shown, frame, progress);
    });
    if (made) sound_.Play(std::move(samples));
  } catch (const trace::ETooLong& tooLong) {
    // Hours of preparing: stopped once the pace showed it.
    vcl::ShowMessage(tooLong.what());
  }
}

void TForm1::PrintPictureItemClick(vcl::TObject* /*Sender*/) {
  if (!printer_.Execute("Tisknout obrázek")) return;
  try {
    files::PrintPicture(printer_.Printer(), Image1->Drawing(),
                        files::PictureTitle(program_.AngleText(), program_.CoefficientText()));
  } catch (const files::EWriteError& error) {
    vcl::ShowMessage(files::PrintFailureMessage(error));
  }
}

// The 1 ms and 100 ms timers have work only while a spiral is traced: from
// an OK with a positive angle until the tick that draws its last point, or
// until "Nové zadání". The rest of the time they sleep, so that a program
// left alone does not wake a thousand times a second. OK and "Nové zadání"
// set them by this rule; a tick that finds no trace puts its own timer to
// sleep until the next OK.
void TForm1::LetTimersSleepUnlessTracing() {
  Timer2->SetEnabled(Tracing());
  Timer1->SetEnabled(Tracing());
}

animation::TraceRoad TForm1::AnimationRoad() const {
  return {Image1->ClientWidth(), Image1->ClientHeight(), program_.Trace().TargetAngle,
          program_.Trace().CoefficientA};
}

program::Picture TForm1::Picture() { return {*Image1->Canvas(), PictureFrame()}; }

plot::PlotFrame TForm1::PictureFrame() const {
  return plot::PlotFrame(Image1->ClientWidth(), Image1->ClientHeight());
}

void TForm1::DescribePicture() { Image1->SetAccessibleDescription(program_.Description()); }

// Ctrl+S, Ctrl+Shift+S, Ctrl+P, Ctrl+Shift+O and Ctrl+Shift+P are no keys of
// the entry fields, so they work wherever the focus is; copying takes
// Ctrl+Shift+C, as Ctrl+C copies a field's text.
void TForm1::CreatePictureMenu() {
  PopupMenu1 = new vcl::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  CopyPictureItem = PopupMenu1->Add("Kopírovat obrázek", "Ctrl+Shift+C",
                                    [this](vcl::TObject* sender) { CopyPictureItemClick(sender); });
  SavePictureItem = PopupMenu1->Add("Uložit obrázek…", "Ctrl+S",
                                    [this](vcl::TObject* sender) { SavePictureItemClick(sender); });
  SaveAnimationItem =
      PopupMenu1->Add("Uložit animaci…", "Ctrl+Shift+S",
                      [this](vcl::TObject* sender) { SaveAnimationItemClick(sender); });
  PrintPictureItem = PopupMenu1->Add(
      "Tisknout…", "Ctrl+P", [this](vcl::TObject* sender) { PrintPictureItemClick(sender); });
  SoundItem = PopupMenu1->Add("Ozvučit kreslení", "Ctrl+Shift+O",
                              [this](vcl::TObject* sender) { SoundItemClick(sender); });
  SoundItem->SetChecked(false);
  PlaySoundItem = PopupMenu1->Add("Přehrát zvukem", "Ctrl+Shift+P",
                                  [this](vcl::TObject* sender) { PlaySoundItemClick(sender); });
  Image1->SetPopupMenu(PopupMenu1);
  // Before the first OK there is no picture yet.
  EnablePictureCommands(false);
}

// The commands have a picture to work on only while it is shown: from OK
// to "Nové zadání".
void TForm1::EnablePictureCommands(bool enabled) {
  for (vcl::TMenuItem* item : PopupMenu1->Items()) {
    // The sound may be turned on before there is a picture to hear.
    if (item != SoundItem) item->SetEnabled(enabled);
  }
}
