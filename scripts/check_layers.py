#!/usr/bin/env python3
"""Fails when a source file includes a folder that its own folder may not include.

    scripts/check_layers.py

The allowed directions are the table scripts/layers.txt. Every .cpp and .h of the source tree is
read (not hidden folders, not build trees); each #include that names a file of the project is held
against the rule of the including file's folder. Every breach is printed as "file:line: ..." and
the script exits with status 1.
"""
import os
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = pathlib.Path("scripts/layers.txt")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_table():
    """The folder rules and the single-file exceptions of the table."""
    rules, exceptions = {}, {}
    for number, line in enumerate((ROOT / TABLE).read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        left, colon, right = line.partition(":")
        if not colon:
            sys.exit(f"{TABLE}:{number}: expected 'folder: folders it may include'")
        left = left.strip()
        table = exceptions if left.endswith((".cpp", ".h")) else rules
        if left in table:
            sys.exit(f"{TABLE}:{number}: {left} has a line of its own already")
        table[left] = right.split()
    return rules, exceptions


def is_build_or_hidden(folder):
    name = folder.name
    return (name.startswith(".") or name == "build" or name.startswith("build-")
            or (folder / "CMakeCache.txt").exists())


def sources():
    for here, folders, files in os.walk(ROOT):
        folders[:] = sorted(f for f in folders if not is_build_or_hidden(pathlib.Path(here, f)))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield pathlib.Path(here, name)


def folder_of(path, rules):
    """The longest folder of the table that holds the file path, or None."""
    parts = path.split("/")[:-1]
    for length in range(len(parts), 0, -1):
        folder = "/".join(parts[:length])
        if folder in rules:
            return folder
    return None


def project_file(source, bracket, name):
    """The project file that an include names (as the compiler finds it), or None."""
    bases = [source.parent, ROOT] if bracket == '"' else [ROOT]
    for base in bases:
        candidate = (base / name).resolve()
        if candidate.is_file() and candidate.is_relative_to(ROOT):
            return candidate.relative_to(ROOT).as_posix()
    return None


def may_include(own, allowed, folder):
    return folder == own or any(
        entry == "*" or folder == entry or folder.startswith(entry + "/") for entry in allowed)


def includes(source):
    """(line number, included project file) for each include of a project file."""
    text = source.read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        included = match and project_file(source, *match.groups())
        if included:
            yield number, included


def breaches(rules, exceptions):
    unused = {(file, included) for file, files in exceptions.items() for included in files}
    for source in sources():
        file = source.relative_to(ROOT).as_posix()
        own = folder_of(file, rules)
        if own is None:
            yield f"{file}: its folder has no rule in {TABLE}"
            continue
        for number, included in includes(source):
            folder = folder_of(included, rules)
            if folder is None or may_include(own, rules[own], folder):
                continue
            if included in exceptions.get(file, []):
                unused.discard((file, included))
                continue
            allowed = " ".join(rules[own]) or "nothing but itself"
            yield (f"{file}:{number}: includes {included}, but {own} may include only "
                   f"{allowed} ({TABLE})")
    for file, included in sorted(unused):
        yield f"{TABLE}: {file} no longer needs its exception for {included}: remove it"


def main():
    rules, exceptions = read_table()
    found = list(breaches(rules, exceptions))
    for breach in found:
        print(breach, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
