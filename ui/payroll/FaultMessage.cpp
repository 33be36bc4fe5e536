/*
 * Turns a batch fault into the Indonesian text of the payroll error box. Why words the reason for
 * the fault's kind, and SystemErrorText words an errno value. FaultMessage puts the reason after a
 * lead that names the file. Faults about reading the input or writing the output get their own
 * leads. Faults about the payroll's content share one lead, which adds the line number when the
 * fault carries one.
 */
#include "ui/payroll/FaultMessage.h"

#include <cerrno>
#include <cstring>

namespace kalvora::payroll {

namespace {

using batch::Fault;
using batch::FaultKind;

// Kinds that carry an errno hand it to SystemErrorText. The others have a fixed text, some of them
// filled in from the fault's Counts or Column.
std::string Why(const Fault& fault) {
    switch (fault.Kind) {
        case FaultKind::CannotReadInput:
        case FaultKind::CannotWriteOutput:
            return SystemErrorText(fault.SystemError);
        case FaultKind::CannotWriteBeside:
            return "tidak ada berkas baru yang dapat dibuat di foldernya: " +
                   SystemErrorText(fault.SystemError);
        case FaultKind::InputIsFolder:
        case FaultKind::OutputIsFolder:
            return "itu folder, bukan berkas";
        case FaultKind::InputNotOpen:
            return "masukan baku (stdin) tidak terbuka";
        case FaultKind::OutputNotOpen:
            return "keluaran baku (stdout) tidak terbuka";
        case FaultKind::EmptyFile:
            return "berkas itu kosong; baris pertamanya harus berisi nama-nama kolom";
        case FaultKind::BlankHeader:
            return "baris pertama kosong; baris itu harus berisi nama-nama kolom";
        case FaultKind::UnclearDelimiter:
            // For this kind, Counts holds the header's commas, semicolons and tabs, in that order:
            // {3, 3, 0} reads "3 koma, 3 titik koma, dan 0 tab".
            return "baris judul berisi " + std::to_string(fault.Counts[0]) + " koma, " +
                   std::to_string(fault.Counts[1]) + " titik koma, dan " +
                   std::to_string(fault.Counts[2]) +
                   " tab di antara nama-nama kolom, sehingga pemisah selnya tidak jelas";
        case FaultKind::MissingColumn:
            return "baris judul tidak memiliki kolom bernama " + fault.Column;
        case FaultKind::DuplicateColumn:
            // For this kind, Counts holds the two column numbers that share the name in Column.
            return "kolom " + std::to_string(fault.Counts[0]) + " dan " +
                   std::to_string(fault.Counts[1]) + " sama-sama bernama " + fault.Column +
                   ", sehingga tidak jelas kolom mana yang dibaca";
        case FaultKind::NotUtf8:
            return "teksnya bukan UTF-8; simpan berkas itu sebagai \"CSV UTF-8\", lalu coba lagi";
        case FaultKind::QuoteNeverClosed:
            return "sebuah sel bertanda kutip tidak pernah ditutup";
        case FaultKind::TextAfterClosingQuote:
            return "sebuah sel bertanda kutip berisi teks setelah tanda kutip penutupnya";
        case FaultKind::RowTooLong:
            return "baris itu lebih panjang dari 1 MiB";
        case FaultKind::OutputIsInput:
            return "itu berkas gaji yang sedang dihitung; pilih berkas lain";
        case FaultKind::OutputIsReadOnly:
            return "berkas itu hanya dapat dibaca";
    }
    // Reached only for a kind value that no case names; the errno text is then the reason.
    return SystemErrorText(fault.SystemError);
}

}  // namespace

std::string FaultMessage(const Fault& fault) {
    const std::string why = Why(fault);
    // Input and output faults name the file with their own lead. Every other kind is about the
    // payroll's content and falls through to the text below.
    switch (fault.Kind) {
        case FaultKind::CannotReadInput:
        case FaultKind::InputIsFolder:
        case FaultKind::InputNotOpen:
            return "Berkas gaji " + fault.File + " tidak dapat dibaca: " + why;
        case FaultKind::OutputIsInput:
        case FaultKind::OutputIsFolder:
        case FaultKind::OutputIsReadOnly:
        case FaultKind::OutputNotOpen:
        case FaultKind::CannotWriteBeside:
        case FaultKind::CannotWriteOutput:
            return "Hasil tidak dapat disimpan di " + fault.File + ": " + why;
        default:
            break;
    }
    // The payroll's text: the file, then the line and why on a line of their own.
    const std::string file = "Berkas gaji " + fault.File + " tidak dapat dihitung";
    if (fault.Line > 0) {
        return file + ".\nBaris " + std::to_string(fault.Line) + ": " + why;
    }
    return file + ": " + why;
}

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "berkas atau folder itu tidak ada";
        case EACCES:
        case EPERM:
            return "izin ditolak";
        case ENOSPC:
            return "disk penuh";
#ifdef EDQUOT
        case EDQUOT:
            return "kuota disk sudah habis";
#endif
        case EROFS:
            return "disk itu hanya dapat dibaca";
        case EIO:
            return "kesalahan baca-tulis pada perangkat";
        case ENAMETOOLONG:
            return "namanya terlalu panjang";
        case ENOTDIR:
            return "salah satu bagian jalurnya bukan folder";
        case EISDIR:
            return "itu folder, bukan berkas";
        case EBUSY:
        case ETXTBSY:
            return "berkas itu sedang dipakai";
        case EMFILE:
        case ENFILE:
            return "terlalu banyak berkas yang terbuka";
        case EFBIG:
            return "berkas itu terlalu besar";
        case EINVAL:
            return "nama itu tidak sah";
        case ELOOP:
            return "terlalu banyak tautan simbolik";
        // 0 is not an error number, so it gets a text of its own instead of going to strerror.
        case 0:
            return "sebabnya tidak diketahui";
        default:
            // Any other errno shows its number and the C library's own text for it, in
            // parentheses.
            return "kesalahan sistem " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

}  // namespace kalvora::payroll
