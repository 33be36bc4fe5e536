/*
 * A shared fixture for the batch tests. Each test gets a fresh, uniquely named folder under the
 * system's temporary folder, with helpers to write, read and list files in it. It also holds a
 * sample payroll input together with the output expected for it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "tests/support/SeparatorsGuard.h"

namespace kalvora::batch::testing {

namespace fs = std::filesystem;

// Written into the output file before a run, so a test can tell whether the run replaced the file.
inline constexpr const char* kOldOutput = "the output of an earlier run\n";
inline constexpr const char* kPayroll =
    "nip;inMonth;transport;emas\r\n7;5000000;1000000;500000\r\n";
// The expected output for kPayroll: the input columns, then the worked-out ones. It keeps the
// input's ";" separator and CRLF line ends, and writes money with "," as the decimal separator.
inline constexpr const char* kResult =
    "nip;inMonth;transport;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\r\n"
    "7;5000000;1000000;500000;47000000;60000000,00;12000000,00;48000000,00;"
    "YA, Anda Wajib Zakat;100000,00;1200000,00;\r\n";

// A new folder for each test, removed afterwards; the separators are put back too.
class BatchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Other runs of these tests may share the machine's temporary folder.
        folder_ = fs::temp_directory_path() / ("kalvora-batch-" + std::string(test->name()) + "-" +
                                               std::to_string(std::random_device()()));
        // Without an error_code, create_directories throws on failure, so a test never runs
        // without its folder.
        fs::create_directories(folder_);
    }
    // Removes the folder together with whatever the test left in it.
    void TearDown() override { fs::remove_all(folder_); }

    const fs::path& Folder() const { return folder_; }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // Binary mode keeps the bytes exactly as given, CRLF included. The path returned is the one
    // the code under test is handed.
    std::string Write(const std::string& name, const std::string& content) const {
        std::ofstream(folder_ / name, std::ios::binary) << content;
        return PathOf(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Lists the folder's own entries only, so tests can check that a run left no extra file, such
    // as a temporary one beside the output.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    kalvora::testing::SeparatorsGuard separators_;
    fs::path folder_;
};

}  // namespace kalvora::batch::testing
