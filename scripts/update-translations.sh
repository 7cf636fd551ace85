#!/usr/bin/env bash
# Refreshes the translation sources from the code: one English and one Chinese
# .ts file per source folder, in resources/translations/. Existing translations
# are kept; new texts appear as unfinished entries to translate in the *_en.ts.
# Usage: scripts/update-translations.sh [folder...]   (default: every folder)
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
areas=("$@")
if [ ${#areas[@]} -eq 0 ]; then
  areas=(app data widgets instruments calibration export probe registries admin)
fi
for area in "${areas[@]}"; do
  [ -d "$area" ] || continue
  for lang in en zh; do
    "$lupdate" -silent -no-obsolete -locations none -target-language "$lang" \
      "$area" -ts "resources/translations/${area}_${lang}.ts"
  done
done
