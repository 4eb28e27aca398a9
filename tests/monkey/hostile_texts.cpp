#include "hostile_texts.h"

namespace {

QString Repeated(QChar character, int count) { return QString(count, character); }

std::vector<QString> MakeHostileTexts() {
  const QString tenThousandNines = Repeated('9', 10000);
  // clang-format off
  return {
      // The recommended entries and other good numbers, so the picture is
      // drawn and the 1 ms trace runs while everything else happens.
      "3000", "5", "1", "100", "0.5", "+5", " 3000", "-5", "1e3", "7E+2",
      // Nothing, or nothing but a sign, a point or an exponent.
      "", " ", "-", "+", ".", "-.", "e", "1e", "1e+", "e5",
      // Signed zeros.
      "0", "-0", "-0.0", "+0e0", "0e99999",
      // Beyond the extended and the double range, both ways and both signs.
      "1e99999", "-1e99999", "1e-99999", "-1e-99999", "1e4933", "1.2e4932", "1e309", "-1e309",
      "1.7976931348623157e308", "-1.7976931348623159e308", "4.9e-324", "-2e-324", "1e-4951",
      "1e" + Repeated('9', 40), "1e-" + Repeated('9', 40),
      // Numbers with ten thousand digits.
      tenThousandNines, "-" + tenThousandNines, "1" + Repeated('0', 9999), "0." + Repeated('0', 9998) + "1",
      "0." + tenThousandNines,
      // Huge negative numbers and the ends of the integer types.
      "-1e308", "-" + Repeated('9', 400), "-2147483648", "2147483647", "-9223372036854775809",
      "18446744073709551616",
      // Many fraction digits.
      "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899",
      "5." + Repeated('3', 300), "2999.99999999999999999999999",
      // Separators and notations of other locales and languages.
      "3,5", "3 000", "3'000", "1.2.3", "0x10", "1_000", "NaN", "nan", "inf", "-Infinity", "1e5.5",
      // Characters outside Latin-1: digits of other scripts, letters, an emoji.
      QString::fromUtf8("٣٠٠٠"), QString::fromUtf8("３０００"), QString::fromUtf8("三千"),
      QString::fromUtf8("fi = π"), QString::fromUtf8("Ωмега"), QString::fromUtf8("שלום"),
      QString::fromUtf8("😀"), QString::fromUtf8("3000😀"), QString::fromUtf8("５"),
      // Latin-1 letters that are not ASCII.
      QString::fromUtf8("3000é"), QString::fromUtf8("½"), QString::fromUtf8("²"),
      // Control characters, a lone surrogate, a zero-width space.
      QString("30") + QChar(0x01) + "00", QString("\t3000"), QString("5\r\n"), QString(QChar(0x7F)),
      QString(QChar(0)) + "5", QString(QChar(0x1B)), QString("3000") + QChar(0xD800), QString(QChar(0x200B)) + "5",
  };
  // clang-format on
}

}  // namespace

const std::vector<QString>& GoodEntries() {
  static const std::vector<QString> entries = {"3000", "5",     "1",  "100", "0.5",
                                               "+5",   " 3000", "-5", "1e3", "-3000"};
  return entries;
}

const std::vector<QString>& HostileTexts() {
  static const std::vector<QString> texts = MakeHostileTexts();
  return texts;
}
