#!/usr/bin/env python3
"""The payroll door with a real spreadsheet: LibreOffice Calc, headless.

Usage: spreadsheet_round_trip_test.py KALVORA   (exit 77 when LibreOffice is not installed)

For each language (Indonesian with ";" between cells, English with ",", and Indonesian saved
tab-separated, worked out under the Indonesian locale): a payroll sheet whose amounts carry the
usual thousands format or a currency format is saved as CSV by LibreOffice, worked out by
`kalvora --batch`, and opened again by LibreOffice in the same language. Every result cell must
then be a number equal to the window's figure, and wajib the verdict's text.
"""
import decimal
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

# The payroll: employee number, name, then the amounts with the format each cell shows.
GROUPED, CURRENCY = "N1", "N2"
COLUMNS = ["NIP", "Nama", "inMonth", "transport", "dapur", "emas"]
ROWS = [
    (101, "Budi", [(15000000, CURRENCY), (1000000, GROUPED), (0, GROUPED), (1000000, CURRENCY)]),
    (102, "Ani", [(1012345, GROUPED), (1000000, CURRENCY), (0, GROUPED), (1, GROUPED)]),
    (103, "Sari", [(2000000, CURRENCY), (500000, GROUPED), (500000, CURRENCY), (500000, GROUPED)]),
    (104, "Dewi, S.E.", [(1000011, GROUPED), (1000000, GROUPED), (0, CURRENCY), (1, CURRENCY)]),
]
OWED, NOT_OWED = "YA, Anda Wajib Zakat", "Anda Tidak Wajib Zakat"
# What the window shows for these rows (nisab, inYear, outYear, sisa, wajib, zakatMonth,
# zakatYear), grouping aside: the worksheet's own worked examples, 308.625 rounding up and the
# double just below 0.275 rounding down among them.
WINDOW = {
    101: ("94000000", "180000000", "12000000", "168000000", OWED, "350000", "4200000"),
    102: ("94", "12148140", "12000000", "148140", OWED, "308.63", "3703.50"),
    103: ("47000000", "24000000", "12000000", "12000000", NOT_OWED, "0", "0"),
    104: ("94", "12000132", "12000000", "132", OWED, "0.27", "3.30"),
}
RESULTS = ["nisab", "inYear", "outYear", "sisa", "wajib", "zakatMonth", "zakatYear", "pesan"]

# language, country, LibreOffice's language id, delimiter code, the locale kalvora runs in, and
# a form that the saved file must show (so that the test reads what it claims to).
LANGUAGES = [
    ("id", "ID", 1057, 59, "C.UTF-8", "Rp15.000.000,00"),
    ("en", "US", 1033, 44, "C.UTF-8", '"Rp15,000,000.00"'),
    ("id", "ID", 1057, 9, "id_ID.UTF-8", "\t1.012.345\t"),
]

SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:number-style style:name="N1" number:language="{language}" number:country="{country}">
   <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
  </number:number-style>
  <number:currency-style style:name="N2" number:language="{language}" number:country="{country}">
   <number:currency-symbol number:language="id" number:country="ID">Rp</number:currency-symbol>
   <number:number number:decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>
  </number:currency-style>
  <style:style style:name="ceN1" style:family="table-cell" style:data-style-name="N1"/>
  <style:style style:name="ceN2" style:family="table-cell" style:data-style-name="N2"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet><table:table table:name="Gaji">
{rows}
 </table:table></office:spreadsheet></office:body>
</office:document>
"""


def text_cell(text):
    return (f'<table:table-cell office:value-type="string"><text:p>{text}</text:p>'
            "</table:table-cell>")


def amount_cell(value, style):
    kind = 'office:value-type="currency" office:currency="IDR"' if style == CURRENCY else \
        'office:value-type="float"'
    return f'<table:table-cell table:style-name="ce{style}" {kind} office:value="{value}"/>'


def make_sheet(path, language, country):
    rows = ["<table:table-row>" + "".join(text_cell(c) for c in COLUMNS) + "</table:table-row>"]
    for number, name, amounts in ROWS:
        cells = [f'<table:table-cell office:value-type="float" office:value="{number}"/>',
                 text_cell(name)] + [amount_cell(v, s) for v, s in amounts]
        rows.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    with open(path, "w", encoding="utf-8") as out:
        out.write(SHEET.format(language=language, country=country, rows="\n".join(rows)))


def soffice(home, *arguments):
    environment = dict(os.environ, HOME=home)
    process = subprocess.run(["soffice", "--headless", "--norestore", *arguments],
                             env=environment, capture_output=True, text=True, timeout=300)
    if process.returncode != 0:
        sys.exit(f"soffice {' '.join(arguments)} failed: {process.stderr}")


def cells_of(xlsx):
    """The cells of the first sheet: reference -> (is a string, text)."""
    namespace = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    with zipfile.ZipFile(xlsx) as archive:
        strings = []
        if "xl/sharedStrings.xml" in archive.namelist():
            for item in ElementTree.fromstring(archive.read("xl/sharedStrings.xml")):
                strings.append("".join(t.text or "" for t in item.iter(f"{{{namespace['m']}}}t")))
        sheet = ElementTree.fromstring(archive.read("xl/worksheets/sheet1.xml"))
    cells = {}
    for cell in sheet.iter(f"{{{namespace['m']}}}c"):
        value = cell.find("m:v", namespace)
        inline = cell.find("m:is", namespace)
        kind = cell.get("t", "n")
        if kind == "s":
            cells[cell.get("r")] = (True, strings[int(value.text)])
        elif kind == "inlineStr":
            cells[cell.get("r")] = (True, "".join(t.text or "" for t in inline.iter()))
        elif value is not None:
            cells[cell.get("r")] = (kind == "str", value.text)
    return cells


def column_letter(index):
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[index]


def check(language, country, language_id, delimiter, locale, form, kalvora, work, home):
    """Problems found in one round trip, as lines."""
    name = f"gaji-{language}-{delimiter}"
    sheet = os.path.join(work, name + ".fods")
    make_sheet(sheet, language, country)
    # Step 1: the spreadsheet saves its payroll as CSV, cells as shown.
    soffice(home, "--convert-to", f"csv:Text - txt - csv (StarCalc):{delimiter},34,76,1",
            "--outdir", work, sheet)
    saved = os.path.join(work, name + ".csv")
    with open(saved, encoding="utf-8") as file:
        content = file.read()
    if form not in content:
        return [f"the saved file does not show {form!r}:\n{content}"]

    # Step 2: kalvora works it out.
    result = os.path.join(work, name + "-zakat.csv")
    environment = dict(os.environ, LC_ALL=locale)
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        environment.pop(variable, None)
    process = subprocess.run([kalvora, "--batch", saved, "--output", result],
                             env=environment, capture_output=True, text=True)
    if process.returncode != 0:
        return [f"kalvora --batch exited with {process.returncode}: {process.stderr}"]

    # Step 3: the spreadsheet opens the result in the same language.
    soffice(home, f"--infilter=CSV:{delimiter},34,76,1,,{language_id}", "--convert-to", "xlsx",
            "--outdir", work, result)
    cells = cells_of(result.replace(".csv", ".xlsx"))

    problems = []
    headings = {cells.get(f"{column_letter(i)}1", (True, ""))[1]: column_letter(i)
                for i in range(len(COLUMNS) + len(RESULTS))}
    for row, (number, _, _) in enumerate(ROWS, start=2):
        expected = WINDOW[number]
        for heading, figure in zip(RESULTS, expected + ("",)):
            if heading not in headings:
                problems.append(f"no column {heading}")
                continue
            reference = f"{headings[heading]}{row}"
            is_text, value = cells.get(reference, (True, ""))
            if heading == "pesan":
                if value:
                    problems.append(f"{reference} (pesan of {number}) holds {value!r}")
            elif heading == "wajib":
                if not is_text or value != figure:
                    problems.append(f"{reference} (wajib of {number}) is {value!r}, not {figure!r}")
            elif is_text:
                problems.append(f"{reference} ({heading} of {number}) is text: {value!r}")
            elif decimal.Decimal(value) != decimal.Decimal(figure):
                problems.append(f"{reference} ({heading} of {number}) is {value}, not {figure}")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if shutil.which("soffice") is None:
        print("LibreOffice (soffice) is not installed: skipped")
        return 77
    kalvora = os.path.abspath(sys.argv[1])
    failed = False
    with tempfile.TemporaryDirectory(prefix="kalvora-spreadsheet-") as work:
        home = os.path.join(work, "home")
        os.makedirs(home)
        for language, country, language_id, delimiter, locale, form in LANGUAGES:
            label = f"{language}-{country}, delimiter {chr(delimiter)!r}, kalvora in {locale}"
            problems = check(language, country, language_id, delimiter, locale, form, kalvora,
                             work, home)
            print(f"{label}: {'ok' if not problems else 'FAILED'}")
            for problem in problems:
                print(f"  {problem}")
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
