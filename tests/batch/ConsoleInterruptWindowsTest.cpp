// The console twin's word of an interruption (Ctrl+C, Ctrl+Break, the console's close) as the
// program receives it: wine cannot deliver the console's events to the twin, so the event the
// twin sets is set here, in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/ConsoleInterruptEvent.h"
#include "base/WindowsApi.h"
#include "batch/Batch.h"
#include "batch/ConsoleInterrupt.h"
#include "tests/batch/BatchFolder.h"

namespace kalvora::batch {
namespace {

namespace fs = std::filesystem;
using testing::kOldOutput;
using testing::kPayroll;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A death test runs its statement in a new start of this program, which makes its own
// fixture: the folder has a name that both starts find.
TEST(ConsoleInterruptTest, TheTwinsWordRemovesTheTemporaryOutputAndEndsTheProgram) {
    const fs::path folder = fs::temp_directory_path() / "kalvora-console-interrupt-test";
    const fs::path input = folder / "gaji.csv";
    const fs::path output = folder / "hasil.csv";
    const auto prepare = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(input, std::ios::binary) << kPayroll;
        std::ofstream(output, std::ios::binary) << kOldOutput;
    };
    prepare();
    EXPECT_EXIT(
        {
            prepare();
            // As the twin makes it, before the program runs.
            const HANDLE event = CreateEventW(
                nullptr, TRUE, FALSE, ConsoleInterruptEventName(GetCurrentProcessId()).c_str());
            EndOnConsoleInterrupt();
            PayrollJob job(input.string(), output.string(), {});
            if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 3) {
                ExitProcess(3);  // no temporary file: nothing would be shown
            }
            SetEvent(event);
            Sleep(60000);
            ExitProcess(4);  // the word was not heard
        },
        ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"gaji.csv", "hasil.csv"}));
    EXPECT_EQ(Read(output), kOldOutput);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kalvora::batch
