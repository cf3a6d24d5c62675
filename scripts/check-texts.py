#!/usr/bin/env python3
"""Checks that every text key the code and the QML files ask for is in the
string table in every language.

Usage: check-texts.py [ROOT]

Keys are found as getters (`StringResources::Key()`), as look-ups by name
(`StringResources::Get(QStringLiteral("Key"))`) in C++, and as
`LocalizedText.text("Key")` in QML. A key missing from either table is
reported with the file and line that asks for it, and the script exits 1.
"""
import json
import pathlib
import re
import sys

TABLES = ["app/shell/strings/strings.json", "app/shell/strings/strings.sv.json"]
FOLDERS = ["app", "ios", "toolkit", "core"]

# The table's own front declares every getter; the tests of the table check
# those against both languages.
SKIP = {"app/shell/StringResources.h", "app/shell/StringResources.cpp"}

# Members of StringResources that are not texts.
NOT_KEYS = {"Get", "Culture", "SetCulture", "ResourceManager", "Keys"}

CPP_GETTER = re.compile(r"\bStringResources::([A-Za-z_][A-Za-z0-9_]*)\s*\(")
CPP_BY_NAME = re.compile(
    r'\bStringResources::Get\(\s*(?:QStringLiteral|QLatin1String|QString)?\(?\s*"([^"]+)"')
QML_BY_NAME = re.compile(r'\bLocalizedText\.text\(\s*["\']([^"\']+)["\']\s*\)')


def asked_keys(root):
    """Yields (key, file, line) for every key a source file asks for."""
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".qml") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            if relative in SKIP:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if path.suffix == ".qml":
                    found = QML_BY_NAME.findall(line)
                else:
                    found = [k for k in CPP_GETTER.findall(line) if k not in NOT_KEYS]
                    found += CPP_BY_NAME.findall(line)
                for key in found:
                    yield key, relative, number


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    tables = {name: json.loads((root / name).read_text(encoding="utf-8")) for name in TABLES}
    failures = []
    for key, relative, number in asked_keys(root):
        missing = [name for name, table in tables.items() if not table.get(key)]
        if missing:
            failures.append(f"{relative}:{number}: text key {key} is missing from {', '.join(missing)}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
