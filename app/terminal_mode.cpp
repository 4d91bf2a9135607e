// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "app/terminal_mode.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_state.h"
#include "engine/expression.h"
#include "engine/number_reader.h"
#include "engine/readings.h"
#include "layouts/layout_catalog.h"
#include "layouts/layout_files.h"
#include "layouts/svd_reader.h"
#include "res/build_settings.h"

namespace {

// Turns the command line into one answer and an exit code, without a window. Control runs top to
// bottom in RunInTerminal: parse, then help, version and the list of layouts as early exits, then
// the registers, the operation that makes C, the expression, and last its readings or a layout's
// fields. Each stage returns as soon as it fails, so a later one can count on checked input.
// Answers go to standard output, while errors, warnings and notes go to standard error, so a
// script can read the answer alone. The helpers share no state; they pass values and exit codes.
constexpr int kUsageError = 2;

// The Inspector's groups, each label told with its group's short name where it needs one, as a
// screen reader hears the Inspector's lines.
struct Group {
  // Empty means that the group's labels are printed as they come. The three float groups share one
  // function, so only the prefix tells their labels apart, which matters in JSON, where the labels
  // are the keys.
  const char* prefix;
  // A plain function pointer: a lambda in the table converts to it only while it captures nothing.
  std::vector<Reading> (*readings)(std::uint64_t v);
};
// The order here is the order of the printed lines and of the JSON members.
const Group kGroups[] = {
    {"Unsigned", UnsignedReadings},
    {"Signed", SignedReadings},
    {"binary64", [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary64); }},
    {"binary32", [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary32); }},
    {"binary16", [](std::uint64_t v) { return FloatReadings(v, FloatFormat::Binary16); }},
    {"", BitCountReadings},
    {"", ByteReadings},
};

std::vector<Reading> AllReadings(std::uint64_t v) {
  std::vector<Reading> all;
  for (const Group& group : kGroups) {
    // Taken by value, since the label is rewritten and the reading then moved into the result.
    for (Reading r : group.readings(v)) {
      if (*group.prefix != '\0') {
        const std::string_view prefix = group.prefix;
        // In a group with a prefix, a label must start with a digit or an ASCII capital. The shift
        // below is plain arithmetic: 'D' (68) - 65 + 97 gives 100, 'd', but any other character
        // would turn into an unrelated one.
        const bool keepCase = r.label[0] >= '0' && r.label[0] <= '9';
        if (!keepCase) {
          r.label[0] = static_cast<char>(r.label[0] - 'A' + 'a');
        }
        r.label = std::string(prefix) + ' ' + r.label;
      }
      all.push_back(std::move(r));
    }
  }
  return all;
}

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    // Where char is signed, a UTF-8 byte would be negative and pass for a control character in the
    // test below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      // An escape takes six characters and the terminating null, seven of the eight.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Writes by length, not as a format string, so a percent sign in an expression or a path is
// printed as it is.
void Say(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
}

// Returns the exit code so that a caller can report and leave in one statement.
int UsageError(const QString& what) {
  Say(stderr,
      "bitmill64: " + what.toStdString() + "\nTry 'bitmill64 --help' for more information.\n");
  return kUsageError;
}

// A register's value as Paste as number reads it.
bool ReadRegister(const QCommandLineParser& parser, const QString& name, std::uint64_t& value) {
  // An option left out counts as success and leaves the value as the caller set it, which is how
  // the default stays in force. A number that cannot be read leaves it untouched too, but returns
  // false with the reason already printed.
  if (!parser.isSet(name)) {
    return true;
  }
  const ParsedNumber parsed = ParseNumber(parser.value(name).toStdString());
  if (!parsed.value) {
    Say(stderr, "bitmill64: --" + name.toStdString() + ": " + parsed.why + "\n");
    return false;
  }
  value = *parsed.value;
  return true;
}

// The user's layout files are read whole or not at all; what is wrong with one is said, and the
// others still serve.
void WarnOfFiles(const LayoutCatalog& catalog) {
  for (const LayoutFileError& e : catalog.FileErrors()) {
    // The line number is told only when it is above 0: "x.toml:7: ..." against "x.toml: ...".
    Say(stderr, "bitmill64: warning: " + e.path + (e.line > 0 ? ":" + std::to_string(e.line) : "") +
                    ": " + e.message + "\n");
  }
}

// --list-layouts: every layout's name, or the registers of one SVD file.
int ListLayouts(const QStringList& arguments) {
  if (arguments.size() > 1) {
    return UsageError(QStringLiteral("--list-layouts takes at most one SVD file"));
  }
  std::string out;
  if (arguments.isEmpty()) {
    const LayoutCatalog catalog = LayoutCatalog::WithUserFiles(UserLayoutFolder());
    WarnOfFiles(catalog);
    for (const Layout& layout : catalog.Layouts()) {
      out += layout.name + "\n";
    }
  } else {
    const SvdDevice device = ReadSvdFile(arguments.constFirst());
    for (const std::string& warning : device.warnings) {
      Say(stderr, "bitmill64: warning: " + warning + "\n");
    }
    // Warnings are printed before this test, so they are seen even when the file fails; no
    // register names are printed then.
    if (!device.error.empty()) {
      Say(stderr, "bitmill64: " + device.error + "\n");
      return kUsageError;
    }
    for (const Layout& layout : device.registers) {
      out += layout.name + "\n";
    }
  }
  Say(stdout, out);
  return 0;
}

// --layout NAME --eval VALUE: the value's fields as "Copy fields" copies them.
int PrintFields(const std::string& name, std::uint64_t value) {
  LayoutCatalog catalog = LayoutCatalog::WithUserFiles(UserLayoutFolder());
  WarnOfFiles(catalog);
  std::string error;
  const Layout* layout = catalog.Find(name, &error);
  if (layout == nullptr) {
    Say(stderr, "bitmill64: --layout: " + error +
                    "\nTry 'bitmill64 --list-layouts' for the layouts there are.\n");
    return kUsageError;
  }
  // The width is tested first because shifting a 64-bit value by 64 is undefined. With a width of
  // 32, 0x100000001 >> 32 leaves 1, so the note appears; the fields are still printed and the exit
  // code stays 0.
  if (layout->width < 64 && (value >> layout->width) != 0) {
    Say(stderr, "bitmill64: note: the value has bits above the layout's " +
                    std::to_string(layout->width) + "; no field reads them\n");
  }
  Say(stdout, CopyFieldsText(*layout, value));
  return 0;
}

}  // namespace

bool WantsTerminal(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Each argument is judged alone: "--private --eval 1" still goes to the terminal because of
    // its second option. Options that make no sense by themselves, such as --a without --eval,
    // come here too and get a usage error instead of a window.
    if ((arg.starts_with("--") && arg != "--private") || arg == "-h" || arg == "-v") {
      return true;
    }
  }
  return false;
}

int RunInTerminal(int argc, char* argv[]) {
  // Must exist before arguments() is read below.
  const QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("bitmill64"));
  QCoreApplication::setApplicationVersion(
      QString::fromUtf8(kVersion.data(), static_cast<int>(kVersion.size())));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "A programmer's calculator for 64-bit unsigned integers. Without options it opens its "
      "window; with --eval it prints an expression's value and exits, with --layout too the "
      "value's fields."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption eval(
      QStringLiteral("eval"),
      QStringLiteral("Print the readings of the expression's value, one per line, and exit."),
      QStringLiteral("EXPR"));
  const QCommandLineOption a(QStringLiteral("a"),
                             QStringLiteral("Register A for the expression (default 0)."),
                             QStringLiteral("VALUE"));
  const QCommandLineOption b(QStringLiteral("b"),
                             QStringLiteral("Register B for the expression (default 0)."),
                             QStringLiteral("VALUE"));
  const QCommandLineOption op(QStringLiteral("op"),
                              QStringLiteral("The operation that makes C: and, or, xor or nop "
                                             "(default nop, C is 0)."),
                              QStringLiteral("OP"));
  const QCommandLineOption format(QStringLiteral("format"),
                                  QStringLiteral("text (default) or json: one JSON object."),
                                  QStringLiteral("FORMAT"));
  // Has no effect in this mode; it is declared so that the parser accepts it beside the other
  // options.
  const QCommandLineOption privateRun(QStringLiteral("private"),
                                      QStringLiteral("Keep nothing of this run and read nothing "
                                                     "of the last (the window)."));
  const QCommandLineOption layout(
      QStringLiteral("layout"),
      QStringLiteral("With --eval, print the value's fields in the layout instead, one per line: "
                     "a built-in layout, one of the user's files or FILE.svd:PERIPHERAL.REGISTER."),
      QStringLiteral("NAME"));
  const QCommandLineOption listLayouts(
      QStringLiteral("list-layouts"),
      QStringLiteral("Print the name of every layout, one per line, and exit; given an SVD file, "
                     "the file's registers."));
  parser.addOptions({help, version, eval, a, b, op, format, layout, listLayouts, privateRun});
  parser.addPositionalArgument(
      QStringLiteral("[FILE.svd]"),
      QStringLiteral("The SVD file whose registers --list-layouts lists."));
  // parse() only reports failure, where process() would print and exit by itself with a code of
  // its own. An unknown option fails here, even beside --help.
  if (!parser.parse(QCoreApplication::arguments())) {
    return UsageError(parser.errorText());
  }
  if (parser.isSet(help)) {
    Say(stdout, parser.helpText().toStdString());
    Say(stdout,
        "\nExamples:\n"
        "  bitmill64 --eval '(A << 4) | 0x0F' --a 0x12\n"
        "  bitmill64 --eval 'B * 3 + 7' --b 5 --format=json\n"
        "  bitmill64 --layout 'RISC-V I-type' --eval 0xff010093\n"
        "  bitmill64 --layout 'x86 RFLAGS' --eval 'A & ~0x100' --a 0x346\n"
        "  bitmill64 --list-layouts\n"
        "  bitmill64 --layout device.svd:TIMER0.CR --eval 0x1\n"
        "\nThe user's layouts are the TOML files in " +
            UserLayoutFolder().toStdString() + ".\n");
    return 0;
  }
  if (parser.isSet(version)) {
    Say(stdout, "bitmill64 " + std::string(kVersion) + "\n");
    return 0;
  }
  if (parser.isSet(listLayouts)) {
    if (parser.isSet(eval) || parser.isSet(layout)) {
      return UsageError(QStringLiteral("--list-layouts goes without --eval and --layout"));
    }
    return ListLayouts(parser.positionalArguments());
  }
  // Catches an expression left unquoted: --eval A + 1 gives the option just "A", and the "+" is
  // reported here.
  if (!parser.positionalArguments().isEmpty()) {
    return UsageError(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
  }
  if (!parser.isSet(eval)) {
    return UsageError(QStringLiteral("--a, --b, --op, --format and --layout go with --eval"));
  }
  // Even --format=text is refused, since the test is whether the option was given, not its value.
  if (parser.isSet(layout) && parser.isSet(format)) {
    return UsageError(QStringLiteral("--format goes without --layout"));
  }
  ExpressionRegisters registers;
  // Stops at the first bad register, so one run reports at most one of the two.
  if (!ReadRegister(parser, QStringLiteral("a"), registers.a) ||
      !ReadRegister(parser, QStringLiteral("b"), registers.b)) {
    return kUsageError;
  }
  const QString opName = parser.value(op).toLower();
  // -1 marks an unknown name, which relies on the real codes not being negative. The name was
  // lowered above, so "AND" works, and an empty one counts as nop.
  const int code = opName.isEmpty() || opName == QLatin1String("nop") ? kOpNop
                   : opName == QLatin1String("and")                   ? kOpAnd
                   : opName == QLatin1String("or")                    ? kOpOr
                   : opName == QLatin1String("xor")                   ? kOpXor
                                                                      : -1;
  if (code < 0) {
    return UsageError(QStringLiteral("--op takes and, or, xor or nop, not '%1'").arg(opName));
  }
  // C is worked out before the expression is evaluated, because the expression may use it: 0xC and
  // 0xA with --op and make it 8.
  registers.c = ResultOf(code, registers.a, registers.b);
  const QString formatName = parser.value(format);
  const bool json = formatName == QLatin1String("json");
  if (!json && !formatName.isEmpty() && formatName != QLatin1String("text")) {
    return UsageError(QStringLiteral("--format takes text or json, not '%1'").arg(formatName));
  }

  const std::string text = parser.value(eval).toStdString();
  const ExpressionResult result = EvaluateExpression(text, registers);
  if (!result.value) {
    // The expression again, with a caret under the column.
    std::string caret(static_cast<std::size_t>(result.errorColumn > 0 ? result.errorColumn - 1 : 0),
                      ' ');
    // The column counts from 1 and both lines are indented by two, so column 4 gives three spaces
    // and puts the caret under the fourth character. A column of 0 or less puts it under the
    // first.
    Say(stderr, "bitmill64: " + result.error + "\n  " + text + "\n  " + caret + "^\n");
    return kUsageError;
  }
  // Wrapping is no failure: the note goes to standard error, the wrapped value is still printed
  // and the exit code is 0.
  if (result.wrapped) {
    Say(stderr, "bitmill64: " + result.wrapNote + "\n");
  }
  if (parser.isSet(layout)) {
    return PrintFields(parser.value(layout).toStdString(), *result.value);
  }
  std::string out;
  const std::vector<Reading> readings = AllReadings(*result.value);
  if (json) {
    out = "{";
    for (std::size_t i = 0; i < readings.size(); ++i) {
      // Values are written as JSON strings as well, so a full 64-bit number is not rounded by a
      // reader that keeps numbers as doubles. The separator goes before each member but the first.
      out += (i == 0 ? "" : ", ") + JsonString(readings[i].label) + ": " +
             JsonString(readings[i].value);
    }
    out += "}\n";
  } else {
    for (const Reading& r : readings) {
      out += r.label + ": " + r.value + "\n";
    }
  }
  Say(stdout, out);
  return 0;
}
