#!/usr/bin/python3
"""Fails when a file of src/ includes a header of a layer above its own.

The layers, lowest first, are the README's order (section Layout). A file stands in the layer of
the deepest folder of the list that holds it; an include that spells a folder from src/ (in quotes
or angle brackets) may reach its own layer and those below. A bare include reaches the file's own
folder only.
"""

import os
import re
import sys

# Lowest first; the folders of one entry share a layer.
LAYERS = [
    "platform",
    "00_Hauptprogramm/01_Haupt-Datenmodul",  # foundation
    "ui",  # grids and colours
    "configuration",  # the configuration model
    "03_Kleinstammdaten",  # lookups
    "documents/model",
    "reporting/richtext",
    "01_Stammdaten",  # contacts and products
    "00_Hauptprogramm/02_Hauptfenster",  # main window, users and rights, first-run set-up
    "documents/processing",
    "reporting",
    "documents/editors",
    "evaluations",
    "02_Bewegungsdaten",  # the document kinds, payments, bank data
    "import",
    "maintenance",
    # the dialogs of the configuration and the lookups, which only the program opens
    "configuration/dialog configuration/numberranges configuration/translation configuration/favourites "
    "03_Kleinstammdaten/dialogs 03_Kleinstammdaten/window",
    "app tools",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def layer_of(path):
    best, length = None, -1
    for i, line in enumerate(LAYERS):
        for folder in line.split():
            if (path == folder or path.startswith(folder + "/")) and len(folder) > length:
                best, length = i, len(folder)
    return best


def main(src):
    tops = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    faults = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".c", ".cc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                faults.append(f"src/{rel}: in a folder that no layer names")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if not m or "/" not in m.group(1) or m.group(1).split("/")[0] not in tops:
                        continue
                    target = layer_of(m.group(1))
                    if target is not None and target > own:
                        faults.append(f"src/{rel}:{number}: includes {m.group(1)}, a layer above its own"
                                      f" ({LAYERS[target].split()[0]} over {LAYERS[own].split()[0]})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the layers (README, Layout)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")))
