// Whole payrolls through the run: what is written back, in which dialect, and the exit status.
#include "batch/PayrollRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "batch/BatchError.h"
#include "tests/batch/ByteStrings.h"
#include "tests/support/SeparatorsGuard.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {
namespace {

using testing::StringSink;
using testing::StringSource;

class PayrollRunTest : public ::testing::Test {
  private:
    kalvora::testing::SeparatorsGuard separators_;
};

struct PayrollCase {
    const char* Name;
    std::string Input;
    std::string Output;
    int Status;
};

TEST_F(PayrollRunTest, WritesEachRowWithItsResultsInTheInputsDialect) {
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
        {"a spreadsheet's semicolon file keeps its mark, semicolons and CR LF",
         "\xEF\xBB\xBF"
         "No;Nama;inMonth;Transport;EMAS\r\n"
         "1;Budi;1012345;1000000;1\r\n"
         "2;\"Ani; staf\";5000000;1000000;500000\r\n",
         "\xEF\xBB\xBF"
         "No;Nama;inMonth;Transport;EMAS;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;"
         "pesan\r\n"
         "1;Budi;1012345;1000000;1;94;12148140.00;12000000.00;148140.00;YA, Anda Wajib Zakat;"
         "308.63;3703.50;\r\n"
         "2;\"Ani; staf\";5000000;1000000;500000;47000000;60000000.00;12000000.00;48000000.00;"
         "YA, Anda Wajib Zakat;100000.00;1200000.00;\r\n",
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
        {"rows with too few or too many cells are kept whole, blank lines stay blank",
         "a,inMonth,emas\n1,2\n\n1,5000000,500000,extra,\"more\"\n",
         "a,inMonth,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\n"
         "1,2,,,,,,,,,\"Baris ini berisi 2 sel, baris judul berisi 3 sel\"\n"
         "\n"
         "1,5000000,500000,extra,more,,,,,,,,\"Baris ini berisi 5 sel, baris judul berisi 3 "
         "sel\"\n",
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
        {"a last line without a line end gets one", "inMonth,lain,emas\r\n3,1,1",
         "inMonth,lain,emas,nisab,inYear,outYear,sisa,wajib,zakatMonth,zakatYear,pesan\r\n"
         "3,1,1,94,36.00,12.00,24.00,Anda Tidak Wajib Zakat,0,0,\r\n",
         0},
        {"header only", "inMonth;emas",
         "inMonth;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\n", 0},
    };
    for (const PayrollCase& row : cases) {
        SCOPED_TRACE(row.Name);
        StringSource source(row.Input, 7);
        StringSink sink;
        EXPECT_EQ(RunPayroll(source, sink), row.Status);
        EXPECT_EQ(sink.Text(), row.Output);
    }
}

TEST_F(PayrollRunTest, AFaultWritesNothingOfItsRowAndEveryRowBefore) {
    const std::string header = "inMonth,lain,emas\n";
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
        std::optional<long> faultLine;
        try {
            RunPayroll(source, sink);
        } catch (const InputError& error) {
            faultLine = error.Line();
        }
        EXPECT_EQ(faultLine, row.Line);
        EXPECT_EQ(sink.Text(), row.Written);
    }
}

}  // namespace
}  // namespace kalvora::batch
