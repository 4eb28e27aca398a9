#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "canvas/canvas.h"
#include "canvas/drawing_record.h"
#include "canvas/svg_picture.h"
#include "export/file_types.h"
#include "export/picture_painter.h"
#include "export/picture_writer.h"
#include "export/whole_file.h"
#include "support/file_size_limit.h"

namespace {

// A picture of the image's size off screen: its bitmap and its drawing.
struct OffscreenPicture {
  OffscreenPicture() { canvas.SetRecord(&record); }

  canvas::TDrawingRecord record{101, 81};
  canvas::TCanvas canvas{101, 81};  // feeds record, so goes after it
};

QImage BitmapOf(const OffscreenPicture& picture) {
  const canvas::TCanvas& canvas = picture.canvas;
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                QImage::Format_RGB32)
      .copy();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture like the program's: axes, a dashed line and a traced curve.
class PictureFile : public testing::Test {
 protected:
  PictureFile() {
    canvas::TCanvas& canvas = picture.canvas;
    canvas.Pen.Color = canvas::clYellow;
    canvas.MoveTo(95, 60);
    canvas.LineTo(5, 60);
    canvas.MoveTo(30, 75);
    canvas.LineTo(30, 5);
    canvas.Pen.Color = canvas::clRed;
    canvas.Pen.Style = canvas::psDash;
    canvas.MoveTo(95, 12);
    canvas.LineTo(5, 12);
    canvas.Pen.Style = canvas::psSolid;
    canvas.Pen.Color = canvas::clBlack;
    canvas.Pen.Width = 2;
    const canvas::TPoint curve[] = {{90, 20}, {70, 22}, {52, 27}, {40, 35}, {33, 46}, {34, 55}};
    for (std::size_t i = 0; i + 1 < std::size(curve); ++i) {
      canvas.MoveTo(curve[i].X, curve[i].Y);
      canvas.LineTo(curve[i + 1].X, curve[i + 1].Y);
    }
  }

  QString PathOf(const QString& name) const { return folder.filePath(name); }
  QStringList FolderContents() const {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  void Save(const std::string& path, files::TPictureFormat format) {
    files::WritePictureFile(path, format, picture.canvas, picture.record, "");
  }

  QTemporaryDir folder;
  OffscreenPicture picture;
};

TEST(PictureFormat, FollowsTheExtensionInAnyCase) {
  EXPECT_EQ(files::PictureFormatOf("/tmp/a.png"), files::TPictureFormat::Png);
  EXPECT_EQ(files::PictureFormatOf("spirala.SVG"), files::TPictureFormat::Svg);
  EXPECT_EQ(files::PictureFormatOf("a.b/c.Pdf"), files::TPictureFormat::Pdf);
  EXPECT_EQ(files::PictureFormatOf("a.png.txt"), std::nullopt);
  EXPECT_EQ(files::PictureFormatOf("png"), std::nullopt);
  EXPECT_EQ(files::PictureFormatOf(""), std::nullopt);
}

TEST_F(PictureFile, PngIsTheBitmapPixelForPixel) {
  Save(PathOf("a.png").toStdString(), files::TPictureFormat::Png);
  const QImage written(PathOf("a.png"));
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), BitmapOf(picture));
  // 96 pixels to the inch, as SVG counts them, whatever the screen's scale.
  EXPECT_EQ(written.dotsPerMeterX(), 3780);
  EXPECT_EQ(written.dotsPerMeterY(), 3780);
}

// A replaced file keeps its mode and the link that points to it; a new
// one gets what the umask leaves of rw-rw-rw-.
TEST_F(PictureFile, KeepsTheModeAndTheLinkOfWhatItReplaces) {
  const QString real = PathOf("real.png");
  {
    QFile old(real);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0604), 0);
  ASSERT_TRUE(QFile::link(real, PathOf("link.png")));
  Save(PathOf("link.png").toStdString(), files::TPictureFormat::Png);
  EXPECT_TRUE(QFileInfo(PathOf("link.png")).isSymLink());
  EXPECT_FALSE(QImage(real).isNull());
  struct stat written {};
  ASSERT_EQ(stat(QFile::encodeName(real).constData(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0604u);

  const mode_t mask = umask(027);
  Save(PathOf("new.png").toStdString(), files::TPictureFormat::Png);
  umask(mask);
  ASSERT_EQ(stat(QFile::encodeName(PathOf("new.png")).constData(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderContents(), (QStringList{"link.png", "new.png", "real.png"}));
}

TEST_F(PictureFile, SvgIsTheRecordedDrawing) {
  Save(PathOf("a.svg").toStdString(), files::TPictureFormat::Svg);
  EXPECT_EQ(Contents(PathOf("a.svg")).toStdString(), canvas::PictureSvg(picture.record));
}

TEST_F(PictureFile, PdfIsADocument) {
  Save(PathOf("a.pdf").toStdString(), files::TPictureFormat::Pdf);
  const QByteArray pdf = Contents(PathOf("a.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

// The renderer behind PDF and the printer, at the picture's own size,
// covers the same pixels as the canvas: exactly along the axes and the
// dashes, within a pixel's antialiasing along the curve.
TEST_F(PictureFile, TheVectorsPaintedAtTheirOwnSizeMatchTheBitmap) {
  const QImage bitmap = BitmapOf(picture);
  QImage painted(bitmap.size(), QImage::Format_RGB32);
  painted.fill(Qt::magenta);
  {
    QPainter painter(&painted);
    files::PaintPictureInto(painter, QRectF(painted.rect()), picture.record);
  }
  int curveDifferences = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const QColor expected = bitmap.pixelColor(x, y);
      const QColor actual = painted.pixelColor(x, y);
      const bool onStraightLine = y == 60 || x == 30 || y == 12;
      const bool nearCurve = expected == Qt::black || actual.red() < 250 || actual.blue() < 250;
      if (onStraightLine && !nearCurve) {
        ASSERT_EQ(actual, expected) << x << "," << y;
      } else if (qGray(actual.rgb()) / 128 != qGray(expected.rgb()) / 128) {
        ++curveDifferences;
      }
    }
  }
  EXPECT_LT(curveDifferences, 60);
}

// Wide pens, which the program does not use but the canvas offers, reach
// PDF and the printer as the areas their squares cover: slanted, partly
// outside, or with their centre line far beyond the picture.
TEST(WidePen, PaintedAtItsOwnSizeMatchesTheBitmap) {
  const struct {
    int width;
    canvas::TPoint from;
    canvas::TPoint to;
  } strokes[] = {
      {7, {10, 10}, {90, 70}},
      {40, {10, 70}, {90, 10}},
      {41, {20, 5}, {30, 75}},
      {192, {-80, 19}, {8, -80}},
      // The centre line more than a picture's width off to the left.
      {250, {-105, -50}, {-105, 150}},
  };
  for (const auto& stroke : strokes) {
    SCOPED_TRACE(stroke.width);
    OffscreenPicture picture;
    canvas::TCanvas& canvas = picture.canvas;
    canvas.Pen.Color = canvas::clBlack;
    canvas.Pen.Width = stroke.width;
    canvas.MoveTo(stroke.from.X, stroke.from.Y);
    canvas.LineTo(stroke.to.X, stroke.to.Y);

    const QImage bitmap = BitmapOf(picture);
    QImage painted(bitmap.size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
      QPainter painter(&painted);
      files::PaintPictureInto(painter, QRectF(painted.rect()), picture.record);
    }
    const auto dark = [](QRgb c) { return qGray(c) < 128; };
    int covered = 0;
    int differing = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        covered += dark(bitmap.pixel(x, y));
        differing += dark(bitmap.pixel(x, y)) != dark(painted.pixel(x, y));
      }
    }
    EXPECT_GT(covered, 0);
    // At most the smoothed pixels along an edge.
    EXPECT_LE(differing, 40) << covered << " pixels covered";
  }
}

// Every way a write fails leaves the folder as it was.
struct FailureCase {
  const char* name;
  // Prepares the folder and returns the path to write to.
  std::function<QString(const QTemporaryDir&)> target;
};

TEST_F(PictureFile, AWriteThatCannotBeginLeavesNothingBehindAndSaysWhy) {
  const FailureCase cases[] = {
      {"folder that is a file",
       [](const QTemporaryDir& folder) {
         QFile file(folder.filePath("plain"));
         file.open(QIODevice::WriteOnly);
         return folder.filePath("plain/a.png");
       }},
      {"missing folder", [](const QTemporaryDir& folder) { return folder.filePath("no/a.png"); }},
      {"name of a folder",
       [](const QTemporaryDir& folder) {
         QDir(folder.path()).mkdir("b.png");
         return folder.filePath("b.png");
       }},
      {"named pipe",
       [](const QTemporaryDir& folder) {
         mkfifo(folder.filePath("c.png").toLocal8Bit().constData(), 0600);
         return folder.filePath("c.png");
       }},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.name);
    const QString path = failure.target(folder);
    const QStringList before = FolderContents();
    try {
      Save(path.toStdString(), files::TPictureFormat::Png);
      ADD_FAILURE() << "written";
    } catch (const files::EWriteError& error) {
      EXPECT_EQ(error.Path(), path.toStdString());
      EXPECT_FALSE(error.Reason().empty());
    }
    EXPECT_EQ(FolderContents(), before);
  }
  EXPECT_TRUE(QFileInfo(PathOf("b.png")).isDir());
}

// A file size limit makes the write itself fail half way, as a full disk
// would; root is bound by it too. The old file stays, and the part written
// goes away.
TEST_F(PictureFile, AnExistingFileSurvivesAWriteThatFailsHalfWay) {
  for (const files::TPictureFormat format :
       {files::TPictureFormat::Png, files::TPictureFormat::Svg, files::TPictureFormat::Pdf}) {
    const QString path = PathOf("old.file");
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the old picture");
    }
    bool failed = false;
    try {
      const FileSizeLimit limit(100);
      Save(path.toStdString(), format);
    } catch (const files::EWriteError& error) {
      failed = true;
      EXPECT_FALSE(error.Reason().empty());
    }

    EXPECT_TRUE(failed) << static_cast<int>(format);
    EXPECT_EQ(Contents(path), "the old picture");
    EXPECT_EQ(FolderContents(), QStringList{"old.file"});
  }
}

TEST_F(PictureFile, TheClipboardsDataIsTheBitmapAsPngAndTheDrawingAsSvg) {
  const std::unique_ptr<QMimeData> data = files::PictureMimeData(picture.canvas, picture.record);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_EQ(QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32),
            BitmapOf(picture));
  EXPECT_EQ(data->data("image/svg+xml").toStdString(), canvas::PictureSvg(picture.record));
}

}  // namespace
