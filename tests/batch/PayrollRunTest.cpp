// Whole payrolls through the run: what is written back, in which dialect, and the exit status.
#include "batch/PayrollRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/BatchFault.h"
#include "tests/batch/ByteStrings.h"
#include "tests/support/Printers.h"
#include "tests/support/SeparatorsGuard.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {

// Lets gtest print a PayrollSummary field by field when a check on run.Summary() fails; it sits in
// kalvora::batch so lookup by argument finds it.
void PrintTo(const PayrollSummary& summary, std::ostream* out) {
    *out << summary.Rows << " rows: " << summary.Owed << " owed, " << summary.NotOwed
         << " not owed, " << summary.WithMessage << " with a message (first on line "
         << summary.FirstMessageLine << "); zakat " << summary.ZakatMonthCents << " and "
         << summary.ZakatYearCents << " cents";
}

namespace {

using namespace std::string_literals;
using testing::StringSink;
using testing::StringSource;

// Each test holds a SeparatorsGuard for its whole length; the sliced test below sets the number
// separators itself.
class PayrollRunTest : public ::testing::Test {
  private:
    kalvora::testing::SeparatorsGuard separators_;
};

// One whole-file case: a trace name, the input bytes, the exact bytes the sink must hold, and the
// status RunPayroll must return.
struct PayrollCase {
    const char* Name;
    std::string Input;
    std::string Output;
    int Status;
};

// Each input, read seven bytes at a time, gives its output and its exit status.
template <std::size_t N>
void ExpectPayrolls(const PayrollCase (&cases)[N]) {
    for (const PayrollCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // Seven-byte reads split cells, quotes, CR LF pairs and the byte order mark across reads,
        // and the expected output must still come out.
        StringSource source(row.Input, 7);
        StringSink sink;
        EXPECT_EQ(RunPayroll(source, sink), row.Status);
        EXPECT_EQ(sink.Text(), row.Output);
    }
}

TEST_F(PayrollRunTest, WritesEachRowWithItsResultsInTheInputsDialect) {
    // Status is 1 when any row carries a message and 0 otherwise. Results go after the header's
    // last cell, even an empty one: the first header ends in two empty cells and gains eight
    // columns after them, and its own nisab column passes through as data. Row 101 is owed. Gold
    // 500000 gives nisab 94 × 500000 = 47000000, income is 12 × 5000000 = 60000000, expenses are
    // 12000000, sisa is 48000000, and zakat is 2.5% of the 4000000 monthly remainder = 100000.00.
    const PayrollCase cases[] = {
        {"a payroll export: other columns pass through, quoted only where needed",
         "NIP,Nama,inMonth,transport,dapur,pln,pam,phone,spp,lain,emas,nisab,,\n"
         "101,\"Santoso, Budi\",5000000,1000000,0,0,0,0,0,0,500000,old,\"\",x\n"
         "102,\"Sari \"\"Ani\"\"\",2000000,500000,300000,100000,50000,50000,0,0,500000,,,\n"
         "103,Dewi,1000000,2000000,0,0,0,0,0,0,500000,,,\n",
         "NIP,Nama,inMonth,transport,dapur,pln,pam,phone,spp,lain,emas,nisab,,,"
         "nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "101,\"Santoso, Budi\",5000000,1000000,0,0,0,0,0,0,500000,old,,x,"
         "47000000,60000000.00,12000000.00,48000000.00,\"YA, Anda Wajib Zakat\",100000.00,"
         "1200000.00,\n"
         "102,\"Sari \"\"Ani\"\"\",2000000,500000,300000,100000,50000,50000,0,0,500000,,,,"
         "47000000,24000000.00,12000000.00,12000000.00,Anda Tidak Wajib Zakat,0,0,\n"
         "103,Dewi,1000000,2000000,0,0,0,0,0,0,500000,,,,"
         ",,,,,,,Pengeluaran Anda lebih besar dari Pendapatan\n",
         1},
        {"a spreadsheet's semicolon file keeps its mark, semicolons, CR LF and decimal comma",
         "\xEF\xBB\xBF"
         "No;Nama;inMonth;Transport;EMAS\r\n"
         "1;Budi;1012345;1000000;1\r\n"
         "2;\"Ani; staf\";5000000;1000000;500000\r\n",
         "\xEF\xBB\xBF"
         "No;Nama;inMonth;Transport;EMAS;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;"
         "pesan\r\n"
         "1;Budi;1012345;1000000;1;94;12148140,00;12000000,00;148140,00;YA, Anda Wajib Zakat;"
         "308,63;3703,50;\r\n"
         "2;\"Ani; staf\";5000000;1000000;500000;47000000;60000000,00;12000000,00;48000000,00;"
         "YA, Anda Wajib Zakat;100000,00;1200000,00;\r\n",
         0},
        {"a tab file", "emas\tinMonth\tlain\n500000\t5000000\t1000000\n",
         "emas\tinMonth\tlain\tnisab\tinYear\toutYear\tsisa\twajib\tzakatMonth\tzakatYear\tpesan\n"
         "500000\t5000000\t1000000\t47000000\t60000000.00\t12000000.00\t48000000.00\t"
         "YA, Anda Wajib Zakat\t100000.00\t1200000.00\t\n",
         0},
        {"income and gold price only: the window asks for everything on every row",
         "inMonth,emas\n5000000,500000\n7000000,600000\n",
         "inMonth,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "5000000,500000,,,,,,,,\"Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI\"\n"
         "7000000,600000,,,,,,,,\"Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI\"\n",
         1},
        {"rows with too few or too many cells are kept whole, the results under their headings",
         "a,inMonth,emas\n1,2\n\n1,5000000,500000,extra,\"more\"\n",
         "a,inMonth,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "1,2,,,,,,,,,\"Baris ini berisi 2 sel, baris judul berisi 3 sel\"\n"
         "\n"
         "1,5000000,500000,,,,,,,,\"Baris ini berisi 5 sel, baris judul berisi 3 sel\",extra,"
         "more\n",
         1},
        {"an unquoted semicolon in a name: the surplus after pesan",
         "NIP;Nama;inMonth;transport;emas\r\n101;Budi; S.E.;5000000;1000000;500000\r\n",
         "NIP;Nama;inMonth;transport;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;"
         "pesan\r\n"
         "101;Budi; S.E.;5000000;1000000;;;;;;;;Baris ini berisi 6 sel, baris judul berisi 5 sel;"
         "500000\r\n",
         1},
        {"warnings and conversion errors in the message column",
         "inMonth,transport,emas\n5000000,1,0\n5000000,1,1.500.000\n5000000,,1\n\"5000000\n\",1,"
         "1\n",
         "inMonth,transport,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "5000000,1,0,,,,,,,,Harga Emas WAJIB DIISI\n"
         "5000000,1,1.500.000,,,,,,,,'1.500.000' is not a valid integer value.\n"
         "5000000,,1,,,,,,,,'' is not a valid integer value.\n"
         "\"5000000\n\",1,1,,,,,,,,\"'5000000\n' is not a valid integer value.\"\n",
         1},
        {"lines ending in CR alone are written back so, blank lines too",
         "inMonth,lain,emas\r3,1,1\r\r4,1,1\r",
         "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\r"
         "3,1,1,94,36.00,12.00,24.00,Anda Tidak Wajib Zakat,0,0,\r"
         "\r"
         "4,1,1,94,48.00,12.00,36.00,Anda Tidak Wajib Zakat,0,0,\r",
         0},
        {"a NUL in a cell: pesan holds the whole message, the NUL shown as \\0",
         "inMonth,lain,emas\n5000000,1,5.\0"
         "1\n"s,
         "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "5000000,1,5.\0"
         "1,,,,,,,,'5.\\01' is not a valid integer value.\n"s,
         1},
        {"a last line without a line end gets one", "inMonth,lain,emas\r\n3,1,1",
         "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\r\n"
         "3,1,1,94,36.00,12.00,24.00,Anda Tidak Wajib Zakat,0,0,\r\n",
         0},
        {"header only", "inMonth;emas",
         "inMonth;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\n", 0},
    };
    // In the semicolon case row 1 shows half-up rounding: a monthly remainder of 12345 gives 2.5%
    // = 308.625, written 308,63, and the yearly 148140 gives 3703,50. A last line without a line
    // end gets the file's own, CR LF there, and a header with no line end at all gets LF.
    ExpectPayrolls(cases);
}

TEST_F(PayrollRunTest, AFaultWritesNothingOfItsRowAndEveryRowBefore) {
    // A faulting run throws BatchFailure. The sink must then hold the header and the rows finished
    // before the faulting one, and nothing of that row.
    const std::string header = "inMonth,lain,emas\n";
    // The header and the row 3,1,1 come out like this: sisa 24 is below nisab 94 × 1, so the row
    // is not owed.
    const std::string written =
        "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
        "3,1,1,94,36.00,12.00,24.00,Anda Tidak Wajib Zakat,0,0,\n";
    struct Case {
        const char* Name;
        std::string Input;
        std::string Written;
        long Line;
    };
    const Case cases[] = {
        {"in the header", "inMonth,lain\n3,1\n", "", 1},
        {"not UTF-8 after a row", header + "3,1,1\n3,1,\xA3\n", written, 3},
        {"quote never closed after a row", header + "3,1,1\n3,\"1,1\n4,1,1\n", written, 3},
        {"the line of the bad cell, after a cell over three lines",
         header + "\"3\",1,1\n\"a\nb\nc\",1,\"1\"x\n", written, 5},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        StringSource source(row.Input);
        StringSink sink;
        // Stays empty when nothing is thrown, so a run that should have faulted fails the
        // comparison instead of passing.
        std::optional<long> faultLine;
        try {
            RunPayroll(source, sink);
        } catch (const BatchFailure& failure) {
            faultLine = failure.Details().Line;
        }
        EXPECT_EQ(faultLine, row.Line);
        EXPECT_EQ(sink.Text(), row.Written);
    }
}

TEST_F(PayrollRunTest, ReadsTheFiguresOfTheFilesSpreadsheet) {
    const PayrollCase cases[] = {
        {"Indonesian: grouped, currency, refused forms quoted as they stand",
         "NIP;Nama;inMonth;transport;emas\r\n"
         "101;Budi;15.000.000;1.000.000;1.000.000\r\n"
         "102;Ani;Rp15.000.000,00;Rp1.000.000,00;Rp 1.000.000\r\n"
         "103;Sari;15.000.000,50;1;1\r\n"
         "104;Dewi;15,000,000;1;1\r\n"
         "105;Joko;2.147.483.648;1;1\r\n",
         "NIP;Nama;inMonth;transport;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;"
         "pesan\r\n"
         "101;Budi;15.000.000;1.000.000;1.000.000;94000000;180000000,00;12000000,00;"
         "168000000,00;YA, Anda Wajib Zakat;350000,00;4200000,00;\r\n"
         "102;Ani;Rp15.000.000,00;Rp1.000.000,00;Rp 1.000.000;94000000;180000000,00;"
         "12000000,00;168000000,00;YA, Anda Wajib Zakat;350000,00;4200000,00;\r\n"
         "103;Sari;15.000.000,50;1;1;;;;;;;;'15.000.000,50' is not a valid integer value.\r\n"
         "104;Dewi;15,000,000;1;1;;;;;;;;'15,000,000' is not a valid integer value.\r\n"
         "105;Joko;2.147.483.648;1;1;;;;;;;;'2.147.483.648' is not a valid integer value.\r\n",
         1},
        {"English: grouped figures are quoted cells",
         "NIP,Nama,inMonth,transport,emas\n"
         "101,Budi,\"15,000,000\",\"1,000,000\",\"Rp1,000,000.00\"\n"
         "102,Ani,\"15.000.000\",1,1\n",
         "NIP,Nama,inMonth,transport,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,"
         "pesan\n"
         "101,Budi,\"15,000,000\",\"1,000,000\",\"Rp1,000,000.00\",94000000,180000000.00,"
         "12000000.00,168000000.00,\"YA, Anda Wajib Zakat\",350000.00,4200000.00,\n"
         "102,Ani,15.000.000,1,1,,,,,,,,'15.000.000' is not a valid integer value.\n",
         1},
        {"a spreadsheet's zero is the window's: the gold price is missing",
         "inMonth;lain;emas\n5.000.000;1;Rp0,00\n",
         "inMonth;lain;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\n"
         "5.000.000;1;Rp0,00;;;;;;;;Harga Emas WAJIB DIISI\n",
         1},
    };
    // A comma file reads the English way, so its grouped figures must be quoted cells and
    // 15.000.000 is refused there; Rp0,00 is zero, which counts as no gold price.
    ExpectPayrolls(cases);
}

TEST_F(PayrollRunTest, TheNamedDecimalCharacterOutranksTheDelimiter) {
    struct Case {
        const char* Name;
        std::optional<DecimalMark> Decimal;
        std::string Input;
        std::string Output;
    };
    // Every case names Decimal, and the user's ~ and ? appear in no output, so the named mark
    // governs both reading and writing over the delimiter and the user's separators.
    const Case cases[] = {
        {"semicolon file with decimal points", DecimalMark::Point,
         "inMonth;lain;emas\n1,012,345;1,000,000.00;Rp1\n",
         "inMonth;lain;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\n"
         "1,012,345;1,000,000.00;Rp1;94;12148140.00;12000000.00;148140.00;"
         "YA, Anda Wajib Zakat;308.63;3703.50;\n"},
        {"comma file with decimal commas: figures quoted", DecimalMark::Comma,
         "inMonth,lain,emas\n1.012.345,\"1.000.000,00\",Rp1\n",
         "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "1.012.345,\"1.000.000,00\",Rp1,94,\"12148140,00\",\"12000000,00\",\"148140,00\","
         "\"YA, Anda Wajib Zakat\",\"308,63\",\"3703,50\",\n"},
        {"tab file with decimal commas", DecimalMark::Comma,
         "inMonth\tlain\temas\n1.012.345\t1.000.000\t1\n",
         "inMonth\tlain\temas\tnisab\tinYear\toutYear\tsisa\twajib\tzakatMonth\tzakatYear\tpesan\n"
         "1.012.345\t1.000.000\t1\t94\t12148140,00\t12000000,00\t148140,00\t"
         "YA, Anda Wajib Zakat\t308,63\t3703,50\t\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        StringSource source(row.Input);
        StringSink sink;
        // UserSeparators is a callable that returns characters no case uses, so any trace of them
        // in the output would show that it was consulted.
        const PayrollOptions options{.Decimal = row.Decimal, .UserSeparators = [] {
                                         return NumberSeparators{.GroupingChar = "~",
                                                                 .DecimalChar = "?"};
                                     }};
        // Status 0, because each of these rows is owed: income 1012345 against 1000000 of expenses
        // with gold at 1.
        EXPECT_EQ(RunPayroll(source, sink, options), 0);
        EXPECT_EQ(sink.Text(), row.Output);
    }
}

TEST_F(PayrollRunTest, ATabFileHasTheUsersSeparators) {
    struct Case {
        const char* Name;
        NumberSeparators User;
        std::string Income;
        std::string ZakatMonth;
    };
    // No Decimal is named, so a tab file takes both characters from UserSeparators, a multi-byte
    // grouping character and the odd ~ and ? included; each income is typed in its case's own
    // separators.
    const Case cases[] = {
        {"Indonesian", {.GroupingChar = ".", .DecimalChar = ","}, "1.012.345", "308,63"},
        {"English", {.GroupingChar = ",", .DecimalChar = "."}, "1,012,345.00", "308.63"},
        {"French",
         {.GroupingChar = "\xE2\x80\xAF", .DecimalChar = ","},
         "Rp 1\xE2\x80\xAF"
         "012\xE2\x80\xAF"
         "345",
         "308,63"},
        {"odd characters", {.GroupingChar = "~", .DecimalChar = "?"}, "1~012~345?0", "308?63"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const std::string input = "inMonth\ttransport\temas\n" + row.Income + "\t1000000\t1\n";
        StringSource source(input);
        StringSink sink;
        const PayrollOptions options{.UserSeparators = [&] { return row.User; }};
        EXPECT_EQ(RunPayroll(source, sink, options), 0);
        // Keeps the text from the nisab cell on: rfind finds the last tab-94-tab, the nisab for
        // gold price 1, and +1 skips its leading tab.
        const std::string results = sink.Text().substr(sink.Text().rfind("\t94\t") + 1);
        const std::string& decimal = row.User.DecimalChar;
        // Each figure but the verdict carries the user's decimal character and no grouping, for
        // example 12148140,00 for Indonesian and 12148140.00 for English.
        EXPECT_EQ(results, "94\t12148140" + decimal + "00\t12000000" + decimal + "00\t148140" +
                               decimal + "00\tYA, Anda Wajib Zakat\t" + row.ZakatMonth + "\t3703" +
                               decimal + "50\t\n");
    }
}

// A window works a payroll out in slices between its events: the output is the same whatever
// the slices, each row is told as it is written, the summary adds up, and the window's own
// separators are back between slices.
TEST_F(PayrollRunTest, InSlicesTheOutputIsTheSameAndEachRowIsTold) {
    const std::string input =
        "nip;inMonth;transport;emas\n"
        "1;5.000.000;1.000.000;500.000\n"  // owed: 100.000,00 and 1.200.000,00
        "\n"
        "2;2.000.000;1.000.000;500.000\n"  // not owed
        "3;1.012.345;1.000.000;1\n"        // owed: 308,63 and 3.703,50
        "4;5.000.000;1;0\n"                // a warning
        "5;1;2\n"                          // too few cells
        "6;1.000.011;1.000.000;Rp1\n";     // owed: 0,27 and 3,30
    // The unsliced run with default options is the reference that every sliced run must match byte
    // for byte.
    StringSource wholeSource(input);
    StringSink whole;
    RunPayroll(wholeSource, whole);

    // These window separators are unlike anything in the file. They are set again before each
    // slice size, and the checks below require them to be current between slices and after the
    // end, while the written figures keep the file's decimal comma.
    const NumberSeparators window{.GroupingChar = "'", .DecimalChar = "!"};
    for (const std::size_t slice : {1, 2, 3, 100}) {
        SCOPED_TRACE("slices of " + std::to_string(slice));
        SetNumberSeparators(window);
        // Five-byte reads, whatever the slice size.
        StringSource source(input, 5);
        StringSink sink;
        // Built directly rather than through RunPayroll so the row callback is in place before the
        // first Advance.
        PayrollRun run(source, sink, {});
        std::vector<std::string> told;
        run.OnRow([&](const RowOutcome& row) {
            std::string line = std::to_string(row.Line) + ":";
            line += row.Verdict == RowVerdict::Owed      ? "owed"
                    : row.Verdict == RowVerdict::NotOwed ? "not owed"
                                                         : std::string(row.Message);
            // Rows with a message have empty figures, which gives the trailing ":/" in their told
            // lines.
            line += ":" + row.Figures[kZakatMonthFigure] + "/" + row.Figures[kZakatYearFigure];
            told.push_back(line);
        });
        std::size_t steps = 0;
        while (run.Advance(slice)) {
            ++steps;
            EXPECT_EQ(CurrentNumberSeparators(), window);
            EXPECT_FALSE(run.Finished());
        }
        EXPECT_TRUE(run.Finished());
        EXPECT_FALSE(run.Advance(slice));
        // Advance returns true for steps that leave more to do and false for the one that reaches
        // the end; the expected counts are 7, 3, 2 and 0 for slices of 1, 2, 3 and 100.
        EXPECT_EQ(steps, 7 / slice);  // seven lines: a step that reaches the end says so
        EXPECT_EQ(CurrentNumberSeparators(), window);
        EXPECT_EQ(sink.Text(), whole.Text());
        EXPECT_EQ(run.Status(), kSomeRowHasAMessage);
        // Every input byte has been read once the run is finished.
        EXPECT_EQ(run.BytesRead(), input.size());
        EXPECT_EQ(told, (std::vector<std::string>{
                            "2:owed:100000,00/1200000,00",
                            "4:not owed:0/0",
                            "5:owed:308,63/3703,50",
                            "6:Harga Emas WAJIB DIISI:/",
                            "7:Baris ini berisi 3 sel, baris judul berisi 4 sel:/",
                            "8:owed:0,27/3,30",
                        }));
        // Rows counts the six told rows and leaves the blank line out. The cents sums add only the
        // owed rows: 100000,00 is 10000000 cents, 308,63 is 30863 and 0,27 is 27, and the yearly
        // figures are added the same way.
        EXPECT_EQ(run.Summary(), (PayrollSummary{.Rows = 6,
                                                 .Owed = 3,
                                                 .NotOwed = 1,
                                                 .WithMessage = 2,
                                                 .FirstMessageLine = 6,
                                                 .ZakatMonthCents = 10000000 + 30863 + 27,
                                                 .ZakatYearCents = 120000000 + 370350 + 330}));
    }
}

}  // namespace
}  // namespace kalvora::batch
