#include "app/app_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/program_folder_report.h"

namespace lumora {

AppOptions ParseAppOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addHelpOption();
    // -V as lumoractl and lumora-sim spell it; -v, which earlier versions listed, still works.
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    QCommandLineOption oldVersion(QStringLiteral("v"));
    oldVersion.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Use the simulated keyboard."));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Use the HID device at PATH."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Record the wire trace (to FILE when given)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption where(
        QStringLiteral("where"),
        QStringLiteral("Print the folder that holds the program's files, and why."));
    parser.addOptions({version, oldVersion, simulate, device, trace, where});

    // The parser knows no optional values: a bare --trace becomes an empty FILE.
    QStringList adjusted = arguments;
    std::ranges::replace(adjusted, QStringLiteral("--trace"), QStringLiteral("--trace="));
    parser.process(adjusted);
    // lumora takes no operands; one here is most likely a "--trace FILE".
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "%s: unexpected argument '%s'; a trace file is given as --trace=FILE\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.positionalArguments().front()));
        std::exit(1);
    }

    if (parser.isSet(version) || parser.isSet(oldVersion)) {
        parser.showVersion();
    }
    if (parser.isSet(where)) {
        std::fputs(ProgramFolderReport().c_str(), stdout);
        std::exit(0);
    }

    AppOptions options;
    options.simulate = parser.isSet(simulate);
    options.devicePath = parser.value(device).toStdString();
    options.trace = parser.isSet(trace);
    options.traceFile = parser.value(trace).toStdString();
    return options;
}

bool OnlyPrints(int argc, const char* const* argv) {
    static constexpr std::string_view kPrinting[] = {"-h", "--help", "-?",        "--help-all",
                                                     "-v", "-V",     "--version", "--where"};
    return std::any_of(argv + 1, argv + argc, [](std::string_view argument) {
        return std::ranges::find(kPrinting, argument) != std::end(kPrinting);
    });
}

}  // namespace lumora
