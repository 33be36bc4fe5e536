/*
 * Assembles the summary box's text from the batch's counts and sums. The counts go through
 * std::to_string and are never grouped. The two zakat sums go through GroupedCentsText with the
 * separators given.
 */
#include "ui/payroll/SummaryText.h"

#include "ui/payroll/AmountText.h"

namespace kalvora::payroll {

std::string SummaryText(const batch::PayrollSummary& summary, const std::string& inputName,
                        const std::string& outputPath, const NumberSeparators& separators) {
    std::string text = std::to_string(summary.Rows) + " baris dari " + inputName +
                       " telah dihitung.\n" + "Wajib zakat: " + std::to_string(summary.Owed) +
                       "\n" + "Tidak wajib zakat: " + std::to_string(summary.NotOwed) + "\n" +
                       "Dengan pesan: " + std::to_string(summary.WithMessage);
    // The first message's line is named only when some row holds a message; with none there is no
    // such line.
    if (summary.WithMessage > 0) {
        text += " (pertama di baris " + std::to_string(summary.FirstMessageLine) + ")";
    }
    text += "\nJumlah zakat per bulan: " + GroupedCentsText(summary.ZakatMonthCents, separators) +
            "\nJumlah zakat per tahun: " + GroupedCentsText(summary.ZakatYearCents, separators) +
            "\nHasil disimpan di " + outputPath + ".";
    return text;
}

}  // namespace kalvora::payroll
