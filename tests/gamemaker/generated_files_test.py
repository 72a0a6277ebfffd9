#!/usr/bin/env python3
"""Everything derived from gamemaker/exports.json is up to date."""
import pathlib
import subprocess
import sys
import unittest

import report

ROOT = pathlib.Path(__file__).resolve().parents[2]


class GeneratedFiles(unittest.TestCase):
    def test_up_to_date(self):
        run = subprocess.run([sys.executable, str(ROOT / "scripts" / "gen-extension"), "--check"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    report.main()
