#!/usr/bin/env bash
# Builds the manifest reader's libFuzzer target with clang (not part of CI):
#   fuzz/tavo_manifest_build.sh && /tmp/tavo_manifest_fuzz -max_total_time=60 /tmp/tavo-corpus
set -euo pipefail
cd "$(dirname "$0")/.."
src=engine/src/tavo
out=${1:-/tmp/tavo_manifest_fuzz}
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I engine/src \
  fuzz/tavo_manifest_fuzz.cpp \
  $src/checksum_algo.cpp $src/chunk_digest.cpp $src/fs_failure.cpp engine/src/fs/gzip.cpp \
  $src/manifest.cpp $src/manifest_file.cpp $src/manifest_id.cpp $src/manifest_json.cpp \
  $src/path_rules.cpp $src/tavo_error.cpp \
  -lcrypto -lsodium -lz -o "$out"
mkdir -p /tmp/tavo-corpus
echo "built $out"
