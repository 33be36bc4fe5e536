// The program's own options, read before Qt starts, and the refusal of whatever Qt left over.
#include "cli/BatchRequest.h"
#include "cli/InformationRequest.h"
#include "cli/QtOptions.h"
#include "cli/Utf8Arguments.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace kalvora {
namespace {

// argv as main receives it: the program name first.
class Arguments {
  public:
    // argv_ keeps the given pointers, not copies, so the strings must outlive the object. No null
    // follows the last entry, so the code under test must stop at argc.
    Arguments(std::initializer_list<const char*> arguments) : argv_{"kalvora"} {
        argv_.insert(argv_.end(), arguments);
    }
    int argc() const { return static_cast<int>(argv_.size()); }
    const char* const* argv() const { return argv_.data(); }

  private:
    std::vector<const char*> argv_;
};

// A row for AnswerInformationRequest: the arguments after the program name, and the text it must
// write to standard output.
struct AnswerRow {
    const char* Name;
    // The type is written with its namespace because the member takes the same name.
    kalvora::Arguments Arguments;
    std::optional<std::string> Written;  // nothing: the program goes on to start
};

// The first --help, -h or --version counts, found wherever it stands among Qt's options and
// unknown ones. The name must match whole, with two dashes for the long forms and no '='. The
// argument right after --batch, --output or --decimal is that option's value and is never read as
// a request. The second --help after "--batch a" shows that only one value is skipped.
TEST(AnswerInformationRequestTest, HelpAndVersionAnswerAndEndTheProgram) {
    const AnswerRow rows[] = {
        {"--help", {"--help"}, UsageText()},
        {"-h", {"-h"}, UsageText()},
        {"--version", {"--version"}, VersionText()},
        {"after Qt's options", {"-style", "fusion", "--version"}, VersionText()},
        {"the first one counts", {"--version", "--help"}, VersionText()},
        {"after an unknown option", {"--bogus", "--help"}, UsageText()},
        {"no arguments", {}, std::nullopt},
        {"Qt's options only", {"-platform", "offscreen", "-style=fusion"}, std::nullopt},
        {"single dash is not ours", {"-version", "-help"}, std::nullopt},
        {"no abbreviations", {"--vers", "--he"}, std::nullopt},
        {"no values", {"--help=all", "--version=1"}, std::nullopt},
        {"no longer names", {"--helps", "--versions", "-hh"}, std::nullopt},
        // The value of --batch, --output or --decimal is theirs, whatever it looks like.
        {"a file named --version", {"--batch", "gaji.csv", "--output", "--version"}, std::nullopt},
        {"a file named --help", {"--batch", "--help"}, std::nullopt},
        {"a file named -h", {"--output", "-h", "--batch", "-"}, std::nullopt},
        {"a decimal character named --help", {"--batch", "a", "--decimal", "--help"}, std::nullopt},
        {"after a batch's values", {"--batch", "a", "--help"}, UsageText()},
    };
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ostringstream out;
        std::ostringstream err;
        // nullopt means the program goes on to start; a value is the exit status to end with.
        const std::optional<int> exitCode =
            AnswerInformationRequest(row.Arguments.argc(), row.Arguments.argv(), out, err);
        if (row.Written) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_EQ(out.str(), *row.Written);
        } else {
            EXPECT_EQ(exitCode, std::nullopt);
            EXPECT_EQ(out.str(), "");
        }
        // Nothing goes to the error stream in any row, even for --bogus: this function does not
        // refuse unknown options.
        EXPECT_EQ(err.str(), "");
    }
}

// A stream whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
  protected:
    // overflow and xsputn both report failure, so the first write through an ostream sets its
    // badbit, and AnswerInformationRequest must notice and report it.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(AnswerInformationRequestTest, AnAnswerThatCannotBeWrittenIsAnError) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        FailingBuffer failing;
        std::ostream out(&failing);
        std::ostringstream err;
        const Arguments arguments{option};
        EXPECT_EQ(AnswerInformationRequest(arguments.argc(), arguments.argv(), out, err), 1);
        // rfind with position 0 checks only the start of the message, so any detail after "write
        // error" is allowed.
        EXPECT_EQ(err.str().rfind("kalvora: write error", 0), 0u) << err.str();
        EXPECT_EQ(err.str().back(), '\n');
        // The single newline must be the last character, so the message spans exactly one line.
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
    }
}

struct RefusalRow {
    const char* Name;
    Arguments Leftover;
    // For a refused row the expected exit status is 2, and the error stream holds this line, a
    // newline and the usage text.
    const char* ErrorLine;  // null: nothing is refused
};

// A refused row gives exit status 2, its error line and the usage on the error stream; any
// other row passes without a word.
template <class Refuse>
void ExpectRefusals(std::span<const RefusalRow> rows, Refuse refuse) {
    // refuse is a template parameter so that RefuseLeftoverArguments and
    // RefuseArgumentsQtDoesNotTake, both called as (argc, argv, err) and returning optional<int>,
    // share these checks.
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ostringstream err;
        const std::optional<int> exitCode = refuse(row.Leftover.argc(), row.Leftover.argv(), err);
        if (row.ErrorLine == nullptr) {
            EXPECT_EQ(exitCode, std::nullopt);
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_EQ(exitCode, 2);
            EXPECT_EQ(err.str(), std::string(row.ErrorLine) + "\n" + UsageText());
        }
    }
}

// One plain argument is taken as the file and a second is unexpected. A lone "-" and an empty
// argument are refused even in first place. Only the first offending argument is named, and an
// option after the file is reported as unknown. Options of another platform plug-in get their own
// message.
TEST(RefuseLeftoverArgumentsTest, AnyArgumentLeftIsRefusedWithTheUsage) {
    const RefusalRow rows[] = {
        {"nothing left", {}, nullptr},
        {"unknown long option", {"--bogus"}, "kalvora: unknown option '--bogus'"},
        {"unknown short option", {"-x"}, "kalvora: unknown option '-x'"},
        {"a file name", {"gaji.txt"}, nullptr},
        {"a second file name", {"gaji.txt", "b.txt"}, "kalvora: unexpected argument 'b.txt'"},
        {"a lone dash", {"-"}, "kalvora: unexpected argument '-'"},
        {"an empty argument", {""}, "kalvora: unexpected argument ''"},
        {"the first one is named", {"--bogus", "--other"}, "kalvora: unknown option '--bogus'"},
        {"an option after the file", {"gaji.txt", "--bogus"}, "kalvora: unknown option '--bogus'"},
        // Qt's platform plug-in takes its own options; another plug-in leaves them.
        {"an X11 option elsewhere",
         {"-display", ":1"},
         "kalvora: option '-display' does not apply to this window system"},
        {"an X11 flag elsewhere",
         {"--nograb"},
         "kalvora: option '--nograb' does not apply to this window system"},
    };
    ExpectRefusals(rows, RefuseLeftoverArguments);
}

// Qt's options may have one or two dashes. The argument after a valued option is its value even
// when it looks like an option, as "-qwindowtitle --bogus" shows. Our own options pass for the
// later steps, and the first plain argument is the file. Attached values are allowed only where
// the row comment says, a flag given a value is refused, and options that Qt 6 leaves in argv
// count as unknown.
TEST(RefuseArgumentsQtDoesNotTakeTest, QtsOwnOptionsPassAnythingElseIsRefusedBeforeQtStarts) {
    const RefusalRow rows[] = {
        {"nothing", {}, nullptr},
        {"Qt's options with their values",
         {"-platform", "offscreen", "-style", "fusion", "-qwindowtitle", "--bogus"},
         nullptr},
        {"Qt's options with two dashes and with =",
         {"--platform", "xcb", "-style=fusion", "--stylesheet=a.qss", "-reverse"},
         nullptr},
        {"X11's options", {"-display", ":1", "-name", "gaji", "-nograb"}, nullptr},
        {"ours", {"--help", "--version", "-h"}, nullptr},
        {"unknown long option", {"--bogus"}, "kalvora: unknown option '--bogus'"},
        {"after Qt's options",
         {"-platform", "offscreen", "--bogus"},
         "kalvora: unknown option '--bogus'"},
        {"a flag of Qt's given a value",
         {"-reverse=yes"},
         "kalvora: option '-reverse' takes no value"},
        {"a file name", {"gaji.txt"}, nullptr},
        {"a file name among Qt's options",
         {"-style", "fusion", "/home/budi/gaji.csv", "-reverse"},
         nullptr},
        {"two file names", {"a.csv", "b.csv"}, "kalvora: unexpected argument 'b.csv'"},
        {"two file names around Qt's options",
         {"a.csv", "-style", "fusion", "b.csv"},
         "kalvora: unexpected argument 'b.csv'"},
        {"a lone dash", {"-"}, "kalvora: unexpected argument '-'"},
        {"an empty argument", {""}, "kalvora: unexpected argument ''"},
        {"a near miss", {"-platfrom", "xcb"}, "kalvora: unknown option '-platfrom'"},
        // Qt takes -name=value only for -style, -stylesheet and -qmljsdebugger.
        {"-name=value where Qt takes it",
         {"-style=fusion", "--stylesheet=", "-qmljsdebugger=port:3768"},
         nullptr},
        {"-name=value where Qt does not take it",
         {"-platform=offscreen"},
         "kalvora: option '-platform' takes its value as the next argument, not after '='"},
        {"--name=value where Qt does not take it",
         {"--display=:1"},
         "kalvora: option '--display' takes its value as the next argument, not after '='"},
        {"a valued option last", {"-style"}, "kalvora: option '-style' needs a value"},
        {"-visual", {"-visual", "0x21"}, "kalvora: option '-visual' is not supported"},
        {"a value that looks like an option", {"-qwindowtitle", "--bogus"}, nullptr},
        // Options of older Qt versions that Qt 6 leaves in argv.
        {"-sync", {"-sync"}, "kalvora: unknown option '-sync'"},
        {"-ncols", {"-ncols", "16"}, "kalvora: unknown option '-ncols'"},
        {"-fontengine", {"-fontengine", "freetype"}, "kalvora: unknown option '-fontengine'"},
    };
    ExpectRefusals(rows, RefuseArgumentsQtDoesNotTake);
}

// FileArgument returns the first argument that is neither an option nor an option's value. "-x"
// after -stylesheet is that option's value, so gaji.csv is still found. A lone dash or an empty
// argument is never a file.
TEST(FileArgumentTest, TheOneArgumentThatIsNeitherAnOptionNorItsValue) {
    struct Row {
        const char* Name;
        Arguments Given;
        std::optional<std::string> File;
    };
    const Row rows[] = {
        {"nothing", {}, std::nullopt},
        {"a file alone", {"gaji.csv"}, "gaji.csv"},
        {"as Explorer passes it",
         {"C:\\Users\\Budi\\Gaji Mei.csv"},
         "C:\\Users\\Budi\\Gaji Mei.csv"},
        {"after Qt's options", {"-platform", "xcb", "-style=fusion", "gaji.csv"}, "gaji.csv"},
        {"before Qt's options", {"gaji.csv", "-reverse"}, "gaji.csv"},
        {"the value of Qt's option is none", {"-qwindowtitle", "judul"}, std::nullopt},
        {"a value that looks like an option", {"-stylesheet", "-x", "gaji.csv"}, "gaji.csv"},
        {"an option is none", {"--help", "-reverse"}, std::nullopt},
        {"a lone dash is none", {"-"}, std::nullopt},
        {"an empty argument is none", {""}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FileArgument(row.Given.argc(), row.Given.argv()), row.File);
    }
}

#ifndef _WIN32
// A style sheet or an icon named on the command line is read at start: /dev/zero there grew
// without bound, a FIFO held the start. Like the settings file, it must be a regular file of at
// most 1 MiB; a name that is not there is left to Qt, which goes on without it.
TEST(RefuseArgumentsQtDoesNotTakeTest, AFileThatAnOptionNamesIsASmallRegularFile) {
    // A random suffix keeps runs that happen at the same time, or a folder left behind, from
    // sharing these files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("kalvora-option-files-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::string small = (folder / "small.qss").string();
    const std::string large = (folder / "large.qss").string();
    const std::string fifo = (folder / "fifo.qss").string();
    std::ofstream(small) << "QWidget { }";
    // One byte over 1 MiB, the smallest size that must be refused.
    std::ofstream(large) << std::string((1 << 20) + 1, ' ');
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folderName = folder.string();
    // The expected message repeats the option as it was spelled, with one or two dashes, and the
    // file name as it was given.
    const auto refusal = [](const char* option, const std::string& file) {
        return "kalvora: option '" + std::string(option) +
               "' takes a regular file of at most 1 MiB; '" + file + "' is not one";
    };
    const std::string zeroStyle = refusal("-stylesheet", "/dev/zero");
    const std::string fifoStyle = refusal("--stylesheet", fifo);
    const std::string largeStyle = refusal("-stylesheet", large);
    const std::string folderIcon = refusal("-qwindowicon", folderName);
    const std::string nullIcon = refusal("-qwindowicon", "/dev/null");
    // These strings hold the argument text that the rows below point into, so they must live as
    // long as the rows.
    const std::string smallAttached = "-stylesheet=" + small;
    const std::string largeAttached = "-stylesheet=" + large;
    const RefusalRow rows[] = {
        {"a small style sheet", {"-stylesheet", small.c_str()}, nullptr},
        {"a small style sheet after =", {smallAttached.c_str()}, nullptr},
        {"a style sheet that is not there", {"-stylesheet", "/nonexistent/a.qss"}, nullptr},
        {"an icon", {"-qwindowicon", small.c_str()}, nullptr},
        {"no style sheet", {"--stylesheet="}, nullptr},
        {"/dev/zero", {"-stylesheet", "/dev/zero"}, zeroStyle.c_str()},
        {"a FIFO", {"--stylesheet", fifo.c_str()}, fifoStyle.c_str()},
        {"more than 1 MiB", {largeAttached.c_str()}, largeStyle.c_str()},
        {"a folder as the icon", {"-qwindowicon", folderName.c_str()}, folderIcon.c_str()},
        {"/dev/null as the icon", {"-qwindowicon", "/dev/null"}, nullIcon.c_str()},
    };
    ExpectRefusals(rows, RefuseArgumentsQtDoesNotTake);
    // EXPECT failures do not end the test, so the folder is removed unless an ASSERT above stopped
    // it.
    std::filesystem::remove_all(folder);
}
#endif

// A row for AnswerBatchRequest: Request is what the callback must receive, and ErrorLine the
// refusal, if any.
struct BatchRow {
    const char* Name;
    Arguments Given;
    std::optional<BatchRequest> Request;  // nothing: refused or not a batch
    const char* ErrorLine;                // null: nothing is refused
};

// With no --batch, --output or --decimal the result is nullopt and nothing is written, and a
// longer name such as --batchx is no match. Output defaults to "-", the value may follow '=' or
// come next, and the options may come in any order. Once a batch is asked for, any other option,
// Qt's included, is refused.
TEST(AnswerBatchRequestTest, BatchAndOutputInEitherOrderAnythingElseIsRefused) {
    const BatchRow rows[] = {
        {"no batch", {"-platform", "offscreen"}, std::nullopt, nullptr},
        {"input only", {"--batch", "gaji.csv"}, BatchRequest{"gaji.csv", "-"}, nullptr},
        {"with =",
         {"--batch=gaji.csv", "--output=hasil.csv"},
         BatchRequest{"gaji.csv", "hasil.csv"},
         nullptr},
        {"output first",
         {"--output", "hasil.csv", "--batch", "gaji.csv"},
         BatchRequest{"gaji.csv", "hasil.csv"},
         nullptr},
        {"standard streams", {"--batch", "-", "--output", "-"}, BatchRequest{"-", "-"}, nullptr},
        {"a value that looks like an option",
         {"--batch", "--output"},
         BatchRequest{"--output", "-"},
         nullptr},
        {"no value", {"--batch"}, std::nullopt, "kalvora: option '--batch' needs a file name"},
        {"empty value",
         {"--batch=", "--output", "x"},
         std::nullopt,
         "kalvora: option '--batch' needs a file name"},
        {"output without a value",
         {"--batch", "a", "--output"},
         std::nullopt,
         "kalvora: option '--output' needs a file name"},
        {"output alone",
         {"--output", "hasil.csv"},
         std::nullopt,
         "kalvora: option '--output' goes with '--batch FILE'"},
        {"batch twice",
         {"--batch", "a", "--batch=b"},
         std::nullopt,
         "kalvora: option '--batch' is given twice"},
        {"a second file",
         {"--batch", "a.csv", "b.csv"},
         std::nullopt,
         "kalvora: unexpected argument 'b.csv'"},
        {"Qt's options do not go with it",
         {"-platform", "offscreen", "--batch", "a"},
         std::nullopt,
         "kalvora: unknown option '-platform'"},
        {"no abbreviations",
         {"--batch", "a", "--out", "b"},
         std::nullopt,
         "kalvora: unknown option '--out'"},
        // Each option by its whole name: a longer one is another option.
        {"a longer name is not --batch", {"--batchx", "a"}, std::nullopt, nullptr},
        {"a longer name is not --batch, with =", {"--batch-file=a"}, std::nullopt, nullptr},
        {"a longer name is not --output",
         {"--batch", "a", "--outputs", "b"},
         std::nullopt,
         "kalvora: unknown option '--outputs'"},
        {"a longer name is not --decimal",
         {"--batch", "a", "--decimals=,"},
         std::nullopt,
         "kalvora: unknown option '--decimals=,'"},
        // The file's decimal character.
        {"a decimal comma",
         {"--batch", "gaji.csv", "--decimal=,"},
         BatchRequest{"gaji.csv", "-", ','},
         nullptr},
        {"a decimal point, as the next argument",
         {"--decimal", ".", "--batch", "gaji.csv", "--output", "hasil.csv"},
         BatchRequest{"gaji.csv", "hasil.csv", '.'},
         nullptr},
        {"another decimal character",
         {"--batch", "a", "--decimal=;"},
         std::nullopt,
         "kalvora: option '--decimal' takes ',' or '.', not ';'"},
        {"a decimal character of more than one",
         {"--batch", "a", "--decimal", ",,"},
         std::nullopt,
         "kalvora: option '--decimal' takes ',' or '.', not ',,'"},
        {"no decimal character",
         {"--batch", "a", "--decimal"},
         std::nullopt,
         "kalvora: option '--decimal' needs ',' or '.'"},
        {"decimal twice",
         {"--batch", "a", "--decimal=,", "--decimal=,"},
         std::nullopt,
         "kalvora: option '--decimal' is given twice"},
        {"decimal alone",
         {"--decimal=,"},
         std::nullopt,
         "kalvora: option '--decimal' goes with '--batch FILE'"},
    };
    for (const BatchRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ostringstream err;
        std::optional<BatchRequest> given;
        // On success the callback gets the parsed request and its return value becomes the exit
        // status.
        const std::optional<int> exitCode = AnswerBatchRequest(
            row.Given.argc(), row.Given.argv(), err, [&](const BatchRequest& request) {
                given = request;
                // 7 differs from both 0 and 2, so the check below shows that the callback's own
                // result is what is returned.
                return 7;
            });
        // The callback runs only for an accepted request, so after any refusal given stays empty.
        EXPECT_EQ(given, row.Request);
        if (row.ErrorLine != nullptr) {
            EXPECT_EQ(exitCode, 2);
            EXPECT_EQ(err.str(), std::string(row.ErrorLine) + "\n" + UsageText());
        } else {
            // A row with no error and no request is not a batch: nothing is returned, and the
            // program goes on as usual.
            EXPECT_EQ(exitCode, row.Request ? std::optional<int>(7) : std::nullopt);
            EXPECT_EQ(err.str(), "");
        }
    }
}

// Utf8Arguments must give the same count as the arguments it was built from, with a null after the
// last pointer as in main's own argv, which the Arguments helper lacks.
TEST(Utf8ArgumentsTest, HoldsEveryArgumentAndEndsWithNull) {
    const Arguments given{"--batch", "gaji.csv"};
    const Utf8Arguments arguments(given.argc(), given.argv());
    ASSERT_EQ(arguments.argc(), given.argc());
    EXPECT_EQ(arguments.argv()[arguments.argc()], nullptr);
#ifndef _WIN32  // there they are read from the test program's own command line
    // On Windows the texts come from the process's own command line, not from given, so only the
    // count and the final null can be checked there.
    for (int i = 0; i < given.argc(); ++i) {
        EXPECT_STREQ(arguments.argv()[i], given.argv()[i]);
    }
#endif
}

TEST(CommandLineTextsTest, UsageNamesTheCommandAndEveryOption) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: kalvora [OPTION]... [FILE]\n", 0), 0u) << usage;
    // Each pattern starts with a newline and the indentation and ends with a space, so it matches
    // only an option that starts its own usage line, written in that column.
    for (const char* option :
         {"\n  -h, --help ", "\n      --version ", "\n      --batch FILE ", "\n      --output OUT ",
          "\n      --decimal=, ", "\n      --decimal=. "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
    }
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTextsTest, VersionIsTheNameAndTheProjectVersion) {
    // KALVORA_EXPECTED_VERSION is joined to the literals around it at compile time, so the build
    // must define it as a string literal.
    EXPECT_EQ(VersionText(), "Kalvora " KALVORA_EXPECTED_VERSION "\n");
}

}  // namespace
}  // namespace kalvora
