#!/usr/bin/env python3
"""Every text the window shows goes through its translation.

usage: translations.py SRC_DIR LUPDATE

Fails when
- an entry of src/language/kirrow_en.ts is unfinished (no English yet);
- the sources hold a tr() text that kirrow_en.ts lacks, or kirrow_en.ts holds
  one the sources no longer have (run the target kirrow_language_lupdate,
  then translate what it added);
- a Japanese string literal in the window's sources stands outside tr(),
  QT_TR_NOOP(), QT_TRANSLATE_NOOP() or translate(). A file text or a stored
  string (the log's lines, the job files, the ini keys) is data, the same
  under every language: a comment with "file text" or "stored" on its line,
  or on one of the two lines above, says so.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ["language", "rules", "platform", "dialogs", "window"]
CALLS = {"tr", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP", "translate"}
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
MARK = re.compile(r"file text|stored")
# Files whose texts are still being wrapped; their literals are not checked yet.
PENDING = {
    "dialogs/link_option.cpp", "dialogs/tfm_down.cpp", "dialogs/tfm_renzoku.cpp", "platform/archiver.cpp",
    "platform/folder_picker.cpp", "platform/folder_picker.h", "platform/platform.cpp", "rules/saved_page.cpp",
    "window/fm_mein.cpp", "window/fm_mein.h", "window/fm_mein_clipboard.cpp", "window/fm_mein_commands.cpp",
    "window/fm_mein_disposal.cpp", "window/fm_mein_documents.cpp", "window/fm_mein_filters.cpp",
    "window/fm_mein_jobs.cpp", "window/fm_mein_setup.cpp", "window/fm_mein_stock.cpp", "window/fm_mein_work.cpp",
    "window/link_filter_panel.cpp", "window/auto_listing.cpp", "window/auto_listing.h",
    "window/source_disposal.cpp", "window/source_disposal.h",
}


def messages(ts_path):
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            t = m.find("translation")
            kind = t.get("type", "")
            done = kind not in ("unfinished", "vanished", "obsolete") and (t.text or "").strip() != ""
            found[(name, m.findtext("source"))] = (kind, done)
    return found


def sources(src):
    for folder in FOLDERS:
        base = os.path.join(src, folder)
        for name in sorted(os.listdir(base)):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(base, name)


def literals(text):
    """(line, literal text, enclosing call name) of every string literal."""
    i, n, line = 0, len(text), 1
    stack = []  # name before each open parenthesis
    word = ""
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"' or (c == "R" and text.startswith('R"', i)):
            start_line = line
            if c == "R":
                open_end = text.index("(", i)
                delim = ")" + text[i + 2 : open_end] + '"'
                end = text.index(delim, open_end)
                body = text[open_end + 1 : end]
                i = end + len(delim)
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                body = text[i + 1 : j]
                i = j + 1
            line += body.count("\n")
            yield start_line, body, stack[-1] if stack else ""
            word = ""
            continue
        elif c.isalnum() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            i = j
            continue
        elif c == "(":
            stack.append(word)
            i += 1
        elif c == ")":
            if stack:
                stack.pop()
            i += 1
        elif c in " \t\r":
            i += 1
            continue
        elif c == ":" and text.startswith("::", i):
            i += 2
            continue
        else:
            i += 1
        word = "" if c not in "\n" else word


def untranslated(src):
    problems = []
    for path in sources(src):
        if os.path.relpath(path, src) in PENDING:
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        for line, body, call in literals(text):
            if not JAPANESE.search(body) or call in CALLS:
                continue
            near = lines[max(0, line - 3) : line]
            if any("//" in l and MARK.search(l[l.index("//") :]) for l in near):
                continue
            problems.append(f"{os.path.relpath(path, src)}:{line}: \"{body}\" is not translated")
    return problems


def main():
    src, lupdate = sys.argv[1], sys.argv[2]
    ts = os.path.join(src, "language", "kirrow_en.ts")
    problems = []
    tree = messages(ts)
    for (context, source), (kind, done) in tree.items():
        if not done:
            problems.append(f"kirrow_en.ts: {context}: \"{source}\" has no English ({kind or 'empty'})")
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "kirrow_en.ts")
        shutil.copy(ts, fresh)
        run = subprocess.run(
            [lupdate, "-silent", "-I", src, "-I", os.path.join(src, "core")]
            + [os.path.join(src, f) for f in FOLDERS]
            + ["-source-language", "ja", "-target-language", "en", "-locations", "none", "-no-obsolete",
               "-ts", fresh],
            capture_output=True, text=True)
        if run.returncode != 0:
            problems.append("lupdate failed: " + run.stderr.strip())
        else:
            now = messages(fresh)
            for key in now.keys() - tree.keys():
                problems.append(f"the sources' {key[0]}: \"{key[1]}\" is not in kirrow_en.ts "
                                "(build the target kirrow_language_lupdate and translate it)")
            for key in tree.keys() - now.keys():
                problems.append(f"kirrow_en.ts: {key[0]}: \"{key[1]}\" is in no source any more "
                                "(build the target kirrow_language_lupdate)")
    problems += untranslated(src)
    for p in problems:
        print("translations: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
