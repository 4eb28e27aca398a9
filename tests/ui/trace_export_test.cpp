// The export without a window: the picture it writes is the one the whole
// trace leaves in the window, though it stops as soon as nothing more can
// change, and it says how far it has come.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/file_types.h"
#include "export/picture_writer.h"
#include "export/trace_export.h"
#include "plot/plot.h"
#include "support/address_space_limit.h"
#include "support/file_size_limit.h"
#include "trace/long_work.h"
#include "ui/Unit1.h"
#include "ui/whole_trace_sound.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// The trace run tick by tick to its very end, as the window runs it.
void SaveWholeTrace(const char* angle, const char* coefficient, const QString& path,
                    files::TPictureFormat format) {
  const auto form = std::make_unique<TForm1>();
  form->FormActivate(form.get());
  form->Edit1->SetText(angle);
  form->Edit2->SetText(coefficient);
  ASSERT_FALSE(form->ApplyEntries());
  while (form->Timer2->Enabled()) form->Timer2Timer(form->Timer2);
  files::WritePictureFile(path.toStdString(), format, *form->Image1->Canvas(),
                          form->Image1->Drawing(), "");
}

struct Road {
  const char* angle;
  const char* coefficient;
};

// Each of these rests on the origin long before its target, but for the
// typical road, which reaches its target first, and a far coefficient,
// which never comes near.
const Road Roads[] = {{"100000", "5"}, {"100000", "-0.5"}, {"30000", "0"},
                      {"3000", "5"},   {"3000", "1e300"},  {"10", "5"}};

TEST(TraceExport, WritesWhatTheWholeTraceLeaves) {
  QTemporaryDir folder;
  for (const Road& road : Roads) {
    SCOPED_TRACE(std::string(road.angle) + " " + road.coefficient);
    for (const char* extension : {"png", "svg"}) {
      const QString exported = folder.filePath(QString("export.") + extension);
      const QString traced = folder.filePath(QString("traced.") + extension);
      const files::ExportResult result =
          files::ExportTrace(road.angle, road.coefficient, exported.toStdString());
      ASSERT_EQ(result.status, 0) << result.message;
      SaveWholeTrace(road.angle, road.coefficient, traced,
                     *files::PictureFormatOf(traced.toStdString()));
      EXPECT_EQ(Contents(exported), Contents(traced)) << extension;
    }
  }
}

TEST(TraceExport, TellsHowFarItHasCome) {
  QTemporaryDir folder;
  std::vector<double> told;
  const files::ExportResult result =
      files::ExportTrace("3000", "1e300", folder.filePath("x.png").toStdString(),
                         [&](double done) { told.push_back(done); });
  ASSERT_EQ(result.status, 0) << result.message;
  // 2990 ticks: told before the first and after 4096 would be.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front(), 0);

  told.clear();
  ASSERT_EQ(files::ExportTrace("1000000", "1e300", folder.filePath("y.png").toStdString(),
                               [&](double done) { told.push_back(done); })
                .status,
            0);
  ASSERT_GT(told.size(), 50u);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
  EXPECT_LT(told.back(), 1);
  EXPECT_GT(told.back(), 0.98);
}

// A sound that cannot be written says so as a sound, whatever stopped it.
TEST(TraceExport, AFailedSoundSaysTheSoundWasNotSaved) {
  QTemporaryDir folder;
  const std::string notAFolder = folder.filePath("file").toStdString();
  QFile(QString::fromStdString(notAFolder)).open(QIODevice::WriteOnly);
  const std::string path = folder.filePath("road.wav").toStdString();
  const auto said = [](const std::string& where, const std::string& why) {
    return "Zvuk se nepodařilo uložit do souboru „" + where + "“: " + why + ".";
  };
  {
    SCOPED_TRACE("a folder that is a file");
    const files::ExportResult result = files::ExportTrace("3000", "5", notAFolder + "/road.wav");
    EXPECT_EQ(result.status, files::ExportWriteFailed);
    EXPECT_EQ(result.message, said(notAFolder + "/road.wav", "Not a directory"));
  }
  {
    SCOPED_TRACE("a full disk");
    const FileSizeLimit limit(100000);
    const files::ExportResult result = files::ExportTrace("3000", "5", path);
    EXPECT_EQ(result.status, files::ExportWriteFailed);
    EXPECT_EQ(result.message, said(path, "File too large"));
  }
  if (AddressSpaceLimit::Binds()) {
    SCOPED_TRACE("memory run out");
    files::ExportResult result;
    {
      // Far less than ten minutes of sound's samples need, whatever the
      // tests before have left free.
      const AddressSpaceLimit limit(8 << 20);
      result = files::ExportTrace("3000", "5", path, {}, 600000);
    }
    EXPECT_EQ(result.status, files::ExportOutOfMemory);
    EXPECT_EQ(result.message, said(path, "programu došla paměť"));
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// "Přehrát zvukem" of a trace that would take hours to prepare stops
// once its pace is known, saying how long it would be; a shorter one is
// made whole. The clock here moves an eighth of a second a report.
TEST(WholeTraceSound, StopsASoundThatWouldTakeMoreThanAnHour) {
  const plot::PlotFrame frame(561, 577);
  double now = 0;
  int reports = 0;
  const auto clock = [&] { return now; };
  const auto eighthEachReport = [&](double /*done*/) {
    now += 0.125;
    ++reports;
  };
  trace::SpiralTrace far;
  far.TargetAngle = 1e7;
  far.CoefficientA = 1e300;
  try {
    WholeTraceSound(far, frame, eighthEachReport, clock);
    ADD_FAILURE() << "made";
  } catch (const trace::ETooLong& tooLong) {
    EXPECT_GT(tooLong.SecondsLeft(), trace::RefusedSeconds);
    const std::string said = tooLong.what();
    EXPECT_EQ(said.rfind("Zvuk celé dráhy by se připravoval asi ", 0), 0u) << said;
    EXPECT_NE(said.find(" d "), std::string::npos) << said;
    EXPECT_NE(said.find(", déle než hodinu, a tak se nepřehraje."), std::string::npos) << said;
  }
  // Stopped at the first report a second in.
  EXPECT_EQ(reports, 8);

  trace::SpiralTrace near = far;
  near.TargetAngle = 3000;
  reports = 0;
  now = 0;
  EXPECT_EQ(WholeTraceSound(near, frame, eighthEachReport, clock).size(), 2u * 20000 * 48);
  EXPECT_GT(reports, 8);
}

}  // namespace
