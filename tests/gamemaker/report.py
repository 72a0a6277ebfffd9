"""Runs a unittest module and, with --xml PATH, writes a JUnit-style report
as the gtest suites do, so the test summary counts these cases too."""
import sys
import unittest
from xml.sax.saxutils import quoteattr


def main():
    args = sys.argv[1:]
    xml = None
    if len(args) >= 2 and args[0] == "--xml":
        xml = args[1]
        args = args[2:]
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if xml:
        failures, errors = len(result.failures), len(result.errors)
        bad = {id(t): "failure" for t, _ in result.failures}
        bad.update({id(t): "error" for t, _ in result.errors})
        lines = [f'<testsuites tests="{result.testsRun}" failures="{failures}" disabled="0" errors="{errors}">']
        for test, text in result.failures + result.errors:
            lines.append(f"  <testcase name={quoteattr(test.id())}><failure message={quoteattr(text)}/></testcase>")
        lines.append("</testsuites>")
        with open(xml, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    sys.exit(0 if result.wasSuccessful() else 1)
