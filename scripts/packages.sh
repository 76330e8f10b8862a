# Debian packages the build and the application need (scripts/run) and those the tests and
# benchmarks need on top (scripts/test), and the build step the scripts share; sourced by
# scripts/run, scripts/test and scripts/package.
ZENTRO_PACKAGES=(
    g++ cmake make pkg-config
    libmxml-dev
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libqt6svg6
    libmagick++-dev libemf2svg-dev
    fonts-dejavu-core
)
ZENTRO_TEST_PACKAGES=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    imagemagick # makes picture files of every format at test time
    desktop-file-utils shared-mime-info # check the installed menu entry and file types
    poppler-utils # reads back the text of the PDF documents the application writes
)

# Installs the packages of ZENTRO_PACKAGES and the ones given as arguments that are missing;
# quiet when nothing is missing.
zentro_install_missing() {
    local missing=()
    local pkg
    for pkg in "${ZENTRO_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing packages: ${missing[*]}; run as root or install sudo." >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
}

# zentro_build ROOT BUILD [CMAKE_OPTION...]: configures the tree BUILD from the sources in ROOT
# with the options when it has not been configured yet, then builds it. The build's output goes
# to BUILD/build.log and is shown only when the build fails, which ends the script.
zentro_build() {
    local root="$1" build="$2"
    shift 2
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" "$@" >/dev/null
    fi
    if ! cmake --build "$build" --parallel "$(nproc)" >"$build/build.log" 2>&1; then
        cat "$build/build.log" >&2
        echo "Build failed." >&2
        exit 1
    fi
}
