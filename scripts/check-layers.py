#!/usr/bin/env python3
"""Checks that every include follows the layer rules of docs/development.md.

Usage: check-layers.py [ROOT]

Each folder below has the include prefixes it may use; a project include
(one in quotes) that matches none of them, or that names Qt Quick from a
folder without it, is reported as FILE:LINE and the script exits 1. The
build's per-target include folders catch most of these at compile time; this
check also catches a header that no source of its own target includes yet.
"""
import pathlib
import re
import sys

# Folder (most specific first) -> (allowed project include prefixes, Qt Quick allowed).
# A folder may always include its own files.
RULES = [
    ("toolkit/ui/", (["toolkit/"], True)),
    ("toolkit/", (["toolkit/"], False)),
    ("core/", (["core/", "toolkit/"], False)),
    ("app/shell/ui/", (["app/shell/", "app/viewmodels/", "core/", "toolkit/"], True)),
    ("app/shell/", (["app/shell/", "core/", "toolkit/"], False)),
    ("app/viewmodels/", (["app/viewmodels/", "app/shell/", "core/", "toolkit/"], False)),
    ("app/controls/", (["app/controls/", "app/shell/", "app/viewmodels/", "core/", "toolkit/"], True)),
    ("app/pages/", (["app/pages/", "app/controls/", "app/shell/", "app/viewmodels/", "core/", "toolkit/"], True)),
    ("ios/", (["ios/", "app/", "core/", "toolkit/"], True)),
]

# Prefixes no folder below the UI may reach, whatever the table above says.
UI_ONLY = ["toolkit/ui/", "app/shell/ui/", "app/controls/", "app/pages/"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QUICK = re.compile(r"^(QtQuick[A-Za-z0-9]*/|QQuick|QtQuickControls2|QtQml/qqml(?!registration)|QQml)")


def rule_for(path):
    for folder, rule in RULES:
        if path.startswith(folder):
            return folder, rule
    return None, None


def check_file(root, path):
    folder, (allowed, quick_ok) = rule_for(path)
    problems = []
    text = (root / path).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, target = match.groups()
        if kind == '"':
            if "/" not in target:
                continue  # generated files (moc) and same-folder includes
            if not any(target.startswith(prefix) for prefix in allowed):
                problems.append(f"{path}:{number}: {folder} may not include {target}")
            elif not quick_ok and any(target.startswith(prefix) for prefix in UI_ONLY):
                problems.append(f"{path}:{number}: {folder} may not include {target} (UI layer)")
        elif not quick_ok and QUICK.match(target):
            problems.append(f"{path}:{number}: {folder} may not include <{target}> (Qt Quick/QML engine)")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for folder, _ in RULES:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            path = file.relative_to(root).as_posix()
            if rule_for(path)[0] != folder:
                continue  # belongs to a more specific folder
            problems.extend(check_file(root, path))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layer rules (docs/development.md)")
        return 1
    print("layers: every include follows the rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
