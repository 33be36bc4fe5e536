// Where a payroll's output goes on Windows: its devices written as they are, a read-only file
// refused, names as long as a folder takes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "base/WindowsApi.h"
#include "batch/Batch.h"
#include "batch/WidePath.h"
#include "tests/batch/BatchFolder.h"

namespace kalvora::batch {
namespace {

using testing::kOldOutput;
using testing::kPayroll;
using testing::kResult;
using OutputFileTest = testing::BatchFolderTest;

TEST_F(OutputFileTest, TheNullDeviceIsWrittenAsItIs) {
    const std::string input = Write("gaji.csv", kPayroll);
    // Each spelling of the null device (plain, lower case and device-namespace form) must run with
    // status 0 and leave the error stream empty.
    for (const char* device : {"NUL", "nul", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        std::ostringstream err;
        EXPECT_EQ(RunBatch(input, device, {}, err), 0);
        EXPECT_EQ(err.str(), "");
    }
    // Only the input is left, so no spelling created a file of that name in the folder.
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv"}));
}

TEST_F(OutputFileTest, AReadOnlyOutputIsRefused) {
    const std::string input = Write("gaji.csv", kPayroll);
    const std::string output = Write("hasil.csv", kOldOutput);
    // Making the old output read-only means the run must refuse it with status 2 and a message
    // that names the path.
    SetFileAttributesW(WidePath(output).c_str(), FILE_ATTRIBUTE_READONLY);
    std::ostringstream err;
    EXPECT_EQ(RunBatch(input, output, {}, err), 2);
    EXPECT_EQ(err.str(), "kalvora: cannot write " + output + ": the file is read-only\n");
    // The attribute is cleared before the content is read back, which shows that the refused run
    // left the old output as it was.
    SetFileAttributesW(WidePath(output).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(output), kOldOutput);
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "hasil.csv"}));
}

TEST_F(OutputFileTest, AnOutputNameAsLongAsTheFolderTakesIsWritten) {
    const std::string input = Write("gaji.csv", kPayroll);
    for (std::size_t length = 248; length <= 255; ++length) {
        // Lengths 248 to 255 count the extension, so 248 gives 244 'h' characters followed by
        // .csv.
        const std::string name = std::string(length - 4, 'h') + ".csv";
        SCOPED_TRACE(std::to_string(length) + " characters");
        std::ostringstream err;
        EXPECT_EQ(RunBatch(input, PathOf(name), {}, err), 0);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(Read(PathOf(name)), kResult);
        EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", name}));
        // Each name is deleted before the next length so the file set holds only the input and the
        // current name.
        DeleteFileW(WidePath(PathOf(name)).c_str());
    }
}

}  // namespace
}  // namespace kalvora::batch
