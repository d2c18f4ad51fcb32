#!/usr/bin/python3
"""The benchmarks' jobs done with openpyxl, the peer the figures are set beside.

  openpyxl_jobs.py module WORKBOOKS_DIR   the steps' set-up, check and whole step
  openpyxl_jobs.py files [--no-large]     saving and loading workbooks of 1 000 to 1 000 000 cells
  openpyxl_jobs.py memory SaveWorkbook|LoadWorkbook CELLS  one file job's memory, once
  openpyxl_jobs.py step STEP WORKBOOKS_DIR  one whole step, once (a cold run of a fresh process)

Each job prints one JSON line: its name (as the C++ benchmark names it), the median seconds
of one run, and for the files its peak of resident memory over what the process held before
the workbook was made, with the workbook's own size. Run it with Debian's interpreter, where
python3-openpyxl lives.
"""

import gc
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import openpyxl
from openpyxl.styles import Font, NamedStyle
from openpyxl.utils.cell import coordinate_to_tuple

MARKER = ("Cette annotation est utilisée comme repère pour vérifier que la structure du "
          "tableau n'a pas été modifiée : MERCI de ne pas la supprimer !")
PRACTICE = "Expédition.xls"


def median_seconds(job, min_time=0.5, repetitions=5):
    """The median over `repetitions` of the mean time of one run, each sample at least
    `min_time` / `repetitions` long."""
    job()  # warm
    samples = []
    for _ in range(repetitions):
        runs, start = 0, time.perf_counter()
        while True:
            job()
            runs += 1
            elapsed = time.perf_counter() - start
            if elapsed >= min_time / repetitions:
                break
        samples.append(elapsed / runs)
    return statistics.median(samples)


def emit(name, seconds, **extra):
    print(json.dumps({"name": name, "seconds": seconds, **extra}), flush=True)


# --- The steps ----------------------------------------------------------------------------

def load(path):
    # openpyxl goes by the file's extension, and the course's files end with ".xls".
    with open(path, "rb") as f:
        return openpyxl.load_workbook(f)


def structure_intact(wb):
    if len(wb.worksheets) != 2:
        return False
    if [ws.title.lower() for ws in wb.worksheets] != ["paris", "marseille"]:
        return False
    note = wb.worksheets[0]["D11"].comment
    return note is not None and note.text == MARKER


def enter_104(wb, work):
    wb.active = 1
    selection = wb.active.sheet_view.selection[0]
    selection.activeCell = "IV65536"
    selection.sqref = "IV65536"


def check_104(wb, work):
    if not structure_intact(wb):
        return "structure"
    if wb.active.title != wb.worksheets[1].title:
        return "A"
    row, column = coordinate_to_tuple(wb.active.sheet_view.selection[0].activeCell)
    return "" if (row, column) == (65536, 256) else "B"


def enter_110(wb, work):
    wb.worksheets[0]["D11"] = "=SUM(D5:D10)"


RECOGNISED = ("=SUM(D5:D10)", "=D5+D6+D7+D8+D9+D10", "=D10+D9+D8+D7+D6+D5")


def check_110(wb, work):
    if not structure_intact(wb):
        return "structure"
    ws = wb.worksheets[0]
    total = ws["D11"]
    if total.value is None:
        return "A"
    if total.data_type != "f":
        return "B"
    # openpyxl evaluates no formula (the quantities are formulas too): the quantities are
    # read, and the total is judged by its text.
    if any(ws["D%d" % r].value is None for r in range(5, 11)):
        return "D"
    return "F" if total.value in RECOGNISED else "E"


def enter_115(wb, work):
    wb.worksheets[1]["E3"].style = "Normal"


# E3 without formats; A3 and D11 as delivered: (cell, vertical, row height, top border,
# bottom border, fill).
EXPECTED_115 = (
    ("E3", None, None, None, None, None),
    ("A3", "center", None, "medium", None, "solid"),
    ("D11", None, 13.5, "thin", "medium", None),
)


def check_115(wb, work):
    if not structure_intact(wb):
        return "structure"
    ws = wb.worksheets[1]
    for address, vertical, height, top, bottom, fill in EXPECTED_115:
        c = ws[address]
        a, f, b = c.alignment, c.font, c.border
        if (c.number_format != "General" or a.horizontal not in (None, "general")
                or a.vertical not in (vertical, "bottom" if vertical is None else vertical)
                or a.wrap_text or a.text_rotation):
            return "A"
        if f.name != "Arial" or f.sz != 10 or f.strike or f.vertAlign:
            return "B"
        if f.u or (height and ws.row_dimensions[c.row].height != height) or b.left.style:
            return "C"
        if b.top.style != top or b.bottom.style != bottom or c.fill.fill_type != fill:
            return "D"
    return ""


def enter_122(wb, work):
    os.mkdir(os.path.join(work, "essai"))
    wb.save(os.path.join(work, "essai", "application.xls"))


def check_122(wb, work):
    folder = os.path.join(work, "essai")
    if not os.path.isdir(folder):
        return "D"
    return "" if os.path.isfile(os.path.join(folder, "application.xls")) else "A"


STEPS = {
    104: (enter_104, check_104),
    110: (enter_110, check_110),
    115: (enter_115, check_115),
    122: (enter_122, check_122),
}


class Step:
    """One step on a working folder of its own: its file delivered, opened and saved as the
    set-up does; the learner's entry; the check."""

    def __init__(self, step, workbooks, work):
        self.step, self.workbooks, self.work = step, workbooks, work
        self.enter, self.check = STEPS[step]
        self.path = os.path.join(work, PRACTICE)

    def set_up(self):
        shutil.rmtree(os.path.join(self.work, "essai"), ignore_errors=True)
        if self.step == 122:  # a new blank workbook, no file
            return openpyxl.Workbook()
        shutil.copyfile(os.path.join(self.workbooks, "052807%02d.xls" % (self.step - 100)),
                        self.path)
        wb = load(self.path)
        if "Currency" not in wb.named_styles:
            wb.add_named_style(NamedStyle(name="Currency", number_format="#,##0.00 €"))
        wb.save(self.path)
        return wb

    def whole(self):
        """Set-up, the learner's entry, saved, read again, checked, the file deleted."""
        wb = self.set_up()
        self.enter(wb, self.work)
        if self.step != 122:
            wb.save(self.path)
            wb = load(self.path)
        code = self.check(wb, self.work)
        if os.path.exists(self.path):
            os.remove(self.path)
        return code


def module_jobs(workbooks):
    with tempfile.TemporaryDirectory(prefix="openpyxl-peer-") as work:
        for number in STEPS:
            step = Step(number, workbooks, work)
            emit("InitQuestion/%d" % number, median_seconds(step.set_up))
            wb = step.set_up()
            step.enter(wb, work)
            emit("TestePoint/%d" % number, median_seconds(lambda: step.check(wb, work)))
            emit("WholeStep/%d" % number, median_seconds(step.whole))


# --- Files --------------------------------------------------------------------------------

COLUMNS = 20
SIZES = (1_000, 10_000, 100_000, 1_000_000)


def status_bytes(field):
    with open("/proc/self/status") as f:
        return int(re.search(r"^%s:\s+(\d+)" % field, f.read(), re.M).group(1)) * 1024


def resident_bytes():
    gc.collect()
    return status_bytes("VmRSS")


def reset_peak():
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")


def make_workbook(cells):
    """The workbook of the C++ benchmark: a bold header row, then a label and numbers."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Feuil1"
    bold = Font(bold=True)
    for c in range(1, COLUMNS + 1):
        cell = ws.cell(row=1, column=c, value="Colonne " + chr(ord("A") + c - 1))
        cell.font = bold
    for r in range(2, (cells + COLUMNS - 1) // COLUMNS + 1):
        ws.cell(row=r, column=1, value="article %d" % (r % 500))
        for c in range(2, COLUMNS + 1):
            ws.cell(row=r, column=c, value=(r * 7 + c) * 0.25 + 0.01 * c)
    return wb


def file_jobs(large):
    with tempfile.TemporaryDirectory(prefix="openpyxl-peer-") as folder:
        for cells in (n for n in SIZES if large or n < 1_000_000):
            path = os.path.join(folder, "cells-%d.xlsx" % cells)
            # Few repetitions for the largest: one run takes seconds.
            min_time = 0.5 if cells < 100_000 else 0.0
            repetitions = 5 if cells < 1_000_000 else 1
            wb = make_workbook(cells)
            emit("SaveWorkbook/%d" % cells, median_seconds(lambda: wb.save(path), min_time,
                                                           repetitions))
            del wb
            emit("LoadWorkbook/%d" % cells,
                 median_seconds(lambda: openpyxl.load_workbook(path), min_time, repetitions))


def memory_job(job, cells):
    """The peak of resident memory over what the process held before the workbook was made
    (or read), and the workbook's own size."""
    with tempfile.TemporaryDirectory(prefix="openpyxl-peer-") as folder:
        path = os.path.join(folder, "cells.xlsx")
        if job == "LoadWorkbook":  # made by another process, which keeps what it took
            subprocess.run([sys.executable, __file__, "make", str(cells), path], check=True)
        base = resident_bytes()
        if job == "SaveWorkbook":
            wb = make_workbook(cells)
            model = resident_bytes() - base
            reset_peak()
            wb.save(path)
            peak = status_bytes("VmHWM") - base
        else:
            reset_peak()
            wb = openpyxl.load_workbook(path)
            peak = status_bytes("VmHWM") - base
            model = resident_bytes() - base
        emit("%s/%d" % (job, cells), 0.0, model_bytes=model, peak_bytes=peak)


def main(argv):
    if len(argv) == 3 and argv[1] == "module":
        module_jobs(argv[2])
    elif argv[1:2] == ["files"] and argv[2:] in ([], ["--no-large"]):
        file_jobs(large=argv[2:] == [])
    elif len(argv) == 4 and argv[1] == "make":
        make_workbook(int(argv[2])).save(argv[3])
    elif len(argv) == 4 and argv[1] == "memory":
        memory_job(argv[2], int(argv[3]))
    elif len(argv) == 4 and argv[1] == "step":
        with tempfile.TemporaryDirectory(prefix="openpyxl-peer-") as work:
            print(Step(int(argv[2]), argv[3], work).whole())
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
