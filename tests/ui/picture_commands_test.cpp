// The picture's menu, its shortcuts, and what leaves the program through
// them: files written through the real save dialog, the clipboard, and a
// page printed to a PDF file through the real print dialog.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "export/file_types.h"
#include "export/picture_writer.h"
#include "modal_steps.h"
#include "plot_commands_fixture.h"
#include "support/address_space_limit.h"
#include "support/file_size_limit.h"
#include "support/modal_dialog.h"
#include "vcl/application.h"
#include "vcl/handler_call.h"

namespace {

struct Point {
  int x;
  int y;
  friend bool operator==(const Point&, const Point&) = default;
};

void PrintTo(const Point& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

// The points the spiral ticks draw through for coefficient `a`, from the
// angle `from` until the tick that finishes the trace, a point that
// repeats the one before it left out.
std::vector<Point> TickPoints(double a, double from, double target) {
  const plot::PlotFrame frame(561, 577);
  std::vector<Point> points;
  double angle = from;
  for (;;) {
    const plot::PixelPoint at = plot::SpiralPoint(frame, a, angle);
    if (points.empty() || points.back() != Point{at.x, at.y}) points.push_back({at.x, at.y});
    if (!(angle < target)) break;
    angle = plot::AdvanceAngle(angle, target);
  }
  return points;
}

std::vector<Point> ParsePoints(const QString& text) {
  std::vector<Point> points;
  for (const QString& pair : text.split(' ', Qt::SkipEmptyParts)) {
    const QStringList xy = pair.split(',');
    points.push_back({xy[0].toInt(), xy[1].toInt()});
  }
  return points;
}

// The polylines of an SVG document, by stroke colour, in document order.
struct SvgLine {
  QString stroke;
  QString dashes;
  QString points;
};
std::vector<SvgLine> SvgLines(const QByteArray& svg) {
  QDomDocument document;
  EXPECT_TRUE(document.setContent(svg));
  EXPECT_EQ(document.documentElement().tagName(), "svg");
  EXPECT_EQ(document.documentElement().attribute("viewBox"), "0 0 561 577");
  std::vector<SvgLine> lines;
  const QDomNodeList polylines = document.elementsByTagName("polyline");
  for (int i = 0; i < polylines.size(); ++i) {
    const QDomElement line = polylines.at(i).toElement();
    lines.push_back(
        {line.attribute("stroke"), line.attribute("stroke-dasharray"), line.attribute("points")});
  }
  return lines;
}

std::vector<std::vector<Point>> BlackPolylines(const QByteArray& svg) {
  std::vector<std::vector<Point>> polylines;
  for (const SvgLine& line : SvgLines(svg))
    if (line.stroke == "#000000") polylines.push_back(ParsePoints(line.points));
  return polylines;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pixel for pixel; QImage's own == minds more than the pixels.
::testing::AssertionResult IsTheGoldenRoad(const QImage& picture) {
  const QImage golden = QImage(QStringLiteral(SPIRALA_UI_FIXTURES "/typical_road.png"))
                            .convertToFormat(QImage::Format_RGB32);
  const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
  int different = actual.size() == golden.size() ? 0 : -1;
  for (int y = 0; different >= 0 && y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) different += actual.pixel(x, y) != golden.pixel(x, y);
  if (different == 0) return ::testing::AssertionSuccess();
  actual.save(QStringLiteral(SPIRALA_TEST_OUTPUT "/saved_road-actual.png"));
  return ::testing::AssertionFailure() << different << " pixels differ from typical_road.png; see "
                                       << SPIRALA_TEST_OUTPUT "/saved_road-actual.png";
}

// The main form with a home folder of its own, whose pictures folder the
// save dialog offers.
class PictureCommands : public PlotCommandsTest {
 protected:
  void SetUp() override {
    savedHome_ = qgetenv("HOME");
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toLocal8Bit());
    QDir(home_.path()).mkdir("Pictures");
    PlotCommandsTest::SetUp();
  }
  void TearDown() override {
    PlotCommandsTest::TearDown();
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfig_);
  }

  QString Pictures() const { return home_.path() + "/Pictures"; }
  QStringList PicturesContents() const {
    return QDir(Pictures()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  static void TraceTypicalRoad() {
    TypeAndPressOk("3000", "5");
    ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  }

  // What the save dialog offered when it opened.
  struct Offered {
    QString title;
    QString folder;
    QString name;
    QStringList types;
  };

  // The save dialog's part: the file type chosen with the arrow keys
  // (unless -1), the name typed, Enter.
  static void ChooseInSaveDialog(ModalSteps& steps, int typeIndex, const QString& typed,
                                 Offered* offered = nullptr) {
    steps.Then<QFileDialog>([=](QFileDialog& dialog) {
      auto& name = *dialog.findChild<QLineEdit*>("fileNameEdit");
      if (offered != nullptr)
        *offered = {dialog.windowTitle(), dialog.directory().absolutePath(), name.text(),
                    dialog.nameFilters()};
      if (typeIndex >= 0)
        ModalSteps::ChooseWithKeys(*dialog.findChild<QComboBox*>("fileTypeCombo"), typeIndex);
      ModalSteps::TypeInto(name, typed);
      QTest::keyClick(&name, Qt::Key_Return);
    });
  }

  // Ctrl+S with the focus on OK; returns once the dialogs have closed.
  static void PressSaveShortcut() {
    ASSERT_TRUE(ActivateAgain());
    Form1->Button1->SetFocus();
    Press(Qt::Key_S, Qt::ControlModifier);
  }

  // Ctrl+Shift+S with the focus on a field; returns once the dialogs have
  // closed.
  static void PressSaveAnimationShortcut() {
    ASSERT_TRUE(ActivateAgain());
    Form1->Edit2->SetFocus();
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  }

  static void SaveAs(const QString& typed) {
    ModalSteps steps;
    ChooseInSaveDialog(steps, -1, typed);
    PressSaveShortcut();
    EXPECT_TRUE(steps.AllTaken());
  }

  // The print dialog's part: printing to a file, the last choice after the
  // printers, at `path`.
  static void PrintToFileInDialog(ModalSteps& steps, const QString& path) {
    steps.Then<QPrintDialog>([=](QPrintDialog& dialog) {
      auto& printers = *dialog.findChild<QComboBox*>("printers");
      ModalSteps::ChooseWithKeys(printers, printers.count() - 1);
      ModalSteps::TypeInto(*dialog.findChild<QLineEdit*>("filename"), path);
      ModalSteps::ClickAccept(dialog);
    });
  }

  static void PressPrintShortcut() {
    ASSERT_TRUE(ActivateAgain());
    Form1->Edit1->SetFocus();
    Press(Qt::Key_P, Qt::ControlModifier);
  }

  // Answers the program's next message with OK, keeping its text.
  void AnswerMessage(ModalSteps& steps) {
    steps.Then<QMessageBox>([this](QMessageBox& box) {
      messages_.push_back(box.text());
      QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
  }
  std::vector<QString> messages_;

 private:
  QTemporaryDir home_;
  QByteArray savedHome_;
  QByteArray savedConfig_;
};

// What the right-click menu shows, each item with its shortcut and
// whether it is enabled; empty when no menu opens.
std::vector<std::string> RightClickPicture() {
  std::vector<std::string> shown;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions())
      shown.push_back(action->text().toStdString() + " " +
                      action->shortcut().toString().toStdString() +
                      (action->isEnabled() ? "" : " (disabled)"));
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  QWidget* picture = Form1->Image1->Widget();
  QTest::mouseClick(Form1->Widget()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    picture->mapTo(Form1->Widget(), picture->rect().center()));
  QTest::qWait(100);
  return shown;
}

std::vector<bool> ItemsEnabled() {
  std::vector<bool> enabled;
  for (vcl::TMenuItem* item : Form1->PopupMenu1->Items()) enabled.push_back(item->Enabled());
  return enabled;
}

// Presses each shortcut on the form and says whether any dialog opened or
// the clipboard changed.
bool ShortcutsDoSomething() {
  QGuiApplication::clipboard()->setText("untouched");
  bool dialogOpened = false;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* open = QApplication::activeModalWidget()) {
      dialogOpened = true;
      QTest::keyClick(open, Qt::Key_Escape);
    }
  });
  closer.start();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier)},
        {Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)},
        {Qt::Key_P, Qt::KeyboardModifiers(Qt::ControlModifier)},
        {Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QTest::qWait(30);
  }
  return dialogOpened || QGuiApplication::clipboard()->text() != "untouched";
}

using PictureMenu = PictureCommands;

// Without a picture only "Ozvučit kreslení" is there to choose.
const std::vector<bool> NoPictureItems = {false, false, false, false, true, false};

TEST_F(PictureMenu, IsThereOnlyWhileThePictureIsShown) {
  const std::vector<std::string> items = {
      "Kopírovat obrázek Ctrl+Shift+C", "Uložit obrázek… Ctrl+S",
      "Uložit animaci… Ctrl+Shift+S",   "Tisknout… Ctrl+P",
      "Ozvučit kreslení Ctrl+Shift+O",  "Přehrát zvukem Ctrl+Shift+P"};
  // Before the first OK: no picture, no menu, no commands but the sound's
  // switch.
  EXPECT_EQ(ItemsEnabled(), NoPictureItems);
  EXPECT_TRUE(RightClickPicture().empty());
  EXPECT_FALSE(ShortcutsDoSomething());

  TypeAndPressOk("3000", "5");
  EXPECT_EQ(ItemsEnabled(), std::vector<bool>(6, true));
  EXPECT_EQ(RightClickPicture(), items);

  // "Nové zadání" hides the picture again.
  Form1->Button3->SetFocus();
  Press(Qt::Key_Space);
  EXPECT_EQ(ItemsEnabled(), NoPictureItems);
  EXPECT_FALSE(ShortcutsDoSomething());

  TypeAndPressOk("3000", "5");
  EXPECT_EQ(RightClickPicture(), items);
}

TEST_F(PictureMenu, ARejectedEntryLeavesTheCommandsAsTheyWere) {
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  ClickOkWith("abc", "5");
  EXPECT_EQ(ItemsEnabled(), NoPictureItems);
}

TEST_F(PictureMenu, TheTraceGoesOnWhileTheMenuIsOpen) {
  TypeAndPressOk("3000", "5");
  double whileOpen = 0;
  double opened = 0;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    opened = Form1->Trace().CurrentAngle;
    EXPECT_TRUE(
        RunUntil([&] { return Form1->Trace().CurrentAngle > opened + 1; }, TraceTimeoutSeconds));
    whileOpen = Form1->Trace().CurrentAngle - opened;
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  QWidget* picture = Form1->Image1->Widget();
  QTest::mouseClick(Form1->Widget()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    picture->mapTo(Form1->Widget(), picture->rect().center()));
  EXPECT_GT(whileOpen, 1);
}

// A file saved through the dialog, by the type chosen or the extension
// typed, checked by what it must hold.
struct SaveCase {
  const char* name;
  int typeIndex;  // -1: the type offered, PNG
  const char* typed;
  const char* written;
  files::TPictureFormat format;
};

const SaveCase SaveCases[] = {
    {"PNG offered", -1, "silnice.png", "silnice.png", files::TPictureFormat::Png},
    {"name without extension", -1, "bez", "bez.png", files::TPictureFormat::Png},
    {"SVG chosen", 1, "vektory", "vektory.svg", files::TPictureFormat::Svg},
    {"SVG by extension", -1, "podle.svg", "podle.svg", files::TPictureFormat::Svg},
    {"PDF chosen", 2, "stranka", "stranka.pdf", files::TPictureFormat::Pdf},
};

void ExpectHoldsTheTypicalRoad(const QByteArray& written, files::TPictureFormat format) {
  switch (format) {
    case files::TPictureFormat::Png:
      EXPECT_TRUE(IsTheGoldenRoad(QImage::fromData(written, "PNG")));
      break;
    case files::TPictureFormat::Svg: {
      // One polyline through the points the ticks drew, from the first
      // segment that reached the picture (the 46th) to the last dot.
      const std::vector<std::vector<Point>> black = BlackPolylines(written);
      ASSERT_EQ(black.size(), 1u);
      EXPECT_EQ(black[0].front(), (Point{564, 66}));
      const std::vector<Point> ticks = TickPoints(5, plot::StartAngle, 30);
      const auto first = std::find(ticks.begin(), ticks.end(), black[0].front());
      EXPECT_EQ(black[0], std::vector<Point>(first, ticks.end()));
      break;
    }
    case files::TPictureFormat::Pdf:
      EXPECT_TRUE(written.startsWith("%PDF-"));
      break;
  }
}

TEST_F(PictureCommands, TheTypicalRoadIsSavedThroughTheDialogInEachFormat) {
  TraceTypicalRoad();
  QStringList written;
  for (const SaveCase& c : SaveCases) {
    SCOPED_TRACE(c.name);
    ModalSteps steps;
    Offered offered;
    ChooseInSaveDialog(steps, c.typeIndex, c.typed, &offered);
    PressSaveShortcut();
    ASSERT_TRUE(steps.AllTaken());

    EXPECT_EQ(offered.title, "Uložit obrázek");
    EXPECT_EQ(offered.folder, Pictures());
    EXPECT_EQ(offered.name, "spirala.png");
    EXPECT_EQ(offered.types, (QStringList{"Obrázek PNG (*.png)", "Vektorový obrázek SVG (*.svg)",
                                          "Dokument PDF (*.pdf)"}));
    written << c.written;
    written.sort();
    EXPECT_EQ(PicturesContents(), written);
    ExpectHoldsTheTypicalRoad(Contents(Pictures() + "/" + c.written), c.format);
  }
}

// A second OK in the middle of the trace changes the coefficient: the
// vectors are what was drawn, one polyline for each coefficient.
TEST_F(PictureCommands, TheSvgFollowsWhatWasDrawnThroughASecondOk) {
  TypeAndPressOk("3000", "5");
  ASSERT_TRUE(RunUntil([] { return Form1->Trace().CurrentAngle > 10; }, TraceTimeoutSeconds));
  Form1->Edit2->SetText("3");
  QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  const double switched = Form1->Trace().CurrentAngle;
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));

  SaveAs("silnice.svg");
  const std::vector<std::vector<Point>> black =
      BlackPolylines(Contents(Pictures() + "/silnice.svg"));
  ASSERT_EQ(black.size(), 2u);
  const std::vector<Point> before = TickPoints(5, plot::StartAngle, switched);
  const auto first = std::find(before.begin(), before.end(), black[0].front());
  EXPECT_EQ(black[0], std::vector<Point>(first, before.end()));
  EXPECT_EQ(black[1], TickPoints(3, switched, 30));
}

TEST_F(PictureCommands, NewInputDropsTheOldDrawing) {
  TypeAndPressOk("3000", "5");
  ASSERT_TRUE(RunUntil([] { return Form1->Trace().CurrentAngle > 5; }, TraceTimeoutSeconds));
  Form1->Button3->SetFocus();
  Press(Qt::Key_Space);
  TypeAndPressOk("10", "-5");
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));

  // The two axes; the asymptote and the one dot lie off the picture.
  EXPECT_EQ(Form1->Image1->Drawing().PointCount(), 4u);
  SaveAs("silnice.svg");
  EXPECT_TRUE(BlackPolylines(Contents(Pictures() + "/silnice.svg")).empty());
}

TEST_F(PictureCommands, TheTraceGoesOnWhileTheSaveDialogIsOpen) {
  TypeAndPressOk("3000", "5");
  ModalSteps steps;
  double whileOpen = 0;
  steps.Then<QFileDialog>([&](QFileDialog& dialog) {
    const double opened = Form1->Trace().CurrentAngle;
    EXPECT_TRUE(
        RunUntil([&] { return Form1->Trace().CurrentAngle > opened + 1; }, TraceTimeoutSeconds));
    whileOpen = Form1->Trace().CurrentAngle - opened;
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_GT(whileOpen, 1);
  EXPECT_TRUE(PicturesContents().isEmpty());
}

TEST_F(PictureCommands, TheClipboardGetsTheBitmapAndTheVectors) {
  TraceTypicalRoad();
  QGuiApplication::clipboard()->clear();
  Form1->Button1->SetFocus();
  Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("image/png"));
  EXPECT_TRUE(data->hasFormat("image/svg+xml"));
  EXPECT_TRUE(IsTheGoldenRoad(QImage::fromData(data->data("image/png"), "PNG")));
  const std::vector<SvgLine> lines = SvgLines(data->data("image/svg+xml"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().stroke, "#ffff00");
  EXPECT_EQ(BlackPolylines(data->data("image/svg+xml")).size(), 1u);
}

// Memory running out while the picture is made, at every limit from none
// to spare up to plenty: the save either writes the whole picture or keeps
// the old file byte for byte and says memory ran out; the copy either puts
// the whole picture on the clipboard or leaves it as it was.
TEST_F(PictureCommands, RunningOutOfMemoryNeverSavesOrCopiesABrokenPicture) {
  if (!AddressSpaceLimit::Binds()) GTEST_SKIP() << "a sanitizer's memory is not limited";
  TraceTypicalRoad();
  const std::string path = (Pictures() + "/silnice.png").toStdString();
  const QByteArray oldBytes("the old picture\n\0and more", 26);
  // Counted, not kept: the reporter runs under the limit.
  int outOfMemoryReports = 0;
  int otherReports = 0;
  vcl::SetExceptionReporter([&](std::string_view message) {
    ++(message == vcl::OutOfMemoryMessage ? outOfMemoryReports : otherReports);
  });
  int savesFailed = 0;
  int copiesFailed = 0;
  for (rlim_t spare = 0; spare <= 12u << 20; spare += 32u << 10) {
    SCOPED_TRACE(spare);
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(oldBytes);
    old.close();
    QGuiApplication::clipboard()->setText("the old clipboard");
    outOfMemoryReports = otherReports = 0;
    bool saved = false;
    bool copied = false;
    {
      const AddressSpaceLimit limit(spare);
      saved = vcl::CallHandler([&] {
        files::WritePictureFile(path, files::TPictureFormat::Png, *Form1->Image1->Canvas(),
                                Form1->Image1->Drawing(), "");
      });
      copied = vcl::CallHandler([] { Form1->CopyPictureItemClick(nullptr); });
    }
    if (saved) {
      EXPECT_TRUE(IsTheGoldenRoad(QImage::fromData(Contents(QString::fromStdString(path)), "PNG")));
    } else {
      ++savesFailed;
      EXPECT_EQ(Contents(QString::fromStdString(path)), oldBytes);
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (copied) {
      EXPECT_TRUE(IsTheGoldenRoad(QImage::fromData(data->data("image/png"), "PNG")));
      EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    } else {
      ++copiesFailed;
      EXPECT_EQ(data->text(), "the old clipboard");
      EXPECT_FALSE(data->hasFormat("image/png"));
    }
    EXPECT_EQ(outOfMemoryReports, int(!saved) + int(!copied));
    EXPECT_EQ(otherReports, 0);
    EXPECT_EQ(PicturesContents(), QStringList{"silnice.png"});
  }
  vcl::SetExceptionReporter(
      [](std::string_view message) { vcl::Application->ShowException(message); });
  // The walk met memory running out, and came out of it.
  EXPECT_GT(savesFailed, 0);
  EXPECT_GT(copiesFailed, 0);
}

// A folder that is a regular file cannot hold the picture, even for root.
TEST_F(PictureCommands, AFailedSaveSaysWhereAndWhyAndLeavesNothingBehind) {
  TraceTypicalRoad();
  QFile plain(Pictures() + "/obrazky");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ModalSteps steps;
  ChooseInSaveDialog(steps, -1, "obrazky/silnice.png");
  AnswerMessage(steps);
  PressSaveShortcut();
  ASSERT_TRUE(steps.AllTaken());

  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Obrázek se nepodařilo uložit do souboru „" + Pictures() +
                              "/obrazky/silnice.png“: Not a directory.");
  EXPECT_EQ(PicturesContents(), QStringList{"obrazky"});
  EXPECT_EQ(QFileInfo(Pictures() + "/obrazky").size(), 0);
  // The program runs on: the menu still works.
  EXPECT_EQ(RightClickPicture().size(), 6u);
}

// The window's two save commands, the picture's and the animation's,
// which keep an old file and refuse a name of another type alike.
struct SaveCommand {
  const char* name;
  bool animation;  // Ctrl+Shift+S rather than Ctrl+S
  const char* file;
  const char* otherTypes[3];
  const char* noOfferedType;  // the message's end for a name of another type
};

const SaveCommand SaveCommands[] = {
    {"picture",
     false,
     "silnice.png",
     {"silnice.jpg", "silnice.", "silnice.png.bak"},
     "“ nemá příponu .png, .svg ani .pdf, podle níž se obrázek zapíše."},
    {"animation",
     true,
     "silnice.gif",
     {"silnice.png", "silnice.", "silnice.gif.bak"},
     "“ nemá příponu .gif, podle níž se animace zapíše."},
};

// A file size limit makes the write fail half way, as a full disk would;
// the file it was to replace stays as it was. The dialog asks first
// whether to replace it.
TEST_F(PictureCommands, AnExistingFileSurvivesAFailedSave) {
  TraceTypicalRoad();
  for (const SaveCommand& command : SaveCommands) {
    SCOPED_TRACE(command.name);
    messages_.clear();
    const QString path = Pictures() + "/" + command.file;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();

    ModalSteps steps;
    {
      const FileSizeLimit limit(200);
      ChooseInSaveDialog(steps, -1, command.file);
      steps.Then<QMessageBox>([](QMessageBox& question) {
        QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton);
      });
      AnswerMessage(steps);
      command.animation ? PressSaveAnimationShortcut() : PressSaveShortcut();
    }
    EXPECT_TRUE(steps.AllTaken());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0],
              "Obrázek se nepodařilo uložit do souboru „" + path + "“: File too large.");
    EXPECT_EQ(Contents(path), "the old file");
    EXPECT_EQ(PicturesContents(), QStringList{command.file});
    QFile::remove(path);
  }
}

// A name that promises another type than the file would be: nothing is
// written, and the message says which types there are.
TEST_F(PictureCommands, ANameOfAnotherTypeWritesNothing) {
  TraceTypicalRoad();
  for (const SaveCommand& command : SaveCommands) {
    for (const char* typed : command.otherTypes) {
      SCOPED_TRACE(std::string(command.name) + " " + typed);
      messages_.clear();
      ModalSteps steps;
      ChooseInSaveDialog(steps, -1, typed);
      AnswerMessage(steps);
      command.animation ? PressSaveAnimationShortcut() : PressSaveShortcut();
      ASSERT_TRUE(steps.AllTaken());
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], "Soubor „" + Pictures() + "/" + typed + command.noOfferedType);
      EXPECT_TRUE(PicturesContents().isEmpty());
    }
  }
}

// Printed to a file, the page is written as a saved picture is: a write
// that fails half way, as on a full disk, keeps the old file and says so.
TEST_F(PictureCommands, PrintingToAFileKeepsTheOldFileWhenTheWriteFails) {
  TraceTypicalRoad();
  const QString pdf = Pictures() + "/tisk.pdf";
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the old page");
  old.close();

  ModalSteps steps;
  {
    const FileSizeLimit limit(2000);
    PrintToFileInDialog(steps, pdf);
    // Qt's dialog asks before it replaces a file.
    steps.Then<QMessageBox>([](QMessageBox& question) {
      QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton);
    });
    AnswerMessage(steps);
    PressPrintShortcut();
  }

  EXPECT_TRUE(steps.AllTaken());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Obrázek se nepodařilo vytisknout na „" + pdf + "“: File too large.");
  EXPECT_EQ(Contents(pdf), "the old page");
  EXPECT_EQ(PicturesContents(), QStringList{"tisk.pdf"});
}

// A FIFO is refused as saving refuses it, without the dialog or the print
// waiting for a reader that never comes.
TEST_F(PictureCommands, PrintingToAFifoIsRefused) {
  TraceTypicalRoad();
  const QString fifo = Pictures() + "/tisk.pdf";
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ModalSteps steps;
  PrintToFileInDialog(steps, fifo);
  AnswerMessage(steps);
  PressPrintShortcut();
  EXPECT_TRUE(steps.AllTaken());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Obrázek se nepodařilo vytisknout na „" + fifo + "“: není obyčejný soubor.");
  // The FIFO is still there, and nothing else.
  EXPECT_TRUE(QFileInfo(fifo).exists());
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  EXPECT_TRUE(PicturesContents().isEmpty());
}

// Printing to a PDF file through the print dialog, then the page as
// poppler's pdftoppm rasterizes it: the yellow axes and the black curve
// where the picture, scaled to fit the page, puts them.
TEST_F(PictureCommands, ThePrintedPageShowsTheAxesAndTheCurve) {
  TraceTypicalRoad();
  const QString pdf = Pictures() + "/tisk.pdf";
  ModalSteps steps;
  PrintToFileInDialog(steps, pdf);
  PressPrintShortcut();
  ASSERT_TRUE(steps.AllTaken());
  ASSERT_TRUE(QFileInfo::exists(pdf));

  QProcess pdftoppm;
  ASSERT_STRNE(SPIRALA_PDFTOPPM, "") << "pdftoppm (poppler-utils) was not found";
  pdftoppm.start(SPIRALA_PDFTOPPM, {"-r", "100", "-png", "-singlefile", pdf, Pictures() + "/page"});
  ASSERT_TRUE(pdftoppm.waitForFinished(60000));
  ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
  const QImage page = QImage(Pictures() + "/page.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());

  // The axes run from picture pixel 11 to 551 and 567: their bounds give
  // the picture's place and scale on the page.
  const auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 120; };
  QRect axes;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (yellow(page.pixel(x, y))) axes |= QRect(x, y, 1, 1);
  ASSERT_TRUE(axes.isValid());
  const double scale = (axes.width()) / 541.0;
  EXPECT_NEAR(axes.height() / 557.0, scale, 0.02);
  const double left = axes.left() - 11 * scale;
  const double top = axes.top() - 11 * scale;
  // Centred across the page.
  EXPECT_NEAR(left + 561 * scale / 2, page.width() / 2.0, 3);
  const int axisRow = static_cast<int>(top + 338.5 * scale);
  const int axisColumn = static_cast<int>(left + 120.5 * scale);
  int yellowInRow = 0;
  for (int x = axes.left(); x <= axes.right(); ++x) yellowInRow += yellow(page.pixel(x, axisRow));
  EXPECT_GT(yellowInRow, axes.width() * 9 / 10);
  int yellowInColumn = 0;
  for (int y = axes.top(); y <= axes.bottom(); ++y)
    yellowInColumn += yellow(page.pixel(axisColumn, y));
  EXPECT_GT(yellowInColumn, axes.height() * 8 / 10);

  // Every tenth traced point inside the picture lies on something dark.
  const auto darkNear = [&](double px, double py) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (qGray(page.pixel(static_cast<int>(px) + dx, static_cast<int>(py) + dy)) < 100)
          return true;
    return false;
  };
  const std::vector<Point> ticks = TickPoints(5, plot::StartAngle, 30);
  int checked = 0;
  for (std::size_t i = 0; i < ticks.size(); i += 10) {
    const Point p = ticks[i];
    if (p.x < 2 || p.x > 558 || p.y < 2 || p.y > 574) continue;
    ++checked;
    EXPECT_TRUE(darkNear(left + p.x * scale, top + p.y * scale)) << p.x << "," << p.y;
  }
  EXPECT_GT(checked, 50);
  // And the page is no bitmap of the window: nothing dark far from the curve.
  EXPECT_FALSE(darkNear(left + 400 * scale, top + 450 * scale));
}

// "Ozvučit kreslení" with no sound server to hear it: one message when it
// is turned on; the traces run as without it, silent without a word.
TEST_F(PictureCommands, WithoutASoundServerTheSoundSaysSoOnceAndTheTraceRunsOn) {
  const QByteArray savedServer = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/spirala-no-sound-server");
  ModalDialogAnswerer answerer;
  answerer.AnswerEach(Answer::Ok);
  ASSERT_TRUE(ActivateAgain());
  Form1->Edit2->SetFocus();
  Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Form1->SoundItem->Checked());
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_TRUE(answerer.Seen()[0].text.startsWith(
      "Zvuk nelze přehrát: program se nespojil se zvukovým serverem ("))
      << answerer.Seen()[0].text.toStdString();

  // The box took the focus for a moment.
  ASSERT_TRUE(ActivateAgain());
  TraceTypicalRoad();
  EXPECT_TRUE(IsTheGoldenRoad(Picture()));
  EXPECT_EQ(answerer.Seen().size(), 1u);

  ASSERT_TRUE(ActivateAgain());
  Form1->Button3->SetFocus();
  Press(Qt::Key_Space);
  TraceTypicalRoad();
  EXPECT_TRUE(IsTheGoldenRoad(Picture()));
  EXPECT_EQ(answerer.Seen().size(), 1u);

  // The shortcut turns it off again.
  ASSERT_TRUE(ActivateAgain());
  Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Form1->SoundItem->Checked());
  qputenv("PULSE_SERVER", savedServer);
  if (savedServer.isNull()) qunsetenv("PULSE_SERVER");
}

// The animation: its own dialog and the window's trace going on beside it.
class AnimationCommands : public PictureCommands {
 protected:
  // The last frame of a GIF as Qt's own reader composes it, with the number
  // of frames and their delays in milliseconds.
  struct ReadGif {
    QImage last;
    std::vector<int> delays;
  };
  static ReadGif ReadAnimation(const QString& path) {
    QImageReader reader(path, "gif");
    ReadGif gif;
    QImage frame;
    while (reader.read(&frame)) {
      gif.last = frame;
      gif.delays.push_back(reader.nextImageDelay());
    }
    return gif;
  }
};

TEST_F(AnimationCommands, TheDialogOffersAGifAndSaysHowLongItRuns) {
  TraceTypicalRoad();
  ModalSteps steps;
  Offered offered;
  QString note;
  steps.Then<QFileDialog>([&](QFileDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>("note");
    if (label != nullptr && label->isVisible()) note = label->text();
  });
  ChooseInSaveDialog(steps, -1, "silnice", &offered);
  PressSaveAnimationShortcut();
  ASSERT_TRUE(steps.AllTaken());

  EXPECT_EQ(offered.title, "Uložit animaci");
  EXPECT_EQ(offered.folder, Pictures());
  EXPECT_EQ(offered.name, "spirala.gif");
  EXPECT_EQ(offered.types, QStringList{"Animace GIF (*.gif)"});
  EXPECT_TRUE(note.contains("20 s")) << note.toStdString();
  EXPECT_EQ(PicturesContents(), QStringList{"silnice.gif"});
  const ReadGif gif = ReadAnimation(Pictures() + "/silnice.gif");
  EXPECT_EQ(gif.delays.size(), 149u);
  EXPECT_EQ(gif.delays.back(), 3000);
  EXPECT_TRUE(IsTheGoldenRoad(gif.last));
}

// Saved right after OK, the animation still holds the whole trace, and the
// window's own trace goes on to the same end as without it.
TEST_F(AnimationCommands, SavingWhileTheTraceRunsDisturbsNeither) {
  TypeAndPressOk("3000", "5");
  ModalSteps steps;
  ChooseInSaveDialog(steps, -1, "hned.gif");
  PressSaveAnimationShortcut();
  ASSERT_TRUE(steps.AllTaken());
  EXPECT_TRUE(Form1->Timer2->Enabled());
  EXPECT_TRUE(IsTheGoldenRoad(ReadAnimation(Pictures() + "/hned.gif").last));

  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));
  EXPECT_EQ(Form1->Trace().CurrentAngle, 30.00000000000189);
  EXPECT_TRUE(IsTheGoldenRoad(Picture()));
}

// A trace that would take years to walk: the save shows its progress after
// a moment, the window's trace goes on meanwhile, and the save can be
// cancelled; nothing is written and nothing is said.
TEST_F(AnimationCommands, ALongSaveShowsItsProgressAndCanBeCancelled) {
  TypeAndPressOk("1e17", "1e300");
  ModalSteps steps;
  ChooseInSaveDialog(steps, -1, "daleko.gif");
  bool progressShown = false;
  steps.Then<QProgressDialog>([&](QProgressDialog& progress) {
    progressShown = true;
    const double opened = Form1->Trace().CurrentAngle;
    EXPECT_TRUE(
        RunUntil([&] { return Form1->Trace().CurrentAngle > opened + 1; }, TraceTimeoutSeconds));
    EXPECT_EQ(progress.windowTitle(), "Uložit animaci");
    EXPECT_EQ(progress.labelText(), "Ukládá se animace…");
    auto* cancel = progress.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Zrušit");
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  PressSaveAnimationShortcut();
  EXPECT_TRUE(steps.AllTaken());
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(PicturesContents().isEmpty());
  EXPECT_TRUE(Form1->Timer2->Enabled());
}

// No new thread for as long as this lives, as on a system that has run out
// of them: a process limit of none. The kernel lets root past that limit,
// so root lends the process another real user for that long.
class NoNewThreads {
 public:
  NoNewThreads() {
    getrlimit(RLIMIT_NPROC, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_NPROC, &none);
    if (asRoot_) {
      EXPECT_EQ(setresuid(Nobody, Nobody, 0), 0);
    }
  }
  ~NoNewThreads() {
    if (asRoot_) {
      EXPECT_EQ(setresuid(0, 0, 0), 0);
    }
    setrlimit(RLIMIT_NPROC, &saved_);
  }
  NoNewThreads(const NoNewThreads&) = delete;
  NoNewThreads& operator=(const NoNewThreads&) = delete;

 private:
  static constexpr uid_t Nobody = 65534;
  const bool asRoot_ = getuid() == 0;
  rlimit saved_{};
};

// A system that has no thread to give cannot run "Přehrát zvukem" or
// "Uložit animaci…": the user is told so in Czech, naming the command, and
// nothing else happens.
TEST_F(PictureCommands, ACommandTheSystemGivesNoThreadSaysWhichCommandDidNotStart) {
  const QByteArray savedServer = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/spirala-no-sound-server");
  TraceTypicalRoad();
  std::optional<NoNewThreads> noThreads;

  ModalSteps steps;
  AnswerMessage(steps);
  // The threads run out as the save dialog closes, for the animation's.
  steps.Then<QFileDialog>([&](QFileDialog& dialog) {
    auto& name = *dialog.findChild<QLineEdit*>("fileNameEdit");
    ModalSteps::TypeInto(name, "bez-vlakna.gif");
    noThreads.emplace();
    QTest::keyClick(&name, Qt::Key_Return);
  });
  AnswerMessage(steps);

  ASSERT_TRUE(ActivateAgain());
  Form1->Edit2->SetFocus();
  noThreads.emplace();
  Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  noThreads.reset();
  ASSERT_EQ(messages_.size(), 1u);
  PressSaveAnimationShortcut();
  noThreads.reset();
  EXPECT_TRUE(steps.AllTaken());
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].toStdString(),
            "Příkaz „Přehrát zvukem“ nelze spustit: systém programu nepovolil další vlákno. "
            "Zavřete některé programy a zkuste to znovu.");
  EXPECT_EQ(messages_[1].toStdString(),
            "Příkaz „Uložit animaci“ nelze spustit: systém programu nepovolil další vlákno. "
            "Zavřete některé programy a zkuste to znovu.");
  EXPECT_TRUE(PicturesContents().isEmpty());
  qputenv("PULSE_SERVER", savedServer);
  if (savedServer.isNull()) qunsetenv("PULSE_SERVER");
}

}  // namespace
