#!/usr/bin/env python3
"""Writes the large hostile inputs that the cost goals are measured on (bench/hostile.sh).

Usage: make_hostile.py KIND OUTPUT [--seed N] [--small]

--small writes the workbook bombs at the smallest size that still passes a limit, as fuzz
seeds (fuzz/corpus/xlsx_reader_fuzzer).
Kinds:
  long-line        a 50 MB line without a line break
  wide-line        one line of a million columns
  shared-strings   an XLSX whose sheet repeats references to many long shared strings
  whitespace       an XLSX with 500 MB of whitespace inside its sheet data
  huge-string      an XLSX of twelve cells that all show one 10-million-character string
  far-column       an XLSX of 16,000 rows that each hold a cell in the last column (XFD)
  limit-blanks     an XLSX with 63 MB of whitespace in its sheet data: just within the limits
  limit-cells      an XLSX of 999,000 one-digit cells without cell references, 36 KB: just
                   within the limits
  zero-bytes       a 1 GB file of zero bytes, sparse
  sparse           a 20 GB sparse file
  random-bytes     10 MB of random bytes
  carriage-returns 10 MB of CR characters; cr-40mb: 40 MB of them
  two-wide-lines   two lines of 10,000 fields "ab"
  row-attributes   an XLSX whose one <row> carries 100,000 attributes; row-attributes-1m: a million
  nested-elements  an XLSX whose row holds 8 million nested unknown elements
  namespaces       an XLSX whose row holds 60 levels of 250 namespace declarations each, then a
                   million elements with the prefix declared first
  many-files       OUTPUT is a folder: 2,000 statements of 100 rows each, and one.csv with
                   the same 200,000 rows in one file
"""
import argparse
import os
import random
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"


def write_xlsx(path, sheet_rows, shared_strings=None, sheet_prefix="", sheet_suffix=""):
    """sheet_rows: an iterable of XML text pieces forming the content of <sheetData>."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
                   'package/2006/content-types"><Default Extension="rels" ContentType="application/'
                   'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
                   'ContentType="application/xml"/></Types>')
        z.writestr("_rels/.rels",
                   f'<Relationships xmlns="{PKG_RELS}"><Relationship Id="rId1" Type="{RELS}/officeDocument" '
                   'Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml",
                   f'<workbook xmlns="{MAIN}" xmlns:r="{RELS}"><sheets><sheet name="S" sheetId="1" '
                   'r:id="rId1"/></sheets></workbook>')
        rels = f'<Relationship Id="rId1" Type="{RELS}/worksheet" Target="worksheets/sheet1.xml"/>'
        if shared_strings is not None:
            rels += f'<Relationship Id="rId2" Type="{RELS}/sharedStrings" Target="sharedStrings.xml"/>'
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG_RELS}">{rels}</Relationships>')
        if shared_strings is not None:
            with z.open("xl/sharedStrings.xml", "w", force_zip64=True) as f:
                f.write(f'<sst xmlns="{MAIN}">'.encode())
                for s in shared_strings:
                    f.write(f"<si><t>{s}</t></si>".encode())
                f.write(b"</sst>")
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as f:
            f.write(f'<worksheet xmlns="{MAIN}">{sheet_prefix}<sheetData>'.encode())
            for piece in sheet_rows:
                f.write(piece.encode() if isinstance(piece, str) else piece)
            f.write(f"</sheetData>{sheet_suffix}</worksheet>".encode())


def header_row():
    return ('<row r="1"><c r="A1" t="inlineStr"><is><t>Date</t></is></c><c r="B1" t="inlineStr"><is><t>'
            'Description</t></is></c><c r="C1" t="inlineStr"><is><t>Amount</t></is></c></row>')


def shared_strings_bomb(path, small):
    # 200 strings of 30,000 characters, referenced by 60,000 cells: 1.8 billion characters.
    count = 20 if small else 200
    strings = [("%03d" % i) * 10000 for i in range(count)]

    def rows():
        yield header_row()
        for r in range(2, 402 if small else 20002):
            yield (f'<row r="{r}"><c r="A{r}" t="s"><v>{r % count}</v></c><c r="B{r}" t="s"><v>'
                   f'{(r * 7) % count}</v></c><c r="C{r}" t="s"><v>{(r * 13) % count}</v></c></row>')
    write_xlsx(path, rows(), strings)


def whitespace_bomb(path, small):
    def rows():
        yield header_row()
        blank = b" " * (1 << 20)
        for _ in range(66 if small else 500):
            yield blank
        yield '<row r="2"><c r="A2"><v>44000</v></c><c r="C2"><v>-1.5</v></c></row>'
    write_xlsx(path, rows())


def huge_string(path, small):
    cells = "".join(f'<c r="{chr(65 + i)}2" t="s"><v>0</v></c>' for i in range(12))
    write_xlsx(path, [header_row(), f'<row r="2">{cells}</row>'], ["x" * 10_000_000])


def far_column(path, small):
    def rows():
        yield header_row()
        for r in range(2, 2502 if small else 16002):
            yield f'<row r="{r}"><c r="A{r}"><v>{44000 + r % 300}</v></c><c r="XFD{r}"><v>{r}</v></c></row>'
    write_xlsx(path, rows())


def limit_blanks(path, small):
    def rows():
        yield header_row()
        blank = b" " * (1 << 20)
        for _ in range(63):
            yield blank
        yield '<row r="2"><c r="A2"><v>44000</v></c><c r="C2"><v>-1.5</v></c></row>'
    write_xlsx(path, rows())


def limit_cells(path, small):
    def rows():
        yield header_row()
        for r in range(2, 124877):
            yield "<row>" + "".join(f"<c><v>{(r + i) % 10}</v></c>" for i in range(8)) + "</row>"
    write_xlsx(path, rows())


def row_attributes(path, small, count=100_000):
    attributes = "".join(f' a{i}=""' for i in range(300 if small else count))
    write_xlsx(path, [header_row(), f'<row r="2"{attributes}><c r="A2"><v>44000</v></c></row>'])


def nested_elements(path, small):
    depth = 100 if small else 8_000_000
    write_xlsx(path, [header_row(), '<row r="2">', b"<x>" * depth, b"</x>" * depth, "</row>"])


def namespaces(path, small):
    levels, each = (2, 40) if small else (60, 250)
    opening = "".join("<g" + "".join(f' xmlns:q{level}_{k}="u"' for k in range(each)) + ">"
                      for level in range(levels))
    count = 1000 if small else 1_000_000
    write_xlsx(path, [header_row(), '<row r="2">', opening, b"<q0_0:a/>" * count, "</g>" * levels, "</row>"])


def long_line(path, small):
    with open(path, "w") as f:
        chunk = "abcdefghij" * 100_000
        for _ in range(50):
            f.write(chunk)


def wide_line(path, small):
    with open(path, "w") as f:
        f.write(",".join(str(i % 100) for i in range(1_000_000)))
        f.write("\n")


def sized(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def random_bytes(path, small, seed=1):
    rnd = random.Random(seed)
    with open(path, "wb") as f:
        f.write(rnd.randbytes(70_000 if small else 10 << 20))


def carriage_returns(path, small, megabytes=10):
    with open(path, "wb") as f:
        f.write(b"\r" * (70_000 if small else megabytes << 20))


def two_wide_lines(path, small):
    with open(path, "w") as f:
        line = ",".join(["ab"] * (1_000 if small else 10_000))
        f.write(line + "\n" + line + "\n")


def many_files(folder, seed):
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(seed)
    payees = ["ACME STORE %d" % i for i in range(300)]
    everything = []
    for n in range(2000):
        rows = []
        for i in range(100):
            day = 1 + (n * 100 + i) % 28
            rows.append("%02d/%02d/2024,%s,%.2f" % (1 + n % 12, day, rnd.choice(payees),
                                                   rnd.uniform(-500, 500)))
        everything += rows
        with open(os.path.join(folder, "s%04d.csv" % n), "w") as f:
            f.write("Date,Description,Amount\n" + "\n".join(rows) + "\n")
    with open(os.path.join(folder, "one.csv"), "w") as f:
        f.write("Date,Description,Amount\n" + "\n".join(everything) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind")
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--small", action="store_true")
    args = parser.parse_args()
    kinds = {"long-line": long_line, "wide-line": wide_line, "shared-strings": shared_strings_bomb,
             "whitespace": whitespace_bomb, "huge-string": huge_string, "far-column": far_column,
             "limit-blanks": limit_blanks, "limit-cells": limit_cells,
             "zero-bytes": lambda path, small: sized(path, 1 << 30),
             "sparse": lambda path, small: sized(path, 20 << 30),
             "random-bytes": random_bytes, "carriage-returns": carriage_returns,
             "cr-40mb": lambda path, small: carriage_returns(path, small, 40),
             "two-wide-lines": two_wide_lines, "row-attributes": row_attributes,
             "row-attributes-1m": lambda path, small: row_attributes(path, small, 1_000_000),
             "nested-elements": nested_elements, "namespaces": namespaces}
    if args.kind == "many-files":
        many_files(args.output, args.seed)
    else:
        kinds[args.kind](args.output, args.small)


if __name__ == "__main__":
    main()
