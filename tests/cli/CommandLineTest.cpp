// The program's own options, read before Qt starts, and the refusal of whatever Qt left over.
#include "cli/BatchRequest.h"
#include "cli/InformationRequest.h"
#include "cli/QtOptions.h"
#include "cli/Utf8Arguments.h"

#include <gtest/gtest.h>

#include <optional>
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
    Arguments(std::initializer_list<const char*> arguments) : argv_{"kalvora"} {
        argv_.insert(argv_.end(), arguments);
    }
    int argc() const { return static_cast<int>(argv_.size()); }
    const char* const* argv() const { return argv_.data(); }

  private:
    std::vector<const char*> argv_;
};

struct AnswerRow {
    const char* Name;
    kalvora::Arguments Arguments;
    std::optional<std::string> Written;  // nothing: the program goes on to start
};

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
    };
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ostringstream out;
        std::ostringstream err;
        const std::optional<int> exitCode =
            AnswerInformationRequest(row.Arguments.argc(), row.Arguments.argv(), out, err);
        if (row.Written) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_EQ(out.str(), *row.Written);
        } else {
            EXPECT_EQ(exitCode, std::nullopt);
            EXPECT_EQ(out.str(), "");
        }
        EXPECT_EQ(err.str(), "");
    }
}

// A stream whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
  protected:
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
        EXPECT_EQ(err.str().rfind("kalvora: write error", 0), 0u) << err.str();
        EXPECT_EQ(err.str().back(), '\n');
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
    }
}

struct RefusalRow {
    const char* Name;
    Arguments Leftover;
    const char* ErrorLine;  // null: nothing is refused
};

// A refused row gives exit status 2, its error line and the usage on the error stream; any
// other row passes without a word.
template <class Refuse>
void ExpectRefusals(std::span<const RefusalRow> rows, Refuse refuse) {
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

TEST(RefuseLeftoverArgumentsTest, AnyArgumentLeftIsRefusedWithTheUsage) {
    const RefusalRow rows[] = {
        {"nothing left", {}, nullptr},
        {"unknown long option", {"--bogus"}, "kalvora: unknown option '--bogus'"},
        {"unknown short option", {"-x"}, "kalvora: unknown option '-x'"},
        {"a file name", {"gaji.txt"}, "kalvora: unexpected argument 'gaji.txt'"},
        {"a lone dash", {"-"}, "kalvora: unexpected argument '-'"},
        {"the first one is named", {"--bogus", "--other"}, "kalvora: unknown option '--bogus'"},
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
        {"a file name", {"gaji.txt"}, "kalvora: unexpected argument 'gaji.txt'"},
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

struct BatchRow {
    const char* Name;
    Arguments Given;
    std::optional<BatchRequest> Request;  // nothing: refused or not a batch
    const char* ErrorLine;                // null: nothing is refused
};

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
    };
    for (const BatchRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::ostringstream err;
        std::optional<BatchRequest> given;
        const std::optional<int> exitCode = AnswerBatchRequest(
            row.Given.argc(), row.Given.argv(), err, [&](const BatchRequest& request) {
                given = request;
                return 7;
            });
        EXPECT_EQ(given, row.Request);
        if (row.ErrorLine != nullptr) {
            EXPECT_EQ(exitCode, 2);
            EXPECT_EQ(err.str(), std::string(row.ErrorLine) + "\n" + UsageText());
        } else {
            EXPECT_EQ(exitCode, row.Request ? std::optional<int>(7) : std::nullopt);
            EXPECT_EQ(err.str(), "");
        }
    }
}

TEST(Utf8ArgumentsTest, HoldsEveryArgumentAndEndsWithNull) {
    const Arguments given{"--batch", "gaji.csv"};
    const Utf8Arguments arguments(given.argc(), given.argv());
    ASSERT_EQ(arguments.argc(), given.argc());
    EXPECT_EQ(arguments.argv()[arguments.argc()], nullptr);
#ifndef _WIN32  // there they are read from the test program's own command line
    for (int i = 0; i < given.argc(); ++i) {
        EXPECT_STREQ(arguments.argv()[i], given.argv()[i]);
    }
#endif
}

TEST(CommandLineTextsTest, UsageNamesTheCommandAndEveryOption) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: kalvora [OPTION]...\n", 0), 0u) << usage;
    for (const char* option : {"\n  -h, --help ", "\n      --version ", "\n      --batch FILE ",
                               "\n      --output OUT "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
    }
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTextsTest, VersionIsTheNameAndTheProjectVersion) {
    EXPECT_EQ(VersionText(), "Kalvora " KALVORA_EXPECTED_VERSION "\n");
}

}  // namespace
}  // namespace kalvora
