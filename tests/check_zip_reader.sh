#!/usr/bin/env bash
# Reads a zip archive with one of the readers that judges and problem setters
# use, and checks that it holds exactly the files of a folder, byte for byte:
#   unzip   Info-ZIP, as setters unpack a package: tests every entry's CRC,
#           then unpacks it;
#   zipcmp  libzip, which DOMjudge's importer (PHP's ZipArchive) is built
#           on: compares the archive with the folder;
#   python  Python's zipfile: compares every entry, and holds each header to
#           the fixed fields the archiver writes.
# Exits 77 (skipped) when the reader is not installed.
# Usage: check_zip_reader.sh unzip|zipcmp|python <archive.zip> <folder>
#                            [<python>]
# where python is the CPython that reads it for the python reader, the
# package tools' own.
set -euo pipefail
reader=$1
zip=$2
folder=$3
python=${4:-}

# Exits 77 with the reason when the command $1 is missing; configure names
# its package.
need() {
  if ! command -v "$1" >/dev/null; then
    echo "check_zip_reader: skipped: $1 not found: configure names its package"
    exit 77
  fi
}

case $reader in
  unzip)
    need unzip unzip
    unzip -tqq "$zip"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    unzip -qq "$zip" -d "$work"
    diff -r "$work" "$folder"
    ;;
  zipcmp)
    need zipcmp zipcmp
    zipcmp -t "$zip" "$folder"
    ;;
  python)
    if [ -z "$python" ]; then
      echo "check_zip_reader: skipped: no CPython found: configure names its package"
      exit 77
    fi
    "$python" - "$zip" "$folder" <<'PYTHON'
import os
import stat
import sys
import zipfile

archive, folder = sys.argv[1], sys.argv[2]
expected = sorted(
    os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
    for root, _, names in os.walk(folder) for name in names)
with zipfile.ZipFile(archive) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit(f"{bad}: CRC does not match")
    infos = z.infolist()
    names = [info.filename for info in infos]
    if names != expected:
        sys.exit(f"entries {names}\nfiles   {expected}")
    for info in infos:
        fields = (info.flag_bits, info.compress_type, info.extra,
                  info.comment, info.date_time, info.create_system,
                  info.external_attr >> 16)
        want = (0, zipfile.ZIP_STORED, b"", b"", (2000, 1, 1, 0, 0, 0), 3,
                stat.S_IFREG | 0o644)
        if fields != want:
            sys.exit(f"{info.filename}: header fields {fields}, not {want}")
        with open(os.path.join(folder, info.filename), "rb") as f:
            if z.read(info) != f.read():
                sys.exit(f"{info.filename}: differs from the folder's file")
print(f"{len(infos)} entries read and compared")
PYTHON
    ;;
  *)
    echo "check_zip_reader: unknown reader $reader" >&2
    exit 2
    ;;
esac
