# Shared by ./play and ./test: install missing Debian packages, configure and build a preset.
# shellcheck shell=bash

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing_packages() {
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            echo "$pkg"
        fi
    done < "$repo_root/scripts/debian-packages.txt"
}

ensure_packages() {
    local missing
    missing="$(missing_packages | tr '\n' ' ')"
    [[ -z "${missing// /}" ]] && return 0
    echo "Installing missing packages: $missing"
    local -a runner=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if command -v sudo >/dev/null 2>&1; then
            runner=(sudo)
        else
            echo "error: these Debian packages are missing and neither root nor sudo is available to install them:" >&2
            echo "  $missing" >&2
            echo "Install them with: apt-get install $missing" >&2
            exit 1
        fi
    fi
    # shellcheck disable=SC2086
    "${runner[@]}" apt-get update -qq || { echo "error: apt-get update failed" >&2; exit 1; }
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -qq $missing ||
        { echo "error: apt-get install failed for: $missing" >&2; exit 1; }
}

build_preset() {
    local preset="$1"
    cmake --preset "$preset" -S "$repo_root" >/dev/null || cmake --preset "$preset" -S "$repo_root" || exit 1
    cmake --build --preset "$preset" || exit 1
}
