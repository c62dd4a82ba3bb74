#!/bin/sh
# Every screen script under tests/e2e/scripts is run by a test, so the suite (and `make test-asan`, which
# runs the suite under the sanitizers) drives every screen a script reaches; a script no test names is
# named here and fails the check.
#   tools/check_e2e_scripts.sh [ROOT]
set -eu
root=${1:-$(dirname "$0")/..}
missing=0
for script in "$root"/tests/e2e/scripts/*.txt; do
    name=$(basename "$script")
    if ! grep -rqF "\"$name\"" "$root/tests" --include='*.cpp' --include='*.h'; then
        echo "no test runs tests/e2e/scripts/$name"
        missing=1
    fi
done
[ "$missing" = 0 ] && echo "every screen script is run by a test"
exit "$missing"
