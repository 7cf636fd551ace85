#!/usr/bin/env bash
# Builds Lumivert (the program, its tools and what it needs at run time; not
# the tests) and starts it in the working directory run/ (ignored by git).
# A new "PCR.db3" is made there only when none exists; the initial password of
# the account "admin" is LUMIVERT_ADMIN_PASSWORD (default admin123), the answer
# to its security question LUMIVERT_ADMIN_ANSWER (default lumivert).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh lumivert_program
mkdir -p run
if [ ! -e run/PCR.db3 ]; then
  build/tools/lumivert-makedb run/PCR.db3 \
    --password "${LUMIVERT_ADMIN_PASSWORD:-admin123}" \
    --answer "${LUMIVERT_ADMIN_ANSWER:-lumivert}"
fi
# The translations and the user guides are read from the working directory.
cp build/app/pcr_zh.qm build/app/pcr_en.qm build/app/help_zh.html build/app/help_en.html run/
cd run
exec ../build/app/lumivert "$@"
