/*
 * Parses the command line twice, each time with a fresh parser that knows only --help/-h and
 * --version. The first parse runs before the application object exists and answers those two
 * options. The second runs after Qt has removed its own options and refuses whatever is left.
 * Single-dash words parse as long options, so -version works like --version. The help text joins
 * the program's name with its description and details, word-wrapped to 78 columns.
 */
#include "display/shell/commandline.h"

#include <QCommandLineParser>
#include <cstdio>

#include "common/version.h"

namespace display {

namespace {

// Each call builds its own Parser, because a QCommandLineParser holds the result of its last
// parse.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
  QCommandLineOption version{QStringLiteral("version")};

  Parser() {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
  }
};

// Words filled into lines of at most width characters.
QString Wrapped(const QString& text, int width) {
  // With width 10, "abc defg hij" gives "abc defg" (3+1+4 = 8), then a line break, because 8+1+3 =
  // 12 exceeds 10. A word longer than the width stands on its own line unbroken.
  QString out;
  int column = 0;
  for (const QString& word : text.simplified().split(QLatin1Char(' '))) {
    if (column > 0 && column + 1 + word.size() > width) {
      out += QLatin1Char('\n');
      column = 0;
    } else if (column > 0) {
      out += QLatin1Char(' ');
      ++column;
    }
    out += word;
    column += int(word.size());
  }
  return out;
}

void Print(std::FILE* stream, const QString& text) {
  // Flushed at once so the text is written before the caller returns its exit status.
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

// Description and details are joined by one space before wrapping; the simplification in Wrapped
// drops that space when details is empty.
QString HelpText(const ProgramText& text) {
  return QStringLiteral(
             "usage: %1 [--help | --version] [Qt options such as -platform NAME]\n\n%2\n\n"
             "Options:\n"
             "  --help, -h  print this help and exit\n"
             "  --version   print the version and exit\n")
      .arg(QLatin1String(text.name),
           Wrapped(QString::fromUtf8(text.description) + QLatin1Char(' ') + QString::fromUtf8(text.details), 78));
}

std::optional<int> AnswerHelpOrVersion(const QStringList& arguments, const ProgramText& text) {
  Parser p;
  // An option only Qt knows fails this parse; the application object takes
  // it and the check after it decides.
  if (!p.parser.parse(arguments)) return std::nullopt;
  if (p.parser.isSet(p.help)) {
    Print(stdout, HelpText(text));
    return 0;
  }
  if (p.parser.isSet(p.version)) {
    Print(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(text.name), QLatin1String(common::Version())));
    return 0;
  }
  return std::nullopt;
}

// Exit status 2 follows a parse error or any positional argument, and only the first positional
// argument is named. With neither, the arguments go back to AnswerHelpOrVersion, so --help or
// --version given beside Qt's options is still answered.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments, const ProgramText& text) {
  Parser p;
  QString error;
  if (!p.parser.parse(arguments)) {
    error = p.parser.errorText();
  } else if (!p.parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("unexpected argument '%1'").arg(p.parser.positionalArguments().first());
  } else {
    // --help or --version beside an option only Qt knows: answered now.
    return AnswerHelpOrVersion(arguments, text);
  }
  Print(stderr, QStringLiteral("%1: %2\n%3").arg(QLatin1String(text.name), error, HelpText(text)));
  return 2;
}

QStringList ArgumentList(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

}  // namespace display
