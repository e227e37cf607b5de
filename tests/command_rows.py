"""The rows of a command's output read back: CSV through csv, JSON lines through json."""
import csv
import json
import sys


def fail(message):
    sys.exit("FAIL: " + message)


def csv_rows(path):
    """The header and the rows, each a dict from column to text."""
    with open(path, newline="") as f:
        reader = csv.reader(f)
        header = next(reader)
        return header, [dict(zip(header, row)) for row in reader]


def json_rows(path):
    return [json.loads(line) for line in open(path)]
