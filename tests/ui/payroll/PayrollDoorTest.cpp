// The whole door on the offscreen platform: the real save dialog (Qt's own here) and the real
// boxes, answered by keys and clicks as a user would.
#include "ui/payroll/PayrollDoor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sstream>
#include <string>

#include "batch/Batch.h"
#include "tests/support/SeparatorsGuard.h"
#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/support/NoWindowLeft.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::payroll {
namespace {

using testing::ModalBoxDriver;
using testing::SeenBox;

// Two owe (4,200,000 and 5,850,000 a year), one does not, one holds a message (line 4).
constexpr const char* kCommaPayroll =
    "NIP,Nama,inMonth,transport,emas\n"
    "101,Budi,15000000,1000000,500000\n"
    "102,Sari,3000000,100000,1000000\n"
    "103,Ani,abc,0,500000\n"
    "104,Dodi,20000000,500000,600000\n";
// The same payroll as an Indonesian spreadsheet saves it.
constexpr const char* kSemicolonPayroll =
    "\xEF\xBB\xBFNIP;Nama;inMonth;transport;emas\r\n"
    "101;Budi;Rp15.000.000,00;1.000.000;500.000\r\n"
    "102;Sari;3.000.000;100.000;1.000.000\r\n"
    "103;Ani;abc;0;500.000\r\n"
    "104;Dodi;20.000.000;500.000;600.000\r\n";

// The user's separators, odd ones that no code could take for defaults.
const NumberSeparators kUserSeparators{.GroupingChar = "~", .DecimalChar = "\u00b7"};

// An unreadable file gives an empty string, so a missing file never equals any expected content.
QString TextOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A box's text as the user reads it: without the break opportunities that long runs get.
std::string Read(const QString& shown) {
    // U+200B, the zero-width space, is stripped, so expected strings need not know where breaks
    // were inserted.
    return QString(shown).remove(u'\u200B').toStdString();
}

// Raw bytes, unlike TextOf, so a byte-order mark or CRLF in the output is compared exactly.
QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types a name into the save dialog's name field, which must hold the focus, and presses Enter.
ModalBoxDriver::Action SaveAs(const QString& name, QString* proposed = nullptr) {
    // The action runs inside the open QFileDialog; when proposed is given, it receives the
    // dialog's suggested path before the name is overwritten.
    return [name, proposed](QWidget& box) {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "the name field has not the focus";
        ASSERT_TRUE(box.isAncestorOf(field));
        if (proposed != nullptr) {
            *proposed = QDir(static_cast<QFileDialog&>(box).directory()).filePath(field->text());
        }
        // selectAll first, so typing replaces the suggested name instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, name);
        // Enter once this answer is through: the dialog may open a box of its own, which the
        // driver answers from its next round.
        QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
    };
}

class PayrollDoorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        toolkit::SetApplicationTitle("Kalvora");
        // The odd separators set here show in the summary's amounts which separators the door
        // used.
        SetNumberSeparators(kUserSeparators);
        // The result opener is swapped for one that only appends the path to opened_, so Buka
        // Hasil opens nothing real; TearDown puts the previous opener back.
        previousOpener_ = SetResultOpener([this](const std::string& path) { opened_ += path; });
    }
    void TearDown() override {
        SetResultOpener(previousOpener_);
        kalvora::testing::ExpectNoTopLevelWindowLeft();
    }

    // A failed open counts as a test failure, but the path is still returned.
    QString Write(const QString& name, const QByteArray& content) const {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Hidden and system entries are listed too, so a temporary file left behind by a save would
    // show up.
    QStringList Files() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // What `kalvora --batch INPUT --output OUTPUT` writes, with the same separators of the user.
    QByteArray BatchOutput(const QString& input) const {
        // The batch writes into the same folder under a fixed name, which is removed after reading
        // so Files() lists only what the door leaves.
        const QString output = folder_.filePath(QStringLiteral("batch-output"));
        std::ostringstream err;
        // The batch gets the same odd separators as the door, so the two outputs can be compared
        // byte for byte.
        const batch::PayrollOptions options{.UserSeparators = [] { return kUserSeparators; }};
        // err collects the batch's messages and is then dropped.
        batch::RunBatch(input.toStdString(), output.toStdString(), options, err);
        QByteArray bytes = BytesOf(output);
        QFile::remove(output);
        return bytes;
    }

    // Each test gets its own temporary folder, created empty.
    QTemporaryDir folder_;
    std::string opened_;

  private:
    kalvora::testing::SeparatorsGuard separators_;
    ResultOpener previousOpener_;
};

TEST_F(PayrollDoorTest, SavesWhatTheBatchWritesAndSumsItUp) {
    // Both a plain comma file and a semicolon file with a BOM, CRLF line ends, "Rp" and grouped
    // numbers must give the batch's own output.
    for (const char* payroll : {kCommaPayroll, kSemicolonPayroll}) {
        SCOPED_TRACE(payroll);
        opened_.clear();
        const QString input = Write(QStringLiteral("gaji.csv"), payroll);
        // Worked out before the door runs; its temporary file is already gone, so it never shows
        // in Files().
        const QByteArray expected = BatchOutput(input);
        ModalBoxDriver driver;
        QString proposed;
        bool openAfterBukaHasil = false;
        // Answers are used in order: first the save dialog, then the summary box.
        driver.Answer(SaveAs(QStringLiteral("hasil.csv"), &proposed));
        driver.Answer([&](QWidget& box) {
            // Clicking Buka Hasil hands the result to the replaced opener but leaves the summary
            // open; Esc then closes it.
            QTest::mouseClick(box.findChild<QWidget*>(QStringLiteral("Buka Hasil")),
                              Qt::LeftButton);
            openAfterBukaHasil = box.isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });

        EXPECT_EQ(RunPayrollDoor(input.toStdString()), 1);

        ASSERT_EQ(driver.Seen().size(), 2u);
        // The dialog first suggests the input's name with -zakat before the extension, in the
        // input's folder.
        EXPECT_EQ(proposed, folder_.filePath(QStringLiteral("gaji-zakat.csv")));
        // Native separators, because the summary and the opener report the path that way.
        const QString output =
            QDir::toNativeSeparators(folder_.filePath(QStringLiteral("hasil.csv")));
        EXPECT_EQ(BytesOf(output), expected);
        const SeenBox& summary = driver.Seen()[1];
        EXPECT_EQ(summary.Title, "Kalvora");
        EXPECT_EQ(summary.Buttons, (QStringList{"Buka Hasil", "OK"}));
        EXPECT_EQ(summary.FocusedButton, "OK");
        // The yearly sum 10,050,000 is 4,200,000 + 5,850,000, and the monthly 837,500 is that
        // divided by 12. Both are shown with the user's '~' grouping and '·' decimal.
        EXPECT_EQ(Read(summary.Text),
                  "4 baris dari gaji.csv telah dihitung.\n"
                  "Wajib zakat: 2\n"
                  "Tidak wajib zakat: 1\n"
                  "Dengan pesan: 1 (pertama di baris 4)\n"
                  "Jumlah zakat per bulan: 837~500\u00b700\n"
                  "Jumlah zakat per tahun: 10~050~000\u00b700\n"
                  "Hasil disimpan di " +
                      output.toStdString() + ".");
        EXPECT_TRUE(openAfterBukaHasil);
        // The opener got exactly one path, the saved result.
        EXPECT_EQ(opened_, output.toStdString());
        // No temporary or backup file is left beside the result.
        EXPECT_EQ(Files(), (QStringList{"gaji.csv", "hasil.csv"}));
        // Removed so the second payroll's Files() check starts from the input alone.
        QFile::remove(output);
    }
}

TEST_F(PayrollDoorTest, EveryRowWorkedOutEndsWithZeroAndNoMessageCount) {
    // The blank line between the two rows is skipped, so only two rows are counted, and with no
    // message the door returns 0.
    const QString input =
        Write(QStringLiteral("gaji"),
              "inMonth,emas,transport\n15000000,500000,100\n\n3000000,1000000,100\n");
    ModalBoxDriver driver;
    driver.Answer(SaveAs(QStringLiteral("gaji-zakat")));
    // Return presses the focused OK on the summary without opening the result, so opened_ stays
    // empty.
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));

    EXPECT_EQ(RunPayrollDoor(input.toStdString()), 0);

    ASSERT_EQ(driver.Seen().size(), 2u);
    const QStringList lines = driver.Seen()[1].Text.split(u'\n');
    // Seven lines, because no "first at line" note follows a zero message count.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "2 baris dari gaji telah dihitung.");
    EXPECT_EQ(lines[3], "Dengan pesan: 0");
    EXPECT_EQ(lines[4], "Jumlah zakat per bulan: 374~997\u00b750");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(PayrollDoorTest, CancelWritesNothing) {
    const QString input = Write(QStringLiteral("gaji.csv"), kCommaPayroll);
    // Both Esc and the dialog's Cancel button must return 0 and leave only the input in the
    // folder.
    for (const auto& cancel :
         {ModalBoxDriver::PressKey(Qt::Key_Escape), ModalBoxDriver::ClickButton("Cancel")}) {
        ModalBoxDriver driver;
        driver.Answer(cancel);
        EXPECT_EQ(RunPayrollDoor(input.toStdString()), 0);
        // Only the dialog is seen: no summary or error box follows a cancel.
        EXPECT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(driver.Pending(), 0);
        EXPECT_EQ(Files(), QStringList{"gaji.csv"});
    }
}

TEST_F(PayrollDoorTest, ARefusedFileGetsAnErrorBoxBeforeAnythingIsAsked) {
    struct Row {
        const char* Name;
        const char* File;
        const char* Content;  // null: no such file
        const char* Says;
    };
    // Each refusal comes before the save dialog would open, so the error box is the only box seen.
    const Row rows[] = {
        {"no gold price column", "gaji.csv", "inMonth,transport\n5000000,0\n",
         "tidak dapat dihitung.\nBaris 1: baris judul tidak memiliki kolom bernama emas."},
        {"a quote never closed far down", "gaji.csv", "inMonth,emas\n1,2\n3,4\n5,\"6\n7,8\n",
         "tidak dapat dihitung.\nBaris 4: sebuah sel bertanda kutip tidak pernah ditutup."},
        {"an empty file", "kosong.csv", "",
         "tidak dapat dihitung: berkas itu kosong; baris pertamanya harus berisi nama-nama "
         "kolom."},
        {"no such file", "hilang.csv", nullptr,
         "tidak dapat dibaca: berkas atau folder itu tidak ada."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString input = row.Content != nullptr
                                  ? Write(QString::fromUtf8(row.File), row.Content)
                                  : folder_.filePath(QString::fromUtf8(row.File));
        const QStringList before = Files();
        ModalBoxDriver driver;
        driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));

        // 2 for a refused input.
        EXPECT_EQ(RunPayrollDoor(input.toStdString()), 2);

        ASSERT_EQ(driver.Seen().size(), 1u);
        const SeenBox& box = driver.Seen().front();
        // Errors come in a box named ErrorReport, not the PayrollBox used for the notice in
        // ChoosingThePayrollItselfAsksAgain.
        EXPECT_EQ(box.ObjectName, "ErrorReport");
        EXPECT_EQ(box.Title, "Kalvora");
        EXPECT_EQ(Read(box.Text),
                  "Berkas gaji " + QDir::toNativeSeparators(input).toStdString() + " " + row.Says);
        EXPECT_EQ(box.FocusedButton, "OK");
        // Nothing was created or removed in the folder.
        EXPECT_EQ(Files(), before);
        // For the missing-file row, remove finds nothing and simply returns false.
        QFile::remove(input);
    }
}

TEST_F(PayrollDoorTest, ChoosingThePayrollItselfAsksAgain) {
    const QString input = Write(QStringLiteral("gaji.csv"), kCommaPayroll);
    ModalBoxDriver driver;
    driver.Answer(SaveAs(QStringLiteral("gaji.csv")));
    driver.Answer(ModalBoxDriver::ClickButton("Yes"));  // the dialog's own: replace it?
    // Return dismisses the notice that the chosen output is the input itself.
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    // The dialog opens again, and Esc cancels it, so the door returns 0.
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Escape));

    EXPECT_EQ(RunPayrollDoor(input.toStdString()), 0);

    ASSERT_EQ(driver.Seen().size(), 4u);
    const SeenBox& notice = driver.Seen()[2];
    EXPECT_EQ(notice.ObjectName, "PayrollBox");
    EXPECT_EQ(notice.Title, "Kalvora");
    EXPECT_EQ(Read(notice.Text), "Hasil tidak dapat disimpan di " +
                                     QDir::toNativeSeparators(input).toStdString() +
                                     ": itu berkas gaji yang sedang dihitung. Pilih nama lain.");
    EXPECT_EQ(notice.FocusedButton, "OK");
    EXPECT_EQ(driver.Seen()[3].ObjectName, driver.Seen()[0].ObjectName) << "the dialog again";
    // The input is untouched although the user agreed to replace it.
    EXPECT_EQ(TextOf(input), kCommaPayroll);
    EXPECT_EQ(Files(), QStringList{"gaji.csv"});
}

TEST_F(PayrollDoorTest, AnOldFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QString input = Write(QStringLiteral("gaji.csv"), kCommaPayroll);
    const QString old = Write(QStringLiteral("hasil.csv"), "hasil lama\n");
    {
        ModalBoxDriver driver;
        driver.Answer(SaveAs(QStringLiteral("hasil.csv")));
        // No keeps the old file and leaves the dialog open for the Esc that follows.
        driver.Answer(ModalBoxDriver::ClickButton("No"));
        driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Escape));
        EXPECT_EQ(RunPayrollDoor(input.toStdString()), 0);
        EXPECT_EQ(driver.Pending(), 0);
        EXPECT_EQ(TextOf(old), "hasil lama\n");
    }
    ModalBoxDriver driver;
    driver.Answer(SaveAs(QStringLiteral("hasil.csv")));
    driver.Answer(ModalBoxDriver::ClickButton("Yes"));
    // Return on the summary presses OK, and the door returns 1 because one row holds a message.
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    EXPECT_EQ(RunPayrollDoor(input.toStdString()), 1);
    // The old contents are replaced entirely by what the batch writes.
    EXPECT_EQ(BytesOf(old), BatchOutput(input));
}

#ifndef _WIN32
TEST_F(PayrollDoorTest, AWriteThatFailsGetsAnErrorBoxAndTwo) {
    const QString input = Write(QStringLiteral("gaji.csv"), kCommaPayroll);
    ModalBoxDriver driver;
    // /dev/full opens but fails writes with ENOSPC, so the failure comes after the dialog has
    // accepted the name.
    driver.Answer(SaveAs(QStringLiteral("/dev/full")));
    // /dev/full exists, so the dialog first asks whether to replace it.
    driver.Answer(ModalBoxDriver::ClickButton("Yes"));
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));

    EXPECT_EQ(RunPayrollDoor(input.toStdString()), 2);

    ASSERT_EQ(driver.Seen().size(), 3u);
    const SeenBox& error = driver.Seen()[2];
    EXPECT_EQ(error.ObjectName, "ErrorReport");
    EXPECT_EQ(error.Title, "Kalvora");
    // ENOSPC is worded as "disk penuh".
    EXPECT_EQ(Read(error.Text), "Hasil tidak dapat disimpan di /dev/full: disk penuh.");
    // The failed save leaves no partial or temporary file in the input's folder.
    EXPECT_EQ(Files(), QStringList{"gaji.csv"});
}
#endif

}  // namespace
}  // namespace kalvora::payroll
