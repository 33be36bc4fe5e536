// A desktop's settings file is read only when it is a small regular file: anything else put in
// its place (a FIFO with no writer, a device, a folder, a huge file) counts as no setting, at
// once, instead of holding the program at start.
#include "regional/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include "regional/DesktopFormats.h"
#include "tests/support/EnvironmentGuard.h"
#endif

namespace kalvora::regional {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kalvora-settings-" +
                   std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string PathOf(const char* name) const { return (folder_ / name).string(); }

    std::string Write(const char* name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
        return PathOf(name);
    }

  private:
    fs::path folder_;
};

TEST_F(SettingsFileTest, ARegularFileIsReadWhole) {
    const std::string text = "[Formats]\r\nLC_NUMERIC=id_ID.UTF-8\r\n";
    EXPECT_EQ(ReadSettingsFile(Write("plasma-localerc", text)), text);
    EXPECT_EQ(ReadSettingsFile(Write("empty", "")), std::string());
}

TEST_F(SettingsFileTest, WhatIsNotASmallRegularFileIsNoSetting) {
    EXPECT_EQ(ReadSettingsFile(PathOf("missing")), std::nullopt);
    EXPECT_EQ(ReadSettingsFile(PathOf("")), std::nullopt) << "the folder itself";
    const std::string largest(kLongestSettingsFile, '#');
    EXPECT_EQ(ReadSettingsFile(Write("largest", largest)), largest);
    EXPECT_EQ(ReadSettingsFile(Write("too-large", largest + "#")), std::nullopt);
}

#if !defined(_WIN32)
TEST_F(SettingsFileTest, AFifoOrADeviceInItsPlaceDoesNotHold) {
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadSettingsFile(fifo), std::nullopt);
    const std::string zero = PathOf("zero");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    EXPECT_EQ(ReadSettingsFile(zero), std::nullopt);
    EXPECT_EQ(ReadSettingsFile("/dev/null"), std::nullopt);
}

// Plasma's file made a FIFO: the start reads it as if it were absent.
TEST_F(SettingsFileTest, PlasmaFormatsFromAFifoAreNone) {
    ASSERT_EQ(mkfifo(PathOf("plasma-localerc").c_str(), 0600), 0);
    testing::EnvironmentGuard environment;
    environment.Set("XDG_CURRENT_DESKTOP", "KDE");
    environment.Set("XDG_CONFIG_HOME", PathOf("").c_str());
    EXPECT_EQ(DesktopNumericLocale(), "");
    Write("plasma-localerc.new", "[Formats]\nLC_NUMERIC=id_ID.UTF-8\n");
    fs::rename(PathOf("plasma-localerc.new"), PathOf("plasma-localerc"));
    EXPECT_EQ(DesktopNumericLocale(), "id_ID.UTF-8");
}
#endif

}  // namespace
}  // namespace kalvora::regional
