// The batch on real files: what reaches the output file, and the refusals that leave it as it was.
#include "batch/Batch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/batch/BatchFolder.h"

namespace kalvora::batch {
namespace {

namespace fs = std::filesystem;
using testing::kOldOutput;
using testing::kPayroll;
using testing::kResult;
using BatchTest = testing::BatchFolderTest;

// Both rows start with an output file holding kOldOutput. Row one exits 0. Row two exits 1 because
// a row carries a message, yet its output is still written. That output follows the input's ","
// separator and LF line ends.
TEST_F(BatchTest, TheOutputFileIsReplacedOnlyWhenTheRunEnds) {
    struct Case {
        const char* Name;
        std::string Input;
        std::string Output;
        int Status;
    };
    const Case cases[] = {
        {"every row worked out", kPayroll, kResult, 0},
        {"a row with a message", "inMonth,emas\n5000000,0\n",
         "inMonth,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "5000000,0,,,,,,,,Harga Emas WAJIB DIISI\n",
         1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Both files are written afresh for each row, so the rows do not depend on each other.
        const std::string input = Write("gaji.csv", row.Input);
        const std::string output = Write("hasil.csv", kOldOutput);
        std::ostringstream err;
        EXPECT_EQ(RunBatch(input, output, {}, err), row.Status);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(Read(output), row.Output);
        // Only the two files remain: no temporary file is left beside the output.
        EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "hasil.csv"}));
    }
}

TEST_F(BatchTest, RefusalsExitWith2OnOneLineAndLeaveTheOutputAsItWas) {
    fs::create_directories(PathOf("folder"));
    struct Case {
        const char* Name;
        std::string Input;  // the name in the folder
        std::string Content;
        std::string Error;  // after "kalvora: " and the input's path
    };
    // Each Error has one "%" where the input's path goes; it is filled in below.
    const Case cases[] = {
        {"missing file", "none.csv", "", "cannot read %: No such file or directory"},
        {"folder", "folder", "", "cannot read %: it is a folder, not a file"},
        {"empty", "gaji.csv", "", "%: the file is empty; its first line must name the columns"},
        {"no gold price column", "gaji.csv", "inMonth;harga emas\r\n5;6\r\n",
         "%: line 1: the header line has no column named emas"},
        {"an input column twice", "gaji.csv", "inMonth,emas,lain,LAIN\n",
         "%: line 1: columns 3 and 4 are both named lain, so which one to read is not clear"},
        {"saved in the ANSI code page", "gaji.csv", "nama;inMonth;emas\r\nJos\xE9;5;6\r\n",
         "%: line 2: the text is not UTF-8; save the file as \"CSV UTF-8\" and try again"},
        {"quote never closed, after rows", "gaji.csv",
         std::string(kPayroll) + "8;\"5000000;1;1\r\n9;1;1;1\r\n",
         "%: line 3: a quoted cell is never closed"},
        {"a row over 1 MiB", "gaji.csv",
         std::string(kPayroll) + "8;1;1;" + std::string(1 << 20, '1') + "\r\n",
         "%: line 3: the row is longer than 1 MiB"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // The missing-file and folder rows have no content and a name other than gaji.csv, so
        // nothing is written for them. The empty row writes an empty gaji.csv.
        const std::string input = row.Content.empty() && row.Input != "gaji.csv"
                                      ? PathOf(row.Input)
                                      : Write(row.Input, row.Content);
        const std::string output = Write("hasil.csv", kOldOutput);
        // Taken after every file is written, so the check below shows the run added and removed
        // nothing.
        const std::set<std::string> before = Files();
        std::string expected = "kalvora: " + row.Error + "\n";
        expected.replace(expected.find('%'), 1, input);
        std::ostringstream err;
        EXPECT_EQ(RunBatch(input, output, {}, err), 2);
        EXPECT_EQ(err.str(), expected);
        EXPECT_EQ(Read(output), kOldOutput);
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(BatchTest, AnOutputThatIsTheInputIsRefusedByAnyPath) {
    const std::string input = Write("gaji.csv", kPayroll);
    fs::create_directories(PathOf("sub"));
    // The same file spelled three ways: as written, through "./", and through "sub/.."; each must
    // be recognised as the input.
    for (const std::string& output : {input, PathOf("./gaji.csv"), PathOf("sub/../gaji.csv")}) {
        SCOPED_TRACE(output);
        std::ostringstream err;
        EXPECT_EQ(RunBatch(input, output, {}, err), 2);
        EXPECT_EQ(err.str(), "kalvora: cannot write " + output +
                                 ": it is the input file; choose another output file\n");
        EXPECT_EQ(Read(input), kPayroll);
    }
    // Neither an output file nor a temporary file was created.
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "sub"}));
}

TEST_F(BatchTest, AnOutputThatCannotBeWrittenIsRefused) {
    const std::string input = Write("gaji.csv", kPayroll);
    fs::create_directories(PathOf("folder"));
    std::ostringstream err;
    EXPECT_EQ(RunBatch(input, PathOf("folder"), {}, err), 2);
    EXPECT_EQ(err.str(),
              "kalvora: cannot write " + PathOf("folder") + ": it is a folder, not a file\n");

    err.str("");
    // The output's folder does not exist, so no file can be made beside it. Only the start of the
    // message is checked, since the system's reason follows it.
    const std::string nowhere = PathOf("none/hasil.csv");
    EXPECT_EQ(RunBatch(input, nowhere, {}, err), 2);
    // rfind from position 0 returning 0 is a prefix test.
    EXPECT_EQ(err.str().rfind("kalvora: cannot write beside " + nowhere + ": ", 0), 0u)
        << err.str();
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "folder"}));
}

#ifndef _WIN32
TEST_F(BatchTest, AFullDeviceIsAFailure) {
    const std::string input = Write("gaji.csv", kPayroll);
    std::ostringstream err;
    // Writes to /dev/full fail with ENOSPC, and the run must report that.
    EXPECT_EQ(RunBatch(input, "/dev/full", {}, err), 2);
    EXPECT_EQ(err.str(), "kalvora: cannot write /dev/full: No space left on device\n");
    struct stat status;
    ASSERT_EQ(stat("/dev/full", &status), 0);
    // The device must still be a character device, so nothing was renamed over it.
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device must not be replaced by a file";
}

TEST_F(BatchTest, ANewOutputHasTheUsualPermissionsAReplacedOneKeepsItsOwn) {
    const std::string input = Write("gaji.csv", kPayroll);
    // With umask 022, a new output is expected to come out 0644. The old mask is restored after
    // both runs.
    const mode_t mask = umask(022);
    std::ostringstream err;
    EXPECT_EQ(RunBatch(input, PathOf("baru.csv"), {}, err), 0);
    const std::string kept = Write("lama.csv", kOldOutput);
    // 0640 is not what the umask would give, so finding it afterwards shows the replaced file kept
    // its own mode.
    chmod(kept.c_str(), 0640);
    EXPECT_EQ(RunBatch(input, kept, {}, err), 0);
    umask(mask);

    struct stat status;
    ASSERT_EQ(stat(PathOf("baru.csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}
#endif

// What a window does with a job: check the whole file without writing, then write it in slices,
// or drop the job part-way.
TEST_F(BatchTest, AJobChecksWithoutWritingAndADroppedJobLeavesNothing) {
    // A thousand rows with "." as the grouping separator, so that one Advance(100) still leaves
    // work, as checked below.
    std::string payroll = "nip;inMonth;transport;emas\r\n";
    for (int row = 0; row < 1000; ++row) {
        payroll += std::to_string(row) + ";5.000.000;1.000.000;500.000\r\n";
    }
    const std::string input = Write("gaji.csv", payroll);
    const std::string output = Write("hasil.csv", kOldOutput);

    // With no output, the job only checks the input.
    PayrollJob check(input, std::nullopt, {});
    EXPECT_EQ(check.InputSize(), payroll.size());
    while (check.Advance(100)) {
    }
    // Each row has the figures of kPayroll, whose result says zakat is owed, so all 1000 rows
    // count.
    EXPECT_EQ(check.Run().Summary().Owed, 1000);
    // The whole input was read.
    EXPECT_EQ(check.Run().BytesRead(), payroll.size());

    {
        // Dropped after one step: leaving the block destroys the job, which must take its
        // temporary file away and leave the output untouched.
        PayrollJob dropped(input, output, {});
        EXPECT_TRUE(dropped.Advance(100));
        EXPECT_EQ(Files().size(), 3u) << "the temporary file beside the output";
    }
    EXPECT_EQ(Read(output), kOldOutput);
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "hasil.csv"}));

    PayrollJob written(input, output, {});
    while (written.Advance(100)) {
    }
    EXPECT_EQ(written.Run().Summary(), check.Run().Summary());
    std::ostringstream err;
    // RunBatch over the same input must give the same bytes as the job written in slices.
    EXPECT_EQ(RunBatch(input, PathOf("sekali.csv"), {}, err), 0);
    EXPECT_EQ(Read(output), Read(PathOf("sekali.csv")));
}

// A refusal surfaces as a BatchFailure. Its Details carry the kind, file and line, and what()
// holds the text RunBatch prints after "kalvora: ".
TEST_F(BatchTest, AJobsRefusalIsDataWithTheFileNamed) {
    const std::string input = Write("gaji.csv", "inMonth;emas\r\n1;1\r\n2;\"3\r\n");
    PayrollJob check(input, std::nullopt, {});
    try {
        while (check.Advance(1)) {
        }
        ADD_FAILURE() << "not refused";
    } catch (const BatchFailure& failure) {
        EXPECT_EQ(failure.Details(),
                  (Fault{.Kind = FaultKind::QuoteNeverClosed, .File = input, .Line = 3}));
        EXPECT_EQ(std::string(failure.what()), input + ": line 3: a quoted cell is never closed");
    }
    try {
        // A missing input is refused in the constructor itself, before any Advance.
        PayrollJob job(PathOf("none.csv"), std::nullopt, {});
        ADD_FAILURE() << "not refused";
    } catch (const BatchFailure& failure) {
        EXPECT_EQ(failure.Details().Kind, FaultKind::CannotReadInput);
        EXPECT_EQ(failure.Details().File, PathOf("none.csv"));
        // SystemError carries the errno from opening the input.
        EXPECT_EQ(failure.Details().SystemError, ENOENT);
    }
}

}  // namespace
}  // namespace kalvora::batch
