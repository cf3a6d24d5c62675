#!/usr/bin/env python3
"""Checks the string tables: every text key the code and the QML files ask for
is in the table of every language, and the tables agree with each other.

Usage: check-texts.py [ROOT]

Keys are found as getters (`StringResources::Key()`), as look-ups by name
(`StringResources::Get(QStringLiteral("Key"))`) in C++, and as
`LocalizedText.text("Key")` in QML. A key missing from either table is
reported with the file and line that asks for it.

Between the tables: a key in one table only, a value that is empty or only
blanks, placeholders ({0}, {1}...) that differ between the languages, and a
Swedish value equal to the English one (an untranslated text), unless the key
is on the list of texts that read the same in both languages. Any finding is
printed and the script exits 1.
"""
import json
import pathlib
import re
import sys

ENGLISH = "app/shell/strings/strings.json"
SWEDISH = "app/shell/strings/strings.sv.json"
TABLES = [ENGLISH, SWEDISH]

# Texts that read the same in Swedish and English: names, numbers and
# addresses, units and words both languages share.
SAME_IN_BOTH = {
    "AppTitle", "ApplicationNameText",  # the app's name
    "OkButtonText", "AlertOkText", "PromptErrorButtonText",  # "OK"
    "DistanceUnitText",  # "km"
    "InfoVersionLabel",  # "Version"
    "CardTileLabelB",  # "Bonus"
    "NoResultsQuerySuffix",  # the closing quotation mark and full stop
    "PriceLineFormat",  # placeholders only
    "InfoFirstValue", "ContactPhoneText",  # the customer service's number
    "InfoSecondValue", "ContactAddressText",  # its e-mail address
}

PLACEHOLDER = re.compile(r"\{(\d+)(?:[,:][^}]*)?\}")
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


def table_findings(tables):
    """Yields what is wrong between the English and the Swedish table."""
    english, swedish = tables[ENGLISH], tables[SWEDISH]
    for name, table in tables.items():
        others = [other for other in TABLES if other != name]
        for key, value in table.items():
            for other in others:
                if key not in tables[other]:
                    yield f"{name}: text key {key} is missing from {other}"
            if not isinstance(value, str) or not value.strip():
                yield f"{name}: text key {key} has no text"
    for key in sorted(english.keys() & swedish.keys()):
        en, sv = english[key], swedish[key]
        if not isinstance(en, str) or not isinstance(sv, str):
            continue
        if sorted(set(PLACEHOLDER.findall(en))) != sorted(set(PLACEHOLDER.findall(sv))):
            yield f"{SWEDISH}: text key {key} has other placeholders than in {ENGLISH}: {sv!r} / {en!r}"
        if en == sv and key not in SAME_IN_BOTH:
            yield f"{SWEDISH}: text key {key} is the English text {en!r} (translate it, or list the key in SAME_IN_BOTH)"
    for key in sorted(SAME_IN_BOTH):
        if key in english and key in swedish and english[key] != swedish[key]:
            yield f"{ENGLISH}: text key {key} differs between the languages; take it off SAME_IN_BOTH"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    tables = {name: json.loads((root / name).read_text(encoding="utf-8")) for name in TABLES}
    failures = []
    for key, relative, number in asked_keys(root):
        missing = [name for name, table in tables.items() if not table.get(key)]
        if missing:
            failures.append(f"{relative}:{number}: text key {key} is missing from {', '.join(missing)}")
    failures.extend(table_findings(tables))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
