"""Reading GameMaker's own file formats in the checks."""
import json
import re


class DuplicateKey(ValueError):
    pass


def _no_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise DuplicateKey(f"key {key!r} twice in one object")
        seen[key] = value
    return seen


def load_gamemaker_json(text):
    """JSON with GameMaker's trailing commas: drop a comma that only white
    space separates from } or ], outside strings. A key twice in one object is
    an error (json.loads would keep the last one silently)."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif c == "," and re.match(r"\s*[}\]]", text[i + 1:]):
            pass
        else:
            out.append(c)
        i += 1
    return json.loads("".join(out), object_pairs_hook=_no_duplicates)


def gml_blocks(markdown):
    """(line, code) of every ```gml block of a Markdown text."""
    blocks, lines = [], markdown.splitlines()
    i = 0
    while i < len(lines):
        if lines[i].strip() == "```gml":
            start = i + 1
            i += 1
            while i < len(lines) and lines[i].strip() != "```":
                i += 1
            blocks.append((start + 1, "\n".join(lines[start:i]) + "\n"))
        i += 1
    return blocks
