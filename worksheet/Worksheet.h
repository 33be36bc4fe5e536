#pragma once

#include <string_view>

#include "WorksheetView.h"

namespace kalvora {

// The user-facing texts of the worksheet.
namespace texts {
inline constexpr std::string_view kGoldPriceRequired = "Harga Emas WAJIB DIISI";
inline constexpr std::string_view kInputsRequired =
    "Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI";
inline constexpr std::string_view kExpensesExceedIncome =
    "Pengeluaran Anda lebih besar dari Pendapatan";
inline constexpr std::string_view kZakatOwed = "YA, Anda Wajib Zakat";
inline constexpr std::string_view kZakatNotOwed = "Anda Tidak Wajib Zakat";
}  // namespace texts

// The three worksheet actions. Each reads the fields it needs through the view, computes and
// writes texts back. A field that is not an integer ends the action with EConvertError; what was
// written before the failing reading stays written.

// Commit the gold price (the focus left emas): derives the nisab from the price of 94 g. A price
// that is not an integer empties nisab before the EConvertError goes on, so that no nisab of an
// earlier price survives.
void CommitGoldPrice(WorksheetView& view);
// Calculate (Hitung): annualises, compares the remainder with the nisab, writes verdict and zakat.
// Sums and yearly figures are exact 64-bit values; an empty nisab is asked for like a missing gold
// price; a negative remainder is the expenses warning, and only a positive remainder that reaches
// the nisab owes zakat.
void Calculate(WorksheetView& view);
// Reset: every field back to its starting text, focus to inMonth.
void ResetWorksheet(WorksheetView& view);

// The gold price changed without the focus leaving emas afterwards (text dropped or written by
// an assistive technology while another control has the focus): the nisab no longer belongs to
// the price shown, so it is emptied and the next calculation asks for the gold price.
void ForgetNisab(WorksheetView& view);

}  // namespace kalvora
