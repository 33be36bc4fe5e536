/*
 * Checks that FaultMessage turns each batch Fault into the Indonesian sentence shown to the user,
 * and that SystemErrorText words an errno value. The table holds one Fault per kind with its full
 * expected text. Faults about reading the input start with the payroll file's name. Faults found
 * while parsing add a second line, after a newline, that names the line number. Faults about the
 * output name the output path. Each row is also checked not to contain batch::FaultReason's text
 * for the same fault.
 */
#include "ui/payroll/FaultMessage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace kalvora::payroll {
namespace {

using batch::Fault;
using batch::FaultKind;

TEST(FaultMessage, EveryFaultNamesItsFileAndSaysWhyInIndonesian) {
    struct Row {
        // Fields not named in a row's initializer keep their defaults, so each row sets only what
        // its kind's message uses.
        Fault Given;
        const char* Expected;
    };
    // Counts reads differently by kind. For UnclearDelimiter it holds the commas, semicolons and
    // tabs in the header, so {2, 2, 0} yields "2 koma, 2 titik koma, dan 0 tab". For
    // DuplicateColumn its first two entries are the clashing column positions, 2 and 5.
    const Row rows[] = {
        {{.Kind = FaultKind::CannotReadInput, .File = "gaji.csv", .SystemError = EACCES},
         "Berkas gaji gaji.csv tidak dapat dibaca: izin ditolak"},
        {{.Kind = FaultKind::InputIsFolder, .File = "Gaji"},
         "Berkas gaji Gaji tidak dapat dibaca: itu folder, bukan berkas"},
        {{.Kind = FaultKind::InputNotOpen, .File = "-"},
         "Berkas gaji - tidak dapat dibaca: masukan baku (stdin) tidak terbuka"},
        {{.Kind = FaultKind::EmptyFile, .File = "gaji.csv"},
         "Berkas gaji gaji.csv tidak dapat dihitung: berkas itu kosong; baris pertamanya harus "
         "berisi nama-nama kolom"},
        {{.Kind = FaultKind::BlankHeader, .File = "gaji.csv", .Line = 1},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 1: baris pertama kosong; baris itu "
         "harus berisi nama-nama kolom"},
        {{.Kind = FaultKind::UnclearDelimiter, .File = "gaji.csv", .Line = 1, .Counts = {2, 2, 0}},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 1: baris judul berisi 2 koma, 2 titik "
         "koma, dan 0 tab di antara nama-nama kolom, sehingga pemisah selnya tidak jelas"},
        {{.Kind = FaultKind::MissingColumn, .File = "gaji.csv", .Line = 1, .Column = "emas"},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 1: baris judul tidak memiliki kolom "
         "bernama emas"},
        {{.Kind = FaultKind::DuplicateColumn,
          .File = "gaji.csv",
          .Line = 1,
          .Column = "inMonth",
          .Counts = {2, 5, 0}},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 1: kolom 2 dan 5 sama-sama bernama "
         "inMonth, sehingga tidak jelas kolom mana yang dibaca"},
        {{.Kind = FaultKind::NotUtf8, .File = "gaji.csv", .Line = 7},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 7: teksnya bukan UTF-8; simpan berkas "
         "itu sebagai \"CSV UTF-8\", lalu coba lagi"},
        {{.Kind = FaultKind::QuoteNeverClosed, .File = "gaji.csv", .Line = 3},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 3: sebuah sel bertanda kutip tidak "
         "pernah ditutup"},
        {{.Kind = FaultKind::TextAfterClosingQuote, .File = "gaji.csv", .Line = 4},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 4: sebuah sel bertanda kutip berisi "
         "teks setelah tanda kutip penutupnya"},
        {{.Kind = FaultKind::RowTooLong, .File = "gaji.csv", .Line = 9},
         "Berkas gaji gaji.csv tidak dapat dihitung.\nBaris 9: baris itu lebih panjang dari 1 MiB"},
        {{.Kind = FaultKind::OutputIsInput, .File = "gaji.csv"},
         "Hasil tidak dapat disimpan di gaji.csv: itu berkas gaji yang sedang dihitung; pilih "
         "berkas lain"},
        {{.Kind = FaultKind::OutputIsFolder, .File = "Hasil"},
         "Hasil tidak dapat disimpan di Hasil: itu folder, bukan berkas"},
        {{.Kind = FaultKind::OutputIsReadOnly, .File = "hasil.csv"},
         "Hasil tidak dapat disimpan di hasil.csv: berkas itu hanya dapat dibaca"},
        {{.Kind = FaultKind::OutputNotOpen, .File = "-"},
         "Hasil tidak dapat disimpan di -: keluaran baku (stdout) tidak terbuka"},
        {{.Kind = FaultKind::CannotWriteBeside, .File = "/mnt/cd/hasil.csv", .SystemError = EROFS},
         "Hasil tidak dapat disimpan di /mnt/cd/hasil.csv: tidak ada berkas baru yang dapat dibuat "
         "di foldernya: disk itu hanya dapat dibaca"},
        {{.Kind = FaultKind::CannotWriteOutput, .File = "hasil.csv", .SystemError = ENOSPC},
         "Hasil tidak dapat disimpan di hasil.csv: disk penuh"},
    };
    for (const Row& row : rows) {
        // The expected sentence serves as the trace, so a failing row can be told apart in the
        // output.
        SCOPED_TRACE(row.Expected);
        // The match is exact, so any change of wording, punctuation or the newline before "Baris
        // N" fails the row.
        EXPECT_EQ(FaultMessage(row.Given), row.Expected);
        // Never the command line's English words.
        EXPECT_EQ(FaultMessage(row.Given).find(batch::FaultReason(row.Given)), std::string::npos);
    }
}

// An errno with no wording of its own is shown as "kesalahan sistem N (" followed by more text.
// rfind from position 0 checks only that prefix and leaves whatever follows the parenthesis
// unchecked.
TEST(FaultMessage, AnUnusualSystemErrorKeepsItsNumber) {
    const std::string text = SystemErrorText(EXDEV);
    EXPECT_EQ(text.rfind("kesalahan sistem " + std::to_string(EXDEV) + " (", 0), 0u) << text;
    // Zero gets a fixed phrase rather than "kesalahan sistem 0".
    EXPECT_EQ(SystemErrorText(0), "sebabnya tidak diketahui");
}

}  // namespace
}  // namespace kalvora::payroll
