# Shared by ./play and ./test, which source it from the project's root.

install_missing_packages() {
    local wanted installed missing as_root=()
    wanted=$(sed -e 's/#.*//' -e '/^\s*$/d' packages.txt | sort)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: see packages.txt for what to install by hand." >&2
        return
    fi
    installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]} > 0)) || return 0

    if ((EUID == 0)); then
        echo "Installing: ${missing[*]}"
    else
        echo "Installing through sudo, which may ask for your password: ${missing[*]}"
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# Usage: build PRESET [TARGET...]. JOBS limits the number of compilers.
build() {
    local preset=$1
    shift
    install_missing_packages
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    ninja -C "build/$preset" -j "${JOBS:-$(nproc)}" "$@"
}
