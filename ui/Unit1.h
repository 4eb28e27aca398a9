#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "animation/trace_animation.h"
#include "program/spiral_program.h"
#include "ui/trace_sound_player.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/popup_menu.h"
#include "vcl/printer.h"
#include "vcl/timer.h"

// The main window: the entry fields, the commands, the picture and the two
// timers that trace the spiral.
class TForm1 : public vcl::TForm {
 public:
  vcl::TTimer* Timer1 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TGroupBox* GroupBox1 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TTimer* Timer2 = nullptr;
  vcl::TButton* Button2 = nullptr;
  vcl::TButton* Button3 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TLabel* Label3 = nullptr;
  vcl::TLabel* Label4 = nullptr;
  vcl::TEdit* Edit2 = nullptr;
  vcl::TLabel* Label9 = nullptr;
  vcl::TLabel* Label6 = nullptr;
  // The picture's right-click menu; its shortcuts work in the whole window.
  vcl::TPopupMenu* PopupMenu1 = nullptr;
  vcl::TMenuItem* CopyPictureItem = nullptr;
  vcl::TMenuItem* SavePictureItem = nullptr;
  vcl::TMenuItem* SaveAnimationItem = nullptr;
  vcl::TMenuItem* PrintPictureItem = nullptr;
  vcl::TMenuItem* SoundItem = nullptr;
  vcl::TMenuItem* PlaySoundItem = nullptr;

  void Timer1Timer(vcl::TObject* Sender);
  void FormActivate(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);
  void Timer2Timer(vcl::TObject* Sender);
  void Button2Click(vcl::TObject* Sender);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void Button3Click(vcl::TObject* Sender);
  void CopyPictureItemClick(vcl::TObject* Sender);
  void SavePictureItemClick(vcl::TObject* Sender);
  void SaveAnimationItemClick(vcl::TObject* Sender);
  void PrintPictureItemClick(vcl::TObject* Sender);
  void SoundItemClick(vcl::TObject* Sender);
  void PlaySoundItemClick(vcl::TObject* Sender);

  TForm1();

  // What OK does, without its message box: returns the message for an
  // entry that is not a number, and then changes nothing.
  std::optional<std::string_view> ApplyEntries();

  // The trace the handlers draw, with the plot's three numbers; tests and
  // benchmarks may set them as a debugger would.
  const trace::SpiralTrace& Trace() const { return program_.Trace(); }
  trace::SpiralTrace& Trace() { return program_.Trace(); }
  // The trace of the fi and a the picture shows, from OK to its end, for
  // the animation to replay off screen.
  animation::TraceRoad AnimationRoad() const;

 private:
  bool Tracing() const { return program_.Tracing(); }
  // The picture's bitmap, made at the first call, and its frame.
  program::Picture Picture();
  plot::PlotFrame PictureFrame() const;
  void LetTimersSleepUnlessTracing();
  void DescribePicture();
  void CreatePictureMenu();
  void EnablePictureCommands(bool enabled);

  program::SpiralProgram program_;
  vcl::TPrinter printer_;
  TraceSoundPlayer sound_;
};

// The one main form.
extern TForm1* Form1;
