/*
 * Answers the information options --help, -h and --version before anything else runs. FindRequest
 * scans argv for the first of them and skips the value that follows a batch option.
 * AnswerInformationRequest then reaches the console and writes UsageText or VersionText to `out`.
 * If that write fails, it reports the failure on `err` and returns 1 instead of 0.
 */
#include "cli/InformationRequest.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/BatchRequest.h"
#include "cli/Console.h"
#include "cli/Identity.h"

namespace kalvora {

namespace {

// The exit code of an answer that could not be written.
constexpr int kWriteError = 1;

// None means argv asks for neither, so the caller goes on to its other handling.
enum class Request { None, Help, Version };

Request FindRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Skipping the value keeps a file named like an option from being read as a request: in
        // "--batch --help" the batch input is the file "--help", not a request for help.
        if (TakesNextArgument(argument)) {
            ++i;  // a file name, whatever it looks like
            continue;
        }
        // The first request found wins: "--version --help" yields Version, and "--help --version"
        // yields Help.
        if (argument == "--help" || argument == "-h") {
            return Request::Help;
        }
        if (argument == "--version") {
            return Request::Version;
        }
    }
    // Also the result when argc is 1 or less, since the loop then never runs.
    return Request::None;
}

}  // namespace

// Built at run time so that kProgramCommand goes into both the usage line and the example command.
std::string UsageText() {
    std::string text = "Usage: ";
    text += kProgramCommand;
    text +=
        " [OPTION]... [FILE]\n"
        "Work out whether zakat on income is due, and how much.\n"
        "With FILE, a CSV payroll, ask where to save it with the results, work out every\n"
        "row and show the totals, in windows.\n"
        "\n"
        "  -h, --help        show this help and exit\n"
        "      --version     show the version and exit\n"
        "      --batch FILE  work out every row of the CSV payroll FILE (- reads standard\n"
        "                    input) without a window, and write it with the results\n"
        "      --output OUT  write the results to the file OUT instead of standard output\n"
        "      --decimal=,   the payroll's figures have a decimal comma (and \".\" between\n"
        "                    thousands), as a spreadsheet in Indonesian writes them\n"
        "      --decimal=.   the payroll's figures have a decimal point (and \",\" between\n"
        "                    thousands); without --decimal, a file whose cells are\n"
        "                    separated by \";\" has a decimal comma, by \",\" a decimal\n"
        "                    point, and by tabs your own regional settings' characters\n"
        "\n"
        "Example: a spreadsheet in Indonesian saves a payroll as CSV in UTF-8 with a\n"
        "byte-order mark, lines ending in CR LF, \";\" between cells and the figures as\n"
        "shown:\n"
        "  NIP;Nama;inMonth;transport;emas\n"
        "  101;Budi;Rp15.000.000,00;1.000.000;Rp1.000.000\n"
        "and \"";
    text += kProgramCommand;
    text +=
        " --batch gaji.csv --output zakat.csv\" writes the lines back with the\n"
        "results after them, with a decimal comma, as that spreadsheet reads numbers\n"
        "(each line is one line of the file; the second ends with an empty pesan):\n"
        "  NIP;Nama;inMonth;transport;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;"
        "zakatYear;pesan\n"
        "  101;Budi;Rp15.000.000,00;1.000.000;Rp1.000.000;94000000;180000000,00;12000000,00;"
        "168000000,00;YA, Anda Wajib Zakat;350000,00;4200000,00;\n"
        "\n"
        "Qt's own options, such as -platform NAME and -style NAME, are accepted too.\n";
    return text;
}

std::string VersionText() {
    std::string text(kProgramName);
    text += ' ';
    text += kProgramVersion;
    text += '\n';
    return text;
}

std::optional<int> AnswerInformationRequest(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err) {
    const Request request = FindRequest(argc, argv);
    if (request == Request::None) {
        return std::nullopt;
    }
    // The console is reached before writing, so a windowless program started from a prompt shows
    // its answer there.
    ReachTheConsole();
    // errno is cleared so that a nonzero value after a failed write comes from this write, not
    // from an earlier call.
    errno = 0;
    // Flushing here makes any write failure show in the stream's state now, not later when the
    // stream is destroyed.
    out << (request == Request::Help ? UsageText() : VersionText()) << std::flush;
    if (!out) {
        // As coreutils: the answer did not reach its reader (a full disk, a closed pipe).
        const int error = errno;
        err << kProgramCommand << ": write error";
        // A stream can fail without setting errno; in that case only "write error" is written,
        // with no reason after it.
        if (error != 0) {
            err << ": " << std::strerror(error);
        }
        err << '\n' << std::flush;
        return kWriteError;
    }
    return 0;
}

}  // namespace kalvora
