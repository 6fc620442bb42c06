"""Runs every example that the README and the manual pages show as a shell
session, and compares what it prints with what they show.

An example is a line "$ COMMAND" in a displayed block (a fenced block of
the README, an .EX block of a manual page), and what it prints is the lines
after it, up to the next "$ " line or the end of the block; a line "..."
there means that the rest of the output is left out. The commands run in a
folder of the test's own, with the built programs first on PATH, in UTC,
and with SOURCE_DATE_EPOCH set to the time stamp that the iCalendar
examples show.

    examples_test.py BIN_DIR FILE...      (README.md, the built manual pages)
"""

import os
import re
import subprocess
import sys
import tempfile

# 2026-01-01 12:00:00 UTC, the DTSTAMP of the iCalendar examples.
STAMP = 1767268800

ROFF_ESCAPES = {r"\-": "-", r"\(aq": "'", r"\(dq": '"', r"\e": "\\", r"\&": "", r"\(ti": "~"}


def unroff(line, where):
    text = re.sub(r"\\-|\\\(aq|\\\(dq|\\e|\\&|\\\(ti", lambda m: ROFF_ESCAPES[m.group(0)], line)
    if "\\" in text.replace("\\\\", ""):
        sys.exit(f"{where}: an escape this test does not know: {line}")
    return text


def blocks_of_readme(path):
    """The fenced blocks, each as (line number, lines without the fence's indent)."""
    blocks, current, indent, start = [], None, 0, 0
    with open(path, encoding="utf-8") as readme:
        for number, line in enumerate(readme.read().splitlines(), 1):
            stripped = line.lstrip(" ")
            if stripped.startswith("```"):
                if current is None:
                    current, indent, start = [], len(line) - len(stripped), number + 1
                else:
                    blocks.append((start, current))
                    current = None
            elif current is not None:
                current.append(line[indent:])
    return blocks


def blocks_of_manual(path):
    blocks, current, start = [], None, 0
    with open(path, encoding="utf-8") as page:
        for number, line in enumerate(page.read().splitlines(), 1):
            if line == ".EX":
                current, start = [], number + 1
            elif line == ".EE":
                blocks.append((start, current))
                current = None
            elif current is not None:
                current.append(unroff(line, f"{path}:{number}"))
    return blocks


def examples(path):
    """(where, command, shown lines, whether the rest is left out)."""
    blocks = blocks_of_readme(path) if path.endswith(".md") else blocks_of_manual(path)
    found = []
    for start, lines in blocks:
        for offset, line in enumerate(lines):
            if not line.startswith("$ "):
                continue
            shown = []
            for following in lines[offset + 1:]:
                if following.startswith("$ "):
                    break
                shown.append(following)
            cut = "..." in shown
            if cut:
                shown = shown[:shown.index("...")]
            found.append((f"{path}:{start + offset}", line[2:], shown, cut))
    return found


def main():
    bin_dir, files = sys.argv[1], sys.argv[2:]
    environment = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], TZ="UTC",
                       LC_ALL="C.UTF-8", SOURCE_DATE_EPOCH=str(STAMP))
    environment.pop("LUNTAR_PAPER", None)
    failures, count = 0, 0
    with tempfile.TemporaryDirectory(prefix="luntar-examples-") as folder:
        for path in files:
            for where, command, shown, cut in examples(path):
                count += 1
                run = subprocess.run(["bash", "-c", command], cwd=folder, env=environment,
                                     capture_output=True, text=True, check=False)
                printed = run.stdout.splitlines()
                if cut:
                    printed = printed[:len(shown)]
                if printed != shown or run.stderr:
                    failures += 1
                    print(f"FAIL: {where}: {command}")
                    print("  shown:   " + "\n           ".join(shown))
                    print("  printed: " + "\n           ".join(printed))
                    if run.stderr:
                        print("  standard error: " + run.stderr.strip())
    if count == 0:
        sys.exit("no examples found in " + " ".join(files))
    print(f"{count} examples, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
