#!/usr/bin/env bash
# Exports the web application to dist/ (static output for the desktop build).
# --clear: the manifest settings come from the environment, which the transform
# cache does not key on.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf dist
EXPO_OFFLINE=1 CI=1 npx expo export -p web --output-dir dist --clear
