"""Writes, with openpyxl, the workbook that the tests then read in the stand-in application."""

import sys

import openpyxl
from openpyxl.comments import Comment
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.workbook.defined_name import DefinedName


def main(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "paris"
    wb.create_sheet("marseille")

    ws["A1"] = "Expédition"
    ws["A1"].font = Font(name="Verdana", size=14, bold=True, italic=True, color="FFFF0000")
    ws["A2"] = " "
    ws["B5"] = 10
    ws["C5"] = 12.5
    ws["D5"] = "=B5*C5"
    ws["D5"].number_format = "#,##0"
    ws["E5"] = True
    ws["F5"] = "=carton*quantités"
    ws["A3"].fill = PatternFill(fill_type="solid", fgColor="FF00FFFF")
    ws["A3"].alignment = Alignment(horizontal="right", vertical="center", wrap_text=True)
    thin = Side(style="thin")
    ws["D11"].border = Border(top=thin, bottom=Side(style="medium", color="FF0000FF"))
    ws["D11"].comment = Comment("une note\nsur deux lignes", "Korvel")
    ws.row_dimensions[11].height = 13.5
    ws.column_dimensions["A"].width = 20
    wb.defined_names.append(DefinedName("carton", attr_text="paris!$B$5:$B$10"))
    wb.defined_names.append(DefinedName("quantités", attr_text="paris!$C$5:$C$10"))
    wb.defined_names.append(DefinedName("local", localSheetId=1, attr_text="marseille!$A$1"))
    wb["marseille"]["A1"] = "=SUM(paris!B5:B10)"
    wb["marseille"].protection.sheet = True
    wb.active = 1
    with open(path, "wb") as f:
        wb.save(f)


if __name__ == "__main__":
    main(sys.argv[1])
