#include "worksheet/Worksheet.h"

#include <array>
#include <cstdint>
#include <string>

#include "worksheet/Exception.h"
#include "worksheet/FloatText.h"
#include "worksheet/IntegerText.h"
#include "worksheet/ZakatAmounts.h"

namespace kalvora {

namespace {

constexpr int64_t kNisabGrams = 94;
constexpr int64_t kMonthsPerYear = 12;

// Read and summed in this order; the first that is not an integer ends the calculation.
constexpr std::array kExpenseFields = {Field::transport, Field::dapur, Field::pln, Field::pam,
                                       Field::phone,     Field::spp,   Field::lain};

// The texts that count as "not filled in". Compared exactly: "00" or " 0" are filled in.
bool IsMissing(const std::string& text) {
    return text.empty() || text == "0";
}

// Each reading is 32-bit; the sum is formed in 64 bits so that it cannot wrap around.
int64_t ExpenseSum(const WorksheetView& view) {
    int64_t sum = 0;
    for (const Field field : kExpenseFields) {
        sum += TextToInteger(view.FieldText(field));
    }
    return sum;
}

void WriteZakatOwed(WorksheetView& view, int64_t yearlyRemainder) {
    view.SetFieldText(Field::wajib, texts::kZakatOwed);
    const double yearly = YearlyZakat(yearlyRemainder);
    const double monthly = MonthlyZakat(yearly);
    view.SetFieldText(Field::zakatYear, FloatToGroupedText(yearly));
    view.SetFieldText(Field::zakatMonth, FloatToGroupedText(monthly));
}

}  // namespace

void CommitGoldPrice(WorksheetView& view) {
    // Step 1: no price.
    const std::string price = view.FieldText(Field::emas);
    if (IsMissing(price)) {
        view.ShowWarning(texts::kGoldPriceRequired);
        view.SetFieldText(Field::nisab, "");
        view.MoveFocus(FocusTarget::emas);
        return;
    }

    // Step 2: the price; a text that is not an integer also clears the nisab of the previous
    // price, so that no later calculation uses it.
    int32_t gramPrice = 0;
    try {
        gramPrice = TextToInteger(price);
    } catch (const EConvertError&) {
        view.SetFieldText(Field::nisab, "");
        throw;
    }

    // Steps 3 and 4: the nisab, exact in 64 bits.
    view.SetFieldText(Field::nisab, FloatToPlainText(gramPrice * kNisabGrams));

    // Step 5: on to the calculate button.
    view.MoveFocus(FocusTarget::hitungButton);
}

void Calculate(WorksheetView& view) {
    // Step 1: the expense sum; a failing reading leaves everything unwritten.
    const int64_t expenses = ExpenseSum(view);

    // Step 2: completeness; income and gold price are only compared as texts here.
    const std::string income = view.FieldText(Field::inMonth);
    const bool incomeMissing = IsMissing(income);
    const bool goldPriceMissing = IsMissing(view.FieldText(Field::emas));

    // Step 3: warn and send the user to the first thing to fill in.
    if (incomeMissing || expenses == 0 || goldPriceMissing) {
        view.ShowWarning(texts::kInputsRequired);
        view.MoveFocus(incomeMissing   ? FocusTarget::inMonth
                       : expenses == 0 ? FocusTarget::transport
                                       : FocusTarget::emas);
        return;
    }

    // Step 4: an empty nisab means the gold price has not been committed successfully.
    const std::string nisabText = view.FieldText(Field::nisab);
    if (nisabText.empty()) {
        view.ShowWarning(texts::kInputsRequired);
        view.MoveFocus(FocusTarget::emas);
        return;
    }

    // Step 5: the income; nothing has been written yet.
    const int64_t monthlyIncome = TextToInteger(income);

    // Step 6: the yearly figures, exact in 64 bits.
    const int64_t yearlyIncome = monthlyIncome * kMonthsPerYear;
    const int64_t yearlyExpenses = expenses * kMonthsPerYear;
    const int64_t remainder = yearlyIncome - yearlyExpenses;
    view.SetFieldText(Field::inYear, FloatToGroupedText(yearlyIncome));
    view.SetFieldText(Field::outYear, FloatToGroupedText(yearlyExpenses));
    view.SetFieldText(Field::sisa, FloatToGroupedText(remainder));

    // Step 7: the nisab, which may exceed the 32-bit range; the yearly figures stay written if
    // it is not an integer.
    const int64_t nisab = TextToInt64(nisabText);

    // Step 8: the verdict. A negative remainder is the expenses warning, whatever the nisab;
    // zakat is owed only on a positive remainder that reaches the nisab (equal included); all
    // else is not owed, so a nisab of 0 or below never makes a zakat of 0 or less owed.
    if (remainder < 0) {
        view.ShowWarning(texts::kExpensesExceedIncome);
        view.MoveFocus(FocusTarget::transport);
    } else if (remainder > 0 && nisab <= remainder) {
        WriteZakatOwed(view, remainder);
    } else {
        view.SetFieldText(Field::wajib, texts::kZakatNotOwed);
        view.SetFieldText(Field::zakatYear, "0");
        view.SetFieldText(Field::zakatMonth, "0");
    }
}

void ResetWorksheet(WorksheetView& view) {
    // Step 1: inputs and the nisab.
    for (const Field field :
         {Field::inMonth, Field::transport, Field::dapur, Field::pln, Field::pam, Field::phone,
          Field::spp, Field::lain, Field::emas, Field::nisab}) {
        view.SetFieldText(field, "0");
    }
    // Step 2: yearly figures and the verdict.
    for (const Field field : {Field::inYear, Field::outYear, Field::sisa, Field::wajib}) {
        view.SetFieldText(field, "");
    }
    // Step 3: zakat amounts.
    view.SetFieldText(Field::zakatMonth, "0");
    view.SetFieldText(Field::zakatYear, "0");
    // Step 4: back to the income.
    view.MoveFocus(FocusTarget::inMonth);
}

void ForgetNisab(WorksheetView& view) {
    view.SetFieldText(Field::nisab, "");
}

}  // namespace kalvora
