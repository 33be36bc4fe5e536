#pragma once

#include <string>

#include "batch/PayrollRun.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::payroll {

// The summary box's lines, in this order:
//   {N} baris dari {file name} telah dihitung.
//   Wajib zakat: {owed}
//   Tidak wajib zakat: {not owed}
//   Dengan pesan: {c}                  or, with c > 0, "Dengan pesan: {c} (pertama di baris {L})"
//   Jumlah zakat per bulan: {sum}
//   Jumlah zakat per tahun: {sum}
//   Hasil disimpan di {output path}.
// The sums show as the window shows figures, with `separators`.
std::string SummaryText(const batch::PayrollSummary& summary, const std::string& inputName,
                        const std::string& outputPath, const NumberSeparators& separators);

}  // namespace kalvora::payroll
