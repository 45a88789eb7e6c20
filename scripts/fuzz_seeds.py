#!/usr/bin/env python3
"""Makes the seed corpus of every fuzz target again, from what the tree already holds: scripts and
documents of the tests, the demo scripts and the drawings they make, the standards database, and
what the targets that know their own input form write of it (KYR_FUZZ_SEEDS). Each corpus is
emptied first; the files are small, a few dozen per target at most.

Usage: scripts/fuzz_seeds.py BUILD_DIR   (a fuzz build; scripts/fuzz --seeds calls it)
"""
import hashlib
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAX_FILES = 48


def cpp_literals(path, wide):
    """The string literals of a C++ source, adjacent ones joined, escapes resolved."""
    prefix = r'L"' if wide else r'(?<![A-Za-z0-9_])"'
    text = path.read_text(encoding="utf-8")
    pieces = re.finditer(r'(?:%s((?:[^"\\\n]|\\.)*)"\s*)+' % prefix, text)
    for match in pieces:
        parts = re.findall(r'%s((?:[^"\\\n]|\\.)*)"' % prefix, match.group(0))
        yield "".join(parts).encode("latin-1", "backslashreplace").decode("unicode_escape", "replace")


def write_corpus(folder, seeds):
    """Replaces the corpus with the seeds (bytes), named by content, the same content once."""
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    seen = set()
    for data in seeds:
        digest = hashlib.sha1(data).hexdigest()[:12]
        if digest in seen or len(seen) >= MAX_FILES:
            continue
        seen.add(digest)
        (folder / digest).write_bytes(data)
    print(f"seeds: {folder.relative_to(ROOT)}: {len(seen)} files, {sum(f.stat().st_size for f in folder.iterdir())} bytes")


def target_writes(exe, folder, env=None):
    """The target's own seeds: it writes them into folder when KYR_FUZZ_SEEDS names it."""
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    subprocess.run([str(exe)], env={**os.environ, **(env or {}), "KYR_FUZZ_SEEDS": str(folder)}, check=True,
                   stdout=subprocess.DEVNULL)
    print(f"seeds: {folder.relative_to(ROOT)}: {len(list(folder.iterdir()))} files (written by the target)")


# ---- the targets ----

def parser_scripts():
    """Scripts and expressions of the interpreter's tests, as the target reads bytes: a byte of
    0x80 and above stands for the character 0x400 above it. Scripts of several lines and single
    expressions take turns, so that both kinds are among the first chosen."""
    scripts, expressions = [], []
    for source in sorted((ROOT / "src/kyrparser/tests").glob("*.cpp")):
        for text in cpp_literals(source, wide=True):
            if len(text) < 6 or not re.search(r"[=(]", text):
                continue
            out = bytearray()
            for c in text:
                code = ord(c)
                out.append(code if code < 0x80 else code - 0x400 if 0x480 <= code < 0x500 else ord("?"))
            (scripts if "\n" in text.strip() else expressions).append(bytes(out))
    for pair in zip(scripts, expressions[::4]):
        yield from pair


def xml_documents():
    """A query line and a document: the documents of the XML tests and the shipped settings."""
    documents = [ROOT.joinpath("data/settings/settings.xml").read_bytes()]
    for source in sorted((ROOT / "platform/xml/tests").glob("*.cpp")):
        documents += [t.encode() for t in cpp_literals(source, wide=True) if t.lstrip().startswith("<") and len(t) > 20]
    queries = [b"//*", b"*/*[1]", b"//@*", b"//node[@Id='1']/prop", b"/*/text()"]
    for i, document in enumerate(documents):
        yield queries[i % len(queries)] + b"\n" + document


def host_scripts():
    """The demo scripts without their comments, and the scripts of the host's tests."""
    for script in sorted((ROOT / "data/demo").glob("*.scr")):
        lines = [l for l in script.read_text().splitlines() if not l.startswith(";")]
        # The target takes the first 64 lines of an input.
        for start in range(0, len(lines), 60):
            yield ("\n".join(lines[start:start + 60]) + "\n").encode()
    for source in sorted((ROOT / "host/tests").glob("*.cpp")):
        for text in cpp_literals(source, wide=False):
            if "\n" in text and len(text) > 8:
                yield text.encode()


def standards_rows(database):
    """Small databases of the standards database's schema with a few of its rows: the browser's
    folders and elements with some rows of every table, and the schema alone."""
    source = sqlite3.connect(database)
    tables = [(name, sql) for name, sql in source.execute(
        "SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name")]
    others = source.execute("SELECT sql FROM sqlite_master WHERE type IN ('index','view','trigger') AND sql IS NOT NULL").fetchall()
    for rows in (3, 0):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "s.db"
            target = sqlite3.connect(path)
            target.execute("PRAGMA page_size=512")
            for name, sql in tables:
                target.execute(sql)
                limit = -1 if name.startswith("db_") and rows else rows
                data = source.execute(f'SELECT * FROM "{name}" LIMIT {limit}').fetchall()
                if data:
                    marks = ",".join("?" * len(data[0]))
                    target.executemany(f'INSERT INTO "{name}" VALUES({marks})', data)
            for (sql,) in others:
                target.execute(sql)
            target.commit()
            target.execute("VACUUM")
            target.close()
            yield path.read_bytes()


def demo_drawings(build, folder):
    """The drawings the demo scripts make, saved by the fuzz build's host."""
    home = folder / "home"
    home.mkdir()
    drawings = []
    for script in sorted((ROOT / "data/demo").glob("*.scr")):
        drawing = folder / (script.stem + ".kyd")
        subprocess.run([str(build / "bin/kyrcad"), "run", str(script), "--save", str(drawing)],
                       env={**os.environ, "KYR_HOME": str(home)}, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if drawing.exists():
            drawings.append(drawing)
    return drawings


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    targets = {}
    for line in (build / "fuzz-targets.txt").read_text().splitlines():
        name, exe, corpus = line.split("\t")
        targets[name] = (Path(exe), Path(corpus))

    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        drawings = demo_drawings(build, scratch)
        env = {"KYR_HOME": str(scratch / "home"), "TMPDIR": str(scratch)}
        exe, objects = targets["kyrcad_fuzz_objects"]
        target_writes(exe, objects, {**env, "KYR_FUZZ_SEED_FROM": ":".join(map(str, drawings))})
        for name in ("kyrnctl_project_fuzz_rows", "qdcore_plan_fuzz"):
            target_writes(targets[name][0], targets[name][1], env)

    # Object streams without the two bytes that choose the class.
    streams = {f.name: f.read_bytes()[2:] for f in sorted(objects.iterdir())}
    write_corpus(targets["kyrnctl_table_fuzz_read"][1], [b for n, b in streams.items() if n.startswith("Table-")])
    chosen = [b for n, b in streams.items() if re.match(r"(Polyline|Text|Lineardimension|Linearnote|Table)-[01]$", n)]
    write_corpus(targets["kytyp_stream_fuzz"][1], [bytes([mode]) + b for b in chosen for mode in range(4)])
    write_corpus(targets["kyrparser_fuzz"][1], parser_scripts())
    write_corpus(targets["xml_fuzz_load"][1], xml_documents())
    write_corpus(targets["kytyp_db_fuzz_open"][1], standards_rows(build / "data/standards.db"))
    write_corpus(targets["kyrcad_fuzz_script"][1], host_scripts())

    unknown = set(targets) - {"kyrcad_fuzz_objects", "kyrnctl_project_fuzz_rows", "qdcore_plan_fuzz", "kyrnctl_table_fuzz_read",
                              "kytyp_stream_fuzz", "kyrparser_fuzz", "xml_fuzz_load", "kytyp_db_fuzz_open", "kyrcad_fuzz_script"}
    for name in sorted(unknown):
        print(f"seeds: {name}: no seeds are made for it here; its corpus is left as it is")


if __name__ == "__main__":
    main()
