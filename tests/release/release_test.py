#!/usr/bin/env python3
"""The release as a developer unpacks it (dist/Kestrane-<version>.zip, from
scripts/package), its Windows programs run under Wine from the unpacked
folders, never from build/:
  - tools/ plays every scenario command the docs and READMEs show, from the
    release's folder; the development backend's scenarios get the
    profile's answers; a refused backend is said on the error output; it
    records a session as README.txt says and replays it with --check; alone,
    the runner names the file it misses;
  - the development backend of dev-backend/, next to Kestrane.dll of the
    zip's extension, plays the example game's calls with the example
    profile (as in an IDE run: no rail_api.dll there), twice, the second
    run finding what the first stored;
  - every copy of the development backend's files is the same;
  - every DLL and EXE carries a version resource with the project's
    version; the checksums beside the zip and inside it verify;
  - README.txt describes the folders there are, and the docs name only
    paths that the zip holds, or say they are the source repository's."""
import glob
import hashlib
import importlib.machinery
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "gamemaker"))
import report  # noqa: E402

gen = importlib.machinery.SourceFileLoader("gen_extension", str(ROOT / "scripts" / "gen-extension")).load_module()
VERSION = gen.project_version()
NAME = f"Kestrane-{VERSION}"
DEV_FILES = ["KestraneDev.dll", "rail_sim.dll"]
RUNNER = "tools\\kestrane_scenario.exe"
REFUSED = b"warning: railUseDevBackend refused: "


def wine(folder, *args):
    """Runs a program of the unpacked release under the project's Wine, with
    `folder` as its working directory."""
    return subprocess.run([str(ROOT / "scripts" / "wine-run"), *args], cwd=folder, capture_output=True)


def text(run):
    return run.stderr.decode(errors="replace")


def windows_path(path):
    """A path of this machine as Wine shows it to a program."""
    return "Z:" + str(path).replace("/", "\\")


def setUpModule():
    global TMP, RELEASE, TOP
    TMP = tempfile.TemporaryDirectory()
    zip_file = ROOT / "dist" / f"{NAME}.zip"
    if not zip_file.exists():
        raise AssertionError(f"{zip_file} missing: run scripts/package")
    with zipfile.ZipFile(zip_file) as z:
        z.extractall(TMP.name)
        # What the zip's folder holds at its top (the tests add files of their own).
        TOP = {n.split("/")[1] + ("\\" if n.count("/") > 1 else "") for n in z.namelist()}
    RELEASE = pathlib.Path(TMP.name) / NAME


def tearDownModule():
    TMP.cleanup()


def doc_files():
    """The release's documents, as a developer reads them (the changelog is
    left out: it tells what changed in the source too)."""
    return sorted(RELEASE.glob("docs/*.md")) + [RELEASE / "examples" / "README.md", RELEASE / "README.txt",
                                                RELEASE / "tools" / "README.txt", RELEASE / "dev-backend" / "README.txt"]


def section_after(text_, heading):
    """The first fenced block after a Markdown heading."""
    rest = text_.split(heading + "\n", 1)[1]
    return rest.split("```", 2)[1].split("\n", 1)[1]


class Tools(unittest.TestCase):
    def test_replay_a_recorded_session_from_their_own_folder(self):
        shutil.copy(ROOT / "tests" / "scenario" / "recording.scn", RELEASE / "kestrane-session.scn")
        run = wine(RELEASE, RUNNER, "--check", "kestrane-session.scn")
        self.assertEqual(run.returncode, 0, text(run))
        self.assertTrue(run.stderr.decode().endswith("kestrane-session.scn: no difference\n"), run.stderr)

    def test_report_a_difference(self):
        session = (ROOT / "tests" / "scenario" / "recording.scn").read_bytes()
        changed = session.replace(b"# -> 1\n", b"# -> 0\n", 1)
        self.assertNotEqual(changed, session)
        (RELEASE / "changed.scn").write_bytes(changed)
        run = wine(RELEASE, RUNNER, "--check", "changed.scn")
        self.assertEqual(run.returncode, 1)
        self.assertIn(b": difference: ", run.stderr)

    def test_every_command_the_docs_show_plays(self):
        # The files a developer brings along: their own scenario (the
        # scenarios page's example) and a player's recording.
        scenarios_page = (RELEASE / "docs" / "scenarios.md").read_text(encoding="utf-8")
        (RELEASE / "my_session.scn").write_text(section_after(scenarios_page, "## An example"), encoding="utf-8")
        shutil.copy(ROOT / "tests" / "scenario" / "recording.scn", RELEASE / "kestrane-session.scn")
        commands = []
        for doc in doc_files():
            for line in doc.read_text(encoding="utf-8").splitlines():
                line = line.strip()
                if line.startswith(RUNNER + " ") and line not in commands:
                    commands.append(line)
        self.assertIn(f"{RUNNER} tools\\scenarios\\example_dev.scn", commands)
        for command in commands:
            with self.subTest(command=command):
                run = wine(RELEASE, *command.split())
                self.assertEqual(run.returncode, 0, text(run))
                self.assertNotIn(REFUSED, run.stderr)

    def test_the_dev_backend_scenarios_get_the_profiles_answers(self):
        shutil.rmtree(RELEASE / "dev-state", ignore_errors=True)
        for scenario in ("example_dev", "example_dev_again"):
            with self.subTest(scenario=scenario):
                run = wine(RELEASE, RUNNER, f"tools\\scenarios\\{scenario}.scn")
                self.assertEqual(run.returncode, 0, text(run))
                self.assertEqual(run.stderr, b"")
                out = run.stdout.decode()
                # The profile's player, not the plain stand-in's default "0".
                self.assertIn('railUseDevBackend("example-profile.ini") -> 1\n', out)
                self.assertIn('railGetPlayerId() -> "76561198000000042"\n', out)
                self.assertEqual(out, (ROOT / "tests" / "gamemaker" / f"{scenario}.golden").read_text())

    def test_a_refused_backend_is_said_on_the_error_output(self):
        no_dev = RELEASE.parent / "tools-without-dev"
        shutil.copytree(RELEASE / "tools", no_dev)
        (no_dev / "KestraneDev.dll").unlink()
        cases = [
            (RELEASE / "tools", "missing.ini", "missing.ini: there is no such file"),
            (no_dev, "example-profile.ini", "KestraneDev.dll: the development SDK cannot be loaded"),
        ]
        for tools, profile, reason in cases:
            with self.subTest(folder=tools.name, profile=profile):
                (tools / "refused.scn").write_text(f'note try it\nrailUseDevBackend("{profile}")\nrailInitialize("2000123", 7)\n')
                run = wine(tools, "kestrane_scenario.exe", "refused.scn")
                self.assertEqual(run.returncode, 0, text(run))
                self.assertIn(f"refused.scn:2: {REFUSED.decode()}{windows_path(tools)}\\", text(run))
                self.assertIn(reason, text(run))
                self.assertIn(b"log [4] [dev_backend] railUseDevBackend refused: ", run.stdout)

    def test_record_and_replay_as_the_readme_says(self):
        readme = (RELEASE / "README.txt").read_text(encoding="utf-8")
        self.assertIn(f"{RUNNER} tools\\scenarios\\example.scn", readme)
        self.assertIn("tools\\kestrane-record.txt", readme)
        marker = RELEASE / "tools" / "kestrane-record.txt"
        marker.write_bytes(b"")
        run = wine(RELEASE, RUNNER, "tools\\scenarios\\example.scn")
        marker.unlink()
        self.assertEqual(run.returncode, 0, text(run))
        sessions = sorted((RELEASE / "tools").glob("kestrane-session-*.scn"))
        self.assertEqual(len(sessions), 1)
        # The recorder names the version that every file carries.
        self.assertTrue(sessions[0].read_text().startswith(f"# Kestrane {VERSION} session recording, started "))
        run = wine(RELEASE, RUNNER, "--check", f"tools\\{sessions[0].name}")
        self.assertEqual(run.returncode, 0, text(run))
        self.assertTrue(text(run).endswith(f"{sessions[0].name}: no difference\n"), text(run))

    def test_alone_the_runner_names_the_file_it_misses(self):
        alone = RELEASE.parent / "runner-alone"
        alone.mkdir()
        shutil.copy(RELEASE / "tools" / "kestrane_scenario.exe", alone)
        (alone / "s.scn").write_text("fire\n")
        # Each file it loads itself, in turn: the backend of its stand-in, then Kestrane.
        for missing in ("rail_sim.dll", "Kestrane.dll"):
            with self.subTest(missing=missing):
                run = wine(alone, "kestrane_scenario.exe", "s.scn")
                self.assertEqual(run.returncode, 2, text(run))
                self.assertIn(f"cannot load {windows_path(alone)}\\{missing}: there is no such file", text(run))
                shutil.copy(RELEASE / "tools" / missing, alone)

    def test_help(self):
        run = wine(RELEASE, RUNNER, "--help")
        self.assertEqual(run.returncode, 0, text(run))
        self.assertTrue(run.stdout.startswith(b"usage: kestrane_scenario "), run.stdout)
        self.assertEqual(wine(RELEASE, RUNNER, "--bogus").returncode, 2)


class DevBackend(unittest.TestCase):
    def test_every_copy_is_the_same(self):
        places = [RELEASE / "extensions" / "Kestrane", RELEASE / "gms1.4" / "extensions" / "Kestrane",
                  RELEASE / "examples" / "KestraneExample" / "extensions" / "Kestrane", RELEASE / "tools"]
        with zipfile.ZipFile(RELEASE / f"{NAME}.yymps") as z:
            packaged = {name: z.read(f"extensions/Kestrane/{name}") for name in DEV_FILES}
        for name in DEV_FILES:
            shipped = (RELEASE / "dev-backend" / name).read_bytes()
            self.assertEqual(packaged[name], shipped, name)
            for place in places:
                with self.subTest(file=name, folder=str(place.relative_to(RELEASE))):
                    self.assertEqual((place / name).read_bytes(), shipped)
        profile = (RELEASE / "examples" / "KestraneExample" / "datafiles" / "example-profile.ini").read_bytes()
        for folder in ("dev-backend", "tools"):
            self.assertEqual((RELEASE / folder / "example-profile.ini").read_bytes(), profile, folder)

    def test_plays_the_example_profile_next_to_kestrane(self):
        # A folder as an IDE run makes it: the extension's files and the
        # Included File; the runner here is the release's scenario runner.
        game = RELEASE.parent / "ide-run"
        game.mkdir()
        shutil.copy(RELEASE / "extensions" / "Kestrane" / "Kestrane.dll", game)
        for name in DEV_FILES + ["example-profile.ini"]:
            shutil.copy(RELEASE / "dev-backend" / name, game)
        shutil.copy(RELEASE / "tools" / "kestrane_scenario.exe", game)
        self.assertFalse((game / "rail_api.dll").exists())
        for scenario in ("example_dev", "example_dev_again"):
            with self.subTest(scenario=scenario):
                shutil.copy(RELEASE / "tools" / "scenarios" / f"{scenario}.scn", game)
                run = wine(game, "kestrane_scenario.exe", f"{scenario}.scn")
                self.assertEqual(run.returncode, 0, text(run))
                golden = (ROOT / "tests" / "gamemaker" / f"{scenario}.golden").read_bytes()
                self.assertEqual(run.stdout.decode(), golden.decode())


def version_resource(path):
    """The fixed and the string part of a PE file's VERSIONINFO, as MinGW's
    windres reads it back from the file."""
    rc = subprocess.run(["i686-w64-mingw32-windres", "-J", "coff", "-O", "rc", "-i", str(path)],
                        capture_output=True, text=True, check=True).stdout
    fixed = {m[0]: m[1].replace(" ", "") for m in re.findall(r"^ (FILEVERSION|PRODUCTVERSION) ([\d, ]+)$", rc, re.M)}
    strings = dict(re.findall(r'^\s*VALUE "(\w+)", "([^"]*)"$', rc, re.M))
    return fixed, strings


class Versions(unittest.TestCase):
    def test_every_program_names_the_version(self):
        numbers = ",".join(VERSION.split(".") + ["0"])
        programs = sorted(p for p in RELEASE.rglob("*") if p.suffix.lower() in (".dll", ".exe"))
        self.assertEqual(sorted({p.name for p in programs}),
                         ["Kestrane.dll", "KestraneDev.dll", "kestrane_scenario.exe", "rail_api.dll", "rail_sim.dll"])
        for program in programs:
            with self.subTest(file=str(program.relative_to(RELEASE))):
                fixed, strings = version_resource(program)
                self.assertEqual(fixed, {"FILEVERSION": numbers, "PRODUCTVERSION": numbers})
                self.assertEqual({k: strings.get(k) for k in ("FileVersion", "ProductVersion", "ProductName",
                                                               "OriginalFilename")},
                                 {"FileVersion": VERSION, "ProductVersion": VERSION, "ProductName": "Kestrane",
                                  "OriginalFilename": program.name})
                self.assertTrue(strings.get("FileDescription"))
                self.assertIn("Kestrane developers", strings.get("LegalCopyright", ""))

    def test_the_checksums_verify(self):
        def listed(sums_file):
            lines = sums_file.read_text(encoding="utf-8").splitlines()
            return {name: digest for digest, name in (line.split("  ", 1) for line in lines)}

        def digest(path):
            return hashlib.sha256(path.read_bytes()).hexdigest()

        dist = listed(ROOT / "dist" / "SHA256SUMS")
        for name in (f"{NAME}.zip", f"{NAME}.yymps"):
            self.assertEqual(dist.get(name), digest(ROOT / "dist" / name), name)
        with zipfile.ZipFile(ROOT / "dist" / f"{NAME}.zip") as z:
            files = {n[len(NAME) + 1:] for n in z.namelist() if not n.endswith("/")}
            inside = {name: hashlib.sha256(z.read(f"{NAME}/{name}")).hexdigest() for name in files}
        self.assertEqual(listed(RELEASE / "SHA256SUMS"), {n: d for n, d in inside.items() if n != "SHA256SUMS"})


# Paths as the docs write them: folders and a name, with / or \.
PATH = re.compile(r"(?<![\w.%<>*:/\\-])((?:[\w.<>*-]+[/\\])+[\w.<>*-]*)")
URL = re.compile(r"\w+://\S+")
LINK = re.compile(r"\]\(([^)#\s]*)(?:#[^)]*)?\)")


def blocks(doc_text):
    """The document's paragraphs (fenced blocks whole), each with its first
    line's number and the first paragraph of the section it is in."""
    out, current, start, fenced, intro, heading_next = [], [], 0, False, "", False
    lines = doc_text.splitlines() + [""]
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            fenced = not fenced
        if line.strip() == "" and not fenced:
            if current:
                block = "\n".join(current)
                is_heading = block.startswith("#") or re.search(r"\n[-=]{3,}$", block)
                if is_heading:
                    heading_next = True
                elif heading_next:
                    intro, heading_next = block, False
                out.append((start, block, intro))
            current = []
        else:
            if not current:
                start = number
            current.append(line)
    return out


class Docs(unittest.TestCase):
    def test_readme_describes_the_folders_there_are(self):
        readme = (RELEASE / "README.txt").read_text(encoding="utf-8")
        listing = readme.split("What each folder holds", 1)[1].split("\n\n\n", 1)[0]
        named = {name for names in re.findall(r"^  (\S.*?)\s\s", listing, re.M) for name in names.split(", ")}
        self.assertEqual(named, TOP - {"README.txt"})
        for folder in re.findall(r"(?<![\w\\])((?:[\w.-]+\\)+)", readme):
            with self.subTest(folder=folder):
                self.assertTrue((RELEASE / folder.replace("\\", "/")).is_dir())

    def test_the_docs_name_only_paths_of_the_release(self):
        # A name at a path's start that only the source repository has.
        top = {name.rstrip("\\") for name in TOP}
        source_only = ({p.name for p in ROOT.iterdir()} | {"build", "dist"}) - top
        roots = source_only | top
        wrong = []
        for doc in doc_files():
            where = doc.relative_to(RELEASE)
            previous = ""
            for number, block, intro in blocks(doc.read_text(encoding="utf-8")):
                told = "source repository" in block + previous + intro
                previous = block
                for target in LINK.findall(block):
                    if target and not URL.match(target) and not (doc.parent / target).exists():
                        wrong.append(f"{where}:{number}: a link to {target}, which the release does not hold")
                for path in PATH.findall(URL.sub("", block)):
                    path = path.rstrip(".").replace("\\", "/").replace("<version>", VERSION)
                    first = path.split("/")[0]
                    if first not in roots or glob.glob(str(RELEASE / path)):
                        continue
                    in_source = first in source_only or glob.glob(str(ROOT / path))
                    if in_source and not told:
                        wrong.append(f"{where}:{number}: {path} is the source repository's: say so")
                    elif not in_source and not (RELEASE / path).parent.is_dir():
                        wrong.append(f"{where}:{number}: {path} is nowhere")
        self.assertEqual(wrong, [])


if __name__ == "__main__":
    report.main()
