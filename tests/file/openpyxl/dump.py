"""Prints what openpyxl reads in a workbook file, one fact a line, for the tests to compare.

The file may bear any name (the course's files end with ".xls"): it is handed to openpyxl as
an open file, so that openpyxl does not judge it by its extension.
"""

import sys

import openpyxl


def color(c):
    if c is None:
        return "none"
    if c.type == "indexed":
        return "indexed:%d" % c.indexed
    if c.type == "theme":
        return "theme:%d" % c.theme
    if c.type == "rgb":
        return "rgb:%s" % c.rgb
    return "auto"


def side(s):
    if s is None or s.style is None:
        return "none"
    return "%s:%s" % (s.style, color(s.color))


def main(path):
    with open(path, "rb") as f:
        wb = openpyxl.load_workbook(f)
    print("sheets %s" % "|".join(wb.sheetnames))
    print("active %s" % wb.active.title)
    names = wb.defined_names.definedName if hasattr(wb.defined_names, "definedName") else []
    for dn in names:
        scope = "" if dn.localSheetId is None else wb.sheetnames[dn.localSheetId]
        print("name %s=%s scope=%s" % (dn.name, dn.attr_text, scope))
    for ws in wb.worksheets:
        print("sheet %s" % ws.title)
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is not None:
                    print("value %s %s %s" % (cell.coordinate, type(cell.value).__name__,
                                              cell.value))
                if cell.has_style:
                    font = cell.font
                    print("numfmt %s %s" % (cell.coordinate, cell.number_format))
                    print("font %s name=%s size=%s bold=%d italic=%d underline=%s strike=%d "
                          "color=%s" % (cell.coordinate, font.name, font.sz, bool(font.b),
                                        bool(font.i), font.u or "none", bool(font.strike),
                                        color(font.color)))
                    fill = cell.fill
                    print("fill %s %s fg=%s bg=%s" % (cell.coordinate, fill.fill_type or "none",
                                                      color(fill.fgColor), color(fill.bgColor)))
                    b = cell.border
                    print("border %s left=%s right=%s top=%s bottom=%s" % (
                        cell.coordinate, side(b.left), side(b.right), side(b.top),
                        side(b.bottom)))
                    a = cell.alignment
                    print("align %s horizontal=%s vertical=%s wrap=%d" % (
                        cell.coordinate, a.horizontal or "general", a.vertical or "bottom",
                        bool(a.wrap_text)))
                if cell.comment is not None:
                    print("note %s %s" % (cell.coordinate, cell.comment.text.replace("\n", "\\n")))
        for index, dim in sorted(ws.row_dimensions.items()):
            if dim.customHeight:
                print("height %s %d %s" % (ws.title, index, dim.ht))
        for letter, dim in sorted(ws.column_dimensions.items()):
            if dim.customWidth:
                print("width %s %s %s" % (ws.title, letter, dim.width))
        if ws.protection.sheet:
            print("protected %s password=%s" % (ws.title, ws.protection.password or ""))


if __name__ == "__main__":
    main(sys.argv[1])
