#!/usr/bin/env bash
# Exports the web application to dist/ (static output for the desktop build).
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf dist
EXPO_OFFLINE=1 CI=1 npx expo export -p web --output-dir dist
