#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "animation/frame_schedule.h"
#include "app/out_of_memory.h"
#include "app/terminal_progress.h"
#include "export/file_types.h"
#include "export/trace_export.h"
#include "program/trace_speeds.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

using vcl::Application;

namespace {

constexpr int UsageError = 2;

// The program's own options, in the order --help lists them.
struct ProgramOptions {
  QCommandLineOption angle{
      "fi",
      "fi, napsané jako do pole (např. 3000); program ho vydělí 100 a bere jako úhel v radiánech, "
      "do něhož bod doběhne",
      "TEXT"};
  QCommandLineOption coefficient{"a", "koeficient a, napsaný jako do pole (např. 5)", "TEXT"};
  QCommandLineOption exportTo{
      "export",
      "bez okna stiskne OK, nechá bod doběhnout celou dráhu a obrázek zapíše do SOUBORu: "
      ".png obrázek tak, jak ho ukazuje okno, .svg vektorově, .pdf na stránku A4, .gif jako "
      "animaci celé dráhy, tak rychlou jako okno, .wav jako zvuk celé dráhy (výška tónu podle "
      "vzdálenosti bodu od počátku, strana podle jeho směru, cvaknutí po každé otáčce); dráhu "
      "delší než 20 s zrychlí na 20 s",
      "SOUBOR"};
  QCommandLineOption duration{
      "duration",
      "jak dlouho má animace .gif nebo zvuk .wav běžet, v sekundách od 0.02 do 600 (např. 7.5); "
      "hotová spirála pak v animaci zůstane ještě 3 s",
      "SEKUNDY"};
  QCommandLineOption speed{
      "speed",
      "rychlost animace .gif nebo zvuku .wav: 0.25, 0.5, 1, 2 nebo 4, kde 1 je rychlost okna "
      "(např. 0,5 je poloviční rychlost a soubor běží dvakrát déle); i délku zadanou --duration "
      "vydělí FAKTOREM; hotová spirála v animaci zůstane vždy 3 s",
      "FAKTOR"};
  QCommandLineOption allowLong{
      "allow-long",
      "nechá doběhnout i zápis, který by trval déle než hodinu; bez ní ho program po první "
      "vteřině ukončí a řekne, jak dlouho by trval"};
  QCommandLineOption help{{"h", "help"}, "vypíše tuto nápovědu a skončí"};
  QCommandLineOption version{{"v", "version"}, "vypíše verzi programu a skončí"};
};

// Qt's own options, taken here only so that their values are not read as
// the program's; Qt takes them out of the command line itself.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowtitle",
                                          "title",
                                          "qwindowicon",
                                          "icon",
                                          "session",
                                          "display",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger"};
const char* const QtFlags[] = {"reverse", "sync", "nograb", "dograb", "widgetcount", "testability"};

void AddOptions(QCommandLineParser& parser, const ProgramOptions& options) {
  // -fi and --fi alike; Qt's options are written with one dash too.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const QCommandLineOption* option :
       {&options.angle, &options.coefficient, &options.exportTo, &options.duration, &options.speed,
        &options.allowLong, &options.help, &options.version})
    parser.addOption(*option);
  for (const char* name : QtOptionsWithValue) {
    QCommandLineOption option(name, "", "VALUE");
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : QtFlags) {
    QCommandLineOption option(name, "");
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

QString Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// "--fi TEXT"; "-h, --help" for an option with a short name beside its own.
QString Spelling(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names()) {
    names << (option.names().size() == 1 ? "--" + name : Dashed(name));
  }
  QString spelling = names.join(", ");
  if (!option.valueName().isEmpty()) spelling += " " + option.valueName();
  return spelling;
}

// The description in lines of at most `width` characters, the later ones
// indented by `indent`.
QString Wrapped(const QString& text, int indent, int width) {
  QString wrapped;
  qsizetype lineLength = 0;
  for (const QString& word : text.split(' ')) {
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      wrapped += "\n" + QString(indent, ' ');
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += ' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
  }
  return wrapped;
}

void PrintHelp(const QString& program, const ProgramOptions& options) {
  constexpr int SpellingWidth = 18;
  constexpr int DescriptionIndent = 2 + SpellingWidth + 2;
  std::cout << "Použití: " << program.toStdString()
            << " [--fi TEXT --a TEXT --export SOUBOR [--duration SEKUNDY] [--speed FAKTOR]\n"
               "                [--allow-long]]\n\n"
               "Hyperbolická spirála r = a/fi. Bez voleb otevře okno programu.\n\n"
               "Volby:\n";
  for (const QCommandLineOption* option :
       {&options.angle, &options.coefficient, &options.exportTo, &options.duration, &options.speed,
        &options.allowLong, &options.help, &options.version}) {
    std::cout
        << "  " << Spelling(*option).leftJustified(SpellingWidth).toStdString() << "  "
        << Wrapped(option->description(), DescriptionIndent, 80 - DescriptionIndent).toStdString()
        << '\n';
  }
  std::cout << "\nText, který pole nevezme, skončí se zprávou okna a stavem 2; zápis, který se\n"
               "nepodaří, se stavem 1; nedostatek paměti se stavem 3. Soubor se nikdy nezapíše\n"
               "napůl a starý soubor zůstane, jak byl. Na terminálu ukazuje dlouhý zápis, kolik\n"
               "má hotovo. Zápis delší než minuta to po první vteřině řekne i s tím, jak dlouho\n"
               "potrvá; delší než hodina skončí bez --allow-long hned, se stavem 2.\n"
               "Platí i volby Qt, psané s jednou pomlčkou, např. -platform; zápis bez okna\n"
               "je nepotřebuje.\n\n"
               "Příklad:\n  "
            << program.toStdString() << " --fi 3000 --a 5 --export spirala.png\n  "
            << program.toStdString() << " --fi 3000 --a 5 --export spirala.gif\n";
}

// The arguments are read as Latin-1, one character for each byte, so that
// no byte is lost on the way: a file name goes back to the system exactly
// as it came, and what is shown or typed into a field is decoded as the
// system's text.
QString ByteForByte(const char* argument) { return QString::fromLatin1(argument); }
std::string Bytes(const QString& argument) { return argument.toLatin1().toStdString(); }
QString Readable(const QString& argument) { return QString::fromLocal8Bit(argument.toLatin1()); }

// One line for what the parser did not take.
QString ParseFailure(const QCommandLineParser& parser, const QStringList& arguments) {
  if (!parser.unknownOptionNames().isEmpty())
    return "neznámá volba " + Dashed(Readable(parser.unknownOptionNames().front()));
  const QString last = Readable(arguments.last());
  if (last.startsWith('-') && !last.contains('=')) return "volbě " + last + " chybí hodnota";
  return Readable(parser.errorText());
}

// A message is one line on standard error: a newline or another control
// character in a name or value it echoes is shown as an escape, \n, \t or
// \x1b, rather than breaking the line or reaching the terminal.
std::string OneLine(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += {'\\', 'x', hex[byte >> 4], hex[byte & 0xf]};
    }
  }
  return line;
}

void PrintError(const std::string& message) { std::cerr << OneLine(message) << '\n'; }

int Refuse(const QString& program, const QString& why) {
  PrintError(program.toStdString() + ": " + why.toStdString() +
             " (nápověda: " + program.toStdString() + " --help)");
  return UsageError;
}

// Qt's notices mean nothing without a window.
void PassOnlyQtErrors(QtMsgType type, const QMessageLogContext& /*context*/,
                      const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

// What the export writes is its own one line; of Qt (the PDF writer) only
// what it calls an error is passed on.
void PrepareForNoWindow() {
  qInstallMessageHandler(PassOnlyQtErrors);
  // The system's reasons in the messages ("No space left on device") in
  // the desktop's language where the C library has it; nothing the export
  // reads or writes depends on the locale.
  std::setlocale(LC_ALL, "");
  // Past a file size limit the write fails and the file is dropped whole,
  // rather than the signal ending the program beside a half-written file.
  std::signal(SIGXFSZ, SIG_IGN);
}

// A number written with a decimal point or comma.
std::optional<double> DecimalNumber(const QString& written) {
  QString text = written.trimmed();
  text.replace(',', '.');
  bool isNumber = false;
  const double value = QLocale::c().toDouble(text, &isNumber);
  if (!isNumber) return std::nullopt;
  return value;
}

// The animation's length: seconds written with a decimal point or comma,
// from a frame to ten minutes, in whole milliseconds.
std::optional<int64_t> AnimationMilliseconds(const QString& seconds) {
  const std::optional<double> value = DecimalNumber(seconds);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const double milliseconds = std::round(*value * 1000);
  if (milliseconds < double(animation::ShortestMilliseconds) ||
      milliseconds > double(animation::LongestMilliseconds))
    return std::nullopt;
  return int64_t(milliseconds);
}

// The speeds --speed takes, as its message lists them: "0.25, 0.5, 1, 2, 4".
QString AcceptedSpeeds() {
  QStringList factors;
  for (const program::TraceSpeed& speed : program::TraceSpeeds)
    factors << QString::number(speed.factor);
  return factors.join(", ");
}

// No application is started: the picture is traced and written without
// Qt's platform, fonts or event loop, so the export neither needs a display
// nor depends on what they need to start.
int ExportWithoutWindow(const QString& program, const QString& angle, const QString& coefficient,
                        const QString& path, std::optional<int64_t> animationMilliseconds,
                        double speed, bool allowLong) {
  PrepareForNoWindow();
  files::ExportResult result;
  {
    TerminalProgress progress(program.toStdString(), allowLong);
    result = files::ExportTrace(Readable(angle).toStdString(), Readable(coefficient).toStdString(),
                                Bytes(path), progress.Reporter(), animationMilliseconds, speed);
  }
  if (result.status != 0) PrintError(program.toStdString() + ": " + result.message);
  return result.status;
}

}  // namespace

int RunWithArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << ByteForByte(argv[i]);
  const QString program = QFileInfo(Readable(arguments.front())).fileName();
  const ProgramOptions options;
  QCommandLineParser parser;
  AddOptions(parser, options);
  if (!parser.parse(arguments)) return Refuse(program, ParseFailure(parser, arguments));
  if (!parser.positionalArguments().isEmpty())
    return Refuse(program,
                  "nečekaný argument „" + Readable(parser.positionalArguments().front()) + "“");
  // Which of two values was meant is not for the program to guess.
  for (const QCommandLineOption* option : {&options.angle, &options.coefficient, &options.exportTo,
                                           &options.duration, &options.speed}) {
    if (parser.values(*option).size() > 1)
      return Refuse(program, "volba --" + option->names().front() + " je zadána víckrát");
  }

  if (parser.isSet(options.help)) {
    PrintHelp(program, options);
    return EXIT_SUCCESS;
  }
  if (parser.isSet(options.version)) {
    std::cout << program.toStdString() << ' ' << SPIRALA_VERSION << '\n';
    return EXIT_SUCCESS;
  }
  const bool exporting = parser.isSet(options.exportTo) || parser.isSet(options.angle) ||
                         parser.isSet(options.coefficient) || parser.isSet(options.duration) ||
                         parser.isSet(options.speed) || parser.isSet(options.allowLong);
  if (exporting) {
    for (const QCommandLineOption* needed :
         {&options.angle, &options.coefficient, &options.exportTo}) {
      if (!parser.isSet(*needed))
        return Refuse(program,
                      "bez okna je třeba --fi, --a i --export; chybí --" + needed->names().front());
    }
    std::optional<int64_t> animationMilliseconds;
    if (parser.isSet(options.duration)) {
      const std::string path = Bytes(parser.value(options.exportTo));
      if (!files::IsGifFileName(path) && !files::IsWavFileName(path))
        return Refuse(
            program,
            "volba --duration platí jen pro animaci a zvuk, zápis do souboru .gif či .wav");
      animationMilliseconds = AnimationMilliseconds(parser.value(options.duration));
      if (!animationMilliseconds)
        return Refuse(program, "--duration chce délku animace v sekundách od 0.02 do 600, ne „" +
                                   Readable(parser.value(options.duration)) + "“");
    }
    double speed = program::NormalTraceSpeed;
    if (parser.isSet(options.speed)) {
      const std::string path = Bytes(parser.value(options.exportTo));
      if (!files::IsGifFileName(path) && !files::IsWavFileName(path))
        return Refuse(program,
                      "volba --speed platí jen pro animaci a zvuk, zápis do souboru .gif či .wav");
      const std::optional<double> factor = DecimalNumber(parser.value(options.speed));
      if (!factor || !program::TraceSpeedOfFactor(*factor))
        return Refuse(program, "--speed chce jednu z rychlostí " + AcceptedSpeeds() + ", ne „" +
                                   Readable(parser.value(options.speed)) + "“");
      speed = *factor;
    }
    return ExportWithoutWindow(program, parser.value(options.angle),
                               parser.value(options.coefficient), parser.value(options.exportTo),
                               animationMilliseconds, speed, parser.isSet(options.allowLong));
  }

  // Only Qt's options: the window, as without arguments.
  return RunWindow(argc, argv);
}

int RunWindow(int argc, char** argv) {
  Application->SetDesktopEntry(SPIRALA_APP_ID);
  Application->SetNoDisplayMessage(
      NoDisplayMessage(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString()));
  Application->SetOutOfMemoryEnd(OutOfMemoryLine(), files::ExportOutOfMemory);
  // Without arguments Qt gets the program's own name, whatever it was
  // started as.
  if (argc > 1) {
    Application->Initialize(argc, argv);
  } else {
    Application->Initialize();
  }
  Application->CreateForm(Form1);
  return Application->Run();
}

std::string NoDisplayMessage(const std::string& program) {
  return program +
         ": okno programu potřebuje grafické prostředí (X11 nebo Wayland) a žádné se nepodařilo "
         "otevřít; obrázek zapíše i bez okna, např. " +
         program + " --fi 3000 --a 5 --export spirala.png";
}
