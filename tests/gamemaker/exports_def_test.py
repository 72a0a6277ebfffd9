#!/usr/bin/env python3
"""The library's list of exports (core/exports.def) holds exactly the exports
of gamemaker/exports.json, so the DLL and the extension files agree."""
import pathlib
import subprocess
import sys
import unittest

import report

ROOT = pathlib.Path(__file__).resolve().parents[2]


class ExportsDef(unittest.TestCase):
    def test_lists_exactly_the_table(self):
        run = subprocess.run([sys.executable, str(ROOT / "scripts" / "gen-extension"), "--check-def",
                              str(ROOT / "core" / "exports.def")], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    report.main()
