#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The JSON Schema of the plan file (docs/plan-file.schema.json) against the golden files:
# every plan in DIR (*.payquell) is valid, every file in DIR/refused is not. Payquell's own
# reader is held to the same files by the document tests (planjson_test.cpp).
#
#   planschema_test.py SCHEMA DIR
import json
import pathlib
import sys

import jsonschema


def main():
    schema = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    folder = pathlib.Path(sys.argv[2])
    valid = sorted(folder.glob("*.payquell"))
    refused = sorted((folder / "refused").glob("*.payquell"))
    if not valid or not refused:
        print(f"planschema_test: no golden files in {folder}", file=sys.stderr)
        return 1
    failures = 0
    for path in valid:
        errors = list(validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))))
        for error in errors:
            print(f"{path.name}: {error.json_path}: {error.message}", file=sys.stderr)
        failures += bool(errors)
    for path in refused:
        if validator.is_valid(json.loads(path.read_text(encoding="utf-8"))):
            print(f"refused/{path.name}: the schema lets it pass", file=sys.stderr)
            failures += 1
    print(f"{len(valid)} plans valid, {len(refused)} refused files refused" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
