#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or when the README's source tree
no longer lists the layers in their order with a paragraph for each.

The build already refuses most such includes (each library sees only the layers below it); this check
names every offending line at once, covers the folders the build does not view (content, frontend, app)
and also runs where only the sources are at hand. The order is tools/layers.txt, next to this script.

Usage: tools/check_layering.py [source root]   (default: the folder above this script)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def rank_of(path, layers):
    for rank, layer in enumerate(layers):
        if (path + "/").startswith(layer + "/"):
            return rank
    return -1


def resolve(root, file, target):
    """An include as a source-root path: "../x.h", "./x.h" and a bare "x.h" that exists beside the
    including file are taken relative to its folder, anything else relative to the source root."""
    folder = os.path.dirname(file)
    beside = "/" not in target and os.path.exists(os.path.join(root, folder, target))
    if target.startswith(("../", "./")) or beside:
        return os.path.normpath(os.path.join(folder, target))
    return target


def offences(root, layers):
    for layer in layers:
        for folder, _, names in sorted(os.walk(os.path.join(root, layer))):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                file = os.path.relpath(os.path.join(folder, name), root)
                own = rank_of(file, layers)
                with open(os.path.join(root, file), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        path = resolve(root, file, match.group(1))
                        if rank_of(path, layers) > own:
                            yield f'{file}:{number}: includes "{match.group(1)}" ({path}), a layer above its own'


def readme_drift(root, layers):
    """The README's source tree repeats the order for the reader, with a paragraph per folder; this says
    where it no longer matches the list. A tree without a README has nothing to drift."""
    path = os.path.join(root, "README.md")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        text = f.read()
    section = text.split("## Source tree", 1)[-1].split("\n## ", 1)[0]
    chain = re.search(r"^`[^`]+`(?:\s*<\s*`[^`]+`)+", section, re.MULTILINE)
    listed = re.findall(r"`([^`]+)`", chain.group(0)) if chain else []
    if listed != layers:
        yield f"README.md: the source tree's order is {' < '.join(listed) or 'missing'}"
    for layer in layers:
        if not re.search(rf"^- `{re.escape(layer)}/`:", section, re.MULTILINE):
            yield f"README.md: the source tree has no paragraph for {layer}/"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE)
    layers = read_layers(os.path.join(HERE, "layers.txt"))
    order = " < ".join(layers)
    found = list(offences(root, layers)) + list(readme_drift(root, layers))
    for line in found:
        print(line)
    if found:
        print(f"Includes must point down, and the README must list the folders, in this order: {order}")
        return 1
    print(f"Layering is clean: {order}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
