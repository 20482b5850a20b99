#!/usr/bin/env bash
# Dataset create benchmark (see tavo-create.mjs). Usage: bench/tavo-create.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec node "$here/tavo-create.mjs" "${1:-$here/../build}"
