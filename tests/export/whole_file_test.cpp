#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <new>
#include <string>

#include "export/whole_file.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A place that is no regular file is refused before the bytes are made,
// which may take minutes; a file that is there is replaced whole.
TEST(WriteFileWhole, MakesTheBytesOnlyForAPlaceItWillWrite) {
  QTemporaryDir folder;
  QDir(folder.path()).mkdir("folder.wav");
  mkfifo(folder.filePath("pipe.wav").toLocal8Bit().constData(), 0600);
  QFile old(folder.filePath("old.wav"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  const struct {
    const char* name;
    bool written;
  } cases[] = {{"folder.wav", false}, {"pipe.wav", false}, {"old.wav", true}, {"new.wav", true}};
  for (const auto& place : cases) {
    SCOPED_TRACE(place.name);
    const std::string path = folder.filePath(place.name).toStdString();
    bool made = false;
    const auto write = [&] {
      files::WriteFileWhole(path, [&] {
        made = true;
        return std::string("new");
      });
    };
    if (place.written) {
      write();
      EXPECT_EQ(Contents(QString::fromStdString(path)), "new");
    } else {
      EXPECT_THROW(write(), files::EWriteError);
    }
    EXPECT_EQ(made, place.written);
  }
}

// Bytes that could not be made leave the old file and nothing beside it.
TEST(WriteFileWhole, BytesThatCannotBeMadeKeepTheOldFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("old.gif");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  EXPECT_THROW(
      files::WriteFileWhole(path.toStdString(), []() -> std::string { throw std::bad_alloc(); }),
      std::bad_alloc);
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.gif"});
}

}  // namespace
