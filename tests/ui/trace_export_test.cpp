// The export without a window: the picture it writes is the one the whole
// trace leaves in the window, though it stops as soon as nothing more can
// change, and it says how far it has come.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "plot/plot.h"
#include "ui/Unit1.h"
#include "ui/trace_export.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// The trace run tick by tick to its very end, as the window runs it.
void SaveWholeTrace(const char* angle, const char* coefficient, const QString& path,
                    vcl::TPictureFormat format) {
  const auto form = std::make_unique<TForm1>();
  form->FormActivate(form.get());
  form->Edit1->SetText(angle);
  form->Edit2->SetText(coefficient);
  ASSERT_FALSE(form->ApplyEntries());
  while (form->Timer2->Enabled()) form->Timer2Timer(form->Timer2);
  form->Image1->SaveToFile(path.toStdString(), format);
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
      const ExportResult result = ExportTrace(road.angle, road.coefficient, exported.toStdString());
      ASSERT_EQ(result.status, 0) << result.message;
      SaveWholeTrace(road.angle, road.coefficient, traced,
                     *vcl::PictureFormatOf(traced.toStdString()));
      EXPECT_EQ(Contents(exported), Contents(traced)) << extension;
    }
  }
}

TEST(TraceExport, TellsHowFarItHasCome) {
  QTemporaryDir folder;
  std::vector<double> told;
  const ExportResult result = ExportTrace("3000", "1e300", folder.filePath("x.png").toStdString(),
                                          [&](double done) { told.push_back(done); });
  ASSERT_EQ(result.status, 0) << result.message;
  // 2990 ticks: told before the first and after 4096 would be.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front(), 0);

  told.clear();
  ASSERT_EQ(ExportTrace("1000000", "1e300", folder.filePath("y.png").toStdString(),
                        [&](double done) { told.push_back(done); })
                .status,
            0);
  ASSERT_GT(told.size(), 50u);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
  EXPECT_LT(told.back(), 1);
  EXPECT_GT(told.back(), 0.98);
}

}  // namespace
