#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ui/Unit1.h"
#include "ui/trace_export.h"
#include "vcl/application.h"

using vcl::Application;

namespace {

constexpr int UsageError = 2;

// The program's own options, in the order --help lists them.
struct ProgramOptions {
  QCommandLineOption angle{"fi", "úhel fi ve stupních, napsaný jako do pole (např. 3000)", "TEXT"};
  QCommandLineOption coefficient{"a", "koeficient a, napsaný jako do pole (např. 5)", "TEXT"};
  QCommandLineOption exportTo{
      "export",
      "bez okna stiskne OK, nechá bod doběhnout celou dráhu a obrázek zapíše do SOUBORu: "
      ".png obrázek tak, jak ho ukazuje okno, .svg vektorově, .pdf na stránku A4",
      "SOUBOR"};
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
       {&options.angle, &options.coefficient, &options.exportTo, &options.help, &options.version})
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
            << " [--fi TEXT --a TEXT --export SOUBOR]\n\n"
               "Hyperbolická spirála r = a/fi. Bez voleb otevře okno programu.\n\n"
               "Volby:\n";
  for (const QCommandLineOption* option :
       {&options.angle, &options.coefficient, &options.exportTo, &options.help, &options.version}) {
    std::cout
        << "  " << Spelling(*option).leftJustified(SpellingWidth).toStdString() << "  "
        << Wrapped(option->description(), DescriptionIndent, 80 - DescriptionIndent).toStdString()
        << '\n';
  }
  std::cout << "\nText, který pole nevezme, skončí se zprávou okna a stavem 2; zápis, který se\n"
               "nepodaří, se stavem 1. Soubor se nikdy nezapíše napůl.\n"
               "Platí i volby Qt, psané s jednou pomlčkou, např. -platform.\n\n"
               "Příklad:\n  "
            << program.toStdString() << " --fi 3000 --a 5 --export spirala.png\n";
}

// One line for what the parser did not take.
QString ParseFailure(const QCommandLineParser& parser, const QStringList& arguments) {
  if (!parser.unknownOptionNames().isEmpty())
    return "neznámá volba " + Dashed(parser.unknownOptionNames().front());
  const QString last = arguments.last();
  if (last.startsWith('-') && !last.contains('=')) return "volbě " + last + " chybí hodnota";
  return parser.errorText();
}

int Refuse(const QString& program, const QString& why) {
  std::cerr << program.toStdString() << ": " << why.toStdString()
            << " (nápověda: " << program.toStdString() << " --help)\n";
  return UsageError;
}

// Qt's notices about the desktop session (no XDG_RUNTIME_DIR, say) mean
// nothing without a window; what the export prints is its own one line.
void PassOnlyQtErrors(QtMsgType type, const QMessageLogContext& /*context*/,
                      const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

// Without a display: Qt's offscreen platform, at the 96 pixels per inch the
// form was designed for, whatever scale the desktop asks of Qt.
void PrepareForNoWindow() {
  qInstallMessageHandler(PassOnlyQtErrors);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* scale : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                            "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI"})
    unsetenv(scale);
  // Past a file size limit the write fails and the file is dropped whole,
  // rather than the signal ending the program beside a half-written file.
  std::signal(SIGXFSZ, SIG_IGN);
}

int ExportWithoutWindow(int argc, char** argv, const QString& program, const QString& angle,
                        const QString& coefficient, const QString& path) {
  PrepareForNoWindow();
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  const ExportResult result =
      ExportTrace(*Form1, angle.toStdString(), coefficient.toStdString(), path.toStdString());
  Application->Shutdown();
  if (result.status != 0) std::cerr << program.toStdString() << ": " << result.message << '\n';
  return result.status;
}

}  // namespace

int RunWithArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const QString program = QFileInfo(arguments.front()).fileName();
  const ProgramOptions options;
  QCommandLineParser parser;
  AddOptions(parser, options);
  if (!parser.parse(arguments)) return Refuse(program, ParseFailure(parser, arguments));
  if (!parser.positionalArguments().isEmpty())
    return Refuse(program, "nečekaný argument „" + parser.positionalArguments().front() + "“");

  if (parser.isSet(options.help)) {
    PrintHelp(program, options);
    return EXIT_SUCCESS;
  }
  if (parser.isSet(options.version)) {
    std::cout << program.toStdString() << ' ' << SPIRALA_VERSION << '\n';
    return EXIT_SUCCESS;
  }
  const bool exporting = parser.isSet(options.exportTo) || parser.isSet(options.angle) ||
                         parser.isSet(options.coefficient);
  if (exporting) {
    for (const QCommandLineOption* needed :
         {&options.angle, &options.coefficient, &options.exportTo}) {
      if (!parser.isSet(*needed))
        return Refuse(program,
                      "bez okna je třeba --fi, --a i --export; chybí --" + needed->names().front());
    }
    return ExportWithoutWindow(argc, argv, program, parser.value(options.angle),
                               parser.value(options.coefficient), parser.value(options.exportTo));
  }

  // Only Qt's options: the window, as without arguments.
  Application->SetDesktopEntry(SPIRALA_APP_ID);
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  return Application->Run();
}
