#!/usr/bin/env bash
# Engine RPC benchmark (see engine-rpc.mjs). Usage: bench/engine-rpc.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec node "$here/engine-rpc.mjs" "${1:-$here/../build}"
