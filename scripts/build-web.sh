#!/usr/bin/env bash
# Exports the web application to dist/ (static output for the desktop build),
# but only when one of its inputs changed since the last export: a web source,
# a configuration file, the lock file, this script, or an export setting
# (LUMASO_API_URL, LUMASO_SHARE_URL, as app.config.js resolves them). Otherwise
# dist/ is left untouched, so the desktop build finds nothing to redo.
# The inputs of the last export are kept in $BUILD/web-export.stamp.
#
# metro.config.js keys Metro's transform cache on the manifest, so a changed
# setting never brings back an old address. A changed configuration file, or
# an export with no stamp to compare with, clears the cache.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
stamp_file=${BUILD:-build}/web-export.stamp

# The inputs: what git tracks or would add, except the other parts of the
# repository, the documents and the tests (none of these is bundled).
input_files() {
  git ls-files -z --cached --others --exclude-standard -- . \
    ':!desktop/' ':!service/' ':!e2e/' ':!.ci/' ':!scripts/' ':!jest/' \
    ':!Makefile' ':!*.md' ':!.gitignore' ':!.eslintrc.js' ':!jest.config.js' \
    ':(exclude,glob)**/__tests__/**' ':(exclude,glob)**/*.test.*'
  printf '%s\0' scripts/build-web.sh
}

# One line for the configuration (the files at the top of the repository and
# this script), one for the sources in folders, one for the resolved manifest.
stamp() {
  local sums manifest
  # A file deleted but not yet committed is still listed by git; it is skipped.
  sums=$(input_files | LC_ALL=C sort -zu |
    while IFS= read -r -d '' f; do if [ -f "$f" ]; then printf '%s\0' "$f"; fi; done | xargs -0 sha256sum)
  awk '{ p = substr($0, 67) } p !~ /\// || p == "scripts/build-web.sh"' <<<"$sums" | sha256sum | sed 's/ .*//; s/^/config /'
  awk '{ p = substr($0, 67) } p ~ /\// && p != "scripts/build-web.sh"' <<<"$sums" | sha256sum | sed 's/ .*//; s/^/sources /'
  manifest=$(node -p 'JSON.stringify(require("./app.config.js"))')
  echo "manifest $manifest"
}

clear=(--clear)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  current=$(stamp)
  previous=$(cat "$stamp_file" 2>/dev/null || true)
  if [ "$current" = "$previous" ] && [ -f dist/index.html ]; then
    echo "dist/ is up to date (web sources, configuration and settings unchanged)"
    exit 0
  fi
  if [ -n "$previous" ] && [ "$(head -n1 <<<"$current")" = "$(head -n1 <<<"$previous")" ]; then clear=(); fi
else
  current=
  echo "not a git checkout: exporting with a cleared cache"
fi

mkdir -p "$(dirname "$stamp_file")"
rm -f "$stamp_file"
rm -rf dist
EXPO_OFFLINE=1 CI=1 npx expo export -p web --output-dir dist "${clear[@]}"
[ -z "$current" ] || echo "$current" >"$stamp_file"
